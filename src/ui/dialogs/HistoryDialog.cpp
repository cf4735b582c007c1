/*
 * Builds the history window over a ConfigurationHistory. The window holds only a const reference
 * to it, so the history must outlive the window. Refresh copies the controllers and relists them,
 * keeping the earlier choice. A selection in the controller list reloads entries_ for that
 * controller. A selection in the entry list enables or disables the open and compare buttons.
 * Those buttons, a double-click and the limit box only call the Handlers. The window never changes
 * the history itself, so its owner calls Refresh after doing so.
 */
#include "ui/dialogs/HistoryDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "link/HistorySettings.h"
#include "ui/QtText.h"
#include "ui/dialogs/RowList.h"

namespace vkm {
namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 440;

// The actions as the user knows them from the menu "Контроллер".
QString ActionCaption(const std::string& action) {
  // An action is matched by its stored name via HistoryActionName. A name not in this table is
  // shown as stored.
  static const std::pair<HistoryAction, const char*> kCaptions[] = {
      {HistoryAction::Read, "Чтение"},
      {HistoryAction::Program, "Программирование"},
      {HistoryAction::Reconfigure, "Реконфигурирование"},
      {HistoryAction::FactoryRestore, "Заводская конфигурация"},
      {HistoryAction::EditorReplaced, "Редактор перед заменой"},
      {HistoryAction::BeforeWrite, "Перед записью"},
  };
  for (const auto& [kind, caption] : kCaptions) {
    if (action == HistoryActionName(kind)) return QString::fromUtf8(caption);
  }
  return Q(action);
}

QString ControllerCaption(const std::string& controller) {
  // The editor's own entries are filed under kEditorHistory rather than under an IMEI, and are
  // shown as the editor.
  return controller == kEditorHistory ? QString::fromUtf8("Редактор") : Q(controller);
}

}  // namespace

TFormHistory::TFormHistory(const ConfigurationHistory& history, Handlers handlers, QWidget* parent)
    : QDialog(parent), history_(history), handlers_(std::move(handlers)) {
  setObjectName("FormHistory");
  setWindowTitle(QString::fromUtf8("История конфигураций"));
  resize(kWidth, kHeight);

  controllerList_ = NewRowList("HistoryControllers",
                         {"IMEI", QString::fromUtf8("Устройство"), QString::fromUtf8("Последний раз")}, this);
  entryList_ = NewRowList("HistoryEntries", {QString::fromUtf8("Время"), QString::fromUtf8("Действие")}, this);
  connect(controllerList_, &QTableWidget::itemSelectionChanged, this, &TFormHistory::ShowEntriesOfChosenController);
  connect(entryList_, &QTableWidget::itemSelectionChanged, this, &TFormHistory::EnableEntryButtons);
  // A double-click acts like the compare button. With no entry selected, nothing is called.
  connect(entryList_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (const HistoryEntry* entry = ChosenEntry()) handlers_.compare(*entry);
  });

  open_ = new QPushButton(QString::fromUtf8("Открыть в редакторе"), this);
  open_->setObjectName("OpenHistoryEntry");
  connect(open_, &QPushButton::clicked, this, [this] {
    if (const HistoryEntry* entry = ChosenEntry()) handlers_.open(*entry);
  });
  compare_ = new QPushButton(QString::fromUtf8("Сравнить с редактором"), this);
  compare_->setObjectName("CompareHistoryEntry");
  connect(compare_, &QPushButton::clicked, this, [this] {
    if (const HistoryEntry* entry = ChosenEntry()) handlers_.compare(*entry);
  });
  auto* closeButton = new QPushButton(QString::fromUtf8("Закрыть"), this);
  closeButton->setObjectName("CloseHistory");
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  limit_ = new QSpinBox(this);
  limit_->setObjectName("HistoryLimit");
  // The box starts at the history's current limit, bounded by the history settings.
  limit_->setRange(kMinHistoryLimit, kMaxHistoryLimit);
  limit_->setValue(history_.Limit());
  auto* limitLabel = new QLabel(QString::fromUtf8("Хранить записей на контроллер:"), this);
  limitLabel->setBuddy(limit_);
  // Taken once typed, not at every key: a limit passed on the way would
  // remove entries at the next keep.
  connect(limit_, &QSpinBox::editingFinished, this, [this] {
    // Comparing with the history's limit means leaving the box unchanged calls no handler.
    if (limit_->value() != history_.Limit()) handlers_.setLimit(limit_->value());
  });

  auto* lists = new QHBoxLayout;
  lists->addWidget(controllerList_, 3);
  lists->addWidget(entryList_, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_);
  buttons->addWidget(compare_);
  buttons->addStretch();
  buttons->addWidget(limitLabel);
  buttons->addWidget(limit_);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(buttons);

  Refresh();
}

void TFormHistory::Refresh() {
  // The chosen controller is remembered by its name, not its row, before controllers_ is replaced.
  // A newly listed controller can shift the rows.
  const int chosen = controllerList_->currentRow();
  const std::string chosenController =
      chosen >= 0 && chosen < static_cast<int>(controllers_.size()) ? controllers_[chosen].controller : std::string();
  controllers_ = history_.Controllers();
  controllerList_->setRowCount(static_cast<int>(controllers_.size()));
  // If the earlier choice is gone, the first row is selected; with no controllers, no row is.
  int again = controllers_.empty() ? -1 : 0;
  for (int row = 0; row < static_cast<int>(controllers_.size()); ++row) {
    const HistoryController& controller = controllers_[static_cast<std::size_t>(row)];
    SetRowTexts(controllerList_, row, {ControllerCaption(controller.controller), Q(controller.device), Q(controller.lastSeen)});
    if (controller.controller == chosenController) again = row;
  }
  controllerList_->resizeColumnsToContents();
  controllerList_->clearSelection();
  if (again >= 0) controllerList_->selectRow(again);
  // This is called directly because with no row selected no selection signal fires, and stale
  // entries would stay.
  ShowEntriesOfChosenController();
}

void TFormHistory::ShowEntriesOfChosenController() {
  const int chosen = controllerList_->currentRow();
  entries_.clear();
  // currentRow can stay set after the selection is cleared, so the row's own selection is checked
  // too. With no selected controller, the entry list is emptied.
  if (chosen >= 0 && chosen < static_cast<int>(controllers_.size()) && controllerList_->item(chosen, 0)->isSelected()) {
    entries_ = history_.Entries(controllers_[static_cast<std::size_t>(chosen)].controller);
  }
  // The selection is cleared before rows are rewritten, so no old selection points into the new
  // entries_.
  entryList_->clearSelection();
  entryList_->setRowCount(static_cast<int>(entries_.size()));
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const HistoryEntry& entry = entries_[static_cast<std::size_t>(row)];
    SetRowTexts(entryList_, row, {Q(entry.time), ActionCaption(entry.action)});
  }
  entryList_->resizeColumnsToContents();
  // The first entry is selected at once, so open and compare work without a click.
  if (!entries_.empty()) entryList_->selectRow(0);
  EnableEntryButtons();
}

const HistoryEntry* TFormHistory::ChosenEntry() const {
  const QList<QTableWidgetItem*> selected = entryList_->selectedItems();
  if (selected.isEmpty()) return nullptr;
  const int row = selected.front()->row();
  // The selected row is checked against entries_ before it is used as an index.
  return row < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(row)] : nullptr;
}

void TFormHistory::EnableEntryButtons() {
  const bool chosen = ChosenEntry() != nullptr;
  open_->setEnabled(chosen);
  compare_->setEnabled(chosen);
}

}  // namespace vkm
