/*
 * Reads and writes a section's controls as text. WriteSectionJson prints the shown controls as
 * JSON, and SetSectionControls applies NAME=VALUE or NAME[ROW][COL]=VALUE assignments. The section
 * is loaded into a fresh PanelSet. Each assignment is parsed, checked against the control's kind,
 * stored and announced through its change callback. The panel is stored back into the document
 * only when every assignment succeeds; the first failure names its control and stops.
 */
#include "ControlText.h"

#include <algorithm>
#include <charconv>

#include "model/JsonString.h"
#include "model/PanelSet.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// The whole text must be a number, so "7x" or an empty text yields nothing.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<TriState> ParseTriState(std::string_view text) {
  for (TriState state : {TriState::Unchecked, TriState::Grayed, TriState::Checked}) {
    // Accepts the same words TriStateWord prints, so a value that was shown can be set back.
    if (text == TriStateWord(state)) return state;
  }
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<std::string> SetIndex(int& field, const Items* items, std::string_view value) {
  const std::optional<int> index = ParseInt(value);
  // A combo without items accepts only -1. With 3 items the range is -1 to 2.
  const int count = items ? static_cast<int>(items->size()) : 0;
  if (!index || *index < -1 || *index >= count) {
    return "expects an item index from -1 (no selection) to " + std::to_string(count - 1) + ", not " + Quoted(value);
  }
  field = *index;
  return std::nullopt;
}

std::optional<std::string> SetBool(bool& field, std::string_view value) {
  const std::optional<bool> flag = ParseBool(value);
  if (!flag) return "expects true or false, not " + Quoted(value);
  field = *flag;
  return std::nullopt;
}

// The text the window's edit would hold after the same typing.
std::optional<std::string> SetText(std::string& field, const InputRule& rule, std::string_view value) {
  std::optional<std::string> accepted = AcceptedText(rule, value);
  if (!accepted) return "accepts " + DescribeRule(rule) + ", not " + Quoted(value);
  field = std::move(*accepted);
  return std::nullopt;
}

std::optional<std::string> AssignCell(Grid& grid, int row, int column, std::string_view value) {
  // Rows start at 1 and columns at 0. A grid of 4 rows and 3 columns accepts [1][0] to [4][2].
  if (row < 1 || row > grid.RowCount() || column < 0 || column >= grid.ColumnCount()) {
    return "has no cell [" + std::to_string(row) + "][" + std::to_string(column) + "] (rows 1.." +
           std::to_string(grid.RowCount()) + ", columns 0.." + std::to_string(grid.ColumnCount() - 1) + ")";
  }
  // The column's kind decides which alternative the cell holds and how the value is parsed.
  switch (grid.Column(column).kind) {
    case CellKind::Text: return SetText(std::get<std::string>(grid.At(row, column)), grid.Column(column).rule, value);
    case CellKind::Check: return SetBool(std::get<bool>(grid.At(row, column)), value);
    case CellKind::Combo: return SetIndex(std::get<int>(grid.At(row, column)), grid.Column(column).items, value);
  }
  return std::nullopt;
}

std::optional<std::string> AssignControl(const ControlRef& control, std::string_view value) {
  // Checked before the kind, so no display-only control can be set, whatever its kind.
  if (control.displayOnly) return std::string("is shown only and cannot be set");
  switch (control.kind) {
    case ControlKind::Text: return SetText(*std::get<std::string*>(control.field), RuleOf(control), value);
    case ControlKind::ComboIndex: return SetIndex(*std::get<int*>(control.field), control.items, value);
    case ControlKind::CheckBox: return SetBool(*std::get<bool*>(control.field), value);
    case ControlKind::ThreeState: {
      const std::optional<TriState> state = ParseTriState(value);
      if (!state) return "expects unchecked, grayed or checked, not " + Quoted(value);
      *std::get<TriState*>(control.field) = *state;
      return std::nullopt;
    }
    case ControlKind::Position: {
      const std::optional<int> position = ParseInt(value);
      if (!position || *position < control.minimum || *position > control.maximum) {
        return "expects a whole number from " + std::to_string(control.minimum) + " to " +
               std::to_string(control.maximum) + ", not " + Quoted(value);
      }
      *std::get<int*>(control.field) = *position;
      return std::nullopt;
    }
    case ControlKind::Memo: return std::string("is shown only and cannot be set");
    case ControlKind::Grid: return std::string("is a grid: set one cell as NAME[ROW][COL]");
  }
  return std::nullopt;
}

}  // namespace

void WriteSectionJson(std::ostream& out, int node, const Controls& controls) {
  // Indented to nest inside an object the caller writes. Controls that are not shown are left out,
  // and a comma goes before every entry but the first.
  out << "    \"" << node << "\": {\n      \"caption\": " << JsonString(NodeCaption(node)) << ",\n      \"controls\": {";
  bool first = true;
  for (const ControlRef& control : controls) {
    if (!control.shown) continue;
    out << (first ? "" : ",") << "\n        " << JsonString(control.name) << ": " << ControlJson(control);
    first = false;
  }
  out << "\n      }\n    }";
}

std::optional<std::string> SetControl(const ControlRef& control, std::string_view value) {
  std::optional<std::string> problem = AssignControl(control, value);
  // The change callback runs only after a successful assignment, so a rejected value triggers
  // nothing.
  if (!problem && control.changed) control.changed();
  return problem;
}

std::optional<std::string> SetCell(const ControlRef& grid, int row, int column, std::string_view value) {
  if (grid.kind != ControlKind::Grid) return std::string("is not a grid");
  std::optional<std::string> problem = AssignCell(*std::get<Grid*>(grid.field), row, column, value);
  if (!problem && grid.cellChanged) grid.cellChanged(row, column);
  return problem;
}

std::optional<std::string> SetControls(const Controls& controls, const std::vector<std::string>& assignments) {
  for (const std::string& assignment : assignments) {
    // Splits at the first '=', so the value may itself contain '='; "Name=a=b" sets Name to "a=b".
    const std::size_t equals = assignment.find('=');
    const std::optional<ControlAddress> address =
        equals == std::string::npos ? std::nullopt : ParseControlAddress(assignment.substr(0, equals));
    if (!address) return "\"" + assignment + "\" is not NAME=VALUE or NAME[ROW][COL]=VALUE";
    const std::string value = assignment.substr(equals + 1);
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [&](const ControlRef& candidate) { return candidate.name == address->name; });
    if (control == controls.end()) return "no control " + address->name;
    // ParseControlAddress sets row and column together, so a row means a grid cell.
    const std::optional<std::string> problem = address->row
                                                   ? SetCell(*control, *address->row, *address->column, value)
                                                   : SetControl(*control, value);
    if (problem) return address->name + " " + *problem;
  }
  return std::nullopt;
}

std::optional<std::string> SetSectionControls(ConfigurationDocument& document, int node,
                                              const std::vector<std::string>& assignments) {
  // The edits go to this fresh PanelSet, so assignments that succeeded before a failing one never
  // reach the document.
  PanelSet panels;
  ImageToPanel(document, node, panels);
  if (const std::optional<std::string> problem = SetControls(ListControls(panels, node), assignments)) {
    return "section " + std::to_string(node) + " (" + NodeCaption(node) + "): " + *problem;
  }
  // Reached only when all the assignments succeeded.
  PanelToImage(panels, node, document);
  return std::nullopt;
}

std::optional<ControlAddress> ParseControlAddress(std::string_view text) {
  ControlAddress address;
  // Everything before the first '[' is the name; with no '[' the text is a plain control name.
  const std::size_t bracket = text.find('[');
  address.name = std::string(text.substr(0, bracket));
  if (address.name.empty()) return std::nullopt;
  if (bracket == std::string_view::npos) return address;

  // "[ROW][COL]" and nothing after it.
  std::string_view rest = text.substr(bracket);
  int numbers[2];
  // Takes exactly two bracketed integers. "Table[2][1]" gives row 2 and column 1, while "Table[2]"
  // and "Table[2][1]x" are refused; AssignCell checks the range later.
  for (int& number : numbers) {
    const std::size_t close = rest.find(']');
    if (rest.empty() || rest.front() != '[' || close == std::string_view::npos) return std::nullopt;
    const std::optional<int> parsed = ParseInt(rest.substr(1, close - 1));
    if (!parsed) return std::nullopt;
    number = *parsed;
    rest = rest.substr(close + 1);
  }
  if (!rest.empty()) return std::nullopt;
  address.row = numbers[0];
  address.column = numbers[1];
  return address;
}

}  // namespace vkm
