/*
 * Keeps copies of configuration images in one folder per controller under a root, each named by
 * local time stamp, action and an optional suffix, and trims each folder to a limit. Keep claims a
 * free name, saves the image into it, trims the oldest entries and records the controller's device
 * name in controller.txt. Controllers, Entries and Find read the folders back through ListFolder
 * and ListedEntryOf. Those accept only folder names, file names and file sizes that Keep itself
 * produces, so anything else in the root is ignored.
 */
#include "files/ConfigurationHistory.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <system_error>
#include <tuple>

#include "files/AtomicFile.h"
#include "files/ConfigurationFile.h"
#include "files/ExclusiveFile.h"

namespace vkm {
namespace {

namespace fs = std::filesystem;

// A longer run of digits is filed under the unknown folder instead.
constexpr std::size_t kMaxImeiDigits = 15;
inline constexpr char kUnknownController[] = "unknown";
inline constexpr char kControllerFile[] = "controller.txt";
inline constexpr char kEntryExtension[] = ".cnt";
inline constexpr char kFailure[] = "история не сохранена: ";
// Eight date digits, a dash and six time digits.
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// Entries of one action within one second; more means something is wrong.
constexpr int kMaxSuffix = 999;
// A device name as the controller reports it is eight characters; anything
// much longer in controller.txt was not written by us.
constexpr std::size_t kMaxDeviceLength = 64;

// IsActionName accepts only the names of these actions, so a file of an action missing from this
// list is never listed.
constexpr HistoryAction kActions[] = {
    HistoryAction::Read,           HistoryAction::Program,          HistoryAction::Reconfigure,
    HistoryAction::FactoryRestore, HistoryAction::EditorReplaced, HistoryAction::BeforeWrite,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// The only folder names the history creates, and so the only ones it reads.
bool IsControllerFolder(std::string_view name) {
  return name == kEditorHistory || name == kUnknownController || (AllDigits(name) && name.size() <= kMaxImeiDigits);
}

bool IsActionName(std::string_view name) {
  return std::any_of(std::begin(kActions), std::end(kActions),
                     [name](HistoryAction action) { return name == HistoryActionName(action); });
}

// An entry's file name without ".cnt", taken apart:
// YYYYMMDD-HHMMSS-<action>, then "-N" for the N-th of one second and action.
struct EntryName {
  std::string stamp;
  std::string action;
  int suffix = 1;
};

// "20261212-194005-read-3" gives stamp "20261212-194005", action "read" and suffix 3;
// "20261212-194005-read" gives suffix 1. The first dash after the stamp starts the suffix, which
// works because no action name contains a dash.
std::optional<EntryName> ParseEntryName(std::string_view stem) {
  if (stem.size() < kStampLength + 2 || stem[8] != '-' || stem[kStampLength] != '-') return std::nullopt;
  if (!AllDigits(stem.substr(0, 8)) || !AllDigits(stem.substr(9, 6))) return std::nullopt;
  EntryName name;
  name.stamp = std::string(stem.substr(0, kStampLength));
  std::string_view rest = stem.substr(kStampLength + 1);
  if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    const std::string_view suffix = rest.substr(dash + 1);
    // Written as we write it: no leading zero, never "-1", within bounds.
    if (!AllDigits(suffix) || suffix.size() > 3 || suffix[0] == '0') return std::nullopt;
    // With at most three digits and no leading zero, the value is between 1 and 999, so stoi
    // cannot overflow.
    name.suffix = std::stoi(std::string(suffix));
    if (name.suffix < 2) return std::nullopt;
    rest = rest.substr(0, dash);
  }
  if (!IsActionName(rest)) return std::nullopt;
  name.action = std::string(rest);
  return name;
}

std::string StampOf(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  {
    // std::localtime hands every thread the same result, and several
    // controllers may be kept at once.
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const std::tm* converted = std::localtime(&seconds)) local = *converted;
  }
  char text[kStampLength + 1] = {};
  // The buffer holds exactly 15 characters plus the terminator, which is the format's length for a
  // four-digit year.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "20261212-194005" as "2026-12-12 19:40:05".
std::string ShownTime(const std::string& stamp) {
  // Skips the dash at position 8: "20261212-194005" becomes "2026-12-12 19:40:05".
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
         stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

// Our own files only: never a link, never a file of another size.
bool IsEntryFile(const fs::path& file) {
  std::error_code error;
  // symlink_status does not follow links, so a link is rejected even when it points at a valid
  // file.
  if (!fs::is_regular_file(fs::symlink_status(file, error))) return false;
  const std::uintmax_t size = fs::file_size(file, error);
  return !error && size == kConfigurationFileSize;
}

// A link to a directory is not counted as a folder.
bool IsFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(folder, error));
}

// Keeps the parsed name and the write time next to the entry, so ListFolder can sort on them.
struct ListedEntry {
  EntryName name;
  fs::file_time_type written;
  HistoryEntry entry;
};

std::optional<ListedEntry> ListedEntryOf(const fs::path& root, const std::string& controller,
                                         const std::string& stem) {
  const std::optional<EntryName> name = ParseEntryName(stem);
  if (!name) return std::nullopt;
  // The stem has already parsed as an entry name, which allows only digits, dashes and action
  // names, so the path cannot leave the controller's folder.
  const fs::path file = root / controller / (stem + kEntryExtension);
  if (!IsEntryFile(file)) return std::nullopt;
  std::error_code error;
  // A failure here is ignored. The error-code overload then returns file_time_type::min(), which
  // sorts the entry first among its ties.
  const fs::file_time_type written = fs::last_write_time(file, error);
  // The id, controller folder plus "/" plus stem, is the form that Find accepts back.
  return ListedEntry{*name, written, {controller + "/" + stem, controller, ShownTime(name->stamp), name->action, file}};
}

// A controller's entries, oldest first: by the time in the name, then the
// suffix; entries of different actions within one second by when they
// were written.
std::vector<ListedEntry> ListFolder(const fs::path& root, const std::string& controller) {
  std::vector<ListedEntry> listed;
  if (!IsControllerFolder(controller) || !IsFolder(root / controller)) return listed;
  std::error_code error;
  // An error while iterating stops the loop quietly, and the entries gathered so far are returned.
  for (fs::directory_iterator it(root / controller, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    if (file.extension() != kEntryExtension) continue;
    if (auto entry = ListedEntryOf(root, controller, file.stem().string())) listed.push_back(std::move(*entry));
  }
  // The id is the last key, so two entries never compare equal and the order is the same on every
  // call.
  std::sort(listed.begin(), listed.end(), [](const ListedEntry& a, const ListedEntry& b) {
    return std::tie(a.name.stamp, a.name.suffix, a.written, a.entry.id) <
           std::tie(b.name.stamp, b.name.suffix, b.written, b.entry.id);
  });
  return listed;
}

// A removal that fails leaves one entry too many, which the next keep
// tries again.
void RemoveOldest(const fs::path& root, const std::string& controller, std::size_t limit) {
  // Trims across all actions in the folder. With a limit of 10 and 12 entries, indices 0 and 1,
  // the two oldest, are removed.
  const std::vector<ListedEntry> entries = ListFolder(root, controller);
  std::error_code error;
  for (std::size_t i = 0; i + limit < entries.size(); ++i) fs::remove(entries[i].entry.file, error);
}

std::string ReadDevice(const fs::path& folder) {
  const fs::path file = folder / kControllerFile;
  std::error_code error;
  // Links are refused here too. Only the first line is read, cut to the same length DeviceLine
  // writes.
  if (!fs::is_regular_file(fs::symlink_status(file, error))) return {};
  std::ifstream in(file, std::ios::binary);
  std::string device;
  std::getline(in, device);
  if (device.size() > kMaxDeviceLength) device.resize(kMaxDeviceLength);
  return device;
}

// One line, whatever the controller sent.
std::string DeviceLine(std::string device) {
  // controller.txt has to stay one line, because ReadDevice reads back only the first line.
  std::replace_if(device.begin(), device.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  if (device.size() > kMaxDeviceLength) device.resize(kMaxDeviceLength);
  return device;
}

std::string Failure(const std::string& reason) { return kFailure + reason; }

// Writes controller.txt when the device name is new to the folder.
std::optional<std::string> NameController(const fs::path& folder, const std::string& device) {
  const std::string line = DeviceLine(device);
  // An empty name writes nothing. A name equal to the stored line is not rewritten: both sides are
  // cut to kMaxDeviceLength, so they compare equal.
  if (line.empty() || ReadDevice(folder) == line) return std::nullopt;
  if (WriteFileAtomically(folder / kControllerFile, line + "\n")) return std::nullopt;
  return Failure("не удалось записать " + (folder / kControllerFile).string());
}

}  // namespace

// Every name here becomes part of a file name and must not contain a dash, or ParseEntryName would
// read the rest as a suffix.
const char* HistoryActionName(HistoryAction action) {
  switch (action) {
    case HistoryAction::Read: return "read";
    case HistoryAction::Program: return "program";
    case HistoryAction::Reconfigure: return "reconfigure";
    case HistoryAction::FactoryRestore: return "factory";
    case HistoryAction::EditorReplaced: return "editor";
    case HistoryAction::BeforeWrite: return "backup";
  }
  return "";
}

// Keeps the digits only: "35-6000 00000 0001" becomes "356000000000001". An input with no digits,
// or more than 15, goes to the unknown folder.
std::string HistoryFolderOf(const std::string& imei) {
  std::string digits;
  std::copy_if(imei.begin(), imei.end(), std::back_inserter(digits), IsDigit);
  if (digits.empty() || digits.size() > kMaxImeiDigits) return kUnknownController;
  return digits;
}

// A limit below 1 is raised to 1, so trimming always keeps the newest entry.
ConfigurationHistory::ConfigurationHistory(std::filesystem::path root, int limit)
    : root_(std::move(root)), limit_(std::max(1, limit)) {}

std::optional<std::string> ConfigurationHistory::Keep(const std::string& imei, const std::string& device,
                                                      HistoryAction action, const ConfigurationImage& image,
                                                      std::chrono::system_clock::time_point when) {
  if (root_.empty()) return Failure("папка истории не задана");
  const bool editor = action == HistoryAction::EditorReplaced;
  // Editor entries share one folder whatever the IMEI, and they get no controller.txt.
  const std::string controller = editor ? std::string(kEditorHistory) : HistoryFolderOf(imei);
  const fs::path folder = root_ / controller;
  std::error_code error;
  fs::create_directories(folder, error);
  // The IsFolder check also fails when the folder path is a link.
  if (error || !IsFolder(folder)) return Failure("нет доступа к папке " + folder.string());

  ConfigurationDocument document;
  document.image = image;
  const std::string base = StampOf(when) + "-" + HistoryActionName(action);
  // The first name has no suffix, then "-2" up to "-999", the same forms that ParseEntryName
  // accepts.
  for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
    const fs::path file = folder / (base + (suffix > 1 ? "-" + std::to_string(suffix) : "") + kEntryExtension);
    // Claiming the name first means two programs keeping in the same second
    // never replace each other's entry; the save then replaces the claim.
    const NewFileResult claimed = WriteNewFile(file, {});
    if (claimed == NewFileResult::NameTaken) continue;
    const std::string writeFailure = Failure("не удалось записать файл в папку " + folder.string());
    if (claimed == NewFileResult::Failed) return writeFailure;
    // The empty claim is removed on failure. It would never be listed anyway, since its size is
    // not kConfigurationFileSize.
    if (SaveConfigurationFile(document, file) != 0) {
      fs::remove(file, error);
      return writeFailure;
    }
    // Trimming runs after the new entry exists, so the new entry is counted: with a limit of 3 and
    // three older entries, the oldest one goes.
    RemoveOldest(root_, controller, static_cast<std::size_t>(limit_));
    if (editor) return std::nullopt;
    // The entry is kept even if this step returns a failure message, because only controller.txt
    // could not be written.
    return NameController(folder, device);
  }
  // Reached only when all 999 names for this second and action are already taken.
  return Failure("слишком много записей за одну секунду в папке " + folder.string());
}

// Each directory name is passed to Entries, whose ListFolder rejects names and paths that are not
// controller folders. The front entry is the newest, because Entries lists newest first.
std::vector<HistoryController> ConfigurationHistory::Controllers() const {
  std::vector<HistoryController> controllers;
  std::error_code error;
  for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::vector<HistoryEntry> entries = Entries(name);
    if (entries.empty()) continue;
    controllers.push_back(
        {name, name == kEditorHistory ? std::string() : ReadDevice(it->path()), entries.front().time, entries.size()});
  }
  std::sort(controllers.begin(), controllers.end(), [](const HistoryController& a, const HistoryController& b) {
    // Newest lastSeen first, then by folder name. The shown time "YYYY-MM-DD HH:MM:SS" sorts as
    // text in time order.
    return std::tie(b.lastSeen, a.controller) < std::tie(a.lastSeen, b.controller);
  });
  return controllers;
}

std::vector<HistoryEntry> ConfigurationHistory::Entries(const std::string& controller) const {
  std::vector<ListedEntry> listed = ListFolder(root_, controller);
  std::vector<HistoryEntry> entries;
  entries.reserve(listed.size());
  // Walks ListFolder's oldest-first order backwards, so callers get the newest entry first.
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) entries.push_back(std::move(it->entry));
  return entries;
}

std::optional<HistoryEntry> ConfigurationHistory::Find(const std::string& id) const {
  // Only "<folder>/<name>" as Keep makes them: no other separator, no "..",
  // nothing absolute can pass the two checks.
  const std::size_t slash = id.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string controller = id.substr(0, slash);
  const std::string stem = id.substr(slash + 1);
  if (!IsControllerFolder(controller) || !IsFolder(root_ / controller)) return std::nullopt;
  // The stem must still parse as an entry name, and its file must be a regular file of entry size;
  // "unknown/20261212-194005-read" passes only if that file exists.
  std::optional<ListedEntry> listed = ListedEntryOf(root_, controller, stem);
  if (!listed) return std::nullopt;
  return std::move(listed->entry);
}

}  // namespace vkm
