/*
 * Runs one device verb on one or more ports. RunOnPorts first prepares what every port shares (the
 * FILE document, the controller values, the read directory and the log) and returns a status if
 * any of it fails. One port runs on the caller's streams. Several ports each run in a thread with
 * a copy of DeviceOptions, sending output into a buffer of their own and errors through a
 * PrefixedLines that shares one mutex; the buffers are printed in port order once all threads have
 * joined.
 */
#include "PortRuns.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ActionLog.h"
#include "ExitStatus.h"
#include "PrefixedLines.h"
#include "model/JsonString.h"

namespace vkm {
namespace {

// What every port's action starts from, read once before any of them.
struct Preparation {
  std::optional<ConfigurationDocument> document;  // FILE, for program, reconfigure and compare
  // Each port's options point into this, so it must outlive every port's action.
  std::optional<ControllerValues> values;
  // Append is called from every port's thread.
  std::unique_ptr<ActionLog> log;
};

bool TakesFile(const std::string& verb) { return verb == "program" || verb == "reconfigure" || verb == "compare"; }

// The exit status when the preparation fails, else nothing.
std::optional<int> Prepare(const CommandLine& command, const DeviceOptions& options, Preparation& preparation,
                           std::ostream& err) {
  if (TakesFile(command.verb)) {
    preparation.document = LoadWithPassword(options, command.operands[0], err);
    if (!preparation.document) return kExitFailed;
  }
  if (command.values) {
    std::string problem;
    // The values are checked against the ports and the document, so values that cannot be set give
    // the usage status before any controller is contacted.
    preparation.values = ControllerValues::Load(*command.values, command.ports, *preparation.document, problem);
    if (!preparation.values) {
      err << "vkmcfg: " << problem << "\n";
      return kExitUsage;
    }
  }
  // A read on several ports writes one file per controller into this directory, which is made once
  // before the threads start.
  if (command.verb == "read" && command.ports.size() > 1) {
    const std::filesystem::path directory = command.operands[0];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error)) {
      err << "vkmcfg: " << directory.string() << ": not a directory that can be made\n";
      return kExitFailed;
    }
  }
  if (command.log) {
    preparation.log = ActionLog::Open(*command.log);
    if (!preparation.log) {
      err << "vkmcfg: " << *command.log << ": cannot open the log\n";
      return kExitFailed;
    }
  }
  return std::nullopt;
}

ActionRecord RunVerb(const CommandLine& command, const DeviceOptions& options, const Preparation& preparation,
                     bool severalPorts, std::ostream& out, std::ostream& err) {
  const std::string& verb = command.verb;
  if (verb == "identify") return IdentifyCommand(options, command.json, out, err);
  // severalPorts makes the target a directory, with each file named by the controller's IMEI.
  if (verb == "read") return ReadCommand(options, {command.operands[0], severalPorts}, out, err);
  if (verb == "program") return ProgramCommand(options, *preparation.document, out, err);
  if (verb == "reconfigure") return ReconfigureCommand(options, *preparation.document, out, err);
  if (verb == "compare") return CompareCommand(options, *preparation.document, out, err);
  if (verb == "restart") return RestartCommand(options, out, err);
  return FactoryResetCommand(options, out, err);
}

// The action on one port, logged; its exit status.
int RunOnPort(const CommandLine& command, DeviceOptions options, const std::string& port,
              const Preparation& preparation, std::ostream& out, std::ostream& err) {
  // options is a copy, so the port and values set here affect no other port.
  options.console.port = QString::fromStdString(port);
  options.values = preparation.values ? &*preparation.values : nullptr;
  const bool severalPorts = command.ports.size() > 1;
  // Bars of several ports would overwrite one another's line.
  options.console.progressBar = !severalPorts;
  // The duration covers only the action, not the log write.
  const auto start = std::chrono::steady_clock::now();
  ActionRecord record = RunVerb(command, options, preparation, severalPorts, out, err);
  const auto duration = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // The status is taken before record is moved into the log entry.
  const int status = record.status;
  // A failed log write makes even a successful action status 1.
  if (preparation.log &&
      !preparation.log->Append({std::chrono::system_clock::now(), port, command.verb, std::move(record), duration})) {
    err << "vkmcfg: " << *command.log << ": cannot write the log\n";
    return kExitFailed;
  }
  return status;
}

// Each port's data, after all have ended: lines prefixed with the port, or
// for `identify --json` one object holding each port's object by its name.
void WriteData(const CommandLine& command, const std::vector<std::ostringstream>& data, std::ostream& out) {
  if (command.verb == "identify" && command.json) {
    out << "{";
    for (std::size_t i = 0; i < data.size(); ++i) {
      // Each port's object is keyed by its port name, and its later lines get two more spaces of
      // indent.
      out << (i > 0 ? "," : "") << "\n  " << JsonString(command.ports[i]) << ": ";
      std::istringstream lines(data[i].str());
      bool first = true;
      for (std::string line; std::getline(lines, line); first = false) out << (first ? "" : "\n  ") << line;
    }
    out << "\n}\n";
    return;
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::istringstream lines(data[i].str());
    for (std::string line; std::getline(lines, line);) out << command.ports[i] << ": " << line << "\n";
  }
}

int RunOnEveryPort(const CommandLine& command, const DeviceOptions& options, const Preparation& preparation,
                   std::ostream& out, std::ostream& err) {
  const std::size_t count = command.ports.size();
  std::mutex errLock;
  std::vector<std::unique_ptr<PrefixedLines>> errBuffers;
  // Each thread writes only its own slot of these, so they need no lock.
  std::vector<std::ostringstream> data(count);
  std::vector<int> statuses(count, kExitFailed);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < count; ++i) {
    // All buffers exist before any thread starts, so the vector never grows while threads index
    // it.
    errBuffers.push_back(std::make_unique<PrefixedLines>(err, errLock, command.ports[i] + ": "));
  }
  for (std::size_t i = 0; i < count; ++i) {
    threads.emplace_back([&, i] {
      std::ostream portErr(errBuffers[i].get());
      statuses[i] = RunOnPort(command, options, command.ports[i], preparation, data[i], portErr);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Destroying the buffers after the joins writes out any unterminated last error line before the
  // data is printed.
  errBuffers.clear();
  WriteData(command, data, out);
  // Any port status other than 0, including 2, makes the whole run 1.
  for (int status : statuses) {
    if (status != kExitSuccess) return kExitFailed;
  }
  return kExitSuccess;
}

}  // namespace

int RunOnPorts(const CommandLine& command, const DeviceOptions& options, std::ostream& out, std::ostream& err) {
  Preparation preparation;
  if (const std::optional<int> failed = Prepare(command, options, preparation, err)) return *failed;
  // One port writes straight to out and err, with no prefix and no buffering.
  if (command.ports.size() == 1) return RunOnPort(command, options, command.ports[0], preparation, out, err);
  return RunOnEveryPort(command, options, preparation, out, err);
}

}  // namespace vkm
