#pragma once

// The device actions: each a fixed sequence of operations in the same
// frame (stop the monitor, show the controller section, lock, identify,
// give the password, transfer, unlock and start the monitor). Written once
// here; the window and the command-line tool supply a DeviceFrontEnd.
// Each action returns true when it ended on its success path.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "files/ConfigurationHistory.h"
#include "link/DeviceFrontEnd.h"
#include "link/OperationWorker.h"
#include "link/RememberingReport.h"
#include "model/ConfigurationDocument.h"

namespace vkm {

constexpr int kPasswordPayloadSize = 9;
using PasswordPayload = std::array<uint8_t, kPasswordPayloadSize>;

// What a read shows when the controller held no configuration, which the
// factory one then replaces.
QString InvalidConfigurationMessage();

// The administrative password as command 17 carries it: the text of image
// bytes 132..140 up to its first zero byte, zero-padded to nine bytes.
PasswordPayload PasswordPayloadOf(const ConfigurationImage& image);

enum class IdentifyOutcome { Supported, NotIdentified, DeviceNotSupported, VersionNotSupported };

enum class ReadOutcome {
  Read,            // the controller's configuration is in the document
  InvalidReplaced, // the controller held no valid configuration: the document has the factory one
  Failed,          // nothing was read; the document is unchanged
};

// What the actions keep in the configuration history: nothing without one.
struct ActionHistory {
  ConfigurationHistory* history = nullptr;
  // Read the controller's image into the history (after the password)
  // before Programm, Reconfigurate or FactoryConfig write.
  bool readBeforeProgramming = false;
  // Keep the editor's configuration that a read replaces; off where there
  // is no editor to lose.
  bool keepReplacedEditor = true;
};

class DeviceActions {
 public:
  DeviceActions(ConfigurationDocument& document, DeviceFrontEnd& frontEnd, ActionHistory history = {})
      : document_(document), frontEnd_(frontEnd), history_(history) {}

  // Runs one operation in a worker and waits for it; 0 on success.
  int Run(const Operation& operation, StatusTarget target);
  IdentifyOutcome IdentifyController(StatusTarget target);
  bool SendPassword(const PasswordPayload& payload, StatusTarget target);

  ReadOutcome ReadConf();
  bool Programm();
  bool CompareConf();
  bool Reconfigurate();
  bool Reset();
  bool FactoryConfig();
  bool ReadIMEICode();
  bool ReadSystemParameters();
  bool ProgramSystemParameters();

  // The identity the last identification showed.
  const IdentityTexts& Identity() const { return identity_; }
  // The controller's configuration as the last CompareConf read it, equal
  // or not; empty when the comparison read nothing.
  const std::optional<ConfigurationImage>& ComparedImage() const { return comparedImage_; }

 private:
  // Stop the monitor, show the controller section, lock, identify.
  bool Opening();
  void Closing();
  // The password of the image, on `ActionName`; a refusal ends the action.
  bool SendImagePassword();
  // Identifies on `status`; an unsupported device is told on `deviceMessage`.
  IdentifyOutcome Identify(StatusTarget status, StatusTarget deviceMessage);
  // The identification of the system-parameter buttons: an unsupported
  // device is told on `ActionName`, which also unlocks the actions.
  bool IdentifyForSystemParameters();
  void ShowIdentityOf(const IdentityRecord& record);
  int ProgramArea(int areaId, uint8_t* data, int size, StatusTarget target);
  int SendSingleZero(OperationKind kind, StatusTarget target);
  void ProgramClearedModeMemory();
  // Every status text of the actions themselves goes through here, so that
  // the last one on `ActionName` is known.
  void ShowStatus(StatusTarget target, const QString& text, TextColour colour);
  // With readBeforeProgramming: the controller's image into the history
  // before a write replaces it. A failed read ends the action: false.
  bool BackUpBeforeWrite();
  // Keeps the image under the identified controller; a failure waits for
  // TellHistoryFailure, since it must not fail the action.
  void Keep(HistoryAction action, const ConfigurationImage& image);
  // Repeats the last `ActionName` text, in its colour, with what the
  // history could not keep.
  void TellHistoryFailure();

  ConfigurationDocument& document_;
  DeviceFrontEnd& frontEnd_;
  IdentityTexts identity_;
  ActionHistory history_;
  std::optional<ConfigurationImage> comparedImage_;
  std::optional<ShownStatus> lastActionStatus_;
  std::optional<std::string> historyFailure_;
};

}  // namespace vkm
