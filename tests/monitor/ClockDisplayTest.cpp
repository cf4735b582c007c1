/*
 * Checks the text helpers behind the clock displays. TwoDigits pads a number below ten to two
 * digits. PcClockText writes a computer time as day.month.two-digit-year followed by the time with
 * the locale's separator. ControllerClockText writes a ControllerState's clock bytes in the same
 * layout.
 */
#include "monitor/ClockDisplay.h"

#include <gtest/gtest.h>

#include "ReadableQString.h"

namespace vkm {
namespace {

TEST(ClockDisplay, TwoDigitsPadsOnlyBelowTen) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {59, "59"}, {99, "99"}, {123, "123"}, {255, "255"}};
  // Values of 100 and above keep all their digits; nothing is cut to two.
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(ClockDisplay, PcClockUsesTheLocalesTimeSeparator) {
  const QDateTime morning(QDate(2024, 3, 5), QTime(7, 8, 9));
  const QDateTime newYear(QDate(2000, 1, 1), QTime(0, 0, 0));
  const QDateTime evening(QDate(2099, 12, 31), QTime(23, 59, 59));
  const struct {
    QDateTime now;
    QLocale locale;
    const char* text;
  } cases[] = {
      {morning, QLocale(QLocale::Russian, QLocale::Russia), "05.03.24 07:08:09"},
      {morning, QLocale::c(), "05.03.24 07:08:09"},
      {morning, QLocale(QLocale::Finnish, QLocale::Finland), "05.03.24 07.08.09"},  // "H.mm"
      {morning, QLocale(QLocale::English, QLocale::UnitedStates), "05.03.24 07:08:09"},  // 24 hours all the same
      {newYear, QLocale::c(), "01.01.00 00:00:00"},
      {evening, QLocale::c(), "31.12.99 23:59:59"},
  };
  for (const auto& c : cases) {
    // Only the time separator comes from the locale. The hours stay in 24-hour form even for the
    // United States locale, and the date always uses dots.
    EXPECT_EQ(PcClockText(c.now, c.locale), QString::fromLatin1(c.text)) << c.locale.name().toStdString();
  }
}

TEST(ClockDisplay, ControllerClockFromTheStateRecord) {
  const struct {
    ControllerState state;
    const char* text;
  } cases[] = {
      {{24, 3, 5, 7, 8, 9}, "05.03.24 07:08:09"},
      {{}, "00.00.00 00:00:00"},
      {{99, 12, 31, 23, 59, 59}, "31.12.99 23:59:59"},
      // Out-of-range bytes are shown as received.
      {{123, 200, 255, 24, 60, 99}, "255.200.123 24:60:99"},
  };
  // As the expected texts show, the braced bytes are year, month, day, hours, minutes and seconds,
  // and each is printed as its plain number, up to 255.
  for (const auto& c : cases) EXPECT_EQ(ControllerClockText(c.state), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace vkm
