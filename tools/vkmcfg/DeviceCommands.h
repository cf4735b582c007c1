#pragma once

// The verbs of vkmcfg that talk to a controller. Each runs one device
// action and returns the exit status: 0 when the action ended on its
// success path, 1 when it did not, 2 when it was asked for something it
// does not do (then the controller is not contacted).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ConsoleFrontEnd.h"

namespace vkm {

struct DeviceOptions {
  ConsoleOptions console;
  std::string password;  // the administrative password the actions send
};

// Prints the identity rows as "Caption: text", or as one JSON object by
// label name.
int IdentifyCommand(const DeviceOptions& options, bool json, std::ostream& out, std::ostream& err);
int ReadCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err);
int ProgramCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err);
int ReconfigureCommand(const DeviceOptions& options, const std::string& file, std::ostream& out,
                       std::ostream& err);
int CompareCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err);
int RestartCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err);
int FactoryResetCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err);
// Prints the block as JSON; with assignments, which are checked before the
// controller is contacted, programs the changed block.
int SystemParametersCommand(const DeviceOptions& options, const std::vector<std::string>& assignments,
                            std::ostream& out, std::ostream& err);
// Runs the live monitor on section `node` and prints each cycle as one line
// of JSON, until `cycles` cycles have passed (all along when none) or
// Ctrl+C is pressed. A controller that does not answer gives "failed"
// cycles: the watch goes on. With `csv`, the CSV header comes first and
// then a row for each cycle that read a state record; other cycles print
// nothing but still count.
int WatchCommand(const DeviceOptions& options, int node, std::optional<int> cycles, bool csv, std::ostream& out);

}  // namespace vkm
