/*
 * Creates the dialogs' read-only whole-row tables and fills their cells.
 */
#include "ui/dialogs/RowList.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vkm {

QTableWidget* NewRowList(const QString& objectName, const QStringList& headings, QWidget* parent) {
  // The table starts with no rows and one column per heading. Cells cannot be edited, one row is
  // chosen at a time, and the last column stretches.
  auto* list = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  list->setObjectName(objectName);
  list->setHorizontalHeaderLabels(headings);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setStretchLastSection(true);
  return list;
}

void SetRowTexts(QTableWidget* list, int row, const QStringList& texts) {
  for (int column = 0; column < texts.size(); ++column) {
    // Each cell gets a new item owned by the table. setItem replaces any earlier item in that
    // cell, so a row can be filled again.
    auto* item = new QTableWidgetItem(texts[column]);
    item->setToolTip(texts[column]);
    list->setItem(row, column, item);
  }
}

}  // namespace vkm
