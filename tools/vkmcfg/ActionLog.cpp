/*
 * Turns a finished device action into one JSON line and appends it to the --log file. LogLine
 * builds the line, including the check byte the image would carry in a saved configuration file.
 * ActionLog::Open gets an appending descriptor, and Append writes each line under a mutex, so
 * threads logging different ports write whole lines one after another.
 */
#include "ActionLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <algorithm>
#include <cerrno>

#include "model/JsonString.h"

namespace vkm {
namespace {

// As SaveConfigurationFile writes it: over the image without its password.
int FileCheckByte(ConfigurationImage image) {
  std::fill_n(image.begin() + kAdminPasswordOffset, kAdminPasswordSize, uint8_t{0});
  return CheckByte(image);
}

std::string LocalTime(std::chrono::system_clock::time_point when) {
  // Milliseconds since the epoch, printed in the local time zone in ISO form with milliseconds.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
  return QDateTime::fromMSecsSinceEpoch(milliseconds.count()).toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace

std::string LogLine(const LoggedAction& action) {
  const ActionRecord& record = action.record;
  // A status of zero is logged as "ok" and any other status as "failed".
  return "{\"time\": " + JsonString(LocalTime(action.when)) + ", \"port\": " + JsonString(action.port) +
         ", \"imei\": " + JsonString(record.imei) + ", \"action\": " + JsonString(action.action) +
         ", \"result\": " + (record.status == 0 ? "\"ok\"" : "\"failed\"") +
         ", \"duration_ms\": " + std::to_string(action.duration.count()) +
         ", \"check_byte\": " + (record.image ? std::to_string(FileCheckByte(*record.image)) : "null") +
         ", \"message\": " + JsonString(record.message) + "}\n";
}

std::unique_ptr<ActionLog> ActionLog::Open(const std::string& file) {
  // O_APPEND puts every write at the current end, even when another process appends meanwhile; the
  // 0666 mode is reduced by the umask when the file is created.
  const int descriptor = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<ActionLog>(new ActionLog(descriptor));
}

ActionLog::~ActionLog() { close(descriptor_); }

bool ActionLog::Append(const LoggedAction& action) {
  // The line is built before the lock is taken, so threads are serialized only for the write
  // itself.
  const std::string line = LogLine(action);
  std::lock_guard<std::mutex> lock(lock_);
  ssize_t written = 0;
  // Retries only when a signal interrupts the write before anything is written; a short write is
  // not resumed, and Append returns false for it.
  do {
    written = write(descriptor_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(line.size());
}

}  // namespace vkm
