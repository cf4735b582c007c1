#pragma once

// The difference list as text lines, for scripts and people alike: the
// section, the object name and the raw values first, then the caption and
// the values as the panels show them.

#include <ostream>
#include <vector>

#include "model/ConfigurationDiff.h"

namespace vkm {

// One line per difference:
//   NODE SECTION NAME: RAW1 -> RAW2 | CAPTION: "TEXT1" -> "TEXT2"
// and for a byte no control shows ("-" and "—" when no section owns it):
//   NODE SECTION byte OFFSET: HEX1 -> HEX2 | CAPTION
void WriteDifferences(std::ostream& out, const std::vector<Difference>& differences);

}  // namespace vkm
