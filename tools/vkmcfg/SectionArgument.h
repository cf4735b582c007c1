#pragma once

// A section named on the command line (or in a values file) by its number:
// only sections whose values a configuration file holds.

#include <optional>
#include <string>

namespace vkm {

// The section, or nothing with `problem` saying why the text is not one.
std::optional<int> FileSection(const std::string& text, std::string& problem);

}  // namespace vkm
