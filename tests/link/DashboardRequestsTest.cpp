// The pure parts of the dashboard commands: the control command bytes, the
// controller time read from a clock field and its checks, and the support
// e-mail address.

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <optional>

#include "link/ControlCommand.h"
#include "link/DeviceDateTime.h"
#include "link/SupportMail.h"

namespace vkm {
namespace {

TEST(DashboardControlCommand, EveryButtonSendsItsThreeBytes) {
  struct Case {
    const char* button;
    ControlCommand command;
    ControlCommand expected;
  };
  const Case cases[] = {
      {"Вкл. beside Выход 1", SwitchOutputCommand(0, true), {2, 0, 1}},
      {"Вкл. beside Выход 6", SwitchOutputCommand(5, true), {2, 5, 1}},
      {"Выкл. beside Выход 1", SwitchOutputCommand(0, false), {2, 0, 2}},
      {"Выкл. beside Выход 4", SwitchOutputCommand(3, false), {2, 3, 2}},
      {"сценарий 1 on Выход 1", RunScenarioCommand(0, 0), {2, 0, 3}},
      {"сценарий 7 on Выход 3", RunScenarioCommand(2, 6), {2, 2, 9}},
      {"сценарий 14 on Выход 6", RunScenarioCommand(5, 13), {2, 5, 16}},
      {"Охрана", SetModeCommand(true), {0, 0, 0}},
      {"Наблюдение", SetModeCommand(false), {1, 0, 0}},
      {"input 1", SimulateInputCommand(0), {4, 0, 0}},
      {"input 7", SimulateInputCommand(6), {4, 6, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.command, c.expected) << c.button;
  }
}

TEST(DashboardClockText, EachNumberIsReadAtItsPlace) {
  struct Case {
    const char* text;
    DeviceDateTime expected;  // year, month, day, hour, minute, second
  };
  const Case cases[] = {
      {"15.01.26 12:34:56", {26, 1, 15, 12, 34, 56}},
      {"31.12.99 23:59:59", {99, 12, 31, 23, 59, 59}},
      {"00.00.00 00:00:00", {0, 0, 0, 0, 0, 0}},
      {"01.02.03 04:05:99", {3, 2, 1, 4, 5, 99}},     // the seconds are sent as typed
      {"07.08.09 10.11.12", {9, 8, 7, 10, 11, 12}},   // a locale's own time separator
      {" 5.03.26  7:08: 9", {26, 3, 5, 7, 8, 9}},     // leading blanks are skipped
      {"1-.--.26 -8:00:00", {26, 0, 1, 248, 0, 0}},   // unfilled places of the mask
      {"01.02.03", {3, 2, 1, 0, 0, 0}},               // a missing time reads as zeros
      {"", {0, 0, 0, 0, 0, 0}},
      // A run of digits is read whole, its low byte sent: 12905926 and 5926.
      {"12905926 10:30:00", {26, 38, 198, 10, 30, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceDateTimeOf(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
  }
}

TEST(DashboardClockText, TheFirstFieldOutOfRangeIsTold) {
  struct Case {
    const char* text;
    std::optional<const char*> warning;
  };
  const Case cases[] = {
      {"31.12.99 23:59:59", std::nullopt},
      {"00.00.00 00:00:00", std::nullopt},
      {"01.01.26 00:00:99", std::nullopt},  // the seconds are not checked
      {"32.01.26 12:00:00", "Не верно установлено число"},
      {"-1.01.26 12:00:00", "Не верно установлено число"},  // -1 is 255 in a byte
      {"15.13.26 12:00:00", "Не верно установлен месяц"},
      {"15.01.-1 12:00:00", "Не верно установлен год"},
      {"15.01.26 24:00:00", "Не верно установлены часы"},
      {"15.01.26 12:60:00", "Не верно установлены минуты"},
      {"32.13.-1 24:60:00", "Не верно установлено число"},  // day first
      {"01.13.26 24:60:00", "Не верно установлен месяц"},
      {"01.01.26 24:60:00", "Не верно установлены часы"},
      // Each field is its two characters: a run of digits across the
      // separator is not one number.
      {"12905926 10:30:00", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<QString> warning = ClockTextWarning(QString::fromUtf8(c.text));
    if (c.warning) {
      EXPECT_EQ(warning, QString::fromUtf8(*c.warning)) << c.text;
    } else {
      EXPECT_EQ(warning, std::nullopt) << c.text << ": " << warning.value_or(QString()).toStdString();
    }
  }
  EXPECT_EQ(ClockWarningTitle(), QString::fromUtf8("Установка времени и даты"));
}

IdentityTexts SupportedIdentity() {
  IdentityTexts texts;
  texts.iDeviceNameLabel = "VKM410";
  texts.iModificationLabel = "G";
  texts.iHardVerLabel = "02.01";
  texts.iSoftVerLabel = "01.00";
  texts.iBLLabel = "01.03";
  texts.iDateLabel = "Jan 15 2026";
  texts.iLabelCountryCode = "RU";
  texts.iLabelDevSNLocked = "0000000000 0000000000\r\n 0000000000 0000000001";
  texts.iGSMIMEILabel = "861234567890123";
  texts.iLabelDevSN = "0000000001 0000000002\r\n 0000000003 0000000004";
  return texts;
}

TEST(DashboardSupportMail, TheSubjectNamesTheIdentifiedController) {
  EXPECT_EQ(SupportSubject(SupportedIdentity()),
            "VKM410-G-h02.01-s01.00-Jan 15 2026-RU-d01.03-ID:0000000001 0000000002\r\n 0000000003 "
            "0000000004-IMEI:861234567890123");

  // No controller answered: the placeholder's name gives the fixed subject.
  EXPECT_EQ(SupportSubject(IdentityTextsOf(PlaceholderIdentity())),
            QString::fromUtf8("VKM530, нет информации о версии устройства"));

  // Before the first identification the labels hold their spaced dashes,
  // which are not the placeholder's name.
  IdentityTexts designTime;
  designTime.iDeviceNameLabel = designTime.iModificationLabel = "- - - - - - - -";
  designTime.iHardVerLabel = designTime.iSoftVerLabel = designTime.iBLLabel = "- - . - -";
  designTime.iDateLabel = "- -  - -  - - - -";
  designTime.iLabelCountryCode = "- - -";
  designTime.iGSMIMEILabel = "- - - - - - - - - - - - - - -";
  designTime.iLabelDevSN = designTime.iLabelDevSNLocked =
      "- - - - - - - -  - - - - - - - -  - - - - - - - -  - - - - - - - -  ";
  EXPECT_EQ(SupportSubject(designTime),
            "- - - - - - - --- - - - - - - --h- - . - --s- - . - --- -  - -  - - - ---"
            " - --d- - . - --ID:- - - - - - - -  - - - - - - - -  - - - - - - - -  - - - - - - - -  "
            "-IMEI:- - - - - - - - - - - - - - -");
}

TEST(DashboardSupportMail, TheAddressCarriesTheSubjectPercentEncoded) {
  const QString address = "support@example.com";
  EXPECT_EQ(SupportMailUrl(address, "VKM530").toString(QUrl::FullyEncoded),
            "mailto:support@example.com?subject=VKM530");
  EXPECT_EQ(SupportMailUrl(address, "VKM410-G-h02.01").toString(QUrl::FullyEncoded),
            "mailto:support@example.com?subject=VKM410-G-h02.01");
  EXPECT_EQ(SupportMailUrl(address, QString::fromUtf8("нет\r\n a&b")).toString(QUrl::FullyEncoded),
            "mailto:support@example.com?subject=%D0%BD%D0%B5%D1%82%0D%0A%20a%26b");

  const QString subjects[] = {
      SupportSubject(SupportedIdentity()),
      SupportSubject(IdentityTextsOf(PlaceholderIdentity())),
      QString::fromUtf8("a+b=c&d#e%20f?g/h;i ü"),
  };
  for (const QString& subject : subjects) {
    const QUrl url = SupportMailUrl(address, subject);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), address);
    const QString encoded = url.toString(QUrl::FullyEncoded);
    for (const QChar c : encoded) {
      EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7F) << "raw character in " << encoded.toStdString();
    }
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1) << encoded.toStdString();
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject) << encoded.toStdString();
    // What the mail program gets back from the encoded text.
    EXPECT_EQ(QUrlQuery(QUrl(encoded, QUrl::StrictMode)).queryItemValue("subject", QUrl::FullyDecoded), subject);
  }
}

}  // namespace
}  // namespace vkm
