#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "model/Controls.h"

namespace vkm {

// Edits the text cells of a grid in place with the input rule of the cell's
// column; a cell the predicate refuses opens no editor.
class MaskedCellDelegate : public QStyledItemDelegate {
 public:
  using Editable = std::function<bool(int row, int column)>;
  MaskedCellDelegate(const Grid& grid, Editable editable, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

 private:
  std::vector<InputRule> columnRules_;
  Editable editable_;
};

}  // namespace vkm
