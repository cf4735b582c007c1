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
  std::optional<std::string> port;  // given for the verbs that talk to a controller
  std::optional<std::string> password;
  std::optional<std::string> passwordFile;
  bool clearModes = false;
  std::optional<int> countdownSeconds;
  bool json = false;
  std::optional<int> node;    // the section a watch serves
  std::optional<int> cycles;  // how many cycles a watch prints
  bool csv = false;           // a watch prints the state records as CSV
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char kUsage[];

}  // namespace vkm
