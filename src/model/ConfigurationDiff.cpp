#include "model/ConfigurationDiff.h"

#include <array>
#include <cstdio>

#include "model/ImageRegions.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

using SectionTable = std::array<std::vector<ShownValue>, kNodeCount>;

bool SameValues(const std::vector<ShownValue>& first, const std::vector<ShownValue>& second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i].fingerprint != second[i].fingerprint) return false;
  }
  return true;
}

std::string Hex(uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// Compares the images with the bytes at `offsets` taken over from the other
// image, in either direction: does the section show anything else?
class Probe {
 public:
  Probe(const ConfigurationImage& first, const ConfigurationImage& second, const SectionTable& firstValues,
        const SectionTable& secondValues)
      : first_(first), second_(second), firstValues_(firstValues), secondValues_(secondValues) {}

  bool Shows(int node, const std::vector<std::size_t>& offsets) const {
    ConfigurationImage first = first_;
    ConfigurationImage second = second_;
    for (std::size_t offset : offsets) std::swap(first[offset], second[offset]);
    return !SameValues(SectionValues(first, node), firstValues_[static_cast<std::size_t>(node)]) ||
           !SameValues(SectionValues(second, node), secondValues_[static_cast<std::size_t>(node)]);
  }

  // Halves `offsets` down to the single bytes the section shows.
  void FindShown(int node, const std::vector<std::size_t>& offsets, std::vector<bool>& shown) const {
    if (offsets.empty() || !Shows(node, offsets)) return;
    if (offsets.size() == 1) {
      shown[offsets.front()] = true;
      return;
    }
    const auto middle = offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2);
    FindShown(node, {offsets.begin(), middle}, shown);
    FindShown(node, {middle, offsets.end()}, shown);
  }

 private:
  const ConfigurationImage& first_;
  const ConfigurationImage& second_;
  const SectionTable& firstValues_;
  const SectionTable& secondValues_;
};

ShownValue ByteValue(std::size_t offset, uint8_t byte) {
  ShownValue value;
  value.node = SectionOfImageByte(offset);
  value.caption = "байт " + std::to_string(offset) + " (" + DescribeImageByte(offset) + ")";
  value.text = Hex(byte);
  value.json = "\"" + value.text + "\"";
  return value;
}

}  // namespace

std::vector<Difference> Differences(const ConfigurationImage& first, const ConfigurationImage& second) {
  std::vector<Difference> differences;
  if (first == second) return differences;

  SectionTable firstValues;
  SectionTable secondValues;
  std::vector<int> nodes;
  for (int node = 0; node < kNodeCount; ++node) {
    if (!NodeStoredInFile(node)) continue;
    nodes.push_back(node);
    const auto index = static_cast<std::size_t>(node);
    firstValues[index] = SectionValues(first, node);
    secondValues[index] = SectionValues(second, node);
    for (std::size_t i = 0; i < firstValues[index].size(); ++i) {
      if (firstValues[index][i].fingerprint != secondValues[index][i].fingerprint) {
        differences.push_back({node, firstValues[index][i], secondValues[index][i], 0});
      }
    }
  }

  // A differing byte is shown when taking it over from the other image
  // changes what some section shows. Most bytes are shown by the section
  // that owns their block, so each is tried there alone first; the rest are
  // tried against every section in halving groups, which costs little when,
  // as usual, no section shows them.
  const Probe probe(first, second, firstValues, secondValues);
  std::vector<bool> shown(kImageSize, false);
  std::vector<std::size_t> rest;
  for (std::size_t offset = 0; offset < kImageSize; ++offset) {
    if (first[offset] == second[offset]) continue;
    const int owner = SectionOfImageByte(offset);
    if (owner >= 0 && NodeStoredInFile(owner) && probe.Shows(owner, {offset})) {
      shown[offset] = true;
    } else {
      rest.push_back(offset);
    }
  }
  for (int node : nodes) {
    probe.FindShown(node, rest, shown);
    std::erase_if(rest, [&](std::size_t offset) { return shown[offset]; });
  }
  for (std::size_t offset : rest) {
    differences.push_back({SectionOfImageByte(offset), ByteValue(offset, first[offset]),
                           ByteValue(offset, second[offset]), offset});
  }
  return differences;
}

bool SectionDiffers(int node, const ConfigurationImage& first, const ConfigurationImage& second) {
  if (!NodeStoredInFile(node)) return false;
  return !SameValues(SectionValues(first, node), SectionValues(second, node));
}

}  // namespace vkm
