#pragma once

// vkmcfg history: what the configuration history keeps, and an entry back
// into a file.

#include <optional>
#include <ostream>
#include <string>

#include "files/ConfigurationHistory.h"

namespace vkm {

// Without a controller, the controllers newest seen first (IMEI, device,
// last seen, entries); with one (an IMEI, or "editor"), its entries newest
// first (id, time, action). A table with a header line, or with `json` a
// JSON array of objects {"imei", "device", "last_seen", "entries"} or
// {"id", "time", "action"}.
int HistoryCommand(const ConfigurationHistory& history, const std::optional<std::string>& controller, bool json,
                   std::ostream& out, std::ostream& err);

// Writes the entry, as `history IMEI` names it, to `file`.
int RestoreCommand(const ConfigurationHistory& history, const std::string& entry, const std::string& file,
                   std::ostream& err);

}  // namespace vkm
