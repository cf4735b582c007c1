#pragma once

// The controller's state over time: every state record the monitor
// received, whichever section asked for it, kept for the run up to a bound
// (oldest dropped first), and written out as CSV.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "monitor/StateRecords.h"

namespace vkm {

struct StateSample {
  qint64 time = 0;                  // milliseconds since the epoch, when the record arrived
  std::array<uint16_t, 7> levels{};  // inputs 1..7, 0..4095
  uint8_t supply = 0;               // main supply in units of 0.1 V
  uint8_t battery = 0;              // percent; 254 battery test; other values above 100: no battery
  bool temperaturePresent = false;
  int8_t temperature = 0;  // °C
  uint8_t signal = 0;      // GSM signal quality 0..31
  uint8_t inputs = 0;      // bit i: input i+1 active
  uint8_t outputs = 0;     // bit i: output i+1 on

  bool operator==(const StateSample&) const = default;
};

StateSample SampleOf(const ControllerState& state, qint64 time);

// 24 hours at the monitor's pace (a cycle takes about 0.3 s on the line).
constexpr std::size_t kDayOfSamples = 24 * 60 * 60 * 10 / 3;

class StateHistory {
 public:
  explicit StateHistory(std::size_t capacity = kDayOfSamples) : capacity_(capacity) {}

  void Add(const StateSample& sample);
  std::size_t Size() const { return samples_.size(); }
  std::size_t Capacity() const { return capacity_; }
  const std::deque<StateSample>& Samples() const { return samples_; }
  // The samples at or after `time`, oldest first.
  std::vector<StateSample> Since(qint64 time) const;

 private:
  std::size_t capacity_;
  std::deque<StateSample> samples_;
};

// The CSV columns, and one sample as a row of them (no line end): time
// (ISO 8601 local time with milliseconds), input1..input7, supply_v (volts,
// one decimal with a dot), battery, temperature_c (empty when none is
// reported), signal, inputs and outputs (the bit masks in decimal: 5 is
// input or output 1 and 3). The locale plays no part.
QString CsvHeader();
QString CsvRow(const StateSample& sample);

}  // namespace vkm
