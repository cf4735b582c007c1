/*
 * Prints the configuration history as a listing, and copies one history entry out to a file.
 * Without a controller there is one row per controller; with one, which must be the editor history
 * name or an IMEI, there is one row per entry of that controller. Restore finds the entry by id,
 * loads its stored file and saves it under the new name.
 */
#include "HistoryCommands.h"

#include <vector>

#include "ExitStatus.h"
#include "Imei.h"
#include "Listing.h"
#include "files/ConfigurationFile.h"

namespace vkm {
namespace {

// The entries column is a number, so JSON shows it unquoted.
constexpr ListingColumn kControllerColumns[] = {
    {"imei", "IMEI"},
    {"device", "DEVICE"},
    {"last_seen", "LAST SEEN"},
    {"entries", "ENTRIES", true},
};

constexpr ListingColumn kEntryColumns[] = {
    {"id", "ID"},
    {"time", "TIME"},
    {"action", "ACTION"},
};

}  // namespace

int HistoryCommand(const ConfigurationHistory& history, const std::optional<std::string>& controller, bool json,
                   std::ostream& out, std::ostream& err) {
  std::vector<std::vector<std::string>> rows;
  if (!controller) {
    for (const HistoryController& seen : history.Controllers()) {
      rows.push_back({seen.controller, seen.device, seen.lastSeen, std::to_string(seen.entries)});
    }
    WriteListing(out, kControllerColumns, rows, json);
    return kExitSuccess;
  }
  // The name is checked before any entries are asked for, so a bad name gives the usage status.
  if (*controller != kEditorHistory && !IsImei(*controller)) {
    err << "vkmcfg: \"" << *controller << "\" is neither an IMEI (digits only) nor \"" << kEditorHistory << "\"\n";
    return kExitUsage;
  }
  for (const HistoryEntry& entry : history.Entries(*controller)) rows.push_back({entry.id, entry.time, entry.action});
  WriteListing(out, kEntryColumns, rows, json);
  return kExitSuccess;
}

int RestoreCommand(const ConfigurationHistory& history, const std::string& entry, const std::string& file,
                   std::ostream& err) {
  const std::optional<HistoryEntry> found = history.Find(entry);
  if (!found) {
    err << "vkmcfg: no history entry \"" << entry << "\"\n";
    return kExitFailed;
  }
  ConfigurationDocument document;
  // Because the entry is loaded and saved rather than copied, a stored file that does not load is
  // reported and nothing is written.
  const int loaded = LoadConfigurationFile(document, found->file);
  if (loaded != kLoaded) {
    err << "vkmcfg: " << found->file.string() << ": " << LoadResultMessage(loaded) << " (" << loaded << ")\n";
    return kExitFailed;
  }
  if (SaveConfigurationFile(document, file) != 0) {
    err << "vkmcfg: " << file << ": cannot write the file\n";
    return kExitFailed;
  }
  return kExitSuccess;
}

}  // namespace vkm
