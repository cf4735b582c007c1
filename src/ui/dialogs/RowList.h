#pragma once

// The read-only lists of the dialogs: a table of whole rows, one chosen at
// a time, each cell's text also its tool tip (texts may be longer than
// their column).

#include <QStringList>

class QTableWidget;
class QWidget;

namespace vkm {

QTableWidget* NewRowList(const QString& objectName, const QStringList& headings, QWidget* parent);
// Fills `row` (which must exist) with one text per column.
void SetRowTexts(QTableWidget* list, int row, const QStringList& texts);

}  // namespace vkm
