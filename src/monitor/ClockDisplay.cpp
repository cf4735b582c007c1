/*
 * Writes the clock section's two times. The computer's time comes from a QDateTime, with the
 * separator taken from the locale's short time format. The controller's time comes from six bytes
 * of its state record, with fixed colons.
 */
#include "monitor/ClockDisplay.h"

namespace vkm {
namespace {

// What the locale writes between hours and minutes, quotes removed; ":"
// when its time format has no such part.
QString TimeSeparator(const QLocale& locale) {
  // The separator is what lies between the hour letters and the first "m" after them. Example:
  // "HH:mm" gives ":" and "H.mm" gives ".". If there is no "m", or only quotes lie between, the
  // result is empty and ":" is used.
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  const auto isHour = [&format](qsizetype k) { return format[k] == u'h' || format[k] == u'H'; };
  qsizetype k = 0;
  while (k < format.size() && !isHour(k)) ++k;
  while (k < format.size() && isHour(k)) ++k;
  const qsizetype minutes = format.indexOf(u'm', k);
  QString separator = format.mid(k, minutes < 0 ? 0 : minutes - k);
  separator.remove(u'\'');
  return separator.isEmpty() ? QStringLiteral(":") : separator;
}

}  // namespace

QString TwoDigits(int value) { return QString::number(value / 10) + QString::number(value % 10); }

QString PcClockText(const QDateTime& now, const QLocale& locale) {
  const QDate date = now.date();
  const QTime time = now.time();
  const QString separator = TimeSeparator(locale);
  // Only the last two digits of the year are shown.
  return TwoDigits(date.day()) + u'.' + TwoDigits(date.month()) + u'.' + TwoDigits(date.year() % 100) + u' ' +
         TwoDigits(time.hour()) + separator + TwoDigits(time.minute()) + separator + TwoDigits(time.second());
}

QString ControllerClockText(const ControllerState& state) {
  // Byte 0 is the year, 1 the month, 2 the day and 3..5 hour, minute and second. They are written
  // day first.
  return TwoDigits(state[2]) + u'.' + TwoDigits(state[1]) + u'.' + TwoDigits(state[0]) + u' ' + TwoDigits(state[3]) +
         u':' + TwoDigits(state[4]) + u':' + TwoDigits(state[5]);
}

}  // namespace vkm
