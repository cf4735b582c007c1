#pragma once

// Runs the real vkmcfg program, as a shell would, and captures what it says.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vkm::test {

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// A usage error as vkmcfg reports one: exit 2, nothing on standard output,
// standard error starting with `message`.
inline ::testing::AssertionResult IsUsageError(const RunResult& run, const std::string& message) {
  if (run.status == 2 && run.out.empty() && run.err.starts_with(message)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit " << run.status << ", stdout \"" << run.out << "\", stderr \""
                                       << run.err << "\"; expected exit 2 and a message starting \"" << message
                                       << "\"";
}

// Where the configuration history of RunVkmcfg's runs in `scratch` lives.
inline std::filesystem::path HistoryRoot(const std::filesystem::path& scratch) {
  return scratch / "data" / "VKM Configurator" / "history";
}

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Its input and output go through files in `scratch`; `environment`
// (NAME=VALUE ...) is set for the run, and the password variable is never
// inherited. Standard input holds `input`. The user's data and settings
// directories are in `scratch` (unless `environment` says otherwise), so
// that the configuration history of a run is the test's own.
inline RunResult RunVkmcfg(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                           const std::string& environment = "", const std::string& input = "") {
  const std::filesystem::path stdinFile = scratch / "vkmcfg.stdin";
  const std::filesystem::path out = scratch / "vkmcfg.stdout";
  const std::filesystem::path err = scratch / "vkmcfg.stderr";
  std::ofstream(stdinFile, std::ios::binary | std::ios::trunc) << input;
  std::string command = "env -u VKM_PASSWORD XDG_DATA_HOME=" + ShellQuote((scratch / "data").string()) +
                        " XDG_CONFIG_HOME=" + ShellQuote((scratch / "config").string()) + " " + environment + " " +
                        ShellQuote(VKMCFG_PATH);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " <" + ShellQuote(stdinFile.string()) + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
  const int raw = std::system(command.c_str());
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

}  // namespace vkm::test
