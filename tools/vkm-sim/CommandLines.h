#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vkm::sim {

// Gathers the command input, which comes in pieces of any size, into whole
// lines: without their line feed or a carriage return before it, blank ones
// skipped.
class CommandLines {
 public:
  std::vector<std::string> Push(std::string_view bytes) {
    std::vector<std::string> lines;
    for (char c : bytes) {
      if (c != '\n') {
        pending_ += c;
        continue;
      }
      if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
      if (pending_.find_first_not_of(" \t") != std::string::npos) lines.push_back(pending_);
      pending_.clear();
    }
    return lines;
  }

 private:
  std::string pending_;
};

}  // namespace vkm::sim
