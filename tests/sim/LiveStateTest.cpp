// The live records a controller reports, on its own and after commands
// have changed them, read through the protocol as the monitor reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <set>

#include "SimTestSupport.h"
#include "vkm-sim/Calendar.h"
#include "vkm-sim/LiveCommands.h"

namespace vkm::sim::test {
namespace {

using namespace std::chrono_literals;

// Drives a simulated controller directly. Commands go through the same parser as the simulator's
// live input and are applied at the fixture's current time `now`. Records are fetched with
// protocol requests and cut out by PayloadOf at their fixed sizes.
class LiveStateTest : public ControllerFixture {
 protected:
  void Command(const std::string& line) {
    std::string error;
    const auto command = ParseLiveCommand(line, error);
    // A refused line fails fatally and is not applied. An ASSERT inside a void helper returns only
    // from the helper, so the calling test goes on.
    ASSERT_TRUE(command.has_value()) << line << ": " << error;
    controller->Apply(*command, now);
  }

  // Sends request `command` and keeps the reply's payload, which should be `size` bytes: 36 for
  // the state record (12), 28 for GPS (21) and 12 for the keys (14).
  Bytes Record(uint8_t command, std::size_t size) { return PayloadOf(Ask(Request(command)), command, size); }
  Bytes State() { return Record(12, 36); }
  Bytes Gps() { return Record(21, 28); }
  Bytes Keys() { return Record(14, 12); }
};

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t count) {
  // Gives an empty slice instead of reading past the end, so a short record fails the comparison
  // rather than crashing.
  if (offset + count > bytes.size()) return {};
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// Reinterprets four little-endian bytes as the bit pattern of a float, which is how the balance
// and the GPS coordinates are stored.
float FloatAt(const Bytes& bytes, std::size_t offset) { return std::bit_cast<float>(GetLe(bytes, offset, 4)); }

// --- The state of a controller left alone --------------------------------------

TEST_F(LiveStateTest, ALiveControllerLooksPlausibleAndDriftsSlowly) {
  setup.clock = {26, 1, 15, 12, 0, 0};
  Start();
  const int64_t start = SecondsSince2000(setup.clock);
  std::set<int> signals, supplies, temperatures, firstLevels;
  Bytes previous;
  // A record every 7 s for three hours: t runs from 0 to 10794, which is 1543 records, each
  // checked against fixed ranges and against the record before it.
  for (int64_t t = 0; t <= 3 * 3600; t += 7) {
    SCOPED_TRACE(t);
    const Bytes state = State();
    ASSERT_EQ(state.size(), 36u);
    const CalendarTime clock = FromSecondsSince2000(start + t);
    // The first six bytes are the calendar time `t` seconds after the start, one byte each from
    // year to second.
    EXPECT_EQ(Slice(state, 0, 6), (Bytes{static_cast<uint8_t>(clock.year), static_cast<uint8_t>(clock.month),
                                         static_cast<uint8_t>(clock.day), static_cast<uint8_t>(clock.hour),
                                         static_cast<uint8_t>(clock.minute), static_cast<uint8_t>(clock.second)}));
    // Byte 25 holds the signal quality in its low five bits and flags above it; of those flags
    // only bit 5 may be set.
    const int signal = state[25] & 0x1F;
    EXPECT_GE(signal, 18);
    EXPECT_LE(signal, 24);
    EXPECT_EQ(state[25] & 0xE0, 0x20) << "levels valid";
    EXPECT_GE(state[22], 124) << "12.4 V";
    EXPECT_LE(state[22], 128) << "12.8 V";
    EXPECT_EQ(state[24], 85);
    EXPECT_EQ(state[26], 0) << "НАБЛЮДЕНИЕ";
    EXPECT_EQ(state[27], 0x03) << "temperature and balance present, SIM 1";
    EXPECT_EQ(state[28], 0);
    EXPECT_EQ(state[29], 0);
    EXPECT_EQ(state[30], 8) << "registered in the home network";
    // Byte 31 is a signed temperature, hence the cast to int8_t before comparing.
    const int temperature = static_cast<int8_t>(state[31]);
    EXPECT_GE(temperature, 23);
    EXPECT_LE(temperature, 25);
    EXPECT_NEAR(FloatAt(state, 32), 123.45f, 0.001f);
    // Levels are twelve-bit values in two little-endian bytes from offset 6, so input 5 sits at 6
    // + 2·4 = 14.
    const unsigned level1 = GetLe(state, 6, 2);
    const unsigned level5 = GetLe(state, 14, 2);
    EXPECT_NEAR(level1, 1000, 50);
    EXPECT_NEAR(level5, 3000, 50);
    for (std::size_t k = 0; k < 7; ++k) EXPECT_LE(GetLe(state, 6 + 2 * k, 2), 4095u) << "input " << k + 1;
    // Consecutive records are 7 s apart, so these bounds on each step show the values drift rather
    // than jump.
    if (!previous.empty()) {
      EXPECT_LE(std::abs(signal - (previous[25] & 0x1F)), 1) << "the signal wanders by single steps";
      for (std::size_t k = 0; k < 7; ++k) {
        const auto level = [k](const Bytes& record) { return static_cast<int>(GetLe(record, 6 + 2 * k, 2)); };
        EXPECT_LE(std::abs(level(state) - level(previous)), 20) << "input " << k + 1 << " drifts slowly";
      }
    }
    signals.insert(signal);
    supplies.insert(state[22]);
    temperatures.insert(temperature);
    firstLevels.insert(static_cast<int>(level1));
    previous = state;
    Wait(7s);
  }
  // These counts equal the sizes of the ranges checked in the loop, so every value in each range
  // must turn up at least once; a stuck value would fail.
  EXPECT_EQ(signals.size(), 7u) << "the signal goes through 18..24";
  EXPECT_EQ(supplies.size(), 5u) << "the supply goes through 12.4..12.8 V";
  EXPECT_EQ(temperatures.size(), 3u);
  EXPECT_GT(firstLevels.size(), 20u) << "input 1 drifts";
}

TEST_F(LiveStateTest, TheDriftDependsOnlyOnTheTimeSinceTheStart) {
  Start();
  Controller twin(setup, {}, now);
  // A twin built from the same setup at the same moment must give identical state and GPS records
  // at every later `now`. The waits grow by 37 s per step, 45325 s in all, so the records follow
  // from the setup and the elapsed time alone.
  for (int step = 0; step < 50; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(controller->StateRecord(now), twin.StateRecord(now));
    EXPECT_EQ(controller->GpsRecord(now), twin.GpsRecord(now));
    Wait(std::chrono::seconds(37 * step));
  }
}

TEST_F(LiveStateTest, AnUntouchedReceiverHasAFixAtTheClockTimeAndTheReaderNoKey) {
  setup.clock = {26, 1, 15, 12, 0, 0};
  Start();
  Wait(1h);
  const Bytes gps = Gps();
  ASSERT_EQ(gps.size(), 28u);
  // After an hour, the GPS time is the clock's start time plus one hour, in seconds as
  // SecondsSince2000 counts them.
  EXPECT_EQ(GetLe(gps, 0, 4), static_cast<uint32_t>(SecondsSince2000({26, 1, 15, 13, 0, 0})));
  EXPECT_NEAR(FloatAt(gps, 4), 55.7558f, 1e-4f);
  EXPECT_NEAR(FloatAt(gps, 8), 37.6173f, 1e-4f);
  EXPECT_EQ(FloatAt(gps, 12), 150.0f);
  EXPECT_EQ(FloatAt(gps, 16), 0.0f) << "speed";
  EXPECT_EQ(FloatAt(gps, 20), 0.0f) << "course";
  // Byte 24 packs the receiver state in its low three bits and the satellite count above them: 2 |
  // 8 << 3 = 66.
  EXPECT_EQ(gps[24], 2 | 8 << 3) << "data valid, 8 satellites";
  EXPECT_EQ(Slice(gps, 25, 3), Bytes(3, 0));
  EXPECT_EQ(Keys(), Bytes(12, 0));
}

// --- Commands ------------------------------------------------------------------

TEST_F(LiveStateTest, SetFieldsHoldTheirBytesWhileTheRestGoesOn) {
  // Each case applies its commands in order, then reads the state after waits of 0, 13 and 47
  // minutes (an hour in all); the named bytes must not move while drift goes on elsewhere. Masked
  // fields combine: signal 31 (0x1F) with levels-valid cleared and levels-valid-if-battery set
  // gives 0x5F. "state-byte 25 0x80" followed by "signal 3" gives 0x83, because the signal owns
  // only the low five bits. For input3, the later command wins.
  const struct {
    std::vector<std::string> commands;
    std::size_t offset;
    Bytes bytes;
  } cases[] = {
      {{"state supply 124"}, 22, {124}},
      {{"state battery 254"}, 24, {254}},
      {{"state signal 31", "state levels-valid 0", "state levels-valid-if-battery 1"}, 25, {0x5F}},
      {{"state signal 0"}, 25, {0x20}},
      {{"state-byte 25 0x80", "state signal 3"}, 25, {0x83}},
      {{"state temperature-present 0", "state balance-present 1", "state sim 2"}, 27, {0x06}},
      {{"state sim 2", "state sim 1"}, 27, {0x03}},
      {{"state balance-present 0"}, 27, {0x01}},
      {{"state gsm 200"}, 30, {200}},
      {{"state temperature -10"}, 31, {0xF6}},
      {{"state balance -7.5"}, 32, {0x00, 0x00, 0xF0, 0xC0}},
      {{"state input1 4095"}, 6, {0xFF, 0x0F}},
      {{"state input7 0x123"}, 18, {0x23, 0x01}},
      {{"state input3 7", "state input3 8"}, 10, {8, 0}},
      {{"state-byte 20 0xAA", "state-byte 21 0x55"}, 20, {0xAA, 0x55}},
      {{"state-byte 23 7"}, 23, {7}},
      {{"state-byte 1 13"}, 1, {13}},
      {{"state mode 3"}, 26, {3}},
      {{"state inputs 0x7F"}, 28, {0x7F}},
      {{"state outputs 0x3F"}, 29, {0x3F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.commands));
    Start();
    for (const std::string& line : c.commands) Command(line);
    for (const auto pause : {0min, 13min, 47min}) {
      Wait(pause);
      const Bytes state = State();
      ASSERT_EQ(state.size(), 36u);
      EXPECT_EQ(Slice(state, c.offset, c.bytes.size()), c.bytes) << "after " << pause.count() << " min";
    }
  }
}

TEST_F(LiveStateTest, SettingOneFieldLeavesTheOthersAsTheyWere) {
  Start();
  Wait(5min);
  // There is no Wait between the two reads, so drift cannot move other bytes. Signal replaces only
  // the low five bits of byte 25, temperature-present clears only bit 0 of byte 27, and state-byte
  // replaces byte 20 whole.
  const Bytes before = State();
  Command("state signal 2");
  Command("state temperature-present 0");
  Command("state-byte 20 9");
  Bytes expected = before;
  expected[25] = static_cast<uint8_t>((before[25] & 0xE0) | 2);
  expected[27] = static_cast<uint8_t>(before[27] & ~0x01);
  expected[20] = 9;
  EXPECT_EQ(State(), expected);
}

TEST_F(LiveStateTest, ModeInputsAndOutputsStayOpenToTheControlCommands) {
  // Pinned mode, inputs and outputs stay writable by control request 20. With outputs at 0x05,
  // turning output 2 on sets bit 1, giving 0x07. Disarming after "mode 3" brings byte 26 back to
  // 0.
  Start();
  Command("state outputs 0x05");
  EXPECT_EQ(ResultOf(20, {2, 1, 1}), kDone) << "output 2 on";
  Command("state mode 3");
  Bytes state = State();
  EXPECT_EQ(state[29], 0x07);
  EXPECT_EQ(state[26], 3);
  EXPECT_EQ(ResultOf(20, {1, 0, 0}), kDone) << "disarm";
  EXPECT_EQ(State()[26], 0);

  // Input 1 active lifts its level above 3500, and simulating input 5 adds bit 4, so 0x01 becomes
  // 0x11. Clearing the inputs lets level 1 fall back below 1100, near its rest.
  Command("state inputs 0x01");
  state = State();
  EXPECT_EQ(state[28], 0x01);
  EXPECT_GT(GetLe(state, 6, 2), 3500u) << "an active input reads high";
  EXPECT_EQ(ResultOf(20, {4, 4, 0}), kDone) << "input 5 simulated";
  EXPECT_EQ(State()[28], 0x11);
  Command("state inputs 0");
  EXPECT_LT(GetLe(State(), 6, 2), 1100u);
}

TEST_F(LiveStateTest, AHeldClockStandsStillUntilToldToRun) {
  Start();
  // A held clock ignores Wait, and the GPS record reports the same held instant in seconds.
  Command("state clock 24-02-29 23:59:58");
  const uint32_t held = static_cast<uint32_t>(SecondsSince2000({24, 2, 29, 23, 59, 58}));
  Wait(10min);
  EXPECT_EQ(Slice(State(), 0, 6), (Bytes{24, 2, 29, 23, 59, 58}));
  EXPECT_EQ(GetLe(Gps(), 0, 4), held) << "the GPS time is the controller's clock";

  // The configurator's own clock setting moves a held clock, which stays held.
  EXPECT_EQ(ResultOf(13, {25, 1, 1, 0, 0, 0}), kDone);
  // Request 13 moved the held time, and after this minute it still has not advanced.
  Wait(1min);
  EXPECT_EQ(Slice(State(), 0, 6), (Bytes{25, 1, 1, 0, 0, 0}));

  Command("state clock 24-02-29 23:59:58");
  // Holding again and then running continues from the held time, so 3 s later the clock has rolled
  // over into the next day and month. A second run keeps counting: 1 s later it shows one more
  // second, not a reset to the held time.
  Command("state clock run");
  Wait(3s);
  EXPECT_EQ(Slice(State(), 0, 6), (Bytes{24, 3, 1, 0, 0, 1}));
  Command("state clock run");
  Wait(1s);
  EXPECT_EQ(Slice(State(), 0, 6), (Bytes{24, 3, 1, 0, 0, 2})) << "running on is no restart";
}

TEST_F(LiveStateTest, KeysComeAndGoOnTheReader) {
  Start();
  Command("key 01AB23CD45EF6789");
  // The key record holds the eight code bytes in the order given, then 0x03 at byte 8 while a key
  // is presented, then three zero bytes; "key none" clears all twelve bytes.
  EXPECT_EQ(Keys(), (Bytes{0x01, 0xAB, 0x23, 0xCD, 0x45, 0xEF, 0x67, 0x89, 0x03, 0, 0, 0}));
  Wait(1h);
  Command("key 0000000000000000");
  EXPECT_EQ(Keys(), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0, 0, 0})) << "a key whose code is all zeros";
  Command("key none");
  EXPECT_EQ(Keys(), Bytes(12, 0));
}

TEST_F(LiveStateTest, TheReceiverReportsWhatItIsGiven) {
  Start();
  Command("gps 3 31 -33.5 -70.25 -12 5.5 359.5 5097600");
  // Built from raw little-endian words: the time 5097600, then five float bit patterns, then 0xFB,
  // which packs state 3 and 31 satellites as 3 | 31 << 3.
  const Bytes expected = Cat(Cat(Cat(Le(5097600, 4), Le(0xC2060000, 4)), Cat(Le(0xC28C8000, 4), Le(0xC1400000, 4))),
                             Cat(Cat(Le(0x40B00000, 4), Le(0x43B3C000, 4)), {0xFB, 0, 0, 0}));
  EXPECT_EQ(Gps(), expected);
  Wait(2h);
  EXPECT_EQ(Gps(), expected) << "held, time included";

  // With clock as the last field, the GPS time follows the controller's clock again instead of a
  // held value.
  Command("gps 1 0 0 0 0 0 0 clock");
  Wait(10s);
  const Bytes clockTime = State();
  const Bytes gps = Gps();
  EXPECT_EQ(gps[24], 1);
  // The state record is read just before the GPS record with no Wait between, so both reflect the
  // same `now`.
  const CalendarTime shown{clockTime[0], clockTime[1], clockTime[2], clockTime[3], clockTime[4], clockTime[5]};
  EXPECT_EQ(GetLe(gps, 0, 4), static_cast<uint32_t>(SecondsSince2000(shown))) << "the time follows the clock again";
}

TEST_F(LiveStateTest, AnUnpluggedControllerHearsNothingUntilPluggedBackIn) {
  Start();
  // While unplugged, every request goes unanswered, even two sent together. After plugging back
  // in, the reply carries frame number 2, which directly follows the one exchange made before the
  // unplug.
  ASSERT_EQ(Send(Request(5)).size(), 1u);
  Command("unplug");
  EXPECT_FALSE(controller->Plugged());
  EXPECT_TRUE(Send(Request(5)).empty());
  EXPECT_TRUE(Send(Cat(Request(12), Request(21))).empty());
  Wait(1s);
  Command("plug");
  EXPECT_TRUE(controller->Plugged());
  const auto exchanges = Send(Request(12));
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0].frameNumber, 2u) << "the lost frames never reached the controller";
  EXPECT_EQ(PayloadOf(exchanges[0].reply, 12, 36).size(), 36u);
}

TEST_F(LiveStateTest, IdentityRequestsSentWhileUnpluggedDoNotKeepTheResetWatchGoing) {
  // With a 60 s reset delay and a password set, request 17 with nine zero bytes is answered
  // kPasswordNeeded and starts the reset watch. Two identity requests 3 s apart sent while
  // unplugged do not reach the controller, and the watch has stopped after those 6 s.
  setup.resetDelay = 60s;
  SetPasswordField("secret");
  Start();
  EXPECT_EQ(ResultOf(17, Bytes(9, 0)), kPasswordNeeded);
  ASSERT_TRUE(controller->ResetWatchRunning());
  Command("unplug");
  for (int i = 0; i < 2; ++i) {
    Wait(3s);
    Send(Request(5));
  }
  EXPECT_FALSE(controller->ResetWatchRunning()) << "6 s without an identity request reaching it";
}

}  // namespace
}  // namespace vkm::sim::test
