/*
 * Decodes the GPS state record. Bytes 0..3 hold the fix time in seconds, and floats at 4, 8, 12,
 * 16 and 20 hold latitude, longitude, altitude, speed and course. Byte 24 packs the receiver state
 * in bits 0..2 and the satellite count above them. DecodeGps takes the panel's colour and text
 * from the state table and fills the data fields only when ShowsData holds; otherwise they keep
 * "-". MapUrl applies the same test to the last fix the caller kept.
 */
#include "monitor/GpsDisplay.h"

#include <array>

#include "model/ImageEncoding.h"
#include "monitor/ClockDisplay.h"
#include "monitor/GeneralFormat.h"

namespace vkm {
namespace {

struct ReceiverStateLook {
  Shade background;
  const char16_t* text;
};

// One entry for each 3-bit state, so indexing by ReceiverState always stays in range.
const std::array<ReceiverStateLook, 8>& ReceiverStates() {
  static const std::array<ReceiverStateLook, 8> states = {{
      {Shade::Face, u"GPS приемник не обнаружен на коммуникационном порте"},
      {Shade::Yellow, u"Достоверные данные не получены"},
      {Shade::BrightGreen, u"Данные достоверны"},
      {Shade::Amber, u"В настоящий момент данные не достоверны, показаны последние достоверные"},
      {Shade::Amber, u"Потерянна связь с GPS приемником, показаны последние достоверные данные"},
      {Shade::Face, u"Питание GPS приемника отключено"},
      {Shade::Face, u"Питание GPS приемника отключено, показаны последние достоверные данные"},
      {Shade::Face, u"Неопределенное состояние"},
  }};
  return states;
}

float Field(const GpsState& gps, int offset) { return GetFloat(gps.data() + offset); }

// Cumulative days of a common year up to and including each month.
constexpr std::array<int, 12> kDaysThroughMonth = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace

int ReceiverState(const GpsState& gps) { return gps[24] & 0x07; }

bool ShowsData(const GpsState& gps) {
  const int state = ReceiverState(gps);
  return state == 2 || state == 3 || state == 4 || state == 6;
}

GpsView DecodeGps(const GpsState& gps, const QLocale& locale) {
  const ReceiverStateLook& look = ReceiverStates()[static_cast<std::size_t>(ReceiverState(gps))];
  GpsView view;
  view.PanelValidate = look.background;
  view.LabelValidate = QString::fromUtf16(look.text);
  if (!ShowsData(gps)) return view;

  view.LabelDateTime = GpsTimeText(GetU32(gps.data()));
  // Coordinates keep 8 significant digits, altitude and course 5, and speed 3.
  view.LabelLat = GeneralFormat(Field(gps, 4), 8, locale) + u'°';
  view.LabelLong = GeneralFormat(Field(gps, 8), 8, locale) + u'°';
  view.LabelAltitude = GeneralFormat(Field(gps, 12), 5, locale) + QStringLiteral(" м.");
  view.LabelSpeed = GeneralFormat(Field(gps, 16), 3, locale) + QStringLiteral(" Км/ч.");
  view.LabelCourse = GeneralFormat(Field(gps, 20), 5, locale) + u'°';
  // Example: byte 0x4A is state 2 with 9 satellites.
  view.LabelSatellitesUsed = QString::number(gps[24] >> 3);
  view.ButtonShowOnMap = true;
  return view;
}

GpsView GpsCleared() { return GpsView(); }

QString GpsTimeText(uint32_t seconds) {
  // Every year divisible by 4 is a leap year: exact from 2000 to 2099.
  const int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  // Example: 0 seconds gives "01.01.00 00:00:00". Day 365 is still year 0 (1460/1461), and day 366
  // is year 1.
  const int64_t year = days * 4 / 1461;
  const bool leap = year % 4 == 0;
  // `dayOfYear` counts from 1. In a leap year, year/4 counts exactly the earlier leap days, so 1
  // is added. In other years year/4 is one leap day short, which supplies that 1.
  const int64_t dayOfYear = days - 365 * year - year / 4 + (leap ? 1 : 0);

  int month = 1;
  while (month < 12 && dayOfYear > kDaysThroughMonth[month - 1] + (leap && month >= 2 ? 1 : 0)) ++month;
  const int daysBefore = month == 1 ? 0 : kDaysThroughMonth[month - 2];
  // Continuing the example: 61 - 59 - 1 gives 1 March.
  const int64_t day = dayOfYear - daysBefore - (leap && month > 2 ? 1 : 0);

  const int64_t hour = rest / 3600;
  const int64_t minute = (rest - hour * 3600) / 60;
  const int64_t second = rest % 60;
  const auto two = [](int64_t v) { return TwoDigits(static_cast<int>(v)); };
  return two(day) + u'.' + two(month) + u'.' + two(year) + u' ' + two(hour) + u':' + two(minute) + u':' + two(second);
}

QUrl MapUrl(const GpsState& lastFix) {
  if (!ShowsData(lastFix)) return QUrl();
  // A dot whatever the user's locale; an exponent's "+" must reach the
  // service as a plus, not as a blank.
  const auto coordinate = [&lastFix](int offset) {
    // Nine significant digits in the C locale, percent-encoded before going into the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(GeneralFormat(Field(lastFix, offset), 9, QLocale::c())));
  };
  QUrl url(QStringLiteral("https://maps.google.com/maps"));
  // The query is set as ready text, so the encoded coordinates reach the service unchanged.
  url.setQuery(QStringLiteral("&hl=ru&q=") + coordinate(4) + u',' + coordinate(8) +
               QStringLiteral("&ie=UTF8&output=html&zoom=0&zp=OO"));
  return url;
}

QString MapServiceName() { return QStringLiteral("Google Maps"); }

}  // namespace vkm
