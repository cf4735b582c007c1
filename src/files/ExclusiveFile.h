#pragma once

// The one place of this library that calls the operating system directly:
// the standard library cannot create a file only if its name is free.

#include <filesystem>
#include <string_view>

namespace vkm {

enum class NewFileResult {
  Written,    // the file is new, holds `content` and has reached the disk
  NameTaken,  // something (a file, a link, even a dangling one) has the name
  Failed,     // any other failure; nothing of this call is left behind
};

// Creates `path` as a new ordinary file (permissions as any new file of the
// user), writes `content` and flushes it to disk. It never opens what is
// already there and never follows a link.
NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view content);

}  // namespace vkm
