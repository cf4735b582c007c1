/*
 * Checks the input page. InputLevel reads seven 16-bit levels from the controller state and shows
 * them only when flag byte 25 and battery byte 24 allow it. InputValueDisplay turns barriers and
 * level into percent, volts or an analogue sensor's own unit, and NextUnitCaption toggles the unit
 * switch. LevelColour picks a bar colour from a rule, two thresholds and the previous colour. The
 * last test chains them: a zeroed state gives level 0, and the colour rules are applied to that
 * level.
 */
#include "monitor/InputDisplay.h"

#include <gtest/gtest.h>

#include "ReadableQString.h"
#include "StateRecordBuilder.h"

namespace vkm {
namespace {

using test::StateWith;

const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kDot = QLocale::c();

// Byte offsets in the state record whose values decide whether input levels are shown.
constexpr int kBattery = 24;
constexpr int kFlags = 25;

// Input k holds the level 100 * k + k.
ControllerState WithLevels(uint8_t flags, uint8_t battery) {
  ControllerState state = StateWith({{kBattery, battery}, {kFlags, flags}});
  // Input k's word sits at byte 4 + 2k, so input 1 is at byte 6 and input 7 at byte 18, the
  // offsets the next test writes directly.
  for (int input = 1; input <= 7; ++input) PutU16(state.data() + 4 + 2 * input, static_cast<uint16_t>(101 * input));
  return state;
}

// The cases show the rule. Flag bit 0x20 shows the levels whatever the battery byte; bit 0x40 does
// so only with a nonzero battery byte; no other flag bit does. Hidden levels read as 0.
TEST(InputLevel, ShownOnlyWhenTheRecordVouchesForIt) {
  const struct {
    uint8_t flags;
    uint8_t battery;
    bool shown;
  } cases[] = {
      {0x20, 0, true},   {0x20, 255, true}, {0x40, 1, true},   {0x40, 254, true}, {0x60, 0, true},
      {0x40, 0, false},  {0x00, 100, false}, {0x9F, 100, false},  // every other bit set
  };
  for (const auto& c : cases) {
    const ControllerState state = WithLevels(c.flags, c.battery);
    for (int input = 1; input <= 7; ++input) {
      EXPECT_EQ(InputLevel(state, input), c.shown ? 101 * input : 0)
          << "flags " << int(c.flags) << ", battery " << int(c.battery) << ", input " << input;
    }
  }
}

// 0x0102 reads back as 258 and 0x0FFF as 4095, while 0xFFFF is beyond the scale and comes back as
// kInputLevelMax.
TEST(InputLevel, WordsAreLittleEndianAndEndAtFullScale) {
  ControllerState state = StateWith({{kFlags, 0x20}});
  PutU16(state.data() + 6, 0x0FFF);
  PutU16(state.data() + 8, 0x0102);
  PutU16(state.data() + 18, 0xFFFF);
  EXPECT_EQ(InputLevel(state, 1), 4095);
  EXPECT_EQ(InputLevel(state, 2), 258);
  EXPECT_EQ(InputLevel(state, 7), kInputLevelMax);
}

// Inputs 1 to 4 have a 3 V full scale and inputs 5 to 7 a 9 V one.
TEST(InputLevel, FullScaleOfTheVoltDisplay) {
  const double expected[] = {3.0, 3.0, 3.0, 3.0, 9.0, 9.0, 9.0};
  for (int input = 1; input <= 7; ++input) EXPECT_EQ(FullScaleVolts(input), expected[input - 1]) << input;
}

// One case for a disabled or discrete input: the settings that go in, and the caption and the
// three texts expected out.
struct ValueCase {
  int sensorType;
  const char* caption;
  int hi, lo, level;
  double fullScale;
  const char* shownCaption;
  const char* hiText;
  const char* loText;
  const char* levelText;
};

// Levels are read against 4095. With caption В the texts are percent to three significant digits:
// 2000 gives 48,8 % and 100 gives 2,44 %. With caption % they are volts of fullScale: 1000 at 3 V
// gives 0,733 В and 123 gives 0,0901 В. The typed minimum and maximum play no part here.
TEST(InputValueDisplay, PercentOrVoltsForDisabledAndDiscreteInputs) {
  const ValueCase cases[] = {
      {1, "В", 4095, 0, 4095, 3.0, "В", "100 %", "0 %", "100 %"},
      {0, "В", 2048, 1024, 0, 3.0, "В", "50 %", "25 %", "0 %"},
      {1, "В", 4095, 2000, 100, 9.0, "В", "100 %", "48,8 %", "2,44 %"},
      // "%" on the switch: volts are shown, against the input's full scale.
      {1, "%", 4095, 0, 4095, 9.0, "%", "9 В", "0 В", "9 В"},
      {1, "%", 4095, 0, 4095, 3.0, "%", "3 В", "0 В", "3 В"},
      {0, "%", 1000, 500, 123, 3.0, "%", "0,733 В", "0,366 В", "0,0901 В"},
      // Back from an analogue sensor: the switch returns to percent.
      {1, "K", 4095, 0, 2048, 3.0, "В", "100 %", "0 %", "50 %"},
  };
  for (const ValueCase& c : cases) {
    const InputValueSettings settings{c.sensorType, QString::fromUtf8(c.caption), c.hi, c.lo, c.level,
                                      QStringLiteral("4,5"), QStringLiteral("10"), c.fullScale};
    const InputValueView expected{true, QString::fromUtf8(c.shownCaption), false, QString::fromUtf8(c.hiText),
                                  QString::fromUtf8(c.loText), QString::fromUtf8(c.levelText)};
    EXPECT_EQ(InputValueDisplay(settings, kComma), expected) << c.caption << " " << c.level;
  }
  // The volt text follows the locale passed in, so the C locale gives a dot.
  const InputValueSettings volts{1, QStringLiteral("%"), 1000, 500, 123, {}, {}, 3.0};
  EXPECT_EQ(InputValueDisplay(volts, kDot).LabelHiBarrier, QStringLiteral("0.733 В"));
}

// Sensor type 2 maps the level linearly from the minimum at 0 to the maximum at 4095 and sets
// caption K. For example 0 to 1000 at 2048 gives 500,1, and -50 to 150 at 2048 gives 50,02. Limits
// accept a comma or a dot, skip leading blanks, stop at trailing text and read as 0 when nothing
// parses. Results past four significant digits take an exponent, so 10000 becomes 1E+004.
TEST(InputValueDisplay, AnalogueSensorInItsOwnUnit) {
  const struct {
    const char* minimum;
    const char* maximum;
    int hi, lo, level;
    const char* hiText;
    const char* loText;
    const char* levelText;
  } cases[] = {
      // Four and a half typed with a decimal comma.
      {"4,5", "10", 4095, 0, 0, "10", "4,5", "4,5"},
      {"0", "1000", 4095, 0, 2048, "1000", "0", "500,1"},
      {"0", "9999", 4095, 2048, 4095, "9999", "5001", "9999"},
      {"0", "10000", 4095, 0, 0, "1E+004", "0", "0"},
      {"-50", "150", 4095, 0, 2048, "150", "-50", "50,02"},
      {"1.5", "2,5", 4095, 0, 4095, "2,5", "1,5", "2,5"},
      {"100", "0", 4095, 0, 4095, "0", "100", "0"},  // a falling scale
      {" 12,5 мА", "20abc", 4095, 0, 0, "20", "12,5", "12,5"},
      {"", "abc", 4095, 0, 2048, "0", "0", "0"},
  };
  for (const auto& c : cases) {
    const InputValueSettings settings{2, QStringLiteral("%"), c.hi, c.lo, c.level,
                                      QString::fromUtf8(c.minimum), QString::fromUtf8(c.maximum), 9.0};
    const InputValueView expected{true,
                                  QStringLiteral("K"),
                                  true,
                                  QString::fromUtf8(c.hiText),
                                  QString::fromUtf8(c.loText),
                                  QString::fromUtf8(c.levelText)};
    EXPECT_EQ(InputValueDisplay(settings, kComma), expected) << c.minimum << " .. " << c.maximum;
  }
  // A limit typed with a comma still parses under the C locale, but the output then uses a dot.
  const InputValueSettings dot{2, QStringLiteral("K"), 4095, 0, 0, QStringLiteral("4,5"), QStringLiteral("10"), 9.0};
  EXPECT_EQ(InputValueDisplay(dot, kDot).LabelCurrentVal, QStringLiteral("4.5"));
}

// Types -1 and 3 are outside the handled sensor types: applies is false and the caption comes back
// unchanged.
TEST(InputValueDisplay, NoSensorTypeChangesNothing) {
  for (int type : {-1, 3}) {
    const InputValueSettings settings{type, QStringLiteral("%"), 4095, 0, 2048, QStringLiteral("0"),
                                      QStringLiteral("1"), 3.0};
    const InputValueView view = InputValueDisplay(settings, kComma);
    EXPECT_FALSE(view.applies) << type;
    EXPECT_EQ(view.unitCaption, QStringLiteral("%")) << type;
  }
}

// Only В leads to %; every other caption, even an empty one, leads to В.
TEST(InputValueDisplay, UnitSwitchOfADiscreteInput) {
  EXPECT_EQ(NextUnitCaption(QStringLiteral("В")), QStringLiteral("%"));
  EXPECT_EQ(NextUnitCaption(QStringLiteral("%")), QStringLiteral("В"));
  EXPECT_EQ(NextUnitCaption(QStringLiteral("K")), QStringLiteral("В"));
  EXPECT_EQ(NextUnitCaption(QString()), QStringLiteral("В"));
}

// Rule 0 is red at or below lo and at or above hi. Rule 1 is red at or below lo, rule 2 red from
// lo to hi inclusive, and rule 3 red at or above hi. Between the thresholds, rules 4 and 5 keep
// the previous colour. Rules -1 and 6 always return the previous colour.
TEST(LevelColour, EachRuleAtItsThresholds) {
  constexpr int lo = 1000;
  constexpr int hi = 3000;
  const Shade R = Shade::Red;
  const Shade F = Shade::Face;
  // Levels: below lo, at lo, between, at hi, above hi.
  const int levels[] = {0, lo, 2000, hi, 4095};
  const struct {
    int rule;
    Shade previous;
    Shade expected[5];
  } cases[] = {
      {0, F, {R, R, F, R, R}},
      {1, F, {R, R, F, F, F}},
      {2, R, {F, R, R, R, F}},
      {3, F, {F, F, F, R, R}},
      {4, F, {R, R, F, F, F}},
      {4, R, {R, R, R, F, F}},
      {5, F, {F, F, F, R, R}},
      {5, R, {F, F, R, R, R}},
      {-1, R, {R, R, R, R, R}},
      {-1, F, {F, F, F, F, F}},
      {6, R, {R, R, R, R, R}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(LevelColour(c.rule, levels[k], lo, hi, c.previous), c.expected[k])
          << "rule " << c.rule << ", level " << levels[k];
    }
  }
}

// Each step feeds the last colour back as previous, as repeated refreshes would. Rule 4 turns red
// at or below lo and stays red until the level reaches hi. Rule 5 turns red at or above hi and
// stays red until the level falls to lo.
TEST(LevelColour, HysteresisKeepsTheColourBetweenTheThresholds) {
  constexpr int lo = 1000;
  constexpr int hi = 3000;
  // Rule 4 climbing from below lo to above hi and falling back; rule 5 the mirror.
  const struct {
    int rule;
    int levels[5];
    Shade shown[5];
  } walks[] = {
      {4, {500, 2000, 3500, 2000, 500}, {Shade::Red, Shade::Red, Shade::Face, Shade::Face, Shade::Red}},
      {5, {3500, 2000, 500, 2000, 3500}, {Shade::Red, Shade::Red, Shade::Face, Shade::Face, Shade::Red}},
  };
  for (const auto& walk : walks) {
    Shade colour = Shade::Face;
    for (int k = 0; k < 5; ++k) {
      colour = LevelColour(walk.rule, walk.levels[k], lo, hi, colour);
      EXPECT_EQ(colour, walk.shown[k]) << "rule " << walk.rule << ", step " << k;
    }
  }
}

// A zeroed state has flag byte 0, so InputLevel gives 0, and the rules still run on that level.
// For example rule 2 with lo 0 finds 0 inside 0..3000 and turns red.
TEST(LevelColour, AFailedRequestReappliesTheRuleToLevelZero) {
  const ControllerState unanswered{};
  const int level = InputLevel(unanswered, 3);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(LevelColour(1, level, 500, 3000, Shade::Face), Shade::Red);
  EXPECT_EQ(LevelColour(3, level, 500, 3000, Shade::Red), Shade::Face);
  EXPECT_EQ(LevelColour(2, level, 0, 3000, Shade::Face), Shade::Red);
}

}  // namespace
}  // namespace vkm
