#pragma once

// The commands of the controller and clock panels that act on the
// controller at once: each a short device action (stop the monitor, lock,
// identify, [password,] one command, start the monitor, unlock). Written
// once here against a DeviceFrontEnd; the command's own status goes to the
// hidden `TMPLabel`, whose text the status bar shows.

#include <QString>

#include "link/ControlCommand.h"
#include "link/DeviceActions.h"
#include "link/DeviceFrontEnd.h"
#include "model/ConfigurationDocument.h"

namespace vkm {

enum class ClockOutcome {
  NothingTyped,  // the controller time field was never left: nothing happens
  Invalid,       // a field is out of range: warn; the controller is not contacted
  NotSent,       // the identification ended the command
  Failed,        // sent and not acknowledged
  Set,
};

struct ClockResult {
  ClockOutcome outcome = ClockOutcome::NothingTyped;
  QString warning;  // Invalid: the text of the message box titled ClockWarningTitle()

  // The typed time is forgotten after a warning and once it has been sent.
  bool ForgetsTypedTime() const {
    return outcome == ClockOutcome::Invalid || outcome == ClockOutcome::Failed || outcome == ClockOutcome::Set;
  }
};

class DashboardCommands {
 public:
  DashboardCommands(ConfigurationDocument& document, DeviceFrontEnd& frontEnd);

  // Each is true when the controller acknowledged the command; they need the
  // document's administrative password.
  // Output 0..5 on or off ("Вкл." / "Выкл.").
  bool SwitchOutput(int output, bool on);
  // Scenario 0..13 on output 0..5 ("Выполнить").
  bool RunScenario(int output, int scenario);
  // "Охрана" when armed, "Наблюдение" otherwise.
  bool SetMode(bool armed);
  // Input 0..6.
  bool SimulateInput(int input);

  // The controller's clock set to the PC clock as its field shows it ("Синхро.").
  bool SynchroniseClock(const QString& pcClockText);
  // The controller's clock set to the time typed into its field ("Установить");
  // `typedTime` is the text captured when the field was left, empty if never.
  ClockResult SetClock(const QString& typedTime);

 private:
  // Stops the monitor, locks and identifies; false (with the monitor started
  // and the actions unlocked again) when the controller is not one to talk to.
  bool Opening();
  void Closing();
  // Opening done: one operation reporting into `TMPLabel`, then the
  // monitor started and the actions unlocked; true when it succeeded.
  bool SendAndClose(OperationKind kind, uint8_t* data, int size);
  bool SendControl(ControlCommand command);
  bool SendClock(const QString& clockText);

  ConfigurationDocument& document_;
  DeviceFrontEnd& frontEnd_;
  DeviceActions actions_;
};

}  // namespace vkm
