#pragma once

// Where the configuration history lives and how it is kept: shared by the
// window and the command-line tool, so that both keep one history.

#include <filesystem>

#include "files/ConfigurationHistory.h"

namespace vkm {

// The application name both programs run under, which names their data
// directory.
inline constexpr char kApplicationName[] = "VKM Configurator";

// The bounds of `limit`; a value beyond them is taken as the nearer one.
constexpr int kMinHistoryLimit = 1;
constexpr int kMaxHistoryLimit = 10000;

struct HistorySettings {
  int limit = kDefaultHistoryLimit;     // entries per controller
  bool readBeforeProgramming = false;   // keep what a write is about to replace
};

// <the user's application data directory>/history; empty when the system
// names no such directory.
std::filesystem::path HistoryDirectory();
// The settings as last saved; the defaults when none were.
HistorySettings LoadHistorySettings();
// False when they could not be written.
bool SaveHistorySettings(const HistorySettings& settings);

}  // namespace vkm
