#include "ui/CutCaptionTips.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace vkm {
namespace {

void UpdateToolTips(QTreeWidget* tree) {
  QStyleOptionViewItem option;
  option.initFrom(tree);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    QTreeWidgetItem* item = *it;
    const QModelIndex index = tree->indexFromItem(item);
    // The room the caption needs, margins included, against what is seen of
    // its row: the column may still reach under a scroll bar that has just
    // come, until the header catches up.
    const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
    const QRect row = tree->visualItemRect(item);
    const int seen = std::min(row.right() + 1, tree->viewport()->width()) - row.left();
    item->setToolTip(0, needed > seen ? item->text(0) : QString());
  }
}

}  // namespace

void ShowCutCaptionsAsToolTips(QTreeWidget* tree) {
  UpdateToolTips(tree);
  QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [tree] { UpdateToolTips(tree); });
}

}  // namespace vkm
