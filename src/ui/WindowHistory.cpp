// The window's side of the configuration history: what its device actions
// keep, the history's window, and opening or comparing an entry.

#include <QAction>

#include "files/ConfigurationFile.h"
#include "link/DeviceActions.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/dialogs/HistoryDialog.h"

namespace vkm {
namespace {

QString HistoryTitle() { return QString::fromUtf8("История конфигураций"); }

// A failed save is only reported; the settings in memory keep the new value.
void SaveOrWarn(const HistorySettings& settings, UserDialogs& dialogs, QWidget* parent) {
  if (!SaveHistorySettings(settings)) {
    dialogs.Warn(parent, HistoryTitle(), QString::fromUtf8("Не удалось сохранить настройки истории конфигураций"));
  }
}

}  // namespace

// Each device action gets a pointer to this window's own history and the current
// read-before-programming choice.
ActionHistory TForm1::DeviceHistory() {
  return ActionHistory{&configurationHistory_, historySettings_.readBeforeProgramming};
}

void TForm1::ShowConfigurationHistory() {
  if (!historyWindow_) {
    // The window is made once and kept; its three callbacks open an entry, compare with it and
    // change the limit.
    historyWindow_ = new TFormHistory(configurationHistory_,
                                      {[this](const HistoryEntry& entry) { OpenHistoryEntry(entry); },
                                       [this](const HistoryEntry& entry) { CompareWithHistoryEntry(entry); },
                                       [this](int limit) { SetHistoryLimit(limit); }},
                                      this);
  } else {
    // An already open window is refreshed so it lists entries kept since it was made.
    historyWindow_->Refresh();
  }
  historyWindow_->show();
  historyWindow_->raise();
}

void TForm1::OpenHistoryEntry(const HistoryEntry& entry) {
  if (busy_) return;
  StorePanel();
  // Loading into a copy leaves document_ untouched when the load fails.
  ConfigurationDocument opened = document_;  // as "Открыть" loads a file: over the document
  const int result = LoadConfigurationFile(opened, entry.file);
  if (result != kLoaded) {
    dialogs_->Warn(this, HistoryTitle(), QString::fromUtf8(LoadResultMessage(result)));
    return;
  }
  // The image about to be replaced is kept in the history first.
  KeepReplacedEditor(opened.image);
  document_ = opened;
  ForgetComparison();
  RefillPanel();
  // Saving proposes a name that says where the configuration came from,
  // never a place inside the history.
  SetStatusPanel(0, Q(entry.controller + "-" + entry.file.filename().string()), Q(entry.file.string()));
}

void TForm1::CompareWithHistoryEntry(const HistoryEntry& entry) {
  if (busy_) return;
  // A fresh document, so the comparison is against exactly what the file holds.
  ConfigurationDocument kept;
  const int result = LoadConfigurationFile(kept, entry.file);
  if (result != kLoaded) {
    dialogs_->Warn(this, HistoryTitle(), QString::fromUtf8(LoadResultMessage(result)));
    return;
  }
  // Taking the history side opens that entry, with the same busy check and the same keeping of the
  // replaced image.
  OpenDifferences(kept.image, TFormDifferences::HistorySide(), [this, entry] { OpenHistoryEntry(entry); });
}

void TForm1::SetHistoryLimit(int limit) {
  historySettings_.limit = limit;
  // The history is rebuilt over the same root with the new limit, before the settings are saved.
  configurationHistory_ = ConfigurationHistory(configurationHistory_.Root(), limit);
  SaveOrWarn(historySettings_, *dialogs_, this);
}

void TForm1::SetReadBeforeProgramming(bool on) {
  historySettings_.readBeforeProgramming = on;
  SaveOrWarn(historySettings_, *dialogs_, this);
}

void TForm1::KeepReplacedEditor(const ConfigurationImage& replacement) {
  // An identical replacement keeps nothing, so no duplicate entry is made.
  if (document_.image == replacement) return;
  // Keep returns a failure message, or no value on success.
  if (const std::optional<std::string> failure =
          configurationHistory_.Keep({}, {}, HistoryAction::EditorReplaced, document_.image)) {
    dialogs_->Warn(this, HistoryTitle(), Q(*failure));
  }
  // The open history window is refreshed even when keeping failed.
  if (historyWindow_) historyWindow_->Refresh();
}

}  // namespace vkm
