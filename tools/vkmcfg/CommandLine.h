#pragma once

// vkmcfg's command line: the verb, its operands and its options, checked
// against what the verb takes before anything runs.

#include <optional>
#include <string>
#include <vector>

namespace vkm {

struct CommandLine {
  bool help = false;   // --help or -h: print the usage and do nothing else
  std::string error;   // what is wrong with the command line; empty when nothing is
  std::string verb;
  std::vector<std::string> operands;
  // One for the verbs that talk to a controller; several, each once, for
  // those that run on every port at once.
  std::vector<std::string> ports;
  std::optional<std::string> password;
  std::optional<std::string> passwordFile;
  bool clearModes = false;
  std::optional<int> countdownSeconds;
  bool json = false;
  std::optional<int> node;             // the section a watch serves
  std::optional<int> cycles;           // how many cycles a watch prints
  bool csv = false;                    // a watch prints the state records as CSV
  std::optional<std::string> values;   // per-controller values for program and reconfigure
  std::optional<std::string> log;      // the file the actions are logged to
  bool backupFirst = false;            // read the controller's image into the history before a write
  std::optional<std::string> restore;  // the history entry to write to a file
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char kUsage[];

}  // namespace vkm
