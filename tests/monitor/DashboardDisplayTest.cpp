/*
 * Checks DecodeDashboard and DecodePower, which turn a ControllerState record into the texts, bar
 * values, indicators and colours of the dashboard and power panels. It also checks the views that
 * DashboardFailure and PowerFailure return. Records are built by StateWith from pairs of byte
 * offset and value. The mode background depends on the shade passed in as well as on the record,
 * so each call takes the shade the previous one returned.
 */
#include "monitor/DashboardDisplay.h"

#include <gtest/gtest.h>

#include "ReadableQString.h"
#include "StateRecordBuilder.h"

namespace vkm {
namespace {

using test::StateWith;

const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kDot = QLocale::c();

// Byte offsets within the state record; kBalance is where a float starts, which PutFloat writes in
// place.
constexpr int kMainSupply = 22;
constexpr int kBattery = 24;
constexpr int kSignal = 25;
constexpr int kMode = 26;
constexpr int kFlags = 27;
constexpr int kInputs = 28;
constexpr int kOutputs = 29;
constexpr int kGsm = 30;
constexpr int kTemperature = 31;
constexpr int kBalance = 32;

// Decodes with kComma and, unless a shade is given, Face as the shade last shown.
DashboardView Dashboard(const ControllerState& state, Shade mode = Shade::Face) {
  return DecodeDashboard(state, mode, kComma);
}

TEST(DashboardDisplay, GsmStateShowsItsTextAndTheSimInUse) {
  const struct {
    uint8_t status;
    uint8_t flags;
    const char* text;
  } cases[] = {
      {0, 0x00, "Инициализация модема"},
      {1, 0x00, "Сервисный режим, обновление микропрограммы GSM модуля"},
      {2, 0x00, "Основное питание отсутствует, регистрация в сети GSM невозможна"},
      {3, 0x00, "SIM карта не установлена"},
      {4, 0x00, "SIM карта неисправна или отсутствует"},
      {5, 0x00, "Не верный PIN-код"},
      {6, 0x04, "SIM карта заблокирована, требуется PUK-код"},  // no SIM before the PIN is accepted
      {7, 0x04, "PIN-код принят\r\nИспользуется SIM2"},
      {7, 0x00, "PIN-код принят\r\nИспользуется SIM1"},
      {8, 0xFB, "Зарегистрирован в домашней сети\r\nИспользуется SIM1"},  // only bit 2 names the SIM
      {9, 0x04, "Регистрация в процессе...\r\nИспользуется SIM2"},
      {10, 0x00, "Зарегистрирован в роуменге\r\nИспользуется SIM1"},
      {11, 0x04, "Неизвестное состояние GSM модуля"},
      {200, 0x00, "Неизвестное состояние GSM модуля"},
      {255, 0x04, "Неизвестное состояние GSM модуля"},
  };
  for (const auto& c : cases) {
    // Only bit 2 of the flags picks SIM2, and the SIM line is added only for statuses 7 to 10.
    // Status 11 and everything above share one text, so there are twelve texts, for statuses 0 to
    // 11.
    EXPECT_EQ(Dashboard(StateWith({{kGsm, c.status}, {kFlags, c.flags}})).LabelGSMState, QString::fromUtf8(c.text))
        << int(c.status);
  }
  EXPECT_EQ(GsmStateTexts().size(), 12);
}

TEST(DashboardDisplay, SignalQualityIsTheLowFiveBits) {
  const struct {
    uint8_t byte;
    int quality;
  } cases[] = {{0x00, 0}, {0x11, 17}, {0x1F, 31}, {0xFF, 31}, {0x60, 0}, {0xE5, 5}};
  for (const auto& c : cases) {
    // The top three bits are masked off: 0xE5 keeps 0x05, giving quality 5, and 0xFF gives 31.
    EXPECT_EQ(Dashboard(StateWith({{kSignal, c.byte}})).ProgressBarSignalQuality, c.quality) << int(c.byte);
  }
}

TEST(DashboardDisplay, SecurityModeCaptionAndBackground) {
  const struct {
    uint8_t mode;
    Shade before;
    const char* caption;
    Shade after;
  } cases[] = {
      {0, Shade::Red, "НАБЛЮДЕНИЕ", Shade::Face},
      {1, Shade::Face, "Смена режима", Shade::Red},
      {1, Shade::Red, "Смена режима", Shade::Face},
      {1, Shade::Amber, "Смена режима", Shade::Face},
      {2, Shade::Face, "ОХРАНА", Shade::Red},
      {3, Shade::Red, "ЗАЩИТА", Shade::Amber},
      {4, Shade::Red, "", Shade::Face},
      {255, Shade::Amber, "", Shade::Face},
  };
  // Mode 1 turns Face into Red, and Red or Amber into Face. Modes 0, 2 and 3 set fixed shades, and
  // unknown modes give an empty caption on Face.
  for (const auto& c : cases) {
    const DashboardView view = Dashboard(StateWith({{kMode, c.mode}}), c.before);
    EXPECT_EQ(view.modeCaption, QString::fromUtf8(c.caption)) << int(c.mode);
    EXPECT_EQ(view.modeBackground, c.after) << int(c.mode);
  }
}

TEST(DashboardDisplay, ChangingModeBlinksOncePerRecord) {
  const ControllerState changing = StateWith({{kMode, 1}});
  Shade shown = Shade::Face;
  const Shade expected[] = {Shade::Red, Shade::Face, Shade::Red, Shade::Face};
  // Each result is fed back as the shown shade, so the background alternates Red, Face, Red, Face,
  // one step per record.
  for (Shade next : expected) {
    shown = Dashboard(changing, shown).modeBackground;
    EXPECT_EQ(shown, next);
  }
}

TEST(DashboardDisplay, IndicatorsFollowTheirBits) {
  // Bit k of the inputs byte lights input k + 1, so 0b1101'0101 sets bits 0, 2, 4 and 6. The
  // outputs byte works the same way over six bits.
  DashboardView view = Dashboard(StateWith({{kInputs, 0b1101'0101}, {kOutputs, 0b1110'0110}}));
  EXPECT_EQ(view.inputsActive, (std::array<bool, 7>{true, false, true, false, true, false, true}));
  EXPECT_EQ(view.outputsOn, (std::array<bool, 6>{false, true, true, false, false, true}));

  // Bit 7 of the inputs and bits 6 and 7 of the outputs belong to nothing.
  view = Dashboard(StateWith({{kInputs, 0x80}, {kOutputs, 0xC0}}));
  EXPECT_EQ(view.inputsActive, (std::array<bool, 7>{}));
  EXPECT_EQ(view.outputsOn, (std::array<bool, 6>{}));
}

TEST(DashboardDisplay, BalanceInTheLocalesCurrency) {
  const struct {
    uint8_t flags;
    float balance;
    QLocale locale;
    const char* text;
  } cases[] = {
      {0x02, 1234.5f, kComma, "Баланс лицевого счета: 1\u00A0234,50\u00A0₽"},
      {0x02, 1234.5f, kDot, "Баланс лицевого счета: 1234.50"},
      {0x02, -12.5f, kComma, "Баланс лицевого счета: -12,50\u00A0₽"},
      {0x02, 0.0f, kComma, "Баланс лицевого счета: 0,00\u00A0₽"},
      // Single precision holds 1234567.875; only seven of its digits count.
      {0x02, 1234567.9f, kComma, "Баланс лицевого счета: 1\u00A0234\u00A0568,00\u00A0₽"},
      {0xFD, 1234.5f, kComma, ""},
      {0x00, 1234.5f, kDot, ""},
  };
  for (const auto& c : cases) {
    ControllerState state = StateWith({{kFlags, c.flags}});
    PutFloat(state.data() + kBalance, c.balance);
    const DashboardView view = DecodeDashboard(state, Shade::Face, c.locale);
    // The label is present in every case. It is empty when bit 1 of the flags is clear, as with
    // 0xFD and 0x00, and the C locale adds no currency sign.
    ASSERT_TRUE(view.LabelBalans.has_value()) << c.text;
    EXPECT_EQ(*view.LabelBalans, QString::fromUtf8(c.text));
  }
}

TEST(DashboardDisplay, TemperatureWhenPresent) {
  const struct {
    uint8_t flags;
    uint8_t byte;
    TemperatureView view;
  } cases[] = {
      {0x01, 0xF6, {"Текущее значение", true, -10, "-10° C"}},
      {0x01, 25, {"Текущее значение", true, 25, "25° C"}},
      {0x01, 0, {"Текущее значение", true, 0, "0° C"}},
      {0x01, 0x7F, {"Текущее значение", true, 127, "127° C"}},
      {0x01, 0x80, {"Текущее значение", true, -128, "-128° C"}},
      {0xFF, 0xD8, {"Текущее значение", true, -40, "-40° C"}},
      {0x00, 25, {"Текущее значение температуры не доступно", false, 0, ""}},
      {0xFE, 0xF6, {"Текущее значение температуры не доступно", false, 0, ""}},
  };
  for (const auto& c : cases) {
    const ControllerState state = StateWith({{kFlags, c.flags}, {kTemperature, c.byte}});
    // The temperature byte is signed, so 0xF6 is -10 and 0x80 is -128. It counts only when bit 0
    // of the flags is set.
    EXPECT_EQ(DecodeTemperature(state, kComma), c.view) << int(c.byte);
    // Both panels show it the same way.
    EXPECT_EQ(Dashboard(state).temperature, c.view) << int(c.byte);
    EXPECT_EQ(DecodePower(state, kComma).temperature, c.view) << int(c.byte);
  }
}

TEST(DashboardDisplay, FailureBlanksTheLiveStateAndKeepsBalanceAndTemperature) {
  // Every live field goes to its empty value, while balance and temperature come back unset rather
  // than as blank texts.
  const DashboardView view = DashboardFailure();
  EXPECT_EQ(view.ProgressBarSignalQuality, 0);
  EXPECT_TRUE(view.LabelGSMState.isEmpty());
  EXPECT_TRUE(view.modeCaption.isEmpty());
  EXPECT_EQ(view.modeBackground, Shade::Face);
  EXPECT_EQ(view.inputsActive, (std::array<bool, 7>{}));
  EXPECT_EQ(view.outputsOn, (std::array<bool, 6>{}));
  EXPECT_FALSE(view.LabelBalans.has_value());
  EXPECT_FALSE(view.temperature.has_value());
}

TEST(PowerDisplay, BatteryCharge) {
  const struct {
    uint8_t byte;
    const char* label;
    int bar;
    const char* message;
  } cases[] = {
      {0, "0%", 0, "\nАккумулятор подключен"},
      {85, "85%", 85, "\nАккумулятор подключен"},
      {100, "100%", 100, "\nАккумулятор подключен"},
      {101, "0%", 0, "\nАккумулятор не подключен"},
      {253, "0%", 0, "\nАккумулятор не подключен"},
      {254, "0%", 0, "Тестирование АКБ,\nподождите (не более 1 мин.)"},
      {255, "0%", 0, "\nАккумулятор не подключен"},
  };
  for (const auto& c : cases) {
    // Bytes 0 to 100 are a percentage. Byte 254 means a battery test in progress, and any other
    // byte above 100 means no battery; all of these show 0%.
    const PowerView view = DecodePower(StateWith({{kBattery, c.byte}}), kComma);
    EXPECT_EQ(view.Label17, QString::fromUtf8(c.label)) << int(c.byte);
    EXPECT_EQ(view.ProgressBarBatCharge, c.bar) << int(c.byte);
    EXPECT_EQ(view.LabelBatMsg, QString::fromUtf8(c.message)) << int(c.byte);
  }
}

TEST(PowerDisplay, MainSupplyInTenthsOfAVolt) {
  const struct {
    uint8_t byte;
    const char* comma;
    const char* dot;
    int bar;
  } cases[] = {
      {0, "0,0 В", "0.0 В", 0},       {4, "0,0 В", "0.0 В", 0},       {5, "0,5 В", "0.5 В", 5},
      {100, "10,0 В", "10.0 В", 100}, {126, "12,6 В", "12.6 В", 126}, {165, "16,5 В", "16.5 В", 165},
      {255, "25,5 В", "25.5 В", 255},
  };
  for (const auto& c : cases) {
    const ControllerState state = StateWith({{kMainSupply, c.byte}});
    const PowerView comma = DecodePower(state, kComma);
    // The byte is tenths of a volt, so 126 gives 12,6 В and a bar of 126. Values below 5 show as
    // zero in both the text and the bar.
    EXPECT_EQ(comma.LabelMainPower, QString::fromUtf8(c.comma)) << int(c.byte);
    EXPECT_EQ(comma.ProgressBarMainPower, c.bar) << int(c.byte);
    EXPECT_EQ(DecodePower(state, kDot).LabelMainPower, QString::fromUtf8(c.dot)) << int(c.byte);
  }
}

TEST(PowerDisplay, FailureShowsAnEmptyBatteryAndNoSupply) {
  // The failure view shows 0% with the connected-battery message and 0,0 В, using the given
  // locale's decimal separator.
  const PowerView view = PowerFailure(kComma);
  EXPECT_EQ(view.Label17, QStringLiteral("0%"));
  EXPECT_EQ(view.ProgressBarBatCharge, 0);
  EXPECT_EQ(view.LabelBatMsg, QStringLiteral("\nАккумулятор подключен"));
  EXPECT_EQ(view.LabelMainPower, QStringLiteral("0,0 В"));
  EXPECT_EQ(view.ProgressBarMainPower, 0);
  EXPECT_FALSE(view.temperature.has_value());
  EXPECT_EQ(PowerFailure(kDot).LabelMainPower, QStringLiteral("0.0 В"));
}

}  // namespace
}  // namespace vkm
