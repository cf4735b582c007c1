/*
 * Creates a file only when its name is free, fills it and reports Written, NameTaken or Failed.
 * Each platform supplies four primitives: exclusive creation, a bounded write, a flush to disk and
 * a close. WriteNewFile runs them in that order, and WriteAll loops until every byte is written.
 * Any failure after creation removes the file again, so Failed leaves nothing of the call behind.
 */
#include "files/ExclusiveFile.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vkm {
namespace {

#ifdef _WIN32

// CREATE_NEW underneath: fails on any existing name, a link included.
int CreateExclusively(const std::filesystem::path& path) {
  int fd = -1;
  // _wsopen_s returns its error instead of setting errno, so the result is stored in errno for
  // WriteNewFile's NameTaken check; fd keeps -1 when the open fails.
  errno = _wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _SH_DENYRW, _S_IREAD | _S_IWRITE);
  return fd;
}

long WriteSome(int fd, const char* data, std::size_t size) {
  // _write takes an unsigned count, so one call writes at most 2^30 bytes; WriteAll loops for the
  // rest, e.g. 3 GiB takes three calls.
  constexpr std::size_t kMaxChunk = 1u << 30;
  return _write(fd, data, static_cast<unsigned>(size < kMaxChunk ? size : kMaxChunk));
}

bool SyncToDisk(int fd) { return _commit(fd) == 0; }
bool CloseFile(int fd) { return _close(fd) == 0; }

#else

// O_EXCL refuses any existing name, a dangling link included; O_NOFOLLOW
// says the same for systems that would otherwise resolve the link.
int CreateExclusively(const std::filesystem::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

long WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
bool SyncToDisk(int fd) { return ::fsync(fd) == 0; }
bool CloseFile(int fd) { return ::close(fd) == 0; }

#endif

bool NameTaken(int error) {
#ifdef ELOOP
  // With O_NOFOLLOW, an existing link at the name fails with ELOOP, so that counts as a taken name
  // too.
  if (error == ELOOP) return true;
#endif
  return error == EEXIST;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const long written = WriteSome(fd, content.data(), content.size());
    // A write interrupted by a signal is retried; any other negative result, and also zero, ends
    // as a failure, since zero progress would loop forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view content) {
  const int fd = CreateExclusively(path);
  if (fd < 0) return NameTaken(errno) ? NewFileResult::NameTaken : NewFileResult::Failed;
  const bool written = WriteAll(fd, content) && SyncToDisk(fd);
  // The close runs whatever the write gave, so the descriptor is never left open; a failed close
  // fails the call as well.
  if (CloseFile(fd) && written) return NewFileResult::Written;
  std::error_code ignored;
  // Only a file this call created reaches here, and removing it keeps Failed free of partial
  // files; a removal error is ignored.
  std::filesystem::remove(path, ignored);
  return NewFileResult::Failed;
}

}  // namespace vkm
