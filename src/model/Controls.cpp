/*
 * Implements the grid model and the builder functions that turn a panel field into a ControlRef.
 * Each builder goes through Make, which records the name, the kind and a pointer to the caller's
 * field, so the panel must outlive the returned reference. The decorators WithRule, Secret,
 * Reacting and ReactingGrid take a ControlRef by value, set one member and return it, so they can
 * be nested around any builder.
 */
#include "model/Controls.h"

#include <stdexcept>
#include <utility>

namespace vkm {

Grid::Grid(std::vector<GridColumn> columns, int rows) : columns_(std::move(columns)) {
  // One default row is built from the column kinds and copied into every row: empty text,
  // unchecked, or index 0.
  std::vector<Cell> emptyRow;
  for (const GridColumn& column : columns_) {
    switch (column.kind) {
      case CellKind::Text: emptyRow.emplace_back(std::string()); break;
      case CellKind::Check: emptyRow.emplace_back(false); break;
      case CellKind::Combo: emptyRow.emplace_back(0); break;
    }
  }
  cells_.assign(static_cast<std::size_t>(rows), emptyRow);
}

const Grid::Cell& Grid::At(int row, int column) const {
  // Rows are checked against 1..RowCount and columns against 0..ColumnCount-1; in a 3-row grid row
  // 3 is the last valid row, and row 0 throws std::out_of_range.
  if (row < 1 || row > RowCount() || column < 0 || column >= ColumnCount()) {
    throw std::out_of_range("grid cell out of range");
  }
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

Grid::Cell& Grid::At(int row, int column) {
  // The non-const overload reuses the const one so the range check lives in one place; the cast
  // only removes the const that the call added.
  return const_cast<Cell&>(std::as_const(*this).At(row, column));
}

// Each typed accessor throws std::bad_variant_access when the cell holds another kind than the one
// asked for, such as Text on a Check column.
const std::string& Grid::Text(int row, int column) const { return std::get<std::string>(At(row, column)); }
void Grid::SetText(int row, int column, std::string text) { std::get<std::string>(At(row, column)) = std::move(text); }
bool Grid::Checked(int row, int column) const { return std::get<bool>(At(row, column)); }
void Grid::SetChecked(int row, int column, bool checked) { std::get<bool>(At(row, column)) = checked; }
int Grid::Index(int row, int column) const { return std::get<int>(At(row, column)); }
void Grid::SetIndex(int row, int column, int index) { std::get<int>(At(row, column)) = index; }

namespace {

template <class Field>
ControlRef Make(std::string name, ControlKind kind, Field* field) {
  ControlRef ref;
  ref.name = std::move(name);
  ref.kind = kind;
  // The pointer's type selects which alternative of the field variant is set.
  ref.field = field;
  return ref;
}

}  // namespace

ControlRef TextControl(std::string name, std::string& field, InputRule rule, const Items* suggestions) {
  ControlRef ref = Make(std::move(name), ControlKind::Text, &field);
  ref.items = suggestions;
  // The rule is copied into the lambda so a text control exposes it the same way as a WithRule
  // control, through RuleOf.
  ref.rule = [rule = std::move(rule)] { return rule; };
  return ref;
}

// A control built without a rule yields a default-constructed InputRule.
InputRule RuleOf(const ControlRef& control) { return control.rule ? control.rule() : InputRule(); }

ControlRef LabelControl(std::string name, std::string& field) {
  ControlRef ref = Make(std::move(name), ControlKind::Text, &field);
  // A label is a text field that is shown but never stored.
  ref.displayOnly = true;
  return ref;
}

ControlRef ComboControl(std::string name, int& field, const Items& items) {
  ControlRef ref = Make(std::move(name), ControlKind::ComboIndex, &field);
  ref.items = &items;
  return ref;
}

ControlRef CheckControl(std::string name, bool& field) { return Make(std::move(name), ControlKind::CheckBox, &field); }

ControlRef ThreeStateControl(std::string name, TriState& field) {
  return Make(std::move(name), ControlKind::ThreeState, &field);
}

ControlRef PositionControl(std::string name, int& field, int minimum, int maximum) {
  ControlRef ref = Make(std::move(name), ControlKind::Position, &field);
  ref.minimum = minimum;
  ref.maximum = maximum;
  return ref;
}

ControlRef MemoControl(std::string name, std::vector<std::string>& field) {
  ControlRef ref = Make(std::move(name), ControlKind::Memo, &field);
  ref.displayOnly = true;
  return ref;
}

ControlRef GridControl(std::string name, Grid& field) { return Make(std::move(name), ControlKind::Grid, &field); }

ControlRef WithRule(ControlRef control, std::function<InputRule()> rule) {
  // Replaces any rule the builder set, including the one TextControl captured.
  control.rule = std::move(rule);
  return control;
}

ControlRef Secret(ControlRef control) {
  control.secret = true;
  return control;
}

ControlRef Reacting(ControlRef control, std::function<void()> changed) {
  // Replaces any earlier reaction; wrapping a control twice keeps only the last function.
  control.changed = std::move(changed);
  return control;
}

ControlRef ReactingGrid(ControlRef control, std::function<void(int row, int column)> cellChanged) {
  control.cellChanged = std::move(cellChanged);
  return control;
}

}  // namespace vkm
