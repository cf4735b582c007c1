#pragma once

// The main window: the section tree on the left, the panel of the selected
// section on the right, menus, tool bar and a status bar of four panels.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/ConfigurationHistory.h"
#include "link/HistorySettings.h"
#include "model/ConfigurationDocument.h"
#include "model/PanelSet.h"
#include "monitor/StateHistory.h"
#include "ui/PanelBinding.h"
#include "ui/UserDialogs.h"
#include "ui/dialogs/DifferencesDialog.h"

class QAction;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vkm {

class DeviceFrontEnd;
class LiveDisplays;
class MonitorHost;
class SectionMarks;
class TFormHistory;
struct ActionHistory;
class TFormStateCharts;
class WindowFrontEnd;

inline constexpr char kWindowCaption[] = "Конфигуратор GSM контроллера VKM410";

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  struct Options {
    QString portOverride;       // --port NAME: used for this run, not written back
    UserDialogs* dialogs = nullptr;  // the window's own when none is given
  };

  explicit TForm1(const Options& options, QWidget* parent = nullptr);
  ~TForm1() override;

  ConfigurationDocument& Document() { return document_; }
  int SelectedNode() const { return lastNode_; }
  void SelectNode(int node);
  QString PortName() const { return portName_; }
  QString StatusPanelText(int panel) const;
  QWidget* Page(int node) const;

  // Writes the visible panel into the document, and fills it back.
  void StorePanel();
  void RefillPanel();
  // Shows a section with one of its controls focused: a grid with the cell
  // of `row` (from 1) and `column` current; an empty control, the section
  // alone.
  void ShowControl(int node, const std::string& control, int row, int column);

  void LockActions();
  void UnlockActions();

  // The live monitor: started by the start timer and after each device
  // action, stopped before one; Connected() is readable from any thread.
  void StartMonitor();
  void StopMonitor();
  bool Connected() const;

  // Runs a device sequence with the window's front end unless one runs
  // already (the window is busy); false when refused.
  bool RunDeviceSequence(const std::function<void(ConfigurationDocument&, DeviceFrontEnd&)>& sequence);
  bool Busy() const { return busy_; }
  // After a restart command: the monitor and the actions come back when
  // `Timer2` fires, 3000 ms later.
  void StartRestartDelay();

  PanelSet& Panels() { return panels_; }
  LiveDisplays& Live() { return *live_; }
  UserDialogs& Dialogs() { return *dialogs_; }
  void SetStatusPanel(int panel, const QString& text, const QString& toolTip = {});
  // Status bar panel 1: the port's short name when it answered (the whole
  // name as its tool tip), else "NC".
  void ShowPort(bool answered);
  // The user is typing the controller's time: the monitor leaves it alone.
  void SetControllerTimeEditing(bool editing);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void BuildMenusAndToolBar();
  // The tool bar's search field (Ctrl+F).
  void BuildSearch();
  void BuildStatusBar();
  void BuildTree();
  void BuildPages();
  void FormCreate();
  void ConnectDeviceActions();
  void ConnectDashboard();
  void ComPortConfigExecute();
  // "Графики состояния": the window of the state history, beside this one.
  void ShowStateCharts();
  // The image with the edits of the visible panel, which the document has
  // not taken yet.
  ConfigurationImage ShownImage();

  // What the last "Сравнить" found different, kept until the next read,
  // program, reconfigure, factory restore or compare, or until taken.
  void KeepComparison(const ConfigurationImage& controllerImage);
  void ForgetComparison();
  // "Показать различия": the list of what differs now.
  void ShowDifferences();
  // The list of what differs between the editor, edits included, and
  // `other`; `take` brings the other configuration into the editor.
  void OpenDifferences(const ConfigurationImage& other, const TFormDifferences::OtherSide& side,
                       std::function<void()> take);
  // The controller's configuration into the editor, as a read takes it.
  void TakeControllerConfiguration();

  // What the device actions keep in the configuration history.
  ActionHistory DeviceHistory();
  // "История конфигураций...": the history's window, beside this one.
  void ShowConfigurationHistory();
  void OpenHistoryEntry(const HistoryEntry& entry);
  void CompareWithHistoryEntry(const HistoryEntry& entry);
  void SetHistoryLimit(int limit);
  void SetReadBeforeProgramming(bool on);
  // Keeps the editor's configuration, unless `replacement` equals it,
  // before something other than a read replaces it; a failure is told.
  void KeepReplacedEditor(const ConfigurationImage& replacement);

  void TreeView1Change(int node);
  void PrepareSection(int node);
  void ShowPanelValues(int node);
  void ShowOutputsOverview();
  void RefreshDependentControls();
  void SetDeviceActionsEnabled(bool enabled);
  // What the monitor reads of the window, after any of it changed.
  void PublishSnapshot();

  void FileSave1Execute();
  void FileOpen1Execute();
  void FileNew1Execute();
  void AbautExecute();

  ConfigurationDocument document_;
  PanelSet panels_;
  PanelBinding binding_;
  int lastNode_ = -1;
  bool controllerTimeEditing_ = false;
  QString editedControllerTime_;  // captured when the controller's time field is left
  QString startDirectory_;
  QString portName_;
  QString settingsPortName_;  // what the settings file is to keep
  std::unique_ptr<UserDialogs> ownDialogs_;
  UserDialogs* dialogs_;

  QTreeWidget* tree_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::array<QTreeWidgetItem*, 39> treeItems_{};
  std::array<QLabel*, 4> statusPanels_{};
  QTimer startTimer_;
  LiveDisplays* live_ = nullptr;
  StateHistory stateHistory_;
  TFormStateCharts* charts_ = nullptr;
  HistorySettings historySettings_;
  ConfigurationHistory configurationHistory_;
  QPointer<TFormHistory> historyWindow_;
  std::unique_ptr<SectionMarks> marks_;
  std::optional<ConfigurationImage> comparedImage_;
  QPointer<TFormDifferences> differences_;
  std::unique_ptr<MonitorHost> monitor_;
  std::unique_ptr<WindowFrontEnd> frontEnd_;
  bool busy_ = false;

  QAction* fileNew_ = nullptr;
  QAction* fileOpen_ = nullptr;
  QAction* fileSave_ = nullptr;
  QAction* close_ = nullptr;
  QAction* comPortConfig_ = nullptr;
  QAction* programm_ = nullptr;
  QAction* readConf_ = nullptr;
  QAction* compareConf_ = nullptr;
  QAction* readImei_ = nullptr;
  QAction* reconfigurate_ = nullptr;
  QAction* reset_ = nullptr;
  QAction* factoryConfig_ = nullptr;
  QAction* about_ = nullptr;
  QAction* showCharts_ = nullptr;
  QAction* showHistory_ = nullptr;
  QAction* readBeforeProgramming_ = nullptr;
};

}  // namespace vkm
