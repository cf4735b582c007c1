/*
 * Edits grid cells in place, giving each editor the input rule of its column and letting a
 * per-cell predicate decide whether any editor opens at all. The column rules are copied once in
 * the constructor.
 */
#include "ui/MaskedCellDelegate.h"

#include <QLineEdit>

#include "ui/InputMasks.h"

namespace vkm {

MaskedCellDelegate::MaskedCellDelegate(const Grid& grid, Editable editable, QObject* parent)
    : QStyledItemDelegate(parent), editable_(std::move(editable)) {
  // The rules are stored by column index. A column the grid did not have at construction has no
  // rule and so never gets an editor.
  for (int column = 0; column < grid.ColumnCount(); ++column) columnRules_.push_back(grid.Column(column).rule);
}

QWidget* MaskedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                          const QModelIndex& index) const {
  const auto column = static_cast<std::size_t>(index.column());
  // A nullptr editor tells the view to open nothing, so that cell stays read-only.
  if (column >= columnRules_.size() || !editable_(index.row(), index.column())) return nullptr;
  auto* editor = new QLineEdit(parent);
  ApplyInputRule(editor, columnRules_[column]);
  return editor;
}

void MaskedCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  QStyledItemDelegate::setEditorData(editor, index);
  // The cell's text puts the cursor at the end of the mask, where typing
  // would be lost.
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) PlaceCursorForTyping(edit);
}

}  // namespace vkm
