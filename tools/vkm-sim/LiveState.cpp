#include "vkm-sim/LiveState.h"

#include <algorithm>
#include <bit>

#include "vkm-sim/Calendar.h"
#include "vkm-sim/LittleEndian.h"

namespace vkm::sim {
namespace {

// A controller on the bench: mains present, battery charged, registered in
// its home network on SIM 1, warm, money on the account, GPS with a fix.
constexpr int kSignalQuality = 21;
constexpr int kSupplyDecivolts = 126;
constexpr uint8_t kBatteryPercent = 85;
constexpr uint8_t kLevelsValid = 0x20;         // byte 25, bit 5
constexpr uint8_t kTemperatureAndBalance = 0x03;  // byte 27: both present, SIM 1
constexpr uint8_t kGsmRegisteredHome = 8;
constexpr int kBoardTemperature = 24;
constexpr float kBalance = 123.45f;
constexpr int kIdleLevels[kInputs] = {1000, 1300, 1600, 1900, 3000, 2400, 2100};
constexpr int kActiveLevel = 3700;

// How far and how slowly each value wanders, in steps of its field and
// seconds for a full swing.
struct Drift {
  int amplitude;
  int64_t period;
};
constexpr Drift kSignalDrift{3, 120};        // 18..24
constexpr Drift kSupplyDrift{2, 600};        // 12.4..12.8 V
constexpr Drift kTemperatureDrift{1, 1800};  // 23..25 °C
constexpr int kLevelAmplitude = 30;
constexpr int64_t kLevelPeriod = 60;  // input k takes 10 s longer than input k-1

// A triangle wave in whole steps: 0 at t = 0, +amplitude a quarter period
// later, -amplitude at three quarters. Integer arithmetic keeps the records
// the same on every machine for the same time.
int Wave(int64_t seconds, Drift drift) {
  const int64_t a = drift.amplitude;
  const int64_t x = std::max<int64_t>(seconds, 0) % drift.period * 4 * a / drift.period;  // 0 .. 4a-1
  if (x <= a) return static_cast<int>(x);
  if (x <= 3 * a) return static_cast<int>(2 * a - x);
  return static_cast<int>(x - 4 * a);
}

}  // namespace

void LiveState::Pin(const StatePin& pin) {
  for (std::size_t i = 0; i < pin.bytes.size() && pin.offset + i < kStateSize; ++i) {
    const std::size_t at = pin.offset + i;
    pinMask_[at] |= pin.mask;
    pinValue_[at] = static_cast<uint8_t>((pinValue_[at] & ~pin.mask) | (pin.bytes[i] & pin.mask));
  }
}

std::array<uint8_t, kStateSize> LiveState::StateRecord(int64_t clockSeconds, int64_t elapsedSeconds) const {
  std::array<uint8_t, kStateSize> record{};
  const CalendarTime time = FromSecondsSince2000(clockSeconds);
  const int fields[] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
  for (std::size_t i = 0; i < 6; ++i) record[i] = static_cast<uint8_t>(fields[i]);
  for (std::size_t k = 0; k < kInputs; ++k) {
    const bool active = (inputs >> k & 1) != 0;
    const Drift drift{kLevelAmplitude, kLevelPeriod + 10 * static_cast<int64_t>(k)};
    const int level = (active ? kActiveLevel : kIdleLevels[k]) + Wave(elapsedSeconds, drift);
    PutLe(record, 6 + 2 * k, static_cast<uint32_t>(level), 2);
  }
  record[22] = static_cast<uint8_t>(kSupplyDecivolts + Wave(elapsedSeconds, kSupplyDrift));
  record[24] = kBatteryPercent;
  record[25] = static_cast<uint8_t>((kSignalQuality + Wave(elapsedSeconds, kSignalDrift)) | kLevelsValid);
  record[26] = securityMode;
  record[27] = kTemperatureAndBalance;
  record[28] = inputs;
  record[29] = outputs;
  record[30] = kGsmRegisteredHome;
  record[31] = static_cast<uint8_t>(static_cast<int8_t>(kBoardTemperature + Wave(elapsedSeconds, kTemperatureDrift)));
  PutLe(record, 32, std::bit_cast<uint32_t>(kBalance), 4);

  for (std::size_t i = 0; i < kStateSize; ++i)
    record[i] = static_cast<uint8_t>((record[i] & ~pinMask_[i]) | pinValue_[i]);
  return record;
}

std::array<uint8_t, kKeyReaderSize> LiveState::KeyReaderRecord() const {
  std::array<uint8_t, kKeyReaderSize> record{};
  if (key_) {
    std::copy(key_->begin(), key_->end(), record.begin());
    record[8] = 0x03;  // a key on the reader, its code valid
  }
  return record;
}

std::array<uint8_t, kGpsSize> LiveState::GpsRecord(int64_t clockSeconds) const {
  std::array<uint8_t, kGpsSize> record{};
  PutLe(record, 0, gps_.seconds.value_or(static_cast<uint32_t>(clockSeconds)), 4);
  const float values[] = {gps_.latitude, gps_.longitude, gps_.altitude, gps_.speed, gps_.course};
  for (std::size_t i = 0; i < 5; ++i) PutLe(record, 4 + 4 * i, std::bit_cast<uint32_t>(values[i]), 4);
  record[24] = static_cast<uint8_t>((gps_.receiverState & 0x07) | gps_.satellites << 3);
  return record;
}

}  // namespace vkm::sim
