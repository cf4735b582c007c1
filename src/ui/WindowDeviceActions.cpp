// The window's device actions: the menu, tool bar and shortcut actions and
// the system-parameter buttons, each running its sequence with the
// window's front end while the window is busy; and what a comparison found.

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "files/ConfigurationFile.h"
#include "link/DeviceActions.h"
#include "link/SerialPort.h"
#include "model/SectionTree.h"
#include "ui/MainWindow.h"
#include "ui/PageChild.h"
#include "ui/SectionMarks.h"
#include "ui/StatusColours.h"
#include "ui/WindowFrontEnd.h"
#include "ui/dialogs/DifferencesDialog.h"
#include "ui/dialogs/HistoryDialog.h"

namespace vkm {
namespace {

constexpr int kRestartDelayMs = 3000;

}  // namespace

bool TForm1::RunDeviceSequence(const std::function<void(ConfigurationDocument&, DeviceFrontEnd&)>& sequence) {
  if (busy_) return false;
  busy_ = true;
  // The system-parameter buttons are not among the locked actions, but
  // nothing else may talk to the controller meanwhile.
  QWidget* systemParameters = Page(kNodeSystemParameters);
  QList<QPushButton*> buttons;
  for (const char* name : {"BitBtnReadSysPar", "BitBtnProgSysPar"}) {
    auto* button = systemParameters->findChild<QPushButton*>(name);
    if (button && button->isEnabled()) buttons << button;
  }
  for (QPushButton* button : buttons) button->setEnabled(false);
  sequence(document_, *frontEnd_);
  for (QPushButton* button : buttons) button->setEnabled(true);
  busy_ = false;
  // What the sequence kept in the history shows at once.
  if (historyWindow_) historyWindow_->Refresh();
  return true;
}

void TForm1::StartRestartDelay() {
  startTimer_.setInterval(kRestartDelayMs);
  startTimer_.start();
}

void TForm1::ConnectDeviceActions() {
  using Action = bool (DeviceActions::*)();
  const auto run = [this](Action action) {
    return [this, action] {
      RunDeviceSequence([this, action](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
        DeviceActions actions(document, frontEnd, DeviceHistory());
        (actions.*action)();
      });
    };
  };
  // An action that moves a configuration either way ends what the last
  // comparison found.
  const auto runAfresh = [this](auto action) {
    return [this, action] {
      RunDeviceSequence([this, action](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
        ForgetComparison();
        DeviceActions actions(document, frontEnd, DeviceHistory());
        (actions.*action)();
      });
    };
  };
  connect(readConf_, &QAction::triggered, this, runAfresh(&DeviceActions::ReadConf));
  connect(programm_, &QAction::triggered, this, runAfresh(&DeviceActions::Programm));
  connect(compareConf_, &QAction::triggered, this, [this] {
    RunDeviceSequence([this](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
      ForgetComparison();
      DeviceActions actions(document, frontEnd, DeviceHistory());
      if (!actions.CompareConf() && actions.ComparedImage()) KeepComparison(*actions.ComparedImage());
    });
  });
  connect(reconfigurate_, &QAction::triggered, this, runAfresh(&DeviceActions::Reconfigurate));
  connect(reset_, &QAction::triggered, this, run(&DeviceActions::Reset));
  connect(factoryConfig_, &QAction::triggered, this, runAfresh(&DeviceActions::FactoryConfig));
  connect(readImei_, &QAction::triggered, this, run(&DeviceActions::ReadIMEICode));
  connect(comPortConfig_, &QAction::triggered, this, &TForm1::ComPortConfigExecute);
  if (auto* show = Child<QPushButton>(Page(kNodeController), "ShowDifferences")) {
    connect(show, &QPushButton::clicked, this, &TForm1::ShowDifferences);
  }

  QWidget* systemParameters = Page(kNodeSystemParameters);
  if (auto* read = systemParameters->findChild<QPushButton*>("BitBtnReadSysPar")) {
    connect(read, &QPushButton::clicked, this, run(&DeviceActions::ReadSystemParameters));
  }
  if (auto* program = systemParameters->findChild<QPushButton*>("BitBtnProgSysPar")) {
    program->setEnabled(false);
    connect(program, &QPushButton::clicked, this, run(&DeviceActions::ProgramSystemParameters));
  }
}

void TForm1::ComPortConfigExecute() {
  if (busy_) return;
  StopMonitor();
  if (const std::optional<QString> chosen = dialogs_->ChoosePort(this, portName_)) {
    portName_ = *chosen;
    settingsPortName_ = *chosen;
  }
  std::unique_ptr<SerialPort> port = MakeSerialPort();
  ShowPort(port->Open(portName_));
  port->Close();
  StartMonitor();
}

void TForm1::KeepComparison(const ConfigurationImage& controllerImage) {
  comparedImage_ = controllerImage;
  marks_->MarkControllerDifferences(Differences(document_.image, controllerImage));
  if (auto* show = Child<QPushButton>(Page(kNodeController), "ShowDifferences")) show->show();
}

void TForm1::ForgetComparison() {
  comparedImage_.reset();
  marks_->ClearControllerDifferences();
  if (auto* show = Child<QPushButton>(Page(kNodeController), "ShowDifferences")) show->hide();
  if (differences_) differences_->close();
}

void TForm1::ShowDifferences() {
  if (busy_ || !comparedImage_) return;
  OpenDifferences(*comparedImage_, TFormDifferences::ControllerSide(), [this] { TakeControllerConfiguration(); });
}

void TForm1::OpenDifferences(const ConfigurationImage& other, const TFormDifferences::OtherSide& side,
                             std::function<void()> take) {
  // The list is of the values as they are now, edits since the comparison included.
  StorePanel();
  if (differences_) differences_->close();
  differences_ = new TFormDifferences(
      Differences(document_.image, other), side,
      [this](int node, const std::string& control, int row, int column) { ShowControl(node, control, row, column); },
      std::move(take), this);
  differences_->setAttribute(Qt::WA_DeleteOnClose);
  differences_->show();
}

void TForm1::TakeControllerConfiguration() {
  if (busy_ || !comparedImage_) return;
  StorePanel();
  ConfigurationDocument taken;
  taken.image = *comparedImage_;
  // As after a read: an image that is no configuration gives way to the
  // factory one, and the controller panel, brought into view, says why.
  if (!taken.IsValidImage()) {
    SelectNode(kNodeController);
    taken.ResetImage();
    SetStatusPanel(0, kDefaultConfigurationFile);
    if (auto* status = Child<QLabel>(Page(kNodeController), "ActionName")) {
      status->setText(InvalidConfigurationMessage());
      ShowStatusColour(status, TextColour::Red);
    }
  }
  KeepReplacedEditor(taken.image);
  document_.image = taken.image;
  ForgetComparison();
  RefillPanel();
}

}  // namespace vkm
