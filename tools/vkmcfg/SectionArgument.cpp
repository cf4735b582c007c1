/*
 * Turns text into a section number, accepting only a whole decimal number naming a section that a
 * configuration file stores; otherwise it fills problem with the reason.
 */
#include "SectionArgument.h"

#include <charconv>

#include "model/SectionTree.h"

namespace vkm {

std::optional<int> FileSection(const std::string& text, std::string& problem) {
  int node = -1;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), node);
  // from_chars stops at the first non-digit, so the end-pointer check rejects trailing text such
  // as "12x"; a leading space or plus sign fails outright.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || node < 0 || node >= kNodeCount) {
    problem = "\"" + text + "\" is not a section: sections are numbered 0 to " + std::to_string(kNodeCount - 1);
    return std::nullopt;
  }
  if (!NodeStoredInFile(node)) {
    problem = "section " + std::to_string(node) + " (" + NodeCaption(node) + ") holds nothing in a configuration file";
    return std::nullopt;
  }
  return node;
}

}  // namespace vkm
