#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "files/ConfigurationHistory.h"

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vkm {

// "История конфигураций": the controllers the history knows (IMEI, device,
// last time seen) and, for the chosen one, its entries by time, newest
// first. An entry is opened into the editor or compared with it by the
// window; double-clicking an entry compares. Not modal: the user may look
// between the history and the panels.
class TFormHistory : public QDialog {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void(const HistoryEntry&)> open;
    std::function<void(const HistoryEntry&)> compare;
    // The number of entries kept per controller, as the user set it.
    std::function<void(int)> setLimit;
  };

  TFormHistory(const ConfigurationHistory& history, Handlers handlers, QWidget* parent = nullptr);

  // Lists again what the history holds now, keeping the chosen controller.
  void Refresh();

 private:
  void ShowEntriesOfChosenController();
  const HistoryEntry* ChosenEntry() const;
  void EnableEntryButtons();

  const ConfigurationHistory& history_;
  Handlers handlers_;
  std::vector<HistoryController> controllers_;
  std::vector<HistoryEntry> entries_;
  QTableWidget* controllerList_ = nullptr;
  QTableWidget* entryList_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* compare_ = nullptr;
  QSpinBox* limit_ = nullptr;
};

}  // namespace vkm
