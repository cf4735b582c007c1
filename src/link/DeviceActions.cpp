/*
 * Carries out the device actions as chains of single operations, each run by Run in a TReadData
 * worker that the front end waits on, with its status going to a chosen StatusTarget. Opening
 * starts most actions, and Closing undoes it when a step fails. Transfers that succeed are kept in
 * the configuration history through Keep. Keep's first failure waits in historyFailure_ until
 * TellHistoryFailure appends it to the last ActionName status, which Run and ShowStatus remember
 * in lastActionStatus_. The identity from the last identification names the controller to the
 * history.
 */
#include "link/DeviceActions.h"

#include <algorithm>
#include <string>

#include "files/ConfigurationFile.h"
#include "link/Protocol.h"

namespace vkm {
namespace {

constexpr int kPasswordChars = 8;

// The controller as the history names it, e.g. "VKM410 G".
std::string DeviceNameOf(const IdentityTexts& identity) {
  // Trimmed, so that an empty modification leaves no trailing space.
  return (identity.iDeviceNameLabel + " " + identity.iModificationLabel).trimmed().toStdString();
}

}  // namespace

QString InvalidConfigurationMessage() {
  return QString::fromUtf8(
      "Контроллер не содержит достоверную конфигурацию.\n"
      "Настройте параметры как необходимо и запрограммируйте конфигурацию.");
}

PasswordPayload PasswordPayloadOf(const ConfigurationImage& image) {
  PasswordPayload payload{};
  // At most kPasswordChars bytes are read, up to the first zero. E.g. '1','2','3','4',0 gives
  // '1','2','3','4' and five zeros; eight non-zero bytes fill all but the ninth byte, which stays
  // zero.
  const auto* field = image.data() + kAdminPasswordOffset;
  const auto* end = std::find(field, field + kPasswordChars, uint8_t{0});
  std::copy(field, end, payload.begin());
  return payload;
}

int DeviceActions::Run(const Operation& operation, StatusTarget target) {
  RememberingReport report(frontEnd_.Report(target));
  TReadData worker(operation, frontEnd_.PortName(), report);
  worker.start(QThread::NormalPriority);
  frontEnd_.WaitFor(worker);
  // Only ActionName is remembered, and only when the worker reported something, so that
  // TellHistoryFailure can repeat that text.
  if (target == StatusTarget::ActionName && report.Last()) lastActionStatus_ = report.Last();
  return worker.Result();
}

void DeviceActions::ShowStatus(StatusTarget target, const QString& text, TextColour colour) {
  if (target == StatusTarget::ActionName) lastActionStatus_ = ShownStatus{text, colour};
  frontEnd_.Report(target).ShowStatus(text, colour);
}

void DeviceActions::ShowIdentityOf(const IdentityRecord& record) {
  identity_ = IdentityTextsOf(record);
  frontEnd_.ShowIdentity(identity_);
}

IdentifyOutcome DeviceActions::IdentifyController(StatusTarget target) { return Identify(target, target); }

IdentifyOutcome DeviceActions::Identify(StatusTarget status, StatusTarget deviceMessage) {
  IdentityRecord record{};
  // On failure identity_ becomes the placeholder, so no earlier controller stays shown and later
  // history entries of this action are not filed under it.
  if (Run({OperationKind::ReadIdentity, 0, record.data(), kIdentitySize}, status) != 0) {
    ShowIdentityOf(PlaceholderIdentity());
    return IdentifyOutcome::NotIdentified;
  }
  ShowIdentityOf(record);
  // A refusal is a failure: red, never the blue of the identification
  // that precedes it.
  if (!IsDeviceSupported(identity_)) {
    // The device refusal goes to deviceMessage, which may differ from status: the system-parameter
    // buttons report it on ActionName.
    ShowStatus(deviceMessage, UnsupportedDeviceText(identity_), TextColour::Red);
    return IdentifyOutcome::DeviceNotSupported;
  }
  if (!IsVersionSupported(identity_)) {
    ShowStatus(status, UnsupportedVersionText(identity_), TextColour::Red);
    return IdentifyOutcome::VersionNotSupported;
  }
  return IdentifyOutcome::Supported;
}

bool DeviceActions::SendPassword(const PasswordPayload& payload, StatusTarget target) {
  // A local copy gives Operation its writable pointer and leaves the caller's payload untouched.
  PasswordPayload copy = payload;
  return Run({OperationKind::SendPassword, 0, copy.data(), kPasswordPayloadSize}, target) == 0;
}

int DeviceActions::ProgramArea(int areaId, uint8_t* data, int size, StatusTarget target) {
  return Run({OperationKind::ProgramArea, areaId, data, size}, target);
}

int DeviceActions::SendSingleZero(OperationKind kind, StatusTarget target) {
  // Restart and ApplyConfiguration are both sent as one zero byte.
  uint8_t zero = 0;
  return Run({kind, 0, &zero, 1}, target);
}

void DeviceActions::ProgramClearedModeMemory() {
  document_.ResetPostProgramBlock();
  ProgramArea(kAreaPostProgram, document_.postProgramBlock.data(), kPostProgramBlockSize, StatusTarget::ActionName);
}

bool DeviceActions::Opening() {
  frontEnd_.StopMonitor();
  frontEnd_.SelectControllerSection();
  frontEnd_.LockActions();
  if (IdentifyController(StatusTarget::ActionName) == IdentifyOutcome::Supported) return true;
  Closing();
  return false;
}

bool DeviceActions::SendImagePassword() {
  // A refused password ends the action through Closing, so callers only return false.
  if (SendPassword(PasswordPayloadOf(document_.image), StatusTarget::ActionName)) return true;
  Closing();
  return false;
}

void DeviceActions::Closing() {
  // A history failure kept earlier in the action is still shown before the actions unlock.
  TellHistoryFailure();
  frontEnd_.UnlockActions();
  frontEnd_.StartMonitor();
}

ReadOutcome DeviceActions::ReadConf() {
  if (!Opening()) return ReadOutcome::Failed;
  if (!SendImagePassword()) return ReadOutcome::Failed;
  frontEnd_.StorePanel();
  // The editor's image before the read, used to detect a change and kept as EditorReplaced.
  const ConfigurationImage previous = document_.image;
  // A failed read leaves the image as it was.
  const int read = Run({OperationKind::ReadArea, kAreaConfiguration, document_.image.data(), kImageSize},
                       StatusTarget::ActionName);
  ReadOutcome outcome = read == 0 ? ReadOutcome::Read : ReadOutcome::Failed;
  // Only a successful read holding a valid configuration goes to the history; an invalid one is
  // replaced below by the factory image.
  if (read == 0 && document_.IsValidImage()) Keep(HistoryAction::Read, document_.image);
  // Checked whatever the read returned; the outcome becomes InvalidReplaced only when the read
  // itself succeeded, and stays Failed otherwise.
  if (!document_.IsValidImage()) {
    document_.ResetImage();
    frontEnd_.ShowConfigurationFileName(kDefaultConfigurationFile);
    ShowStatus(StatusTarget::ActionName, InvalidConfigurationMessage(), TextColour::Red);
    if (read == 0) outcome = ReadOutcome::InvalidReplaced;
  }
  // An unsaved edit is never lost to a read.
  if (read == 0 && history_.keepReplacedEditor && document_.image != previous) {
    Keep(HistoryAction::EditorReplaced, previous);
  }
  // This ending does not go through Closing, so the history failure is told here, before the panel
  // is refilled and the monitor restarted.
  TellHistoryFailure();
  frontEnd_.RefillPanel();
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return outcome;
}

bool DeviceActions::Programm() {
  if (!Opening()) return false;
  frontEnd_.StorePanel();
  frontEnd_.RefillPanel();
  // The backup read comes after the password; either failure has already run Closing, so the
  // action only returns.
  if (!SendImagePassword() || !BackUpBeforeWrite()) return false;
  int result = ProgramArea(kAreaConfiguration, document_.image.data(), kImageSize, StatusTarget::ActionName);
  if (result == 0) Keep(HistoryAction::Program, document_.image);
  // The mode memory is cleared only when programming succeeded and the front end asks for it; that
  // write's result then decides the action.
  if (result == 0 && frontEnd_.ClearModeMemory()) {
    document_.ResetPostProgramBlock();
    result = ProgramArea(kAreaPostProgram, document_.postProgramBlock.data(), kPostProgramBlockSize,
                         StatusTarget::ActionName);
  }
  if (result != 0) {
    Closing();
    return false;
  }
  // On success the action ends without starting the monitor or unlocking; the restart delay takes
  // over from here.
  SendSingleZero(OperationKind::Restart, StatusTarget::ActionName);
  TellHistoryFailure();
  ShowIdentityOf(PlaceholderIdentity());  // the controller is restarting
  frontEnd_.StartRestartDelay();
  return true;
}

bool DeviceActions::CompareConf() {
  if (!Opening()) return false;
  frontEnd_.StorePanel();
  frontEnd_.RefillPanel();
  std::vector<uint8_t> received;
  Operation compare{OperationKind::CompareArea, kAreaConfiguration, document_.image.data(), kImageSize};
  compare.received = &received;
  const int result = Run(compare, StatusTarget::ActionName);
  comparedImage_.reset();
  // Only a full-size reply is kept, so a short one leaves ComparedImage empty; the return value
  // comes from the operation alone.
  if (received.size() == kImageSize) {
    comparedImage_.emplace();
    std::copy(received.begin(), received.end(), comparedImage_->begin());
  }
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return result == 0;
}

bool DeviceActions::Reconfigurate() {
  if (!Opening()) return false;
  frontEnd_.StorePanel();
  frontEnd_.RefillPanel();
  if (!SendImagePassword() || !BackUpBeforeWrite()) return false;
  const int result = ProgramArea(kAreaConfiguration, document_.image.data(), kImageSize, StatusTarget::ActionName);
  if (result == 0) Keep(HistoryAction::Reconfigure, document_.image);
  if (result == 0 && frontEnd_.ClearModeMemory()) ProgramClearedModeMemory();
  // The controller takes into use whatever it has accepted.
  SendSingleZero(OperationKind::ApplyConfiguration, StatusTarget::TMPLabel);
  TellHistoryFailure();
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return result == 0;
}

bool DeviceActions::Reset() {
  if (!Opening()) return false;
  if (!SendImagePassword()) return false;
  const int result = SendSingleZero(OperationKind::Restart, StatusTarget::ActionName);
  // Like Programm, this leaves the monitor stopped and the actions locked for the restart delay,
  // even when the restart was not acknowledged.
  ShowIdentityOf(PlaceholderIdentity());
  frontEnd_.StartRestartDelay();
  return result == 0;
}

bool DeviceActions::FactoryConfig() {
  if (!Opening()) return false;
  // An all-zero payload is tried first; when it is refused, the countdown runs with the monitor
  // started.
  if (!SendPassword(PasswordPayload{}, StatusTarget::ActionName)) {
    // The controller clears its password itself after staying connected
    // through the countdown.
    frontEnd_.StartMonitor();
    // A countdown that does not complete ends here with the monitor already running, so only the
    // unlock is left.
    if (!frontEnd_.RunFactoryResetCountdown()) {
      frontEnd_.UnlockActions();
      return false;
    }
    frontEnd_.StopMonitor();
  }
  if (!BackUpBeforeWrite()) return false;
  // ResetImage puts the factory configuration into the editor, and that image is what gets
  // written.
  document_.ResetImage();
  frontEnd_.RefillPanel();
  const int result = ProgramArea(kAreaConfiguration, document_.image.data(), kImageSize, StatusTarget::ActionName);
  if (result == 0) {
    Keep(HistoryAction::FactoryRestore, document_.image);
    // The mode memory is cleared and the configuration applied only after the write succeeded.
    ProgramClearedModeMemory();
    SendSingleZero(OperationKind::ApplyConfiguration, StatusTarget::TMPLabel);
  }
  TellHistoryFailure();
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return result == 0;
}

bool DeviceActions::BackUpBeforeWrite() {
  // Without a history or the option, the backup step passes at once.
  if (history_.history == nullptr || !history_.readBeforeProgramming) return true;
  // A failed backup read therefore cannot change the editor's image.
  ConfigurationDocument held;  // a scratch copy: the editor keeps its image
  const Operation read{OperationKind::ReadArea, kAreaConfiguration, held.image.data(), kImageSize};
  if (Run(read, StatusTarget::ActionName) != 0) {
    Closing();
    return false;
  }
  // Like a read, only a configuration is kept.
  if (held.IsValidImage()) Keep(HistoryAction::BeforeWrite, held.image);
  return true;
}

void DeviceActions::Keep(HistoryAction action, const ConfigurationImage& image) {
  if (history_.history == nullptr) return;
  std::optional<std::string> failure =
      history_.history->Keep(identity_.iGSMIMEILabel.toStdString(), DeviceNameOf(identity_), action, image);
  // Only the first failure of an action is held; later ones are dropped until TellHistoryFailure
  // clears it.
  if (failure && !historyFailure_) historyFailure_ = std::move(failure);
}

void DeviceActions::TellHistoryFailure() {
  if (!historyFailure_) return;
  const QString failure = QString::fromStdString(*historyFailure_);
  historyFailure_.reset();
  const ShownStatus last = lastActionStatus_.value_or(ShownStatus{});
  // The failure goes on a new line under the last ActionName text, in that colour; with no such
  // text it is shown alone in a default ShownStatus's colour. ShowStatus then remembers the
  // combined text.
  ShowStatus(StatusTarget::ActionName, last.text.isEmpty() ? failure : last.text + "\n" + failure, last.colour);
}

bool DeviceActions::ReadIMEICode() {
  if (!Opening()) return false;
  if (!SendImagePassword()) return false;
  // The IMEI copied is the one read by Opening's identification; the password is still required
  // first.
  frontEnd_.CopyToClipboard("IMEI: " + identity_.iGSMIMEILabel);
  frontEnd_.StartMonitor();
  frontEnd_.UnlockActions();
  return true;
}

bool DeviceActions::IdentifyForSystemParameters() {
  const IdentifyOutcome outcome = Identify(StatusTarget::LabelSysParMsg, StatusTarget::ActionName);
  // Only DeviceNotSupported unlocks here; the system-parameter actions do not lock on their own.
  if (outcome == IdentifyOutcome::DeviceNotSupported) frontEnd_.UnlockActions();
  return outcome == IdentifyOutcome::Supported;
}

bool DeviceActions::ReadSystemParameters() {
  frontEnd_.StopMonitor();
  bool read = false;
  // The identification and the password both report on LabelSysParMsg; any failure skips the read
  // and leaves the system parameters unchanged.
  if (IdentifyForSystemParameters() &&
      SendPassword(PasswordPayloadOf(document_.image), StatusTarget::LabelSysParMsg)) {
    frontEnd_.StorePanel();
    read = Run({OperationKind::ReadArea, kAreaSystemParameters, document_.systemParameters.data(),
                kSystemParameterBlockSize},
               StatusTarget::LabelSysParMsg) == 0;
    // Programming of the system parameters is enabled only after a successful read.
    if (read) frontEnd_.EnableSystemParameterProgramming();
    frontEnd_.RefillPanel();
  }
  frontEnd_.StartMonitor();
  return read;
}

bool DeviceActions::ProgramSystemParameters() {
  frontEnd_.StopMonitor();
  bool programmed = false;
  if (IdentifyForSystemParameters()) {
    frontEnd_.StorePanel();
    frontEnd_.RefillPanel();
    if (SendPassword(PasswordPayloadOf(document_.image), StatusTarget::LabelSysParMsg)) {
      // The block goes out only after the identification and the password both succeeded;
      // otherwise the result stays false and the monitor is still restarted.
      programmed = ProgramArea(kAreaSystemParameters, document_.systemParameters.data(), kSystemParameterBlockSize,
                               StatusTarget::LabelSysParMsg) == 0;
    }
  }
  frontEnd_.StartMonitor();
  return programmed;
}

}  // namespace vkm
