/*
 * Builds the fixed-size main window (actions, menus, tool bar, status bar, section tree and a
 * stack of panel pages) and wires the monitor, live displays and device actions to it. The
 * configuration is held in document_: entering a section copies its values into panels_ and the
 * page's widgets, and leaving it writes them back with StorePanel, while ShownImage builds a copy
 * that includes unsaved edits without touching document_. Whatever the monitor must know (the
 * selected node, the password, whether the controller time is being typed) is sent again through
 * PublishSnapshot whenever it changes. Construction locks the file and device actions, and the
 * single-shot start timer later starts the monitor and unlocks them unless an action is busy.
 * Closing saves the port setting and writes the current document to the default configuration
 * file.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "files/ConfigurationFile.h"
#include "files/ProgramSettings.h"
#include "link/DeviceActions.h"
#include "link/SerialPort.h"
#include "model/ItemLists.h"
#include "model/OutputsOverview.h"
#include "model/SectionTree.h"
#include "ui/ControlSearch.h"
#include "ui/LiveDisplays.h"
#include "ui/MonitorHost.h"
#include "ui/WindowFrontEnd.h"
#include "ui/OutputsOverview.h"
#include "ui/PanelBehaviour.h"
#include "ui/PanelPages.h"
#include "ui/QtText.h"
#include "ui/SectionMarks.h"
#include "ui/StateCharts.h"
#include "ui/dialogs/AboutBox.h"

namespace vkm {
namespace {

// The client size excludes the menu bar, whose height is added in setFixedSize.
constexpr int kClientWidth = 925;
constexpr int kClientHeight = 554;
constexpr int kTreeWidth = 209;
constexpr int kToolBarHeight = 33;
constexpr int kStartDelayMs = 500;
// One width for each of the four status panels, in panel order.
constexpr int kStatusPanelWidths[4] = {500, 60, 90, 250};

}  // namespace

// An empty port override lets FormCreate take the port from the program settings; dialogs come
// from the options when given, otherwise the window owns a standard set.
TForm1::TForm1(const Options& options, QWidget* parent)
    : QMainWindow(parent),
      portName_(options.portOverride),
      ownDialogs_(options.dialogs ? nullptr : std::make_unique<StandardDialogs>()),
      dialogs_(options.dialogs ? options.dialogs : ownDialogs_.get()),
      historySettings_(LoadHistorySettings()),
      configurationHistory_(HistoryDirectory(), historySettings_.limit) {
  setObjectName("TForm1");
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  // A fixed-size window: system menu, minimise and close, nothing to maximise.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildActions();
  // The tool bar must exist before BuildSearch, which looks it up by name.
  BuildMenusAndToolBar();
  BuildStatusBar();

  auto* central = new QWidget;
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);  // the splitter between tree and panels, which does not move
  tree_ = new QTreeWidget;
  tree_->setObjectName("TreeView1");
  tree_->setFixedWidth(kTreeWidth);
  tree_->setHeaderHidden(true);
  tree_->setIndentation(14);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stack_ = new QStackedWidget;
  layout->addWidget(tree_);
  layout->addWidget(stack_, 1);
  setCentralWidget(central);
  BuildSearch();
  // Pages are built before LiveDisplays, whose constructor looks up widgets on them.
  BuildPages();
  live_ = new LiveDisplays(*this);
  monitor_ = std::make_unique<MonitorHost>(this, [this](const MonitorCycle& cycle) {
    // The sample goes into the history before Apply, so that a chart refreshed afterwards includes
    // it.
    if (cycle.state) stateHistory_.Add(SampleOf(*cycle.state, cycle.stateTime));
    live_->Apply(cycle);
    if (charts_ && cycle.state) charts_->Refresh();
  });
  frontEnd_ = std::make_unique<WindowFrontEnd>(*this);
  ConnectDeviceActions();
  ConnectDashboard();

  // The client area (below the menu) is fixed.
  setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

  // Parented to the window so the timer is stopped with it.
  startTimer_.setParent(this);
  startTimer_.setObjectName("Timer2");
  startTimer_.setSingleShot(true);
  startTimer_.setInterval(kStartDelayMs);
  connect(&startTimer_, &QTimer::timeout, this, [this] {
    // An action under way starts the monitor and unlocks when it ends.
    if (busy_) return;
    StartMonitor();
    UnlockActions();
  });

  // Runs after live_ and monitor_ exist, because selecting the first node calls both through
  // TreeView1Change.
  FormCreate();
  // The timer starts after FormCreate has locked the actions it will unlock.
  startTimer_.start();
}

TForm1::~TForm1() {
  // The monitor is stopped before the bindings are dropped.
  monitor_->StopMonitor();
  binding_.Disconnect();
}

void TForm1::StartMonitor() { monitor_->StartMonitor(portName_); }
void TForm1::StopMonitor() { monitor_->StopMonitor(); }
bool TForm1::Connected() const { return monitor_->Connected(); }

// Called from LiveDisplays on focus in and out of the controller-time edit.
void TForm1::SetControllerTimeEditing(bool editing) {
  // Leaving the field keeps what was typed for "Установить".
  if (controllerTimeEditing_ && !editing) {
    if (auto* field = Page(kNodeClock)->findChild<QLineEdit*>("MaskEditContrCurTime")) {
      // Captured only on the change from editing to not editing, so the last typed time survives
      // later monitor updates.
      editedControllerTime_ = field->text();
    }
  }
  controllerTimeEditing_ = editing;
  PublishSnapshot();
}

void TForm1::PublishSnapshot() {
  MonitorSnapshot snapshot;
  snapshot.selectedNode = lastNode_;
  // Taken from the document, so a password edited on a panel reaches the monitor only after
  // StorePanel.
  snapshot.password = PasswordPayloadOf(document_.image);
  snapshot.controllerTimeEditing = controllerTimeEditing_;
  monitor_->Publish(snapshot);
}

void TForm1::BuildActions() {
  // A null hint leaves no tool tip and an empty key no shortcut.
  const auto make = [this](const char* name, const char* text, const char* hint, QKeySequence key = {}) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setObjectName(name);
    if (hint) action->setToolTip(QString::fromUtf8(hint));
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
  };
  fileNew_ = make("FileNew1", "Установить стандартную конфигурацию", "Установить стандартную конфигурацию");
  fileOpen_ = make("FileOpen1", "Открыть файл конфигурации...", "Открыть файл конфигурации");
  fileSave_ = make("FileSave1", "Сохранить текущую конфигурацию в файл...", "Сохранить текущую конфигурацию в файл");
  close_ = make("N7", "Закрыть", nullptr);
  comPortConfig_ = make("ComPortConfig", "COM порт...", "Настройка COM порта");
  programm_ = make("Programm", "Программировать", "Загрузить конфигурацию в контроллер и перезапустить",
                   QKeySequence(Qt::Key_F5));
  readConf_ = make("ReadConf", "Считать конфигурацию", "Считать конфигурацию контроллера", QKeySequence(Qt::Key_F6));
  compareConf_ = make("CompareConf", "Сравнить конфигурацию",
                      "Сравнить текущую конфигурацию с конфигурацией контроллера", QKeySequence(Qt::Key_F7));
  readImei_ = make("ReadIMEICode", "Считать IMEI контроллера в буфер обмена", nullptr, QKeySequence(Qt::Key_F10));
  reconfigurate_ = make("Reconfigurate", "Реконфигурировать", "Загрузить конфигурацию в контроллер, без перезапуска");
  reset_ = make("Reset", "Перезапустить (Системный сброс)", "Перезапустить контроллер");
  factoryConfig_ = make("FactoryConfig", "Восстановить заводскую конфигурацию", nullptr);
  about_ = make("Abaut", "О программе...", nullptr);

  // Only the six actions shown as tool bar icons get pictures.
  QStyle* style = QApplication::style();
  fileNew_->setIcon(style->standardIcon(QStyle::SP_FileIcon));
  fileOpen_->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
  fileSave_->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
  programm_->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
  readConf_->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
  compareConf_->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));

  connect(fileNew_, &QAction::triggered, this, &TForm1::FileNew1Execute);
  connect(fileOpen_, &QAction::triggered, this, &TForm1::FileOpen1Execute);
  connect(fileSave_, &QAction::triggered, this, &TForm1::FileSave1Execute);
  // Goes through QWidget::close so closeEvent can refuse it.
  connect(close_, &QAction::triggered, this, &QWidget::close);
  connect(about_, &QAction::triggered, this, &TForm1::AbautExecute);
  showCharts_ = make("ShowStateCharts", "Графики состояния", "Графики состояния контроллера", QKeySequence(Qt::Key_F9));
  connect(showCharts_, &QAction::triggered, this, &TForm1::ShowStateCharts);
  showHistory_ = make("ConfigurationHistory", "История конфигураций...", "Конфигурации, считанные и записанные ранее");
  connect(showHistory_, &QAction::triggered, this, &TForm1::ShowConfigurationHistory);
  readBeforeProgramming_ = make("ReadBeforeProgramming", "Сохранять в истории конфигурацию контроллера перед записью",
                                nullptr);
  readBeforeProgramming_->setCheckable(true);
  // Starts from the stored history settings; SetReadBeforeProgramming handles later toggles.
  readBeforeProgramming_->setChecked(historySettings_.readBeforeProgramming);
  connect(readBeforeProgramming_, &QAction::toggled, this, &TForm1::SetReadBeforeProgramming);
}

void TForm1::BuildMenusAndToolBar() {
  QMenu* file = menuBar()->addMenu(QString::fromUtf8("Файл"));
  file->addActions({fileNew_, fileOpen_, fileSave_});
  file->addSeparator();
  file->addAction(showHistory_);
  file->addSeparator();
  file->addAction(close_);
  menuBar()->addMenu(QString::fromUtf8("Настройка"))->addActions({comPortConfig_, readBeforeProgramming_});
  QMenu* controller = menuBar()->addMenu(QString::fromUtf8("Контроллер"));
  controller->addActions({programm_, readConf_, compareConf_});
  controller->addSeparator();
  controller->addAction(readImei_);
  controller->addSeparator();
  controller->addActions({reconfigurate_, reset_, factoryConfig_});
  menuBar()->addMenu(QString::fromUtf8("Вид"))->addAction(showCharts_);
  menuBar()->addMenu("?")->addAction(about_);

  QToolBar* bar = addToolBar(QString::fromUtf8("Панель инструментов"));
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFixedHeight(kToolBarHeight);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->addActions({fileNew_, fileOpen_, fileSave_});
  bar->addSeparator();
  bar->addActions({programm_, readConf_, compareConf_});
  bar->addSeparator();
  // These two show their captions rather than pictures.
  auto* reconfigure = new QAction(QString::fromUtf8("Реконфигурировать"), this);
  auto* restart = new QAction(QString::fromUtf8("Перезапустить"), this);
  // The proxies forward their trigger and copy every later enabled change, so LockActions and
  // UnlockActions grey them along with the real actions.
  for (auto [shown, action] : {std::pair{reconfigure, reconfigurate_}, std::pair{restart, reset_}}) {
    shown->setToolTip(action->toolTip());
    connect(shown, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, shown, &QAction::setEnabled);
    bar->addAction(shown);
  }
}

void TForm1::BuildSearch() {
  // The search takes the free space at the tool bar's right end; its list
  // opens over the panels.
  auto* bar = findChild<QToolBar*>("ToolBar1");
  auto* gap = new QWidget;
  gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(gap);
  // The search looks through ShownImage, so it also finds values edited but not yet stored; a
  // chosen result is shown through ShowControl.
  auto* search = new ControlSearch([this] { return ShownImage(); },
                                   [this](const ShownValue& value) {
                                     ShowControl(value.node, value.control, value.row, value.column);
                                   },
                                   centralWidget());
  bar->addWidget(search);
  // The standard Find key focuses the search and selects its text, so that typing replaces it.
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, search, [search] {
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
  });
}

void TForm1::BuildStatusBar() {
  statusBar()->setObjectName("StatusBar1");
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
    label->setFixedWidth(kStatusPanelWidths[i]);
    // Panels 1 and 2 are centred and the others left-aligned.
    label->setAlignment((i == 1 || i == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    statusBar()->addWidget(label);
    statusPanels_[static_cast<std::size_t>(i)] = label;
  }
}

void TForm1::BuildTree() {
  // Holds the most recent item at each level, so each node hangs under the last node one level up:
  // with levels 0, 1, 2, 1 the second level-1 node goes under the level-0 item.
  QTreeWidgetItem* parents[3] = {};
  for (int node = 0; node < kNodeCount; ++node) {
    const int level = NodeLevel(node);
    auto* item = level == 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents[level - 1]);
    item->setText(0, Q(NodeCaption(node)));
    // The node number is stored on the item for the change handler.
    item->setData(0, Qt::UserRole, node);
    parents[level] = item;
    treeItems_[static_cast<std::size_t>(node)] = item;
  }
  // "Сценарии управления" stands under "Выходы" beside the outputs.
  tree_->expandAll();
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // A null current item, as when the tree is cleared, is ignored.
    if (current) TreeView1Change(current->data(0, Qt::UserRole).toInt());
  });
}

void TForm1::BuildPages() {
  // One page per panel name, each named after its panel so Page can find it.
  for (const std::string& name : PanelNames()) {
    std::unique_ptr<QWidget> page = CreatePanelPage(Q(name));
    page->setObjectName(Q(name));
    stack_->addWidget(page.release());
  }
  // Pages that several sections share take the same rules from each.
  QSet<QWidget*> setUp;
  for (int node = 0; node < kNodeCount; ++node) {
    QWidget* page = Page(node);
    // A page shared by several nodes is set up once, with the controls of the first node that uses
    // it.
    if (!setUp.contains(page)) SetUpPage(page, ListControls(panels_, node));
    setUp.insert(page);
  }
  ConnectPageButtons(*this, panels_);
}

// Nodes whose section names the same panel get the same page.
QWidget* TForm1::Page(int node) const { return stack_->findChild<QWidget*>(SectionOf(node).panel); }

void TForm1::FormCreate() {
  // Fixed at start, so later changes of the working directory do not move the settings file or the
  // open dialog's start.
  startDirectory_ = QDir::currentPath() + "/";
  BuildTree();
  treeItems_[0]->setText(0, QString::fromUtf8("GSM контроллер ") + "VKM410" + "-" + "G");
  marks_ = std::make_unique<SectionMarks>(treeItems_);
  SelectNode(kNodeController);

  std::string storedPort;
  const std::string settingsPath = S(startDirectory_ + kProgramSettingsFile);
  // A return of 0 means the settings loaded; anything else falls back to the default port.
  settingsPortName_ = LoadProgramSettings(settingsPath, storedPort) == 0 ? Q(storedPort) : Q(DefaultPortName());
  if (portName_.isEmpty()) portName_ = settingsPortName_;

  // If the default file cannot be loaded, the factory image is used.
  if (LoadConfigurationFile(document_, kDefaultConfigurationFile) != kLoaded) document_.ResetImage();
  SetStatusPanel(0, kDefaultConfigurationFile);
  marks_->MarkFactoryDifferences(document_.image);

  std::unique_ptr<SerialPort> port = MakeSerialPort();
  // The port is opened only to show in panel 1 whether it could be, and is closed again at once.
  ShowPort(port->Open(portName_));
  port->Close();

  // The device actions wait for the start timer.
  LockActions();
}

// at() throws for a node outside the tree; selecting an item fires TreeView1Change unless it is
// already current.
void TForm1::SelectNode(int node) { tree_->setCurrentItem(treeItems_.at(static_cast<std::size_t>(node))); }

QString TForm1::StatusPanelText(int panel) const { return statusPanels_.at(static_cast<std::size_t>(panel))->text(); }

void TForm1::SetStatusPanel(int panel, const QString& text, const QString& toolTip) {
  QLabel* label = statusPanels_.at(static_cast<std::size_t>(panel));
  label->setText(text);
  label->setToolTip(toolTip);
}

void TForm1::ShowStateCharts() {
  // Created once and kept as a child; later calls only show and raise it.
  if (!charts_) {
    // The input's zone as its panel shows it: the edits of a shown input
    // panel count, though they have not reached the document yet.
    const auto zoneOf = [this](int input) {
      const auto* unit = Page(kNodeInput1)->findChild<QPushButton*>("ButtonVoltPerc");
      return InputZoneOf(ShownImage(), input, unit ? unit->text() : QString());
    };
    charts_ = new TFormStateCharts(stateHistory_, zoneOf, *dialogs_, this);
  }
  charts_->show();
  charts_->raise();
}

ConfigurationImage TForm1::ShownImage() {
  // A section without values adds nothing, so the stored image is returned as it is.
  if (!NodeHoldsValues(lastNode_)) return document_.image;
  // Both the document and the panels are copies, so document_ and panels_ are left untouched.
  ConfigurationDocument shown = document_;
  PanelSet panels = panels_;
  PanelBinding::FromWidgets(Page(lastNode_), ListControls(panels, lastNode_));
  PanelToImage(panels, lastNode_, shown);
  return shown.image;
}

void TForm1::ShowControl(int node, const std::string& control, int row, int column) {
  // Nodes outside the tree are ignored.
  if (node < 0 || node >= kNodeCount) return;
  SelectNode(node);
  QWidget* widget = control.empty() ? nullptr : FindControlWidget(Page(node), Q(control));
  // Rows arrive counted from 1: row 3 selects table row 2, and a row of 0 or less selects no cell.
  if (auto* grid = qobject_cast<QTableWidget*>(widget); grid && row > 0) grid->setCurrentCell(row - 1, column);
  if (widget) widget->setFocus(Qt::OtherFocusReason);
  if (isActiveWindow()) return;
  // Asked from another window (the list of differences): the activation
  // hands the focus back to where it last was, so the control takes it
  // again once the window is in front.
  raise();
  activateWindow();
  // A zero-delay timer sets the focus after the activation has been processed.
  if (widget) QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
}

void TForm1::ShowPort(bool answered) {
  // Panel 1 is narrow: the device's name, not its directory.
  const QString name = QFileInfo(portName_).fileName();
  // A path such as /dev/ttyS0 shows as ttyS0; an empty file name falls back to the whole name, and
  // the tool tip always holds it in full.
  SetStatusPanel(1, answered ? (name.isEmpty() ? portName_ : name) : QStringLiteral("NC"), portName_);
}

void TForm1::TreeView1Change(int node) {
  // Leaving: the panel goes into the document.
  if (lastNode_ == kNodeSystemParameters) SetDeviceActionsEnabled(true);
  if (NodeHoldsValues(lastNode_)) StorePanel();
  // The panel is stored before the binding is dropped, while its widgets still hold the edits.
  binding_.Disconnect();
  marks_->StopFollowing();

  // Entering: heading, preparation, values, then the page in front.
  QWidget* page = Page(node);
  // Sections with an empty heading name have no heading to set; the controller's uses the caption
  // FormCreate gave the tree's root.
  if (*SectionOf(node).heading) {
    if (auto* label = page->findChild<QLabel*>(SectionOf(node).heading)) {
      label->setText(node == kNodeController ? treeItems_[0]->text(0) : Q(NodeCaption(node)));
    }
  }
  PrepareSection(node);
  // Set before ShowPanelValues, because the binding's refresh and the marks read lastNode_.
  lastNode_ = node;
  if (NodeHoldsValues(node)) ShowPanelValues(node);
  stack_->setCurrentWidget(page);
  // The monitor learns the new node only after the page is in front.
  PublishSnapshot();
  live_->RefreshInputValue(false);
}

void TForm1::PrepareSection(int node) {
  QWidget* page = Page(node);
  if (node == kNodeController) PrepareControllerPanel(page);
  if (node == kNodeArmIn) ClearTouchActionDescription(page);
  // The outputs' picture is drawn from the image; the section stores nothing.
  if (node == kNodeOutputs) ShowOutputsOverview();
  if (node == kNodeScenarios) PrepareScenarioGrid(page);
  if (node == kNodeSystemParameters) SetDeviceActionsEnabled(false);
}

void TForm1::ShowPanelValues(int node) {
  QWidget* page = Page(node);
  // The locale's decimal point reaches the panel values as a single character.
  ImageToPanel(document_, node, panels_, QLocale().decimalPoint().at(0).toLatin1());
  const Controls controls = ListControls(panels_, node);
  PanelBinding::ToWidgets(page, controls);
  // Each edit reapplies the page's dependent states; the call after it applies them once for the
  // values just shown.
  binding_.Connect(page, controls, [this] { RefreshDependentControls(); });
  RefreshDependentControls();
  // The marks compare the page's unsaved values, through ShownImage, with the factory values as
  // the user types.
  marks_->FollowEdits(page, node, [this] { return ShownImage(); });
}

void TForm1::ShowOutputsOverview() {
  if (auto* overview = Page(kNodeOutputs)->findChild<OutputsOverview*>()) {
    overview->SetRows(OutputOverviewRows(document_.image));
  }
}

void TForm1::RefreshDependentControls() { ApplyDependentState(Page(lastNode_), lastNode_, panels_); }

void TForm1::StorePanel() {
  if (!NodeHoldsValues(lastNode_)) return;
  PanelBinding::FromWidgets(Page(lastNode_), ListControls(panels_, lastNode_));
  PanelToImage(panels_, lastNode_, document_);
  // Only the section just stored is remarked; RefillPanel remarks all of them.
  marks_->MarkFactoryDifference(lastNode_, document_.image);
  // The password the monitor sends may have changed.
  PublishSnapshot();
}

void TForm1::RefillPanel() {
  PublishSnapshot();
  // The stored values may all have been replaced.
  marks_->MarkFactoryDifferences(document_.image);
  if (lastNode_ == kNodeOutputs) ShowOutputsOverview();
  if (!NodeHoldsValues(lastNode_)) return;
  // The old connection is dropped before ShowPanelValues connects again.
  binding_.Disconnect();
  ShowPanelValues(lastNode_);
}

void TForm1::SetDeviceActionsEnabled(bool enabled) {
  // These six are the actions that talk to the controller.
  for (QAction* action : {programm_, readConf_, compareConf_, reconfigurate_, reset_, factoryConfig_}) {
    action->setEnabled(enabled);
  }
}

void TForm1::LockActions() {
  SetDeviceActionsEnabled(false);
  // Besides the device actions, the file actions and the port settings are locked; closeEvent
  // reads the state of comPortConfig_ as the sign of a lock.
  for (QAction* action : {fileOpen_, fileSave_, fileNew_, comPortConfig_}) action->setEnabled(false);
}

void TForm1::UnlockActions() {
  SetDeviceActionsEnabled(true);
  for (QAction* action : {fileOpen_, fileSave_, fileNew_, comPortConfig_}) action->setEnabled(true);
}

void TForm1::FileSave1Execute() {
  const QString title = QString::fromUtf8("Сохранение конфигурации");
  const QString preset = StatusPanelText(0);
  // Storing and refilling first puts the panel's edits into the saved document and updates the
  // marks.
  StorePanel();
  RefillPanel();
  const QString path = dialogs_->SaveFileName(this, title, preset);
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) &&
      !dialogs_->AskYesNo(this, title, QString::fromUtf8("Файл уже существует, заменить?"))) {
    return;
  }
  // Any non-zero result counts as a failure.
  if (SaveConfigurationFile(document_, S(path)) != 0) {
    dialogs_->Warn(this, title, QString::fromUtf8("Невозможно сохранить файл"));
    return;
  }
  // Status panel 0 keeps the absolute path, which becomes the preset name of the next save.
  SetStatusPanel(0, QFileInfo(path).absoluteFilePath());
}

void TForm1::FileOpen1Execute() {
  const QString title = QString::fromUtf8("Открытие файла конфигурации");
  // The dialog opens in the directory the program started in.
  const QString path = dialogs_->OpenFileName(this, title, startDirectory_);
  if (path.isEmpty()) return;
  const int result = LoadConfigurationFile(document_, S(path));
  if (result != kLoaded) {
    dialogs_->Warn(this, title, QString::fromUtf8(LoadResultMessage(result)));
    return;
  }
  RefillPanel();
  SetStatusPanel(0, QFileInfo(path).absoluteFilePath());
}

void TForm1::FileNew1Execute() {
  // Unsaved edits on the shown panel are discarded, since RefillPanel does not store before
  // refilling.
  document_.ResetImage();
  RefillPanel();
  SetStatusPanel(0, kDefaultConfigurationFile);
}

void TForm1::AbautExecute() {
  TAboutBox box(windowTitle(), this);
  // Modal: returns when the box is closed.
  box.exec();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // No closing while a device action runs.
  if (!comPortConfig_->isEnabled() || busy_) {
    event->ignore();
    return;
  }
  // The port from the settings is saved, not a command-line override.
  SaveProgramSettings(S(startDirectory_ + kProgramSettingsFile), S(settingsPortName_));
  StorePanel();
  // The result of this save is not checked, and the window closes either way.
  SaveConfigurationFile(document_, kDefaultConfigurationFile);
  event->accept();
}

}  // namespace vkm
