/*
 * Turns the state history into what the charts draw. InputZoneOf reads one input's panel fields
 * from a copy of the configuration image and takes the unit the value display would pick for the
 * same caption. BuildChartSeries walks the window's samples once and feeds each quantity to its
 * own Thinner. A Thinner holds one candidate per pixel column and swaps it for any sample farther
 * from the last emitted value. It emits the candidate when the column changes or a gap starts, and
 * a gap begins an unjoined run. Each Thinner needs a final Flush, after which the supply and
 * temperature scales are rounded out from the emitted points.
 */
#include "monitor/ChartSeries.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "model/ImageEncoding.h"
#include "model/InputPanel.h"
#include "model/SectionTree.h"
#include "monitor/InputDisplay.h"

namespace vkm {
namespace {

// A battery byte above this is not a charge, so it becomes a missing value and breaks the battery
// line.
constexpr uint8_t kLargestBatteryPercent = 100;
constexpr double kTemperatureStep = 5;
// Used when a series has no points at all.
const ChartScale kNoSupplyScale{0, 15};
const ChartScale kNoTemperatureScale{0, 40};

// Collects one series: one point per pixel column, a new run after a gap.
class Thinner {
 public:
  // `span_` is at least 1 and `columns_` at least 1, so a window with `to` before `from`, or no
  // columns, never divides by zero. Example: from 0, to 9999, 100 columns gives a span of 10000,
  // and a sample at 5000 lands in column 50.
  Thinner(qint64 from, qint64 to, int columns, std::vector<ChartPoint>& out)
      : from_(from), span_(std::max<qint64>(1, to - from + 1)), columns_(std::max(1, columns)), out_(out) {}

  void Add(qint64 time, std::optional<double> value) {
    // The pause is measured before `lastTime_` moves on, so it is the time since the previous
    // sample of any kind, present or not.
    if (started_ && time - lastTime_ > kChartGapMs) gap_ = true;
    started_ = true;
    lastTime_ = time;
    // A missing value still advances `lastTime_`. The next present value then starts a new run
    // that is not joined to the old one.
    if (!value) {
      gap_ = true;
      return;
    }
    // Samples past `to` never get here. The clamp keeps a time at exactly `to` in the last column.
    const int column = static_cast<int>(std::min<qint64>((time - from_) * columns_ / span_, columns_ - 1));
    if (gap_ || !candidate_) {
      Flush();
      // A run's first point is joined only when no gap came before it and the series already has a
      // point. The very first point of a series is never joined.
      candidate_ = ChartPoint{time, *value, !gap_ && !out_.empty()};
      reference_ = *value;
      column_ = column;
      gap_ = false;
      return;
    }
    // A new column closes the old one. The new candidate is joined, and `reference_` now holds the
    // value just emitted.
    if (column != column_) {
      Flush();
      candidate_ = ChartPoint{time, *value, true};
      column_ = column;
      return;
    }
    // In the same column the sample farthest from `reference_` wins. Example: reference 12.0,
    // candidate 11.8, new 10.5 gives 1.5 > 0.2, so 10.5 replaces it. For a run's first point
    // `reference_` is that point's own value, so any different sample in its column replaces it.
    if (std::abs(*value - reference_) > std::abs(candidate_->value - reference_)) {
      candidate_->time = time;
      candidate_->value = *value;
    }
  }

  // Emitting moves `reference_` to the emitted value, which the next column's samples are then
  // measured against.
  void Flush() {
    if (!candidate_) return;
    out_.push_back(*candidate_);
    reference_ = candidate_->value;
    candidate_.reset();
  }

 private:
  qint64 from_;
  qint64 span_;
  int columns_;
  std::vector<ChartPoint>& out_;
  std::optional<ChartPoint> candidate_;
  double reference_ = 0;
  int column_ = -1;
  bool gap_ = false;
  bool started_ = false;
  qint64 lastTime_ = 0;
};

ChartScale ScaleOf(const std::vector<ChartPoint>& points, double step, ChartScale empty) {
  if (points.empty()) return empty;
  const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
  ChartScale scale{std::floor(low->value / step) * step, std::ceil(high->value / step) * step};
  if (scale.top - scale.bottom < step) scale.top = scale.bottom + step;
  return scale;
}

}  // namespace

// Volts and Analogue scale linearly over 0..kInputLevelMax. Example: analogue min -50, max 150 at
// level 2048 gives about 50.02. Percent, and any value outside the switch, falls through to
// percent of full scale.
double InputZone::ValueAt(int level) const {
  switch (scale) {
    case LevelUnit::Volts: return level * fullScaleVolts / kInputLevelMax;
    case LevelUnit::Analogue: return minimum + (maximum - minimum) * level / kInputLevelMax;
    case LevelUnit::Percent: break;
  }
  return level * 100.0 / kInputLevelMax;
}

// Rules 4 and 5 are the hysteresis rules: only the band beyond one barrier is certain. Rule 2 is
// the band between the barriers. Any other rule, including -1, has no band.
std::vector<ValueBand> InputZone::ActiveBands() const {
  const ValueBand low{ValueAt(0), ValueAt(lo)};
  const ValueBand high{ValueAt(hi), ValueAt(kInputLevelMax)};
  switch (rule) {
    case 0: return {low, high};
    case 1:
    case 4: return {low};
    case 2: return {{ValueAt(lo), ValueAt(hi)}};
    case 3:
    case 5: return {high};
    default: return {};
  }
}

// ImageToPanel is given a copy, not the caller's image.
InputZone InputZoneOf(const ConfigurationImage& image, int input, const QString& unitCaption) {
  ConfigurationImage copy = image;
  InputPanel panel;
  ImageToPanel(copy, kNodeInput1 + input - 1, panel);

  InputZone zone;
  zone.input = input;
  zone.lo = panel.TrackBarLoBarrier;
  zone.hi = panel.TrackBarHiBarrier;
  zone.rule = panel.ComboBoxSensActLevel;
  zone.sensorType = panel.ComboBoxSensType;
  zone.fullScaleVolts = FullScaleVolts(input);
  zone.minimum = ReadFloat(panel.MaskEditMinVal);
  zone.maximum = ReadFloat(panel.MaskEditMaxVal);

  // The value display decides the unit; the chart follows it.
  InputValueSettings settings;
  settings.sensorType = panel.ComboBoxSensType;
  settings.unitCaption = unitCaption;
  // Only the caption and the analogue flag are used here, so the locale of the texts does not
  // matter.
  const InputValueView view = InputValueDisplay(settings, QLocale::c());
  if (view.analogueVisible) {
    zone.scale = LevelUnit::Analogue;
  } else if (view.unitCaption == u"%") {
    zone.scale = LevelUnit::Volts;
    zone.unit = QStringLiteral("В");
  } else {
    zone.scale = LevelUnit::Percent;
    zone.unit = QStringLiteral("%");
  }
  return zone;
}

ChartSeries BuildChartSeries(const StateHistory& history, qint64 from, qint64 to, const InputZone& zone,
                             int columns) {
  ChartSeries series;
  series.from = from;
  series.to = to;
  series.zone = zone;
  series.loValue = zone.ValueAt(zone.lo);
  series.hiValue = zone.ValueAt(zone.hi);
  series.activeBands = zone.ActiveBands();

  // From the newest sample back to the first one before the window: a day
  // of history is not walked for a window of minutes.
  const std::deque<StateSample>& samples = history.Samples();
  auto first = samples.end();
  while (first != samples.begin() && std::prev(first)->time >= from) --first;

  Thinner signal(from, to, columns, series.signal);
  Thinner supply(from, to, columns, series.supply);
  Thinner battery(from, to, columns, series.battery);
  Thinner temperature(from, to, columns, series.temperature);
  Thinner level(from, to, columns, series.level);
  // The clamp keeps the index in 0..6, so `levels` is read in range even for an input outside
  // 1..7.
  const std::size_t index = static_cast<std::size_t>(std::clamp(zone.input, 1, 7) - 1);
  for (auto it = first; it != samples.end(); ++it) {
    const StateSample& sample = *it;
    // Newer than a paused view, or stamped before the computer's clock was set back.
    if (sample.time > to) continue;
    signal.Add(sample.time, sample.signal);
    // The supply is recorded in tenths of a volt, so 126 plots as 12.6.
    supply.Add(sample.time, sample.supply / 10.0);
    battery.Add(sample.time, sample.battery <= kLargestBatteryPercent ? std::optional<double>(sample.battery)
                                                                      : std::nullopt);
    temperature.Add(sample.time,
                    sample.temperaturePresent ? std::optional<double>(sample.temperature) : std::nullopt);
    // Clamped to full scale first, as the input bar does, so the chart never runs past the zone's
    // top value.
    level.Add(sample.time, zone.ValueAt(std::min<int>(sample.levels[index], kInputLevelMax)));
  }
  // Without this each series would lose its last candidate point.
  for (Thinner* thinner : {&signal, &supply, &battery, &temperature, &level}) thinner->Flush();

  series.supplyScale = ScaleOf(series.supply, 1, kNoSupplyScale);
  series.temperatureScale = ScaleOf(series.temperature, kTemperatureStep, kNoTemperatureScale);
  return series;
}

}  // namespace vkm
