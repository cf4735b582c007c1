// The buttons of the controller and clock panels that act on the
// controller at once, and the support e-mail.

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>

#include "link/DashboardCommands.h"
#include "link/DeviceDateTime.h"
#include "link/SupportMail.h"
#include "model/SectionTree.h"
#include "ui/LiveDisplays.h"
#include "ui/MainWindow.h"
#include "ui/PageChild.h"
#include "ui/dialogs/MakerContacts.h"

namespace vkm {
// Wires the controller and clock pages' buttons. Each command builds a new DashboardCommands over
// the document and front end inside RunDeviceSequence.
void TForm1::ConnectDashboard() {
  QWidget* controller = Page(kNodeController);
  const auto command = [this](std::function<void(DashboardCommands&)> act) {
    RunDeviceSequence([act](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
      DashboardCommands commands(document, frontEnd);
      act(commands);
    });
  };
  // Child returning null leaves that button unconnected rather than failing.
  const auto onClick = [this](QWidget* page, const QString& name, std::function<void()> act) {
    if (auto* button = Child<QPushButton>(page, name)) connect(button, &QPushButton::clicked, this, act);
  };

  // "Вкл." and "Выкл." of outputs 1..6.
  const char* const on[] = {"Button4", "Button6", "Button8", "Button10", "Button12", "Button14"};
  const char* const off[] = {"Button5", "Button7", "Button9", "Button11", "Button13", "Button15"};
  for (int output = 0; output < 6; ++output) {
    // output is captured by value at each level, so every button keeps its own index 0..5.
    onClick(controller, on[output], [command, output] { command([output](auto& c) { c.SwitchOutput(output, true); }); });
    onClick(controller, off[output],
            [command, output] { command([output](auto& c) { c.SwitchOutput(output, false); }); });
  }
  // The buttons under the indicators of inputs 1..7 simulate them.
  const char* const inputs[] = {"Button25", "Button27", "Button28", "Button29", "Button30", "Button31", "Button32"};
  for (int input = 0; input < 7; ++input) {
    onClick(controller, inputs[input], [command, input] { command([input](auto& c) { c.SimulateInput(input); }); });
  }
  onClick(controller, "Button20", [command, controller] {
    // Both indices are read at click time, so the combo boxes' current choices are sent.
    const int output = Child<QComboBox>(controller, "ComboBoxTestOut")->currentIndex();
    const int scenario = Child<QComboBox>(controller, "ComboBoxTestScen")->currentIndex();
    command([output, scenario](auto& c) { c.RunScenario(output, scenario); });
  });
  onClick(controller, "Button18", [command] { command([](auto& c) { c.SetMode(true); }); });
  onClick(controller, "Button19", [command] { command([](auto& c) { c.SetMode(false); }); });
  onClick(controller, "Button21", [this] {
    // The subject is built from the identity currently on display.
    const IdentityTexts shown = live_->ShownIdentity();
    QDesktopServices::openUrl(SupportMailUrl(QString::fromLatin1(kMakerSupportEmail), SupportSubject(shown)));
  });

  QWidget* clock = Page(kNodeClock);
  onClick(clock, "Button3", [command, clock] {
    // The PC time is taken from the field's text as shown, not from the system clock.
    const QString now = Child<QLineEdit>(clock, "MaskEditPCCurTime")->text();
    command([now](auto& c) { c.SynchroniseClock(now); });
  });
  // "Установить" acts on the press: the time field has just been left and
  // its text captured.
  if (auto* set = Child<QPushButton>(clock, "Button2")) {
    connect(set, &QPushButton::pressed, this, [this] {
      ClockResult result;
      const QString typed = editedControllerTime_;
      RunDeviceSequence([&result, typed](ConfigurationDocument& document, DeviceFrontEnd& frontEnd) {
        result = DashboardCommands(document, frontEnd).SetClock(typed);
      });
      // The typed time is cleared only when the result says so; otherwise it stays for another
      // try.
      if (result.ForgetsTypedTime()) editedControllerTime_.clear();
      // Only an Invalid outcome shows a warning, using the result's own text.
      if (result.outcome == ClockOutcome::Invalid) dialogs_->Warn(this, ClockWarningTitle(), result.warning);
    });
  }
}

}  // namespace vkm
