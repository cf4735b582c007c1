#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace vkm {

// Draws a candidate name for the temporary file of a save of `target`.
using TemporaryNamer = std::function<std::filesystem::path(const std::filesystem::path& target)>;

// `target` followed by ".saving-" and 64 random bits in 16 hex digits: in a
// directory that others can write to, nobody can place a link at the name
// before the save.
std::filesystem::path RandomTemporaryName(const std::filesystem::path& target);

// How many taken names a save steps over before it gives up.
constexpr int kTemporaryNameAttempts = 16;

// Replaces `path` with `content` as one step: the bytes go to a new file
// beside it, created under a name that was free, flushed to disk, which then
// takes the old file's name. A failure at any point leaves the previous file
// as it was and removes only what this save created. Returns false on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const TemporaryNamer& nextName = RandomTemporaryName);

}  // namespace vkm
