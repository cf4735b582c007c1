// The window's device actions: the menu, tool bar and shortcut actions and
// the system-parameter buttons, each running its sequence with the
// window's front end while the window is busy.

#include <QAction>
#include <QPushButton>

#include "link/DeviceActions.h"
#include "link/SerialPort.h"
#include "model/SectionTree.h"
#include "ui/MainWindow.h"
#include "ui/WindowFrontEnd.h"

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
      RunDeviceSequence([action](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
        DeviceActions actions(document, frontEnd);
        (actions.*action)();
      });
    };
  };
  connect(readConf_, &QAction::triggered, this, [this] {
    RunDeviceSequence([](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
      DeviceActions(document, frontEnd).ReadConf();
    });
  });
  connect(programm_, &QAction::triggered, this, run(&DeviceActions::Programm));
  connect(compareConf_, &QAction::triggered, this, run(&DeviceActions::CompareConf));
  connect(reconfigurate_, &QAction::triggered, this, run(&DeviceActions::Reconfigurate));
  connect(reset_, &QAction::triggered, this, run(&DeviceActions::Reset));
  connect(factoryConfig_, &QAction::triggered, this, run(&DeviceActions::FactoryConfig));
  connect(readImei_, &QAction::triggered, this, run(&DeviceActions::ReadIMEICode));
  connect(comPortConfig_, &QAction::triggered, this, &TForm1::ComPortConfigExecute);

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

}  // namespace vkm
