/*
 * Collects characters into a line under a lock of this buffer's own and, at each newline, writes
 * the prefixed line to the target under the lock all such buffers share.
 */
#include "PrefixedLines.h"

namespace vkm {

PrefixedLines::~PrefixedLines() {
  if (line_.empty()) return;
  std::lock_guard<std::mutex> lock(targetLock_);
  // std::endl both ends the last partial line and flushes it.
  target_ << prefix_ << line_ << std::endl;
}

PrefixedLines::int_type PrefixedLines::overflow(int_type c) {
  // EOF carries no character; returning a non-EOF value reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  std::lock_guard<std::mutex> lock(lineLock_);
  Put(traits_type::to_char_type(c));
  return c;
}

std::streamsize PrefixedLines::xsputn(const char* text, std::streamsize count) {
  std::lock_guard<std::mutex> lock(lineLock_);
  for (std::streamsize i = 0; i < count; ++i) Put(text[i]);
  return count;
}

void PrefixedLines::Put(char c) {
  if (c != '\n') {
    line_ += c;
    return;
  }
  // One write of the whole line, flushed, while no other line can start.
  const std::string whole = prefix_ + line_ + '\n';
  // The line is cleared before the shared lock is taken, so that lock is held only for the write
  // itself.
  line_.clear();
  std::lock_guard<std::mutex> lock(targetLock_);
  target_ << whole << std::flush;
}

}  // namespace vkm
