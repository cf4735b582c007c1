#pragma once

// A stream buffer that passes whole lines, each with a prefix, to another
// stream, under a lock that every such buffer on that stream shares: lines
// written by several threads at once never mix.

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

namespace vkm {

class PrefixedLines : public std::streambuf {
 public:
  PrefixedLines(std::ostream& target, std::mutex& targetLock, std::string prefix)
      : target_(target), targetLock_(targetLock), prefix_(std::move(prefix)) {}
  // A last line without its line end is passed on with one.
  ~PrefixedLines() override;

  PrefixedLines(const PrefixedLines&) = delete;
  PrefixedLines& operator=(const PrefixedLines&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  void Put(char c);

  std::ostream& target_;
  std::mutex& targetLock_;
  std::string prefix_;
  std::mutex lineLock_;
  std::string line_;
};

}  // namespace vkm
