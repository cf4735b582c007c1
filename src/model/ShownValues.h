#pragma once

// The values the panels show for an image, each with its caption and its
// text as the user sees it: what the difference list, the section marks
// and the search work on.

#include <cstddef>
#include <string>
#include <vector>

#include "model/ConfigurationDocument.h"
#include "model/Controls.h"

namespace vkm {

struct ShownValue {
  int node = 0;
  std::string control;  // the control's name
  int row = 0;          // a grid cell: its row (from 1) and column; row 0 otherwise
  int column = 0;
  std::string caption;
  std::string text;  // as the panel shows it: an item's text, "да"/"нет", an edit's text
  std::string json;  // as `vkmcfg show` prints it: the item index, true/false, a JSON string
  // Of the value itself, secrets included: what two values are compared by,
  // since a secret's text and JSON are hidden.
  std::size_t fingerprint = 0;

  // NAME, or NAME[ROW][COL] for a grid cell, as `vkmcfg set` takes it.
  std::string Address() const;
};

// Every value a section's panel shows for the image, in the panel's order;
// a grid gives one value per cell. A secret (the administrative password)
// shows as asterisks when it is set, in `text` and `json` alike.
std::vector<ShownValue> SectionValues(const ConfigurationImage& image, int node);

// The control's value as the user sees it.
std::string ShownText(const ControlRef& control);
std::string ShownCellText(const Grid& grid, int row, int column);

// The control's value as JSON: a string, an integer, true/false, one of
// "unchecked"/"grayed"/"checked", an array of lines, or an array of rows.
std::string ControlJson(const ControlRef& control);
std::string CellJson(const Grid& grid, int row, int column);
// How JSON and the command line name a three-state check box's state.
const char* TriStateWord(TriState state);

}  // namespace vkm
