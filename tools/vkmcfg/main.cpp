// vkmcfg: the VKM410 configurator's core on the command line. It shows,
// sets, checks and compares configuration files, and runs the device
// actions on a controller attached to a serial port. Standard output
// carries the verb's data, standard error the status texts and messages.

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
#include "Password.h"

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

int DeviceVerb(const vkm::CommandLine& command, const vkm::DeviceOptions& options) {
  const std::string& verb = command.verb;
  const std::vector<std::string>& operands = command.operands;
  if (verb == "identify") return vkm::IdentifyCommand(options, command.json, std::cout, std::cerr);
  if (verb == "read") return vkm::ReadCommand(options, operands[0], std::cout, std::cerr);
  if (verb == "program") return vkm::ProgramCommand(options, operands[0], std::cout, std::cerr);
  if (verb == "reconfigure") return vkm::ReconfigureCommand(options, operands[0], std::cout, std::cerr);
  if (verb == "compare") return vkm::CompareCommand(options, operands[0], std::cout, std::cerr);
  if (verb == "restart") return vkm::RestartCommand(options, std::cout, std::cerr);
  if (verb == "factory-reset") return vkm::FactoryResetCommand(options, std::cout, std::cerr);
  if (verb == "watch") {
    return vkm::WatchCommand(options, command.node.value_or(0), command.cycles, command.csv, std::cout);
  }
  return vkm::SystemParametersCommand(options, operands, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const vkm::CommandLine command = vkm::ParseCommandLine({argv + 1, argv + argc});
  if (command.help) {
    std::cout << vkm::kUsage;
    return vkm::kExitSuccess;
  }
  if (!command.error.empty()) {
    std::cerr << "vkmcfg: " << command.error << "\n" << vkm::kUsage;
    return vkm::kExitUsage;
  }
  if (!command.port) return FileVerb(command);

  vkm::DeviceOptions options;
  const std::optional<std::string> password = vkm::AdministrativePassword(command, std::cin, std::cerr);
  if (!password) return vkm::kExitUsage;
  options.password = *password;
  options.console.port = QString::fromStdString(*command.port);
  options.console.clearModeMemory = command.clearModes;
  if (command.countdownSeconds) options.console.countdownSeconds = *command.countdownSeconds;

  QCoreApplication application(argc, argv);
  std::signal(SIGINT, [](int) { vkm::gInterrupted = true; });
  return DeviceVerb(command, options);
}
