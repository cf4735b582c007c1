#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vkm::sim {

constexpr std::size_t kStateSize = 36;
constexpr std::size_t kKeyReaderSize = 12;
constexpr std::size_t kGpsSize = 28;
constexpr std::size_t kKeyCodeSize = 8;
constexpr std::size_t kInputs = 7;
constexpr std::size_t kOutputs = 6;

using KeyCode = std::array<uint8_t, kKeyCodeSize>;

// Bits of the state record held at a value, whatever the controller would
// report there: the bits of `mask` in every byte from `offset` on.
struct StatePin {
  std::size_t offset = 0;
  std::vector<uint8_t> bytes;
  uint8_t mask = 0xFF;

  bool operator==(const StatePin&) const = default;
};

// What the GPS receiver reports. Without `seconds` its time is the
// controller's clock.
struct GpsReading {
  uint8_t receiverState = 2;  // 0..7
  uint8_t satellites = 8;     // 0..31
  float latitude = 55.7558f;
  float longitude = 37.6173f;
  float altitude = 150.0f;
  float speed = 0.0f;
  float course = 0.0f;
  std::optional<uint32_t> seconds;

  bool operator==(const GpsReading&) const = default;
};

// The controller's live state apart from its clock: what a controller on
// the bench measures, drifting a little as time passes, with whatever has
// been held at a value laid over it, and what the control commands change.
class LiveState {
 public:
  // The controller's own values, which the control commands change too.
  uint8_t securityMode = 0;
  uint8_t inputs = 0;   // bit i: input i+1 active
  uint8_t outputs = 0;  // bit i: output i+1 on

  void Pin(const StatePin& pin);
  void PresentKey(const std::optional<KeyCode>& code) { key_ = code; }
  void SetGps(const GpsReading& reading) { gps_ = reading; }

  // `elapsedSeconds`: how long the controller has been running, which drives
  // the drift; `clockSeconds`: its clock, seconds since 2000.
  std::array<uint8_t, kStateSize> StateRecord(int64_t clockSeconds, int64_t elapsedSeconds) const;
  std::array<uint8_t, kKeyReaderSize> KeyReaderRecord() const;
  std::array<uint8_t, kGpsSize> GpsRecord(int64_t clockSeconds) const;

 private:
  std::array<uint8_t, kStateSize> pinMask_{};
  std::array<uint8_t, kStateSize> pinValue_{};
  std::optional<KeyCode> key_;
  GpsReading gps_;
};

}  // namespace vkm::sim
