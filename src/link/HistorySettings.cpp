/*
 * Keeps the history settings in history.ini, an INI file in the application data directory.
 * Loading starts from the HistorySettings defaults and replaces only values found in the file.
 * Both loading and saving clamp the limit into the allowed bounds.
 */
#include "link/HistorySettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace vkm {
namespace {

inline constexpr char kLimitKey[] = "limit";
inline constexpr char kReadBeforeProgrammingKey[] = "readBeforeProgramming";

QString DataDirectory() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString SettingsFile() { return DataDirectory() + "/history.ini"; }

// For example, 0 becomes 1 and 20000 becomes 10000.
int ClampedLimit(int limit) { return std::clamp(limit, kMinHistoryLimit, kMaxHistoryLimit); }

}  // namespace

std::filesystem::path HistoryDirectory() {
  const QString data = DataDirectory();
  if (data.isEmpty()) return {};
  return std::filesystem::path((data + "/history").toStdU16String());
}

HistorySettings LoadHistorySettings() {
  HistorySettings settings;
  // With no data directory the file is not opened and the defaults are returned.
  if (DataDirectory().isEmpty()) return settings;
  const QSettings file(SettingsFile(), QSettings::IniFormat);
  bool isNumber = false;
  const int limit = file.value(kLimitKey).toInt(&isNumber);
  // A missing or non-numeric limit leaves the default in place.
  if (isNumber) settings.limit = ClampedLimit(limit);
  settings.readBeforeProgramming = file.value(kReadBeforeProgrammingKey, settings.readBeforeProgramming).toBool();
  return settings;
}

bool SaveHistorySettings(const HistorySettings& settings) {
  const QString data = DataDirectory();
  // The directory is created first; if that fails, nothing is written.
  if (data.isEmpty() || !QDir().mkpath(data)) return false;
  QSettings file(SettingsFile(), QSettings::IniFormat);
  file.setValue(kLimitKey, ClampedLimit(settings.limit));
  file.setValue(kReadBeforeProgrammingKey, settings.readBeforeProgramming);
  // Flushes to disk so that status() reflects whether the write succeeded.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace vkm
