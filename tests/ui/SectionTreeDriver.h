#pragma once

// The window's section tree as a user meets it: its items found by
// section, selected by a click on their caption.

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>
#include <string>

#include "ui/MainWindow.h"

namespace vkm::test {

inline QTreeWidget& Tree(TForm1& window) {
  auto* tree = window.findChild<QTreeWidget*>("TreeView1");
  if (!tree) throw std::runtime_error("no tree");
  return *tree;
}

inline QTreeWidgetItem* ItemOfNode(QTreeWidget& tree, int node) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toInt() == node) return *it;
  }
  throw std::runtime_error("no tree item for section " + std::to_string(node));
}

// Selects a section the way a user does: a click on its caption.
inline void ClickNode(TForm1& window, int node) {
  QTreeWidget& tree = Tree(window);
  QTreeWidgetItem* item = ItemOfNode(tree, node);
  tree.scrollToItem(item);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center());
}

}  // namespace vkm::test
