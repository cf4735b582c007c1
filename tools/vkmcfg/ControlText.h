#pragma once

// Controls as text: the JSON value a control shows, and setting a control
// from a command-line value read by the control's kind.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/ConfigurationDocument.h"
#include "model/Controls.h"
#include "model/ShownValues.h"

namespace vkm {

// One section as a JSON member: "<node>": {"caption": ..., "controls": {...}},
// with every control the panel shows.
void WriteSectionJson(std::ostream& out, int node, const Controls& controls);

// Sets the control (or one cell of a grid control) from `value` and runs its
// immediate reaction, as a user's change would; returns an error message
// when the value does not suit the control (wrong kind, outside its range,
// read-only).
std::optional<std::string> SetControl(const ControlRef& control, std::string_view value);
std::optional<std::string> SetCell(const ControlRef& grid, int row, int column, std::string_view value);

// Sets controls from NAME=VALUE or NAME[ROW][COL]=VALUE texts, in order;
// returns a message for the first one that cannot be set.
std::optional<std::string> SetControls(const Controls& controls, const std::vector<std::string>& assignments);

// Sets controls of one section of the document, as SetControls does on its
// panel, and stores the panel; a message naming the section when one cannot
// be set (the document is then left as it was).
std::optional<std::string> SetSectionControls(ConfigurationDocument& document, int node,
                                              const std::vector<std::string>& assignments);

// A control addressed on the command line: NAME, or NAME[ROW][COL] for a
// grid cell (ROW from 1, COL from 0).
struct ControlAddress {
  std::string name;
  std::optional<int> row;
  std::optional<int> column;
};
std::optional<ControlAddress> ParseControlAddress(std::string_view text);

}  // namespace vkm
