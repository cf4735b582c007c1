/*
 * Checks CalibratedScale, which moves an input scale's minimum and maximum by the same amount so
 * that a raw level from 0 to 4095 reads as a desired value. It also checks TypedValue, which reads
 * the leading decimal number of an edit's text. Limits come in as text with either decimal
 * separator. They go out with the locale's separator and must be short enough for the
 * ten-character scale edits.
 */
#include "monitor/Calibration.h"

#include <gtest/gtest.h>

#include "ReadableQString.h"

namespace vkm {
namespace {

// kComma writes decimal commas; kDot, the C locale, writes decimal points.
const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kDot = QLocale::c();

TEST(CalibratedScale, BothEndsMoveSoThatTheLevelReadsAsTheDesiredValue) {
  const struct {
    const char* what;
    const char* minimum;
    const char* maximum;
    int level;
    double desired;
    const char* newMinimum;
    const char* newMaximum;
  } cases[] = {
      // 10 × 2047 / 4095 ≈ 4.998779: both ends move up by about 0.001221
      // (0,001221001 has more characters than the edit holds).
      {"mid scale", "0", "10", 2047, 5.0, "0,001221", "10,00122"},
      {"level 0: the minimum becomes the desired value", "2", "12", 0, 7.5, "7,5", "17,5"},
      {"full scale: the maximum becomes the desired value", "2", "12", 4095, 20.0, "10", "20"},
      {"a minimum that is not a number counts as 0", "abc", "10", 0, 1.0, "1", "11"},
      {"an empty maximum counts as 0", "10", "", 4095, 3.0, "13", "3"},
      {"decimal commas in the limits", "0,5", "1,5", 0, 0.0, "0", "1"},
      {"leading number of a text with a tail", "1,25V", "2x", 0, 1.25, "1,25", "2"},
      {"a falling scale", "100", "0", 4095, 10.0, "110", "10"},
      {"negative results", "0", "10", 0, -3.25, "-3,25", "6,75"},
      {"already calibrated: nothing moves", "-40", "120", 4095, 120.0, "-40", "120"},
      {"large values in scientific notation", "0", "100000000", 0, 0.0, "0", "1E+008"},
  };
  // In the level 0 case the reading is the minimum 2, so both ends move by 7.5 - 2 = 5.5, giving
  // 7.5 and 17.5. At level 4095 the reading is the maximum 12, so a desired 20 moves both ends by
  // 8, to 10 and 20.
  for (const auto& c : cases) {
    const InputScale result =
        CalibratedScale({QString::fromUtf8(c.minimum), QString::fromUtf8(c.maximum)}, c.level, c.desired, kComma);
    EXPECT_EQ(result.minimum, QString::fromUtf8(c.newMinimum)) << c.what;
    EXPECT_EQ(result.maximum, QString::fromUtf8(c.newMaximum)) << c.what;
  }
}

TEST(CalibratedScale, TheShiftIsTheSameAtBothEnds) {
  // Away from the ends the reading moves too: the span stays as it was.
  for (const int level : {1, 1000, 2047, 3000, 4094}) {
    const InputScale result = CalibratedScale({"-7,5", "42,25"}, level, 13.0, kDot);
    const double minimum = TypedValue(result.minimum);
    const double maximum = TypedValue(result.maximum);
    EXPECT_NEAR(maximum - minimum, 49.75, 1e-4) << level;
    // The reading is minimum + span × level / 4095. With a span of 49.75 at level 2047, it must
    // come back to 13 within 1e-4.
    EXPECT_NEAR(minimum + (maximum - minimum) * level / 4095, 13.0, 1e-4) << level;
  }
}

TEST(CalibratedScale, WritesTheLocaleDecimalSeparator) {
  EXPECT_EQ(CalibratedScale({"0", "10"}, 0, 2.5, kDot), (InputScale{"2.5", "12.5"}));
  EXPECT_EQ(CalibratedScale({"0", "10"}, 0, 2.5, kComma), (InputScale{"2,5", "12,5"}));
}

TEST(CalibratedScale, NewValuesFitTheTenCharactersOfTheScaleEdits) {
  // Seven digits would need more room than the edits hold; a cut text would
  // read as another number, so fewer digits are written instead.
  for (const double desired : {-0.001221001, 12345678901.0, -98765.4321}) {
    const InputScale result = CalibratedScale({"0", "100"}, 0, desired, kComma);
    // The size counts every character of the text, including sign, separator and exponent.
    EXPECT_LE(result.minimum.size(), 10) << result.minimum.toStdString();
    EXPECT_LE(result.maximum.size(), 10) << result.maximum.toStdString();
    // Only the ratio is checked, because writing fewer digits costs precision; an error of one
    // part in a thousand is allowed.
    EXPECT_NEAR(TypedValue(result.minimum) / desired, 1.0, 1e-3) << result.minimum.toStdString();
  }
}

TEST(TypedValue, ReadsTheLeadingDecimalNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3,5", 3.5}, {"3.5", 3.5},   {"-2,25", -2.25}, {"+4", 4.0},  {"1e3", 1000.0}, {"1,5E-2", 0.015},
      {"12abc", 12.0}, {"abc", 0.0}, {"", 0.0},       {",5", 0.5},  {"7,", 7.0},     {"1,2,3", 1.2},
  };
  // Single precision, as the scale edits hold their values.
  for (const auto& c : cases) {
    // The expected value is narrowed to float, so "1,5E-2" must equal float(0.015) and not the
    // double. A second separator ends the number, which is why "1,2,3" reads as 1.2.
    EXPECT_DOUBLE_EQ(TypedValue(QString::fromUtf8(c.text)), static_cast<float>(c.value)) << c.text;
  }
}

}  // namespace
}  // namespace vkm
