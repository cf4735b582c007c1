/*
 * Fills the differences dialog from Difference records, which it keeps for its whole life. Each
 * record becomes one table row: the section caption (a dash when node is negative), the editor
 * side's caption and value, and the other side's value. A double-click passes that record's node,
 * plus the editor side's control, row and column, to the ShowControl callback. The take button
 * calls the `take` callback. ControllerSide and HistorySide supply the heading, button text and
 * objectName for the two kinds of comparison.
 */
#include "ui/dialogs/DifferencesDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/SectionTree.h"
#include "ui/QtText.h"
#include "ui/dialogs/RowList.h"

namespace vkm {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 420;
// Long captions and texts are cut (their tool tips show them whole), so
// that both values stay in view.
constexpr int kMaxCaptionWidth = 340;
constexpr int kMaxValueWidth = 170;

}  // namespace

TFormDifferences::OtherSide TFormDifferences::ControllerSide() {
  return {QString::fromUtf8("В контроллере"), QString::fromUtf8("Взять конфигурацию контроллера"),
          "TakeControllerConfiguration"};
}

TFormDifferences::OtherSide TFormDifferences::HistorySide() {
  return {QString::fromUtf8("В истории"), QString::fromUtf8("Открыть запись в редакторе"), "TakeHistoryEntry"};
}

TFormDifferences::TFormDifferences(std::vector<Difference> differences, const OtherSide& other,
                                   ShowControl showControl, std::function<void()> take, QWidget* parent)
    : QDialog(parent), differences_(std::move(differences)), showControl_(std::move(showControl)) {
  setObjectName("FormDifferences");
  setWindowTitle(QString::fromUtf8("Различия конфигураций"));
  resize(kWidth, kHeight);

  auto* list = NewRowList("DifferenceList",
                          {QString::fromUtf8("Раздел"), QString::fromUtf8("Параметр"),
                           QString::fromUtf8("В редакторе"), other.heading},
                          this);
  // Rows are created before they are filled, because SetRowTexts needs each row to exist already.
  list->setRowCount(static_cast<int>(differences_.size()));
  for (int row = 0; row < list->rowCount(); ++row) {
    const Difference& difference = differences_[static_cast<std::size_t>(row)];
    SetRowTexts(list, row,
                {difference.node >= 0 ? Q(NodeCaption(difference.node)) : QString::fromUtf8("—"),
                 Q(difference.first.caption), Q(difference.first.text), Q(difference.second.text)});
  }
  // Columns are first sized to their texts and only then capped. For example, a 500-pixel caption
  // column is cut to 340, while a 120-pixel one keeps its width.
  list->resizeColumnsToContents();
  list->setColumnWidth(1, std::min(list->columnWidth(1), kMaxCaptionWidth));
  list->setColumnWidth(2, std::min(list->columnWidth(2), kMaxValueWidth));
  // cellDoubleClicked also gives a column, but the lambda takes only the row.
  connect(list, &QTableWidget::cellDoubleClicked, this, [this](int row) { DifferenceListDblClick(row); });

  auto* takeButton = new QPushButton(other.takeText, this);
  takeButton->setObjectName(other.takeName);
  // The callback is moved into the lambda, which owns it for as long as the connection lasts.
  connect(takeButton, &QPushButton::clicked, this, [take = std::move(take)] { take(); });
  auto* closeButton = new QPushButton(QString::fromUtf8("Закрыть"), this);
  closeButton->setObjectName("CloseDifferences");
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(takeButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list);
  layout->addLayout(buttons);
}

void TFormDifferences::DifferenceListDblClick(int row) {
  // A row outside the stored records is ignored, so the index below stays in range.
  if (row < 0 || row >= static_cast<int>(differences_.size())) return;
  // The control to show is located only from the editor side (`first`); the other side's position
  // is not used.
  const ShownValue& value = differences_[static_cast<std::size_t>(row)].first;
  showControl_(differences_[static_cast<std::size_t>(row)].node, value.control, value.row, value.column);
}

}  // namespace vkm
