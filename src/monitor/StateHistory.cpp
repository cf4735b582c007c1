#include "monitor/StateHistory.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "model/ImageEncoding.h"

namespace vkm {
namespace {

constexpr std::size_t kSupplyOffset = 22;
constexpr std::size_t kBatteryOffset = 24;
constexpr std::size_t kSignalOffset = 25;
constexpr uint8_t kSignalMask = 0x1F;
constexpr std::size_t kPresenceOffset = 27;
constexpr uint8_t kTemperaturePresent = 0x01;
constexpr std::size_t kInputsOffset = 28;
constexpr uint8_t kInputsMask = 0x7F;  // inputs 1..7
constexpr std::size_t kOutputsOffset = 29;
constexpr uint8_t kOutputsMask = 0x3F;  // outputs 1..6
constexpr std::size_t kTemperatureOffset = 31;

// Tenths of a volt with a dot whatever the locale: integer arithmetic, so
// that no rounding of a double can show.
QString Volts(uint8_t tenths) { return QString::number(tenths / 10) + '.' + QString::number(tenths % 10); }

}  // namespace

StateSample SampleOf(const ControllerState& state, qint64 time) {
  StateSample sample;
  sample.time = time;
  for (std::size_t k = 1; k <= sample.levels.size(); ++k) sample.levels[k - 1] = GetU16(state.data() + 4 + 2 * k);
  sample.supply = state[kSupplyOffset];
  sample.battery = state[kBatteryOffset];
  sample.signal = state[kSignalOffset] & kSignalMask;
  sample.temperaturePresent = (state[kPresenceOffset] & kTemperaturePresent) != 0;
  sample.temperature = static_cast<int8_t>(state[kTemperatureOffset]);
  sample.inputs = state[kInputsOffset] & kInputsMask;
  sample.outputs = state[kOutputsOffset] & kOutputsMask;
  return sample;
}

void StateHistory::Add(const StateSample& sample) {
  samples_.push_back(sample);
  while (samples_.size() > capacity_) samples_.pop_front();
}

std::vector<StateSample> StateHistory::Since(qint64 time) const {
  // Filtered rather than searched: the computer's clock may be set back
  // during a run, so the times need not be in order.
  std::vector<StateSample> since;
  std::copy_if(samples_.begin(), samples_.end(), std::back_inserter(since),
               [time](const StateSample& sample) { return sample.time >= time; });
  return since;
}

QString CsvHeader() {
  QStringList columns = {"time"};
  for (int k = 1; k <= 7; ++k) columns << QStringLiteral("input%1").arg(k);
  columns << "supply_v" << "battery" << "temperature_c" << "signal" << "inputs" << "outputs";
  return columns.join(',');
}

QString CsvRow(const StateSample& sample) {
  // The format names every field: the system locale plays no part.
  QStringList cells = {
      QDateTime::fromMSecsSinceEpoch(sample.time).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"))};
  for (const uint16_t level : sample.levels) cells << QString::number(level);
  cells << Volts(sample.supply) << QString::number(sample.battery)
        << (sample.temperaturePresent ? QString::number(sample.temperature) : QString())
        << QString::number(sample.signal) << QString::number(sample.inputs) << QString::number(sample.outputs);
  return cells.join(',');
}

}  // namespace vkm
