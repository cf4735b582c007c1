#pragma once

// The log of --log: one JSON object a line for each controller and action,
// appended to the file, whatever else appends to it meanwhile.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "DeviceCommands.h"

namespace vkm {

struct LoggedAction {
  std::chrono::system_clock::time_point when;  // when the action ended
  std::string port;
  std::string action;  // the verb
  ActionRecord record;
  std::chrono::milliseconds duration{0};
};

// {"time", "port", "imei", "action", "result" ("ok" or "failed"),
//  "duration_ms", "check_byte" (the check byte a configuration file of the
//  image has; null without an image), "message"}
std::string LogLine(const LoggedAction& action);

class ActionLog {
 public:
  // Nothing when the file cannot be opened for appending (it is created
  // when missing).
  static std::unique_ptr<ActionLog> Open(const std::string& file);
  ~ActionLog();
  ActionLog(const ActionLog&) = delete;
  ActionLog& operator=(const ActionLog&) = delete;

  // Each line goes in one write at the end of the file; false when it could
  // not be written whole.
  bool Append(const LoggedAction& action);

 private:
  explicit ActionLog(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
  std::mutex lock_;
};

}  // namespace vkm
