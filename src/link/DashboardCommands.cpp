/*
 * Sends the dashboard's immediate commands to the controller, each as one short device action on
 * its own DeviceActions. Opening stops the monitor, locks and identifies. Control commands then
 * send the document's administrative password, while the clock goes without one. SendAndClose runs
 * the single operation, reporting into TMPLabel, then starts the monitor and unlocks. Every path
 * that leaves after Opening goes through Closing or SendAndClose, so the monitor and the lock are
 * always restored.
 */
#include "link/DashboardCommands.h"

#include "link/DeviceDateTime.h"

namespace vkm {

DashboardCommands::DashboardCommands(ConfigurationDocument& document, DeviceFrontEnd& frontEnd)
    : document_(document), frontEnd_(frontEnd), actions_(document, frontEnd) {}

bool DashboardCommands::Opening() {
  // The panel that holds the button stays shown.
  frontEnd_.StopMonitor();
  frontEnd_.LockActions();
  // Anything short of a supported controller (not identified, unsupported device or version)
  // undoes the stop and the lock before returning false.
  if (actions_.IdentifyController(StatusTarget::ActionName) == IdentifyOutcome::Supported) return true;
  Closing();
  return false;
}

void DashboardCommands::Closing() {
  frontEnd_.UnlockActions();
  frontEnd_.StartMonitor();
}

bool DashboardCommands::SendAndClose(OperationKind kind, uint8_t* data, int size) {
  // The command's own status goes to TMPLabel instead of ActionName; Run's 0 means the controller
  // acknowledged it.
  const bool sent = actions_.Run({kind, 0, data, size}, StatusTarget::TMPLabel) == 0;
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return sent;
}

bool DashboardCommands::SendControl(ControlCommand command) {
  if (!Opening()) return false;
  // The password comes from the editor's image; a refusal restores the monitor and the lock, and
  // the command is never sent.
  if (!actions_.SendPassword(PasswordPayloadOf(document_.image), StatusTarget::ActionName)) {
    Closing();
    return false;
  }
  return SendAndClose(OperationKind::ControlCommand, command.data(), kControlCommandSize);
}

bool DashboardCommands::SwitchOutput(int output, bool on) { return SendControl(SwitchOutputCommand(output, on)); }

bool DashboardCommands::RunScenario(int output, int scenario) {
  return SendControl(RunScenarioCommand(output, scenario));
}

bool DashboardCommands::SetMode(bool armed) { return SendControl(SetModeCommand(armed)); }

bool DashboardCommands::SimulateInput(int input) { return SendControl(SimulateInputCommand(input)); }

// The clock needs no password.
bool DashboardCommands::SendClock(const QString& clockText) {
  // Typed text was checked by ClockTextWarning in SetClock before it reaches here; the PC clock
  // text from SynchroniseClock is converted unchecked.
  DeviceDateTime time = DeviceDateTimeOf(clockText);
  return SendAndClose(OperationKind::SendData, time.data(), kDeviceDateTimeSize);
}

bool DashboardCommands::SynchroniseClock(const QString& pcClockText) {
  // The clock is sent only once Opening succeeded; a failed Opening has already restored the
  // monitor and the lock.
  return Opening() && SendClock(pcClockText);
}

ClockResult DashboardCommands::SetClock(const QString& typedTime) {
  if (typedTime.isEmpty()) return {ClockOutcome::NothingTyped, {}};
  // A warning leaves the monitor running: the controller is not contacted.
  if (const auto warning = ClockTextWarning(typedTime)) return {ClockOutcome::Invalid, *warning};
  // NotSent keeps the typed time, since ForgetsTypedTime is false for it, so the same text can be
  // sent again.
  if (!Opening()) return {ClockOutcome::NotSent, {}};
  return {SendClock(typedTime) ? ClockOutcome::Set : ClockOutcome::Failed, {}};
}

}  // namespace vkm
