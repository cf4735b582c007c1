/*
 * Checks how the GPS page decodes a receiver record. It covers the time text built from seconds
 * since 1 January 2000, the receiver state in the low three bits of byte 24, and the labels and
 * panel colour of the decoded view under comma and dot locales. It also covers the cleared view
 * and the map link, which is built only for states that show data. Record assembles a record byte
 * by byte from a Fix, so each test changes one field of the moving Moscow fix and decodes the
 * result.
 */
#include "monitor/GpsDisplay.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QUrlQuery>

#include "ReadableQString.h"
#include "model/ImageEncoding.h"

namespace vkm {
namespace {

// The Russian locale gives a decimal comma and the C locale a dot; decoding under each shows that
// the labels follow the locale passed in, not the default one.
const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kDot = QLocale::c();

// Plain values for one receiver record, zero unless set; stateByte carries the receiver state in
// its low three bits and the satellite count in the upper five.
struct Fix {
  uint32_t seconds = 0;
  float latitude = 0;
  float longitude = 0;
  float altitude = 0;
  float speed = 0;
  float course = 0;
  uint8_t stateByte = 0;
};

// Lays a Fix out as the decoder reads it: seconds at byte 0, five floats at bytes 4, 8, 12, 16 and
// 20, and the state byte at 24. Bytes 25 to 27 get 0xEE, so a decoder that read them would change
// the expected texts.
GpsState Record(const Fix& fix) {
  GpsState gps{};
  PutU32(gps.data(), fix.seconds);
  PutFloat(gps.data() + 4, fix.latitude);
  PutFloat(gps.data() + 8, fix.longitude);
  PutFloat(gps.data() + 12, fix.altitude);
  PutFloat(gps.data() + 16, fix.speed);
  PutFloat(gps.data() + 20, fix.course);
  gps[24] = fix.stateByte;
  gps[25] = gps[26] = gps[27] = 0xEE;  // not part of the record's meaning
  return gps;
}

// Moscow, moving: every data label has something to show.
const Fix kMoscow = {5097600, 55.7558f, 37.6173f, 156.5f, 12.25f, 271.75f, 0x52};

// Each case sits on a boundary: the last and first second of a day, the end of January, 29
// February in 2000 and 2004 and its absence in 2001, and the turn of the year. For example 2678400
// is 31 days, 5097600 is 59 days, 31622400 is 366 days and 36720000 is 366 + 59 days, which is 1
// March 2001.
TEST(GpsTime, ConvertsTheEdgesOfDaysMonthsAndYears) {
  const struct {
    uint32_t seconds;
    const char* text;
  } cases[] = {
      {0, "01.01.00 00:00:00"},
      {86399, "01.01.00 23:59:59"},
      {86400, "02.01.00 00:00:00"},
      {2678400, "01.02.00 00:00:00"},
      {5097600, "29.02.00 00:00:00"},
      {5184000, "01.03.00 00:00:00"},
      {31622399, "31.12.00 23:59:59"},
      {31622400, "01.01.01 00:00:00"},
      {36719999, "28.02.01 23:59:59"},
      {36720000, "01.03.01 00:00:00"},
      {131328000, "29.02.04 00:00:00"},
      {131414400, "01.03.04 00:00:00"},
      {3155759999, "31.12.99 23:59:59"},
      // Past 2099 the four-year rule no longer holds; the text still has every field.
      {4294967295, "06.02.136 06:28:15"},
  };
  for (const auto& c : cases) EXPECT_EQ(GpsTimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// Compares every day from 2000 to 2099 with QDate and QTime, so a slip in the leap rule anywhere
// in the century fails on its first wrong day; ASSERT stops there instead of reporting every later
// day.
TEST(GpsTime, AgreesWithTheCalendarForEveryDayOfTheCentury) {
  const QDate epoch(2000, 1, 1);
  const int days = static_cast<int>(epoch.daysTo(QDate(2100, 1, 1)));
  for (int day = 0; day < days; ++day) {
    // The largest product, about 36524 * 7919, is near 2.9e8 and fits in an int.
    const int second = (day * 7919) % 86400;  // a different time of day each day
    // At most 36524 * 86400 + 86399, about 3.16e9, which still fits in uint32_t.
    const uint32_t seconds = static_cast<uint32_t>(day) * 86400u + static_cast<uint32_t>(second);
    const QString expected = epoch.addDays(day).toString(QStringLiteral("dd.MM.yy")) + u' ' +
                             QTime(0, 0).addSecs(second).toString(QStringLiteral("hh:mm:ss"));
    ASSERT_EQ(GpsTimeText(seconds), expected) << "day " << day;
  }
}

// For each state byte, the colour and state text must match the table, and ShowsData, the map
// button and whether the latitude shows a value must all agree with the data column.
TEST(GpsDisplay, ReceiverStatesAndWhenTheyShowData) {
  const struct {
    uint8_t stateByte;
    Shade background;
    const char* text;
    bool data;
  } cases[] = {
      {0, Shade::Face, "GPS приемник не обнаружен на коммуникационном порте", false},
      {1, Shade::Yellow, "Достоверные данные не получены", false},
      {2, Shade::BrightGreen, "Данные достоверны", true},
      {3, Shade::Amber, "В настоящий момент данные не достоверны, показаны последние достоверные", true},
      {4, Shade::Amber, "Потерянна связь с GPS приемником, показаны последние достоверные данные", true},
      {5, Shade::Face, "Питание GPS приемника отключено", false},
      {6, Shade::Face, "Питание GPS приемника отключено, показаны последние достоверные данные", true},
      {7, Shade::Face, "Неопределенное состояние", false},
      {0xFD, Shade::Face, "Питание GPS приемника отключено", false},  // 31 satellites, state 5
  };
  for (const auto& c : cases) {
    Fix fix = kMoscow;
    fix.stateByte = c.stateByte;
    const GpsState gps = Record(fix);
    const GpsView view = DecodeGps(gps, kComma);
    SCOPED_TRACE(testing::Message() << "state byte " << int(c.stateByte));
    // Only the low three bits count, so 0xFD gives state 5, the same as a plain 5.
    EXPECT_EQ(ReceiverState(gps), c.stateByte & 7);
    EXPECT_EQ(ShowsData(gps), c.data);
    EXPECT_EQ(view.PanelValidate, c.background);
    EXPECT_EQ(view.LabelValidate, QString::fromUtf8(c.text));
    EXPECT_EQ(view.ButtonShowOnMap, c.data);
    EXPECT_EQ(view.LabelLat != QStringLiteral("-"), c.data);
    // When no data is shown, the view must equal the cleared view apart from colour and state
    // text, so no value from kMoscow leaks into a label.
    if (!c.data) {
      GpsView blank = GpsCleared();
      blank.PanelValidate = c.background;
      blank.LabelValidate = QString::fromUtf8(c.text);
      EXPECT_EQ(view, blank);
    }
  }
}

// The same record is decoded under both locales and only the separators change. The latitude shows
// the stored float value, 55.7558f becoming 55,755798, and a speed of 12.25 shows as 12,3.
TEST(GpsDisplay, DataLabelsInTheirFormats) {
  GpsView expected;
  expected.PanelValidate = Shade::BrightGreen;
  expected.LabelValidate = QStringLiteral("Данные достоверны");
  expected.LabelDateTime = QStringLiteral("29.02.00 00:00:00");
  expected.LabelLat = QStringLiteral("55,755798°");
  expected.LabelLong = QStringLiteral("37,617298°");
  expected.LabelAltitude = QStringLiteral("156,5 м.");
  expected.LabelSpeed = QStringLiteral("12,3 Км/ч.");
  expected.LabelCourse = QStringLiteral("271,75°");
  // 0x52 is state 2 in its low three bits and 10 in its upper five, hence ten satellites; 5097600
  // seconds is 59 days, the leap day of 2000.
  expected.LabelSatellitesUsed = QStringLiteral("10");
  expected.ButtonShowOnMap = true;
  EXPECT_EQ(DecodeGps(Record(kMoscow), kComma), expected);

  expected.LabelLat = QStringLiteral("55.755798°");
  expected.LabelLong = QStringLiteral("37.617298°");
  expected.LabelAltitude = QStringLiteral("156.5 м.");
  expected.LabelSpeed = QStringLiteral("12.3 Км/ч.");
  expected.LabelCourse = QStringLiteral("271.75°");
  EXPECT_EQ(DecodeGps(Record(kMoscow), kDot), expected);
}

// Negative coordinates keep their sign. Values too long for their digits switch to a three-digit
// exponent: 123456 becomes 1,2346E+005 and 1234 becomes 1,23E+003. A course of 359.996 rounds to
// 360. Byte 0xFE is state 6 with 31 satellites, and zero seconds is midnight on 1 January 2000.
TEST(GpsDisplay, SouthWestHighAndFastFixes) {
  const Fix sydney = {0, -33.86882f, -151.20929f, 123456.0f, 1234.0f, 359.996f, 0xFE};  // state 6, 31 satellites
  const GpsView view = DecodeGps(Record(sydney), kComma);
  EXPECT_EQ(view.LabelLat, QStringLiteral("-33,86882°"));
  EXPECT_EQ(view.LabelLong, QStringLiteral("-151,20929°"));
  EXPECT_EQ(view.LabelAltitude, QStringLiteral("1,2346E+005 м."));
  EXPECT_EQ(view.LabelSpeed, QStringLiteral("1,23E+003 Км/ч."));
  EXPECT_EQ(view.LabelCourse, QStringLiteral("360°"));
  EXPECT_EQ(view.LabelSatellitesUsed, QStringLiteral("31"));
  EXPECT_EQ(view.LabelDateTime, QStringLiteral("01.01.00 00:00:00"));
  EXPECT_TRUE(view.ButtonShowOnMap);
}

// The cleared view stands for no record at all: face colour, no state text, a dash in every data
// label and the map disabled.
TEST(GpsDisplay, ClearedShowsDashesAndDisablesTheMap) {
  const GpsView view = GpsCleared();
  EXPECT_EQ(view.PanelValidate, Shade::Face);
  EXPECT_TRUE(view.LabelValidate.isEmpty());
  for (const QString& label : {view.LabelDateTime, view.LabelLat, view.LabelLong, view.LabelAltitude, view.LabelSpeed,
                               view.LabelCourse, view.LabelSatellitesUsed}) {
    EXPECT_EQ(label, QStringLiteral("-"));
  }
  EXPECT_FALSE(view.ButtonShowOnMap);
}

// Keeps the upper bits of 0x52 and runs states 0 to 7. A URL comes back only for states 2, 3, 4
// and 6, the ones that show data; otherwise it is empty and so invalid.
TEST(MapLink, OpensForEveryStateThatShowsData) {
  for (uint8_t state = 0; state < 8; ++state) {
    Fix fix = kMoscow;
    fix.stateByte = static_cast<uint8_t>(0x50 | state);
    const QUrl url = MapUrl(Record(fix));
    const bool opens = state == 2 || state == 3 || state == 4 || state == 6;
    EXPECT_EQ(!url.isEmpty(), opens) << int(state);
    EXPECT_EQ(url.isValid(), opens) << int(state);
  }
}

TEST(MapLink, CoordinatesWithADotWhateverTheLocale) {
  // The default locale is restored right after MapUrl and before any expectation, so a failing
  // check cannot leave the comma locale in place for later tests.
  const QLocale previous;
  QLocale::setDefault(kComma);
  Fix fix = kMoscow;
  fix.longitude = -37.6173f;
  const QUrl url = MapUrl(Record(fix));
  QLocale::setDefault(previous);

  // Coordinates use a dot whatever the default locale, with nine significant digits of the float's
  // value; for example -37.6173f becomes -37.6172981.
  EXPECT_EQ(url.toString(QUrl::FullyEncoded),
            QStringLiteral("https://maps.google.com/maps?&hl=ru&q=55.7557983,-37.6172981"
                           "&ie=UTF8&output=html&zoom=0&zp=OO"));
  EXPECT_EQ(url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(url.host(), QStringLiteral("maps.google.com"));
  EXPECT_EQ(url.path(), QStringLiteral("/maps"));
  const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems();
  QStringList keys;
  for (const auto& item : items) keys << item.first;
  // The query opens with "&": an empty first item, then the keys in their order.
  EXPECT_EQ(keys, (QStringList{"", "hl", "q", "ie", "output", "zoom", "zp"}));
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q")), QStringLiteral("55.7557983,-37.6172981"));
}

// A latitude of 1e20f prints in exponent form. Its '+' must reach the query as %2B, because form
// decoding reads a bare '+' as a space.
TEST(MapLink, AnExponentsPlusReachesTheServiceAsAPlus) {
  Fix fix = kMoscow;
  fix.latitude = 1e20f;
  const QUrl url = MapUrl(Record(fix));
  ASSERT_TRUE(url.isValid());
  EXPECT_TRUE(url.query(QUrl::FullyEncoded).contains(QStringLiteral("q=1.00000002E%2B020,37.6172981&")))
      << url.query(QUrl::FullyEncoded).toStdString();
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
            QStringLiteral("1.00000002E+020,37.6172981"));
}

TEST(MapLink, ServiceName) { EXPECT_EQ(MapServiceName(), QStringLiteral("Google Maps")); }

}  // namespace
}  // namespace vkm
