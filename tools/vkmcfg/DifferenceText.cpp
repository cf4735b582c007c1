/*
 * Turns a difference list into text lines, one per difference, choosing the byte form or the
 * control form for each entry and quoting the shown texts as JSON strings.
 */
#include "DifferenceText.h"

#include "model/JsonString.h"
#include "model/SectionTree.h"

namespace vkm {

void WriteDifferences(std::ostream& out, const std::vector<Difference>& differences) {
  for (const Difference& difference : differences) {
    if (difference.node < 0) {
      out << "- —";
    } else {
      out << difference.node << " " << NodeCaption(difference.node);
    }
    // A byte difference has no control, so its line carries only the hex texts and a caption, and
    // ends there.
    if (difference.IsByte()) {
      out << " byte " << difference.offset << ": " << difference.first.text << " -> " << difference.second.text
          << " | " << difference.first.caption << "\n";
      continue;
    }
    out << " " << difference.first.Address() << ": " << difference.first.json << " -> " << difference.second.json
        << " | " << difference.first.caption << ": " << JsonString(difference.first.text) << " -> "
        << JsonString(difference.second.text) << "\n";
  }
}

}  // namespace vkm
