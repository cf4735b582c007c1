#pragma once

// How a panel model describes its controls to code that handles every panel
// alike (the command-line tool, the window's widget binding): each control
// by its name, its kind and a pointer to the field that holds its value.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/InputRule.h"

namespace vkm {

enum class TriState { Unchecked, Grayed, Checked };

using Items = std::vector<std::string>;

enum class CellKind { Text, Check, Combo };

struct GridColumn {
  GridColumn(CellKind kind_ = CellKind::Text, const Items* items_ = nullptr, InputRule rule_ = {})
      : kind(kind_), items(items_), rule(std::move(rule_)) {}

  CellKind kind = CellKind::Text;
  const Items* items = nullptr;  // the list of a combo-box column
  InputRule rule;                // what a text cell accepts

  bool operator==(const GridColumn&) const = default;
};

// A table of cells. Rows are numbered from 1, as on screen, where row 0 is
// the heading row and is not part of the model.
class Grid {
 public:
  using Cell = std::variant<std::string, bool, int>;

  Grid(std::vector<GridColumn> columns, int rows);

  int RowCount() const { return static_cast<int>(cells_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const GridColumn& Column(int column) const { return columns_.at(column); }

  const std::string& Text(int row, int column) const;
  void SetText(int row, int column, std::string text);
  bool Checked(int row, int column) const;
  void SetChecked(int row, int column, bool checked);
  int Index(int row, int column) const;
  void SetIndex(int row, int column, int index);

  const Cell& At(int row, int column) const;
  Cell& At(int row, int column);

  bool operator==(const Grid&) const = default;

 private:
  std::vector<GridColumn> columns_;
  std::vector<std::vector<Cell>> cells_;
};

enum class ControlKind {
  Text,        // edit, masked edit, editable combo box, label: std::string
  ComboIndex,  // drop-down list: item index, -1 = no selection
  CheckBox,    // bool
  ThreeState,  // TriState
  Position,    // slider or spin button: int
  Memo,        // read-only list of lines
  Grid,
};

struct ControlRef {
  std::string name;
  ControlKind kind = ControlKind::Text;
  std::variant<std::string*, int*, bool*, TriState*, std::vector<std::string>*, Grid*> field;
  const Items* items = nullptr;  // ComboIndex: its list; Text: suggestions, if any
  bool shown = true;             // false: read when stored, never set from the image
  bool displayOnly = false;      // a label or read-only list: shown, never stored
  bool secret = false;           // a password: its value is never written out
  int minimum = 0;               // Position: the range of the slider or spin button
  int maximum = 0;
  // Text: what the control accepts; it may follow another control's value
  // (the server address is an IP address or a host name).
  std::function<InputRule()> rule;
  // What the panel does at once when the user changes the control (a grid:
  // one of its cells), so that every front end keeps the same rules.
  std::function<void()> changed;
  std::function<void(int row, int column)> cellChanged;
};

using Controls = std::vector<ControlRef>;

// Builders that keep the panels' control lists short and uniform.
ControlRef TextControl(std::string name, std::string& field, InputRule rule, const Items* suggestions = nullptr);
ControlRef LabelControl(std::string name, std::string& field);
ControlRef ComboControl(std::string name, int& field, const Items& items);
ControlRef CheckControl(std::string name, bool& field);
ControlRef ThreeStateControl(std::string name, TriState& field);
ControlRef PositionControl(std::string name, int& field, int minimum, int maximum);
ControlRef MemoControl(std::string name, std::vector<std::string>& field);
ControlRef GridControl(std::string name, Grid& field);

// What a text control accepts (any text when it names no rule).
InputRule RuleOf(const ControlRef& control);

// The control with a rule that follows other controls' values.
ControlRef WithRule(ControlRef control, std::function<InputRule()> rule);

// The control whose value is a secret.
ControlRef Secret(ControlRef control);

// The control with its immediate reaction.
ControlRef Reacting(ControlRef control, std::function<void()> changed);
ControlRef ReactingGrid(ControlRef control, std::function<void(int row, int column)> cellChanged);

// A numbered family such as CheckBoxMaskDInput1..7 held in one array.
template <class Array, class Make>
void AddNumbered(Controls& out, const std::string& stem, Array& values, Make make) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    out.push_back(make(stem + std::to_string(i + 1), values[i]));
  }
}

}  // namespace vkm
