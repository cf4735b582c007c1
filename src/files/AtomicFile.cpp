/*
 * Saves a file in one step by writing the content to a new sibling file under a random name and
 * then renaming that file over the target. RandomTemporaryName supplies the candidate names;
 * WriteFileAtomically asks its namer for up to kTemporaryNameAttempts names, steps over names
 * already taken, and gives up on any other failure.
 */
#include "files/AtomicFile.h"

#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "files/ExclusiveFile.h"

namespace vkm {

// Fills the 16 digits from the right, four bits at a time, so 0x1f comes out as "000000000000001f"
// and all 64 bits appear.
std::filesystem::path RandomTemporaryName(const std::filesystem::path& target) {
  std::random_device source;
  std::uniform_int_distribution<std::uint64_t> draw;
  std::uint64_t bits = draw(source);
  std::string digits(16, '0');
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, bits >>= 4) {
    *digit = "0123456789abcdef"[bits & 0xF];
  }
  std::filesystem::path name = target;
  name += ".saving-" + digits;
  return name;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const TemporaryNamer& nextName) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::filesystem::path temporary = nextName(path);
    const NewFileResult created = WriteNewFile(temporary, content);
    // Only a taken name moves on to the next candidate; a failed write or a failed rename ends the
    // save, and after a failed rename the temporary file is removed and the target is left as it
    // was.
    if (created == NewFileResult::NameTaken) continue;
    if (created == NewFileResult::Failed) return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
  }
  return false;
}

}  // namespace vkm
