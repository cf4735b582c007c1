#pragma once

// The verbs of vkmcfg that talk to a controller. Each runs one device
// action: 0 when the action ended on its success path, 1 when it did not,
// 2 when it was asked for something it does not do (then the controller is
// not contacted). The actions keep the configuration history as the
// window's do.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ConsoleFrontEnd.h"
#include "ControllerValues.h"
#include "link/DeviceActions.h"

namespace vkm {

struct DeviceOptions {
  ConsoleOptions console;
  std::string password;  // the administrative password the actions send
  ActionHistory history;
  // Set on the configuration that program and reconfigure write, for the
  // controller that answers; none when not given.
  const ControllerValues* values = nullptr;
};

// What one action did on one port, as the log keeps it.
struct ActionRecord {
  int status = 1;
  std::string imei;  // as the controller reported it; empty when none answered
  // The image the action read, wrote or compared against; none for the
  // actions that move no image, or a read that got none.
  std::optional<ConfigurationImage> image;
  std::string message;  // the last status text, or vkmcfg's own message after it
};

// The file with the password the actions send put into it (files never
// hold one); nothing, with a message, when it cannot be loaded.
std::optional<ConfigurationDocument> LoadWithPassword(const DeviceOptions& options, const std::string& file,
                                                      std::ostream& err);

// Where a read saves the controller's image: a file, or a directory where
// the file is named by the controller's IMEI ("<IMEI>.cnt").
struct ReadTarget {
  std::filesystem::path path;
  bool directory = false;
};

// Prints the identity rows as "Caption: text", or as one JSON object by
// label name.
ActionRecord IdentifyCommand(const DeviceOptions& options, bool json, std::ostream& out, std::ostream& err);
ActionRecord ReadCommand(const DeviceOptions& options, const ReadTarget& target, std::ostream& out, std::ostream& err);
// `document` from LoadWithPassword.
ActionRecord ProgramCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                            std::ostream& err);
ActionRecord ReconfigureCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                                std::ostream& err);
// Prints the differences after the status lines when there are any.
ActionRecord CompareCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                            std::ostream& err);
ActionRecord RestartCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err);
ActionRecord FactoryResetCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err);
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
