#include "model/Captions.h"

#include <algorithm>
#include <string_view>

#include "model/FormCaptionTable.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

std::string FormCaptionOf(std::string_view form, std::string_view control) {
  const auto captions = FormCaptions();
  const auto found = std::find_if(captions.begin(), captions.end(), [&](const FormCaption& entry) {
    return entry.form == form && entry.control == control;
  });
  return found == captions.end() ? std::string() : std::string(found->caption);
}

}  // namespace

std::string ControlCaption(int node, const std::string& control) {
  const std::string_view form = SectionOf(node).panel;
  std::string caption = FormCaptionOf(form, control);
  // An up-down and the edit it is named after are one spin box on the
  // panel, which the form names after the edit.
  constexpr std::string_view kUpDown = "UpDown";
  if (caption.empty() && control.starts_with(kUpDown)) {
    caption = FormCaptionOf(form, "Edit" + control.substr(kUpDown.size()));
  }
  return caption;
}

std::string CellCaption(int node, const std::string& grid, int row, int column) {
  const std::string_view form = SectionOf(node).panel;
  const auto grids = FormGrids();
  const auto found = std::find_if(grids.begin(), grids.end(), [&](const FormGrid& entry) {
    return entry.form == form && entry.grid == grid;
  });
  if (found == grids.end()) return std::string();
  std::string caption;
  if (!found->group.empty()) caption.append(found->group).append(": ");
  // Columns without a heading (a check box column, the steps of a scenario)
  // are named by their place, counted from the left as the user sees them.
  const bool headed = column >= 0 && column < static_cast<int>(found->headings.size()) &&
                      !found->headings[column].empty();
  if (headed) {
    caption.append(found->headings[column]);
  } else {
    caption.append("Столбец ").append(std::to_string(column + 1));
  }
  return caption.append(", строка ").append(std::to_string(row));
}

}  // namespace vkm
