#pragma once

// What one cycle of the live monitor found, decoded for the displays of the
// section it served. The monitor hands one such value per cycle, in order,
// to whoever shows it; nothing in it refers to a widget.

#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "link/Identity.h"
#include "link/OperationReport.h"
#include "monitor/DashboardDisplay.h"
#include "monitor/GpsDisplay.h"
#include "monitor/StateRecords.h"

namespace vkm {

// What the monitor reads of the window. The window's thread publishes it
// whenever one of these changes; the monitor takes a copy at the top of
// every cycle.
struct MonitorSnapshot {
  int selectedNode = 0;
  std::array<uint8_t, 9> password{};   // the administrative password as sent: text, then zeros
  bool controllerTimeEditing = false;  // the user is typing into the controller's time field

  bool operator==(const MonitorSnapshot&) const = default;
};

class SharedSnapshot {
 public:
  void Publish(const MonitorSnapshot& snapshot) {
    const std::lock_guard<std::mutex> lock(mutex_);
    snapshot_ = snapshot;
  }
  MonitorSnapshot Read() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return snapshot_;
  }

 private:
  mutable std::mutex mutex_;
  MonitorSnapshot snapshot_;
};

enum class Identification { Failed, Supported, DeviceUnsupported, VersionUnsupported };

// The Arm In section's key reader in one cycle.
struct KeyReaderCycle {
  bool passwordRefused = false;
  bool readFailed = false;
  std::optional<QString> presentedKey;  // the code of a key on the reader
};

struct MonitorCycle {
  int node = 0;
  Identification identification = Identification::Failed;
  IdentityTexts identity;   // the placeholder's texts when identification failed
  QString statusText;       // status bar panel 3: what the last operation that shows there said
  bool portAnswered = false;  // panel 1 shows the port's name, else "NC"
  // ActionName: emptied (black) when identification failed, the red message of
  // an unsupported controller, nothing otherwise.
  std::optional<std::pair<QString, TextColour>> actionName;
  bool lostController = false;  // a connected controller stopped answering: the GPS display is cleared

  // The state record, when the cycle read one (sections 0, 17, 18, 23..29).
  std::optional<ControllerState> state;
  qint64 stateTime = 0;  // milliseconds since the epoch, when it arrived

  // The served section's displays; each is set only when its section was served.
  std::optional<DashboardView> dashboard;
  std::optional<PowerView> power;
  std::optional<int> inputLevel;          // sections 23..29: the bar position, 0 after a failed request
  std::optional<QString> pcClock;         // section 17
  std::optional<QString> controllerClock;  // section 17, when the state was read
  std::optional<GpsView> gps;
  std::optional<GpsState> lastFix;  // a GPS record that shows data
  std::optional<KeyReaderCycle> keyReader;
};

}  // namespace vkm
