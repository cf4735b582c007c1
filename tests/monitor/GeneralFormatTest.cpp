#include "monitor/GeneralFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ReadableQString.h"

namespace vkm {
namespace {

const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kDot = QLocale::c();

struct FormatCase {
  double value;
  int digits;
  const char* comma;  // in a locale with a decimal comma
  const char* dot;    // in the C locale
};

TEST(GeneralFormat, WritesTheShortestTextWithinTheDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FormatCase cases[] = {
      {0.0, 3, "0", "0"},
      {-0.0, 3, "0", "0"},
      {100.0, 3, "100", "100"},
      {4.5, 4, "4,5", "4.5"},
      {0.5, 3, "0,5", "0.5"},
      {1.0 / 3.0, 3, "0,333", "0.333"},
      {100.0 * 2048 / 4095, 3, "50", "50"},  // 50.012...: no trailing zeros
      {-10.0, 3, "-10", "-10"},
      {55.75579833984375, 8, "55,755798", "55.755798"},
      {-37.6172981262207, 9, "-37,6172981", "-37.6172981"},
      // Halves round away from zero, judged on the number as it is written.
      {2.5, 1, "3", "3"},
      {-2.5, 1, "-3", "-3"},
      {12.25, 3, "12,3", "12.3"},
      {0.15, 1, "0,2", "0.2"},
      {12.24, 3, "12,2", "12.2"},
      // A carry that adds an integer digit.
      {9.995, 3, "10", "10"},
      {9999.4, 4, "9999", "9999"},
      // Small numbers stay in fixed notation.
      {0.000012345, 3, "0,0000123", "0.0000123"},
      {1e-5, 3, "0,00001", "0.00001"},
      // Scientific only when the integer part is longer than the digits.
      {1234.0, 4, "1234", "1234"},
      {12345.0, 4, "1,235E+004", "1.235E+004"},
      {-12345.0, 4, "-1,235E+004", "-1.235E+004"},
      {9999.5, 4, "1E+004", "1E+004"},
      {999.5, 3, "1E+003", "1E+003"},
      {123456789.0, 9, "123456789", "123456789"},
      {1e10, 9, "1E+010", "1E+010"},
      {3.4028234663852886e38, 8, "3,4028235E+038", "3.4028235E+038"},
      {1e300, 3, "1E+300", "1E+300"},
      {nan, 8, "NAN", "NAN"},
      {inf, 8, "INF", "INF"},
      {-inf, 8, "-INF", "-INF"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.digits << " digits");
    EXPECT_EQ(GeneralFormat(c.value, c.digits, kComma), QString::fromUtf8(c.comma));
    EXPECT_EQ(GeneralFormat(c.value, c.digits, kDot), QString::fromUtf8(c.dot));
  }
}

TEST(GeneralFormat, UsesTheLocalesMinusSign) {
  // Finnish writes negative numbers with U+2212, not the hyphen-minus.
  const QLocale finnish(QLocale::Finnish, QLocale::Finland);
  EXPECT_EQ(GeneralFormat(-10.5, 3, finnish), QStringLiteral("\u221210,5"));
  EXPECT_EQ(GeneralFormat(-12345.0, 4, finnish), QStringLiteral("\u22121,235E+004"));
}

TEST(GeneralFormat, NeverGroupsThousands) {
  // Both locales group digits elsewhere; a general-format number never does.
  EXPECT_EQ(GeneralFormat(1234567.0, 7, kComma), QStringLiteral("1234567"));
  EXPECT_EQ(GeneralFormat(1234567.0, 7, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("1234567"));
}

TEST(RoundToSignificant, RoundsLikeTheText) {
  const struct {
    double value;
    int digits;
    double rounded;
  } cases[] = {
      {1234567.875, 7, 1234568.0}, {1234567.4, 7, 1234567.0}, {0.125, 2, 0.13},  {-2.5, 1, -3.0},
      {99.96, 3, 100.0},           {0.0, 3, 0.0},             {12.5, 7, 12.5}, {-0.0001234567, 3, -0.000123},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundToSignificant(c.value, c.digits), c.rounded) << c.value << " with " << c.digits << " digits";
  }
  EXPECT_TRUE(std::isinf(RoundToSignificant(std::numeric_limits<double>::infinity(), 7)));
}

}  // namespace
}  // namespace vkm
