#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vkm::sim {

// Multi-byte fields of frames and records, least significant byte first.
inline uint32_t GetLe(std::span<const uint8_t> bytes, std::size_t offset, std::size_t width) {
  uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes[offset + i];
  return value;
}

inline void PutLe(std::span<uint8_t> bytes, std::size_t offset, uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace vkm::sim
