#pragma once

// The configuration history: a copy of the image a controller holds after
// each read, program, reconfigure or factory restore (and of the editor's
// configuration before a read replaces it), kept as ordinary configuration
// files in a folder per controller, named by the time and the action.
//
//   <root>/<IMEI>/20261212-194005-read.cnt
//   <root>/<IMEI>/controller.txt          the controller's device name
//   <root>/editor/20261212-194004-editor.cnt

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ConfigurationDocument.h"

namespace vkm {

constexpr int kDefaultHistoryLimit = 100;
// The folder of the editor's configurations that a read replaced.
inline constexpr char kEditorHistory[] = "editor";

enum class HistoryAction {
  Read,            // "read": what a read brought into the editor
  Program,         // "program": what programming wrote and verified
  Reconfigure,     // "reconfigure"
  FactoryRestore,  // "factory": the factory configuration, once restored
  EditorReplaced,  // "editor": the editor's configuration that a read or an opened entry replaced
  BeforeWrite,     // "backup": read before an overwrite, when asked for
};
const char* HistoryActionName(HistoryAction action);

struct HistoryEntry {
  std::string id;          // "<controller>/<file name without .cnt>", as `vkmcfg history --restore` takes it
  std::string controller;  // an IMEI, or "editor"
  std::string time;        // local time, "2026-12-12 19:40:05"
  std::string action;      // a HistoryActionName
  std::filesystem::path file;
};

struct HistoryController {
  std::string controller;  // an IMEI, or "editor"
  std::string device;      // as the controller named itself; empty for "editor"
  std::string lastSeen;    // the time of its newest entry
  std::size_t entries = 0;
};

// A controller's folder name from an IMEI the controller reported: its
// digits only (at most 15); "unknown" when it has none. Replies of a
// controller never choose a path.
std::string HistoryFolderOf(const std::string& imei);

// Holds nothing but its root and limit, so that several device actions
// (one per port) may keep through one object at once; entries of the same
// second never replace each other, even between programs.
class ConfigurationHistory {
 public:
  explicit ConfigurationHistory(std::filesystem::path root, int limit = kDefaultHistoryLimit);

  // Keeps the image (administrative password zero, like every file) in the
  // controller's folder ("editor" for EditorReplaced, whatever the IMEI),
  // then removes its oldest entries beyond the limit. A message for the
  // status line saying what failed ("история не сохранена: ..."), or nothing.
  std::optional<std::string> Keep(const std::string& imei, const std::string& device, HistoryAction action,
                                  const ConfigurationImage& image,
                                  std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

  // Only what Keep makes is listed: other files, names, links and folders
  // under the root are passed over.
  // Newest seen first; controllers without entries are left out.
  std::vector<HistoryController> Controllers() const;
  // Newest first.
  std::vector<HistoryEntry> Entries(const std::string& controller) const;
  // The entry of an id as Entries gives it; nothing for any other text, so
  // that an id never reaches outside the history.
  std::optional<HistoryEntry> Find(const std::string& id) const;

  const std::filesystem::path& Root() const { return root_; }
  int Limit() const { return limit_; }

 private:
  std::filesystem::path root_;
  int limit_;
};

}  // namespace vkm
