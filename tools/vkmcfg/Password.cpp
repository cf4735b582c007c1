/*
 * Finds the administrative password from, in order, a password file or standard input, the command
 * line or the environment, and otherwise uses an empty one. Only the first line is read, with a
 * trailing carriage return dropped so that CRLF files give the same password.
 */
#include "Password.h"

#include <cstdlib>
#include <fstream>

namespace vkm {
namespace {

std::optional<std::string> FirstLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  // A read error, not an empty file.
  if (in.bad()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::optional<std::string> ReadPasswordFile(const std::string& file, std::istream& standardInput) {
  if (file == "-") return FirstLine(standardInput);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return FirstLine(in);
}

std::optional<std::string> AdministrativePassword(const CommandLine& command, std::istream& standardInput,
                                                  std::ostream& err) {
  if (command.passwordFile) {
    std::optional<std::string> password = ReadPasswordFile(*command.passwordFile, standardInput);
    // The message tells standard input apart from a named file; the file name is printed, never
    // the password.
    if (!password && *command.passwordFile == "-") {
      err << "vkmcfg: cannot read the password from standard input\n";
    } else if (!password) {
      err << "vkmcfg: cannot read the password file \"" << *command.passwordFile << "\"\n";
    }
    return password;
  }
  if (command.password) return command.password;
  if (const char* fromEnvironment = std::getenv("VKM_PASSWORD")) return std::string(fromEnvironment);
  // With no source at all the password is empty, which is not a failure.
  return std::string();
}

}  // namespace vkm
