/*
 * Checks how a raw controller state record becomes a StateSample, how StateHistory keeps a bounded
 * run of samples in the order they were added and picks them out by time, and how a sample is
 * written as a CSV row. SampleOf is given records built by hand, with either every byte set or
 * only chosen bytes, and each expected field is read from a fixed offset. The history tests add
 * samples made by At and compare only their times, through Times. The CSV row tests pin the time
 * zone and the default locale in a fixture, so the expected local time and decimal separator do
 * not depend on the machine.
 */
#include "monitor/StateHistory.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <optional>

#include "ReadableQString.h"
#include "StateRecordBuilder.h"

namespace vkm {
namespace {

using test::StateWith;

// Byte offsets of the single-byte fields in the state record, as SampleOf reads them; the seven
// two-byte levels sit below these, from offset 6 on.
constexpr int kSupply = 22;
constexpr int kBattery = 24;
constexpr int kSignal = 25;
constexpr int kPresence = 27;
constexpr int kInputs = 28;
constexpr int kOutputs = 29;
constexpr int kTemperature = 31;

// Every field with a value of its own, the bytes around them set too, so
// that a field read from the wrong place shows.
ControllerState BusyRecord() {
  ControllerState state{};
  // Each byte starts as 0xC0 plus its offset, so a field read from a neighbouring byte gives a
  // value the expected sample does not hold.
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(0xC0 + i);
  // Input n gets 0x0101 times n at offset 4 + 2n, so input 1 lands on offset 6 and input 7 on 18,
  // overwriting the fill.
  for (int input = 1; input <= 7; ++input) PutU16(state.data() + 4 + 2 * input, static_cast<uint16_t>(0x0101 * input));
  state[kSupply] = 126;
  state[kBattery] = 85;
  state[kSignal] = 0xE7;       // flags above the quality: 7
  state[kPresence] = 0xFD;     // temperature present, among other bits
  state[kInputs] = 0x85;       // bit 7 is no input
  state[kOutputs] = 0xE9;      // bits 6 and 7 are no outputs
  state[kTemperature] = 0xF6;  // -10
  return state;
}

// The expected fields follow from BusyRecord by masking: the signal keeps the low five bits of
// 0xE7 (7), the inputs the low seven bits of 0x85 (0x05), the outputs the low six bits of 0xE9
// (0x29), and 0xF6 read as a signed byte is -10.
TEST(SampleOf, TakesEachFieldFromItsPlace) {
  StateSample expected;
  expected.time = 1234;
  expected.levels = {0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0707};
  expected.supply = 126;
  expected.battery = 85;
  expected.temperaturePresent = true;
  expected.temperature = -10;
  expected.signal = 7;
  expected.inputs = 0x05;
  expected.outputs = 0x29;
  EXPECT_EQ(SampleOf(BusyRecord(), 1234), expected);
}

TEST(SampleOf, ReadsLevelsLittleEndianAndTheTemperatureFlagAlone) {
  // Bytes 6 and 7 give 0xFF + 0x0F·256 = 4095 for input 1, and bytes 18 and 19 give 0x0A01 for
  // input 7. 0xFE at the presence byte sets every bit except bit 0.
  const StateSample low = SampleOf(StateWith({{6, 0xFF}, {7, 0x0F}, {18, 0x01}, {19, 0x0A}, {kPresence, 0xFE}}), 0);
  EXPECT_EQ(low.levels[0], 4095);
  EXPECT_EQ(low.levels[6], 0x0A01);
  EXPECT_FALSE(low.temperaturePresent) << "only bit 0 says a temperature is present";

  // 0x7F is the largest positive signed byte, and 0xFF at the signal byte masks down to 31, so the
  // flag bits above the quality are dropped.
  const StateSample high = SampleOf(StateWith({{kTemperature, 0x7F}, {kPresence, 0x01}, {kSignal, 0xFF}}), 0);
  EXPECT_TRUE(high.temperaturePresent);
  EXPECT_EQ(high.temperature, 127);
  EXPECT_EQ(high.signal, 31);
}

// Sets only a time and a supply and leaves the rest at their defaults, so samples can be told
// apart by either field.
StateSample At(qint64 time, uint8_t supply = 0) {
  StateSample sample;
  sample.time = time;
  sample.supply = supply;
  return sample;
}

std::vector<qint64> Times(const std::vector<StateSample>& samples) {
  std::vector<qint64> times;
  for (const StateSample& sample : samples) times.push_back(sample.time);
  return times;
}

// With capacity 3, the fourth Add pushes out the oldest sample (time 1), and the newest sample
// stays last. A history built with no capacity uses kDayOfSamples.
TEST(StateHistory, KeepsTheNewestUpToItsCapacity) {
  StateHistory history(3);
  for (qint64 time = 1; time <= 3; ++time) history.Add(At(time, static_cast<uint8_t>(100 + time)));
  EXPECT_EQ(Times({history.Samples().begin(), history.Samples().end()}), (std::vector<qint64>{1, 2, 3}));

  history.Add(At(4, 104));
  EXPECT_EQ(history.Size(), 3u);
  EXPECT_EQ(Times({history.Samples().begin(), history.Samples().end()}), (std::vector<qint64>{2, 3, 4}));
  EXPECT_EQ(history.Samples().back(), At(4, 104));

  EXPECT_EQ(StateHistory().Capacity(), kDayOfSamples);
  EXPECT_EQ(kDayOfSamples, 288000u);
}

TEST(StateHistory, SinceGivesTheSamplesFromATimeOn) {
  StateHistory history;
  for (const qint64 time : {10, 20, 20, 30}) history.Add(At(time));
  const struct {
    qint64 from;
    std::vector<qint64> times;
  } cases[] = {
      {0, {10, 20, 20, 30}}, {10, {10, 20, 20, 30}}, {11, {20, 20, 30}}, {20, {20, 20, 30}}, {30, {30}}, {31, {}},
  };
  // Since returns every sample whose time is at least `from`, with duplicates kept: from 11 skips
  // 10, and from 31 gives nothing.
  for (const auto& c : cases) EXPECT_EQ(Times(history.Since(c.from)), c.times) << "since " << c.from;

  // The computer's clock set back during the run: what came after is still
  // found, in the order it came.
  history.Add(At(5));
  history.Add(At(25));
  EXPECT_EQ(Times(history.Since(20)), (std::vector<qint64>{20, 20, 30, 25}));
}

// The fourteen columns are the time, seven inputs, then supply, battery, temperature, signal,
// inputs and outputs, so the temperature is column 10 counting from 0.
TEST(StateHistoryCsv, HeaderNamesTheColumns) {
  EXPECT_EQ(CsvHeader(),
            "time,input1,input2,input3,input4,input5,input6,input7,supply_v,battery,temperature_c,signal,inputs,outputs");
}

// Pins the local time zone (three hours east of UTC, no daylight saving)
// and a comma-decimal default locale for one test.
class StateHistoryCsvRow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any TZ value is saved before it is overwritten, so TearDown can restore it. A POSIX TZ
    // offset has its sign inverted, so UTC-3 puts local time three hours ahead.
    if (qEnvironmentVariableIsSet("TZ")) savedZone_ = qgetenv("TZ");
    qputenv("TZ", "UTC-3");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }
  void TearDown() override {
    // The default locale goes back to C, and TZ goes back to its saved value or to unset, so later
    // tests see the same environment.
    QLocale::setDefault(QLocale::c());
    if (savedZone_) {
      qputenv("TZ", *savedZone_);
    } else {
      qunsetenv("TZ");
    }
  }

 private:
  // Empty when TZ was unset, so TearDown can tell an unset TZ from one that held a value.
  std::optional<QByteArray> savedZone_;
};

// 2026-12-12 15:20:01.250 UTC.
constexpr qint64 kDecemberTwelfth = 1797088801250;

// Each row gives the local time, three hours after the UTC instant of kDecemberTwelfth. The supply
// is the byte divided by ten and printed with a dot despite the comma-decimal locale: 126 gives
// 12.6, 5 gives 0.5 and 255 gives 25.5. When presence bit 0 is clear, the temperature column is
// empty even though its byte holds 30.
TEST_F(StateHistoryCsvRow, RowsHoldTheLocalTimeAndTheFieldsWithADot) {
  const struct {
    const char* what;
    ControllerState record;
    const char* row;
  } cases[] = {
      {"every field", BusyRecord(),
       "2026-12-12T18:20:01.250,257,514,771,1028,1285,1542,1799,12.6,85,-10,7,5,41"},
      {"no temperature, small supply",
       StateWith({{kSupply, 5}, {kBattery, 254}, {kTemperature, 30}, {kInputs, 0x7F}, {kOutputs, 0x3F}}),
       "2026-12-12T18:20:01.250,0,0,0,0,0,0,0,0.5,254,,0,127,63"},
      {"zero supply, temperature zero", StateWith({{kPresence, 0x01}, {kBattery, 101}}),
       "2026-12-12T18:20:01.250,0,0,0,0,0,0,0,0.0,101,0,0,0,0"},
      {"full supply", StateWith({{kSupply, 255}, {kPresence, 0x01}, {kTemperature, 0x80}}),
       "2026-12-12T18:20:01.250,0,0,0,0,0,0,0,25.5,0,-128,0,0,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvRow(SampleOf(c.record, kDecemberTwelfth)), c.row) << c.what;
  }
}

TEST_F(StateHistoryCsvRow, MillisecondsKeepThreeDigits) {
  // 250 ms is taken off the constant and 7 added, leaving 7 ms, which prints as 007; 0 ms prints
  // as 000. The fraction is therefore zero-padded to three digits.
  EXPECT_TRUE(CsvRow(SampleOf({}, kDecemberTwelfth - 250 + 7)).startsWith("2026-12-12T18:20:01.007,"));
  EXPECT_TRUE(CsvRow(SampleOf({}, kDecemberTwelfth - 250)).startsWith("2026-12-12T18:20:01.000,"));
}

}  // namespace
}  // namespace vkm
