#pragma once

// The administrative password the device verbs send. It is never printed.

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "CommandLine.h"

namespace vkm {

// The first line of `file` without its line end ("-": of `standardInput`);
// nothing when the file cannot be read.
std::optional<std::string> ReadPasswordFile(const std::string& file, std::istream& standardInput);

// From --password-file, else --password, else VKM_PASSWORD, else empty;
// nothing (with a message naming the file on `err`) when the password
// file cannot be read.
std::optional<std::string> AdministrativePassword(const CommandLine& command, std::istream& standardInput,
                                                  std::ostream& err);

}  // namespace vkm
