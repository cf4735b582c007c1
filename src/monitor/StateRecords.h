#pragma once

// The records the controller reports its live state in, as received, and
// the colours the displays give them.

#include <array>
#include <cstdint>

namespace vkm {

constexpr int kControllerStateSize = 36;
constexpr int kKeyReaderStateSize = 12;
constexpr int kGpsStateSize = 28;

using ControllerState = std::array<uint8_t, kControllerStateSize>;
using KeyReaderState = std::array<uint8_t, kKeyReaderStateSize>;
using GpsState = std::array<uint8_t, kGpsStateSize>;

// Backgrounds of the live displays. Face is the window's own control colour.
enum class Shade { Face, Red, Amber, Yellow, BrightGreen, DarkGreen };

}  // namespace vkm
