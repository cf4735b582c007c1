/*
 * Checks InputZoneOf, which builds an InputZone from an input's stored record and the unit caption
 * shown for it. It also checks the zone's level-to-value mapping and its active bands.
 * BuildChartSeries turns the samples of a StateHistory that fall in a time window into chart
 * points for supply, signal, battery, temperature and the chosen input's level. Sample builds
 * history entries, and ImageWithInput writes an InputPanel through the panel model. The series
 * tests cover window edges, gaps for missing values, pauses longer than kChartGapMs, thinning to
 * one point per column, and the supply and temperature axis scales.
 */
#include "monitor/ChartSeries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ReadableQString.h"
#include "model/InputPanel.h"

namespace vkm {
namespace {

// A fixed epoch time in milliseconds keeps the window arithmetic exact; kSecond is one second in
// the same unit.
constexpr qint64 kStart = 1'700'000'000'000;
constexpr qint64 kSecond = 1000;

// Battery 80 and a present temperature of 21 keep every series filled unless a test changes them.
// Supply is in tenths of a volt, so 120 charts as 12.0.
StateSample Sample(qint64 time, uint8_t supply) {
  StateSample sample;
  sample.time = time;
  sample.supply = supply;
  sample.battery = 80;
  sample.signal = 20;
  sample.temperaturePresent = true;
  sample.temperature = 21;
  return sample;
}

// Input `input` with the given sensor type, rule, thresholds and analogue scale.
ConfigurationImage ImageWithInput(int input, int type, int rule, int lo, int hi, const char* minimum = "0",
                                  const char* maximum = "10") {
  ConfigurationImage image{};
  InputPanel panel;
  panel.ComboBoxSensType = type;
  panel.ComboBoxSensActLevel = rule;
  panel.TrackBarLoBarrier = lo;
  panel.TrackBarHiBarrier = hi;
  panel.MaskEditMinVal = minimum;
  panel.MaskEditMaxVal = maximum;
  // Each input's section is node 22 + input here, so input 4 goes to node 26; the records of all
  // other inputs stay zeroed.
  PanelToImage(panel, 22 + input, image);
  return image;
}

TEST(InputZoneOf, TakesThePanelsFieldsAndTheUnitItShows) {
  const struct {
    int input;
    int type;
    const char* caption;
    LevelUnit scale;
    const char* unit;
    double fullScale;  // the value at level 4095
  } cases[] = {
      {1, 1, "В", LevelUnit::Percent, "%", 100},  // the caption names the other unit
      {1, 1, "%", LevelUnit::Volts, "В", 3},      // inputs 1..4: 3 V
      {5, 1, "%", LevelUnit::Volts, "В", 9},      // inputs 5..7: 9 V
      {2, 1, "K", LevelUnit::Percent, "%", 100},  // an analogue caption left on a discrete input
      {3, 0, "%", LevelUnit::Volts, "В", 3},      // a disabled input still has its level
      {6, 2, "%", LevelUnit::Analogue, "", 50},   // analogue: the sensor's scale whatever the caption
      {7, 2, "В", LevelUnit::Analogue, "", 50},
  };
  for (const auto& c : cases) {
    // Every case stores rule 2, thresholds 1000 and 3000 and a scale of -10 to 50. Only analogue
    // zones use that scale, so their ValueAt(0) is -10, while percent and volt zones start at 0.
    const InputZone zone = InputZoneOf(ImageWithInput(c.input, c.type, 2, 1000, 3000, "-10", "50"), c.input,
                                       QString::fromUtf8(c.caption));
    SCOPED_TRACE(testing::Message() << "input " << c.input << ", type " << c.type << ", caption " << c.caption);
    EXPECT_EQ(zone.input, c.input);
    EXPECT_EQ(zone.sensorType, c.type);
    EXPECT_EQ(zone.rule, 2);
    EXPECT_EQ(zone.lo, 1000);
    EXPECT_EQ(zone.hi, 3000);
    EXPECT_EQ(zone.scale, c.scale);
    EXPECT_EQ(zone.unit, QString::fromUtf8(c.unit));
    // Level 4095 is full scale: 100 for percent, 3 or 9 for volts depending on the input's group,
    // and the scale's maximum for analogue.
    EXPECT_DOUBLE_EQ(zone.ValueAt(4095), c.fullScale);
    EXPECT_DOUBLE_EQ(zone.ValueAt(0), c.scale == LevelUnit::Analogue ? -10 : 0);
  }
}

TEST(InputZoneOf, ReadsTheChosenInputsRecordOnly) {
  ConfigurationImage image = ImageWithInput(4, 1, 3, 100, 200);
  const ConfigurationImage before = image;
  EXPECT_EQ(InputZoneOf(image, 4, "В").hi, 200);
  // Input 3 was never written, so its zeroed record gives a hi of 0.
  EXPECT_EQ(InputZoneOf(image, 3, "В").hi, 0);
  EXPECT_EQ(image, before) << "the image is read, never changed";
}

TEST(InputZone, ActiveBandsFollowTheRule) {
  InputZone zone;
  zone.scale = LevelUnit::Volts;
  zone.fullScaleVolts = 9;
  zone.lo = 819;   // 1.8 V
  zone.hi = 3276;  // 7.2 V
  // Thresholds convert as level × 9 / 4095, so 819 gives 1.8 V and 3276 gives 7.2 V.
  const double lo = 819 * 9.0 / 4095, hi = 3276 * 9.0 / 4095;
  const struct {
    int rule;
    std::vector<ValueBand> bands;
  } cases[] = {
      {0, {{0, lo}, {hi, 9}}}, {1, {{0, lo}}}, {2, {{lo, hi}}}, {3, {{hi, 9}}},
      {4, {{0, lo}}},          {5, {{hi, 9}}}, {-1, {}},
  };
  // Rule 0 gives two bands, below lo and above hi. Rules 1 and 4 give the band below lo, rules 3
  // and 5 the band above hi, and rule 2 the band between. Any other rule, such as -1, gives no
  // band.
  for (const auto& c : cases) {
    zone.rule = c.rule;
    EXPECT_EQ(zone.ActiveBands(), c.bands) << "rule " << c.rule;
  }
}

TEST(InputZone, AnalogueScaleMayRunDownwards) {
  InputZone zone;
  zone.scale = LevelUnit::Analogue;
  zone.minimum = 100;
  zone.maximum = -100;
  EXPECT_DOUBLE_EQ(zone.ValueAt(0), 100);
  EXPECT_DOUBLE_EQ(zone.ValueAt(4095), -100);
  zone.rule = 3;
  zone.hi = 4095;
  // On a falling scale, level 4095 maps to -100. The band above hi then runs from hi's value to
  // full scale's value, and both are -100 here.
  EXPECT_EQ(zone.ActiveBands(), (std::vector<ValueBand>{{-100, -100}}));
}

// A percent zone on the given input with rule 2, between one third (1365) and two thirds (2730) of
// full scale.
InputZone PercentOf(int input) {
  InputZone zone;
  zone.input = input;
  zone.rule = 2;
  zone.lo = 1365;
  zone.hi = 2730;
  return zone;
}

TEST(BuildChartSeries, EverySampleOfTheWindowWhenColumnsAreMany) {
  StateHistory history;
  for (int i = 0; i < 10; ++i) {
    StateSample sample = Sample(kStart + i * kSecond, static_cast<uint8_t>(120 + i));
    sample.signal = static_cast<uint8_t>(i);
    sample.levels[4] = static_cast<uint16_t>(i * 455);  // input 5
    sample.levels[0] = 4095;
    history.Add(sample);
  }
  // The window leaves out the first two and the last sample.
  const ChartSeries series = BuildChartSeries(history, kStart + 2 * kSecond, kStart + 8 * kSecond, PercentOf(5), 600);
  EXPECT_EQ(series.from, kStart + 2 * kSecond);
  EXPECT_EQ(series.to, kStart + 8 * kSecond);
  ASSERT_EQ(series.supply.size(), 7u);
  ASSERT_EQ(series.signal.size(), 7u);
  ASSERT_EQ(series.level.size(), 7u);
  for (std::size_t k = 0; k < 7; ++k) {
    const int i = static_cast<int>(k) + 2;
    // The first point of a series is never joined to an earlier one; a supply byte of 122 reads as
    // 12.2.
    EXPECT_EQ(series.supply[k], (ChartPoint{kStart + i * kSecond, (120 + i) / 10.0, k > 0}));
    EXPECT_EQ(series.signal[k].value, i);
    // Input 5's level in percent is i × 455 × 100 / 4095; for i = 9 the level is 4095, which is
    // 100%.
    EXPECT_DOUBLE_EQ(series.level[k].value, i * 455 * 100.0 / 4095);
  }
  EXPECT_DOUBLE_EQ(series.loValue, 1365 * 100.0 / 4095);
  EXPECT_DOUBLE_EQ(series.hiValue, 2730 * 100.0 / 4095);
  EXPECT_EQ(series.activeBands, (std::vector<ValueBand>{{series.loValue, series.hiValue}}));
  // Supplies from 12.2 to 12.8 V give a scale of 12 to 13, and the constant 21 degrees gives a
  // scale of 20 to 25.
  EXPECT_EQ(series.supplyScale, (ChartScale{12, 13}));
  EXPECT_EQ(series.temperatureScale, (ChartScale{20, 25}));
}

TEST(BuildChartSeries, MissingValuesLeaveGapsInTheirSeriesOnly) {
  const struct {
    uint8_t battery;
    bool temperaturePresent;
  } states[] = {{90, true}, {100, true}, {101, false}, {254, false}, {255, true}, {0, true}};
  StateHistory history;
  qint64 time = kStart;
  for (const auto& s : states) {
    StateSample sample = Sample(time += kSecond, 120);
    sample.battery = s.battery;
    sample.temperaturePresent = s.temperaturePresent;
    sample.temperature = -5;
    history.Add(sample);
  }
  const ChartSeries series = BuildChartSeries(history, kStart, time, PercentOf(1), 1000);
  EXPECT_EQ(series.supply.size(), 6u);
  const std::vector<ChartPoint> battery = {
      {kStart + 1 * kSecond, 90, false},
      {kStart + 2 * kSecond, 100, true},
      {kStart + 6 * kSecond, 0, false},  // no line across the samples without a battery
  };
  // Battery points at three, four and five seconds drop out, so the point at six seconds starts a
  // new line instead of bridging the hole.
  EXPECT_EQ(series.battery, battery);
  const std::vector<ChartPoint> temperature = {
      {kStart + 1 * kSecond, -5, false},
      {kStart + 2 * kSecond, -5, true},
      {kStart + 5 * kSecond, -5, false},
      {kStart + 6 * kSecond, -5, true},
  };
  EXPECT_EQ(series.temperature, temperature);
  EXPECT_EQ(series.temperatureScale, (ChartScale{-5, 0}));
}

TEST(BuildChartSeries, NoSamplesGiveEmptySeriesOnDefaultScales) {
  // Even with no data, each scale keeps bottom below top, so an axis can still be drawn.
  const ChartSeries series = BuildChartSeries(StateHistory(), kStart, kStart + 60 * kSecond, PercentOf(1), 100);
  EXPECT_TRUE(series.signal.empty());
  EXPECT_TRUE(series.supply.empty());
  EXPECT_TRUE(series.level.empty());
  EXPECT_LT(series.supplyScale.bottom, series.supplyScale.top);
  EXPECT_LT(series.temperatureScale.bottom, series.temperatureScale.top);
}

TEST(BuildChartSeries, PauseInTheMonitorBreaksTheLines) {
  StateHistory history;
  // Offsets 0, 300 and 600 ms are close together. The step from 600 to 601 + kChartGapMs is one
  // millisecond longer than kChartGapMs, so the fourth point starts a new line and the fifth joins
  // it.
  for (const qint64 offset : {qint64{0}, qint64{300}, qint64{600}, 601 + kChartGapMs, 901 + kChartGapMs}) {
    history.Add(Sample(kStart + offset, 120));
  }
  const ChartSeries series = BuildChartSeries(history, kStart, kStart + 10 * kSecond, PercentOf(1), 10000);
  ASSERT_EQ(series.signal.size(), 5u);
  std::vector<bool> joined;
  for (const ChartPoint& point : series.signal) joined.push_back(point.joined);
  EXPECT_EQ(joined, (std::vector<bool>{false, true, true, false, true}));
}

TEST(BuildChartSeries, ThinningKeepsOnePointPerColumnAndTheSags) {
  // 10 minutes at the monitor's pace on 100 columns: 20 samples a column,
  // 12.6 V but for single samples at 10.9 V.
  StateHistory history;
  constexpr int kSamples = 2000;
  for (int i = 0; i < kSamples; ++i) {
    // Each sample with i % 97 == 50 reads 10.9 V and the rest read 12.6 V, so sample 50 is the
    // first sag.
    history.Add(Sample(kStart + i * 300, i % 97 == 50 ? 109 : 126));
  }
  const qint64 to = kStart + (kSamples - 1) * 300;
  const ChartSeries series = BuildChartSeries(history, kStart, to, PercentOf(1), 100);
  ASSERT_EQ(series.supply.size(), 100u);
  int sags = 0;
  for (std::size_t k = 0; k < series.supply.size(); ++k) {
    // A point's column is its offset × 100 / (window length + 1); point k must land in column k,
    // which means exactly one point per column.
    const int column = static_cast<int>((series.supply[k].time - kStart) * 100 / (to - kStart + 1));
    EXPECT_EQ(column, static_cast<int>(k)) << "point " << k;
    if (series.supply[k].value < 11) ++sags;
  }
  // Every sag, one per 97 samples, lies in a column of its own.
  EXPECT_EQ(sags, (kSamples - 50 + 96) / 97);
  EXPECT_EQ(series.supplyScale, (ChartScale{10, 13}));
}

TEST(BuildChartSeries, SamplesAfterTheWindowAreLeftOut) {
  StateHistory history;
  history.Add(Sample(kStart, 120));
  history.Add(Sample(kStart + 2 * kSecond, 121));
  // The computer's clock set back: a newer sample with an older time.
  history.Add(Sample(kStart + kSecond, 122));
  history.Add(Sample(kStart + 9 * kSecond, 123));
  // The window ends at five seconds, so the sample at nine seconds is excluded. The third sample,
  // with an older time, stays and comes after 12.1 in the order it was added.
  const ChartSeries series = BuildChartSeries(history, kStart, kStart + 5 * kSecond, PercentOf(1), 1000);
  std::vector<double> supply;
  for (const ChartPoint& point : series.supply) supply.push_back(point.value);
  EXPECT_EQ(supply, (std::vector<double>{12.0, 12.1, 12.2}));
}

TEST(BuildChartSeries, LevelsBeyondFullScaleAreShownAtFullScale) {
  StateHistory history;
  StateSample sample = Sample(kStart, 120);
  sample.levels[6] = 65535;
  history.Add(sample);
  InputZone zone = PercentOf(7);
  zone.scale = LevelUnit::Volts;
  zone.fullScaleVolts = 9;
  const ChartSeries series = BuildChartSeries(history, kStart, kStart + kSecond, zone, 10);
  ASSERT_EQ(series.level.size(), 1u);
  // A raw level of 65535 on input 7 reads as full scale, which is 9 with a 9 V scale.
  EXPECT_DOUBLE_EQ(series.level[0].value, 9);
}

}  // namespace
}  // namespace vkm
