// vkmcfg: the VKM410 configurator's core on the command line. It shows,
// sets, checks and compares configuration files, runs the device actions on
// controllers attached to serial ports (on several at once), and lists the
// ports and the configuration history. Standard output carries the verb's
// data, standard error the status texts and messages.

#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "FileCommands.h"
#include "HistoryCommands.h"
#include "Password.h"
#include "PortRuns.h"
#include "PortsCommand.h"
#include "link/HistorySettings.h"

namespace {

// The command line has been checked: the verb is known and has its operands.
int FileVerb(const vkm::CommandLine& command) {
  const std::string& verb = command.verb;
  const std::vector<std::string>& operands = command.operands;
  if (verb == "new") return vkm::NewCommand(operands[0], std::cout, std::cerr);
  if (verb == "check") return vkm::CheckCommand(operands[0], std::cout, std::cerr);
  if (verb == "show") {
    return vkm::ShowCommand(operands[0], {operands.begin() + 1, operands.end()}, std::cout, std::cerr);
  }
  if (verb == "set") {
    return vkm::SetCommand(operands[0], operands[1], {operands.begin() + 2, operands.end()}, std::cout, std::cerr);
  }
  return vkm::DiffCommand(operands[0], operands[1], std::cout, std::cerr);
}

// The verbs on what the program keeps and finds: the configuration history
// and the serial ports.
int ListingVerb(const vkm::CommandLine& command, vkm::ConfigurationHistory& history) {
  if (command.verb == "ports") return vkm::PortsCommand(command.json, std::cout);
  if (command.restore) return vkm::RestoreCommand(history, *command.restore, command.operands[0], std::cerr);
  const std::optional<std::string> controller =
      command.operands.empty() ? std::nullopt : std::optional<std::string>(command.operands[0]);
  return vkm::HistoryCommand(history, controller, command.json, std::cout, std::cerr);
}

int DeviceVerb(const vkm::CommandLine& command, const vkm::DeviceOptions& options) {
  if (command.verb == "watch") {
    return vkm::WatchCommand(options, command.node.value_or(0), command.cycles, command.csv, std::cout);
  }
  if (command.verb == "sysparams") return vkm::SystemParametersCommand(options, command.operands, std::cout, std::cerr);
  return vkm::RunOnPorts(command, options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Names the data directory, which the window shares.
  QCoreApplication::setApplicationName(vkm::kApplicationName);
  const vkm::CommandLine command = vkm::ParseCommandLine({argv + 1, argv + argc});
  if (command.help) {
    std::cout << vkm::kUsage;
    return vkm::kExitSuccess;
  }
  if (!command.error.empty()) {
    std::cerr << "vkmcfg: " << command.error << "\n" << vkm::kUsage;
    return vkm::kExitUsage;
  }
  const bool listing = command.verb == "ports" || command.verb == "history";
  if (!listing && command.ports.empty()) return FileVerb(command);

  QCoreApplication application(argc, argv);
  const vkm::HistorySettings settings = vkm::LoadHistorySettings();
  vkm::ConfigurationHistory history(vkm::HistoryDirectory(), settings.limit);
  if (listing) return ListingVerb(command, history);

  vkm::DeviceOptions options;
  const std::optional<std::string> password = vkm::AdministrativePassword(command, std::cin, std::cerr);
  if (!password) return vkm::kExitUsage;
  options.password = *password;
  options.console.clearModeMemory = command.clearModes;
  if (command.countdownSeconds) options.console.countdownSeconds = *command.countdownSeconds;
  // Kept as the window keeps it; there is no editor whose content a read would replace.
  options.history = {&history, settings.readBeforeProgramming || command.backupFirst, false};
  // The verbs on one port only; the others set it for each port they run on.
  options.console.port = QString::fromStdString(command.ports[0]);

  std::signal(SIGINT, [](int) { vkm::gInterrupted = true; });
  return DeviceVerb(command, options);
}
