#pragma once

// What differs between two configuration images, value by value as the
// panels show them, then the differing bytes that no control shows, so
// that nothing stays hidden.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ConfigurationDocument.h"
#include "model/ShownValues.h"

namespace vkm {

struct Difference {
  int node = -1;  // the section; -1 for a byte that belongs to none
  // A shown value: both sides of it (same node, control, cell and caption).
  // A byte no control shows: `control` empty, `offset` its place, the
  // caption names it, `text` and `json` are the byte in hexadecimal.
  ShownValue first;
  ShownValue second;
  std::size_t offset = 0;

  bool IsByte() const { return first.control.empty(); }
};

// Values first, in section and panel order, then bytes by offset. Empty for
// equal images.
std::vector<Difference> Differences(const ConfigurationImage& first, const ConfigurationImage& second);

// True when a section's panel shows anything differently for the two images.
bool SectionDiffers(int node, const ConfigurationImage& first, const ConfigurationImage& second);

}  // namespace vkm
