/*
 * Decodes a controller state record into what the controller and power panels show.
 * DecodeDashboard reads the signal and GSM bytes, the security mode, the input and output bit
 * masks, and flag byte 27, which says whether balance and temperature are present. DecodePower
 * reads the battery and main-supply bytes and shares DecodeTemperature. The mode panel's
 * background is the only state carried across records: the caller passes in the previous one, so
 * mode 1 can alternate. The failure views come from defaults; their optional fields stay empty, so
 * those labels keep their text.
 */
#include "monitor/DashboardDisplay.h"

#include "model/ImageEncoding.h"
#include "monitor/GeneralFormat.h"

namespace vkm {
namespace {

// This is the index of the "unknown" text, and every status from 11 up shows it.
constexpr int kGsmUnknown = 11;
constexpr uint8_t kTemperaturePresent = 0x01;
constexpr uint8_t kBalancePresent = 0x02;
constexpr uint8_t kSecondSim = 0x04;
// The battery byte reads 254 while the battery test runs. Any other value above 100 means no
// battery.
constexpr int kBatteryTest = 254;

QString GsmStateText(const ControllerState& state) {
  const int status = state[30];
  // `at` is reached only with 0..11, the list's twelve entries.
  if (status >= kGsmUnknown) return GsmStateTexts().at(kGsmUnknown);
  QString text = GsmStateTexts().at(status);
  // From "PIN-код принят" on, the module works with one of the two SIM cards.
  if (status >= 7) text += QStringLiteral("\r\nИспользуется SIM") + ((state[27] & kSecondSim) ? u'2' : u'1');
  return text;
}

void ShowSecurityMode(int mode, Shade before, DashboardView& view) {
  switch (mode) {
    case 0: view.modeCaption = QStringLiteral("НАБЛЮДЕНИЕ"); view.modeBackground = Shade::Face; break;
    case 1:
      // The mode is changing: the panel blinks, one flip per record.
      view.modeCaption = QStringLiteral("Смена режима");
      // Each record in mode 1 flips between red and face, so the panel blinks at the polling rate.
      view.modeBackground = before == Shade::Face ? Shade::Red : Shade::Face;
      break;
    case 2: view.modeCaption = QStringLiteral("ОХРАНА"); view.modeBackground = Shade::Red; break;
    case 3: view.modeCaption = QStringLiteral("ЗАЩИТА"); view.modeBackground = Shade::Amber; break;
    default: view.modeCaption.clear(); view.modeBackground = Shade::Face; break;
  }
}

QString BalanceText(const ControllerState& state, const QLocale& locale) {
  if (!(state[27] & kBalancePresent)) return QString();
  // The balance is a single-precision value: no more than 7 digits of it mean anything.
  const double balance = RoundToSignificant(GetFloat(state.data() + 32), 7);
  // Written with the locale's currency symbol and two decimals.
  return QStringLiteral("Баланс лицевого счета: ") + locale.toCurrencyString(balance, locale.currencySymbol(), 2);
}

void ShowBattery(int charge, PowerView& view) {
  if (charge <= 100) {
    view.Label17 = QString::number(charge) + u'%';
    view.ProgressBarBatCharge = charge;
    view.LabelBatMsg = QStringLiteral("\nАккумулятор подключен");
    return;
  }
  view.Label17 = QStringLiteral("0%");
  view.ProgressBarBatCharge = 0;
  view.LabelBatMsg = charge == kBatteryTest ? QStringLiteral("Тестирование АКБ,\nподождите (не более 1 мин.)")
                                            : QStringLiteral("\nАккумулятор не подключен");
}

void ShowMainSupply(int tenthsOfVolt, const QLocale& locale, PowerView& view) {
  // Below half a volt the measurement is noise.
  const int v = tenthsOfVolt < 5 ? 0 : tenthsOfVolt;
  view.LabelMainPower = locale.toString(v / 10.0, 'f', 1) + QStringLiteral(" В");
  view.ProgressBarMainPower = v;
}

}  // namespace

const QStringList& GsmStateTexts() {
  static const QStringList texts = {
      QStringLiteral("Инициализация модема"),
      QStringLiteral("Сервисный режим, обновление микропрограммы GSM модуля"),
      QStringLiteral("Основное питание отсутствует, регистрация в сети GSM невозможна"),
      QStringLiteral("SIM карта не установлена"),
      QStringLiteral("SIM карта неисправна или отсутствует"),
      QStringLiteral("Не верный PIN-код"),
      QStringLiteral("SIM карта заблокирована, требуется PUK-код"),
      QStringLiteral("PIN-код принят"),
      QStringLiteral("Зарегистрирован в домашней сети"),
      QStringLiteral("Регистрация в процессе..."),
      QStringLiteral("Зарегистрирован в роуменге"),
      QStringLiteral("Неизвестное состояние GSM модуля"),
  };
  return texts;
}

TemperatureView DecodeTemperature(const ControllerState& state, const QLocale& locale) {
  TemperatureView view;
  if (!(state[27] & kTemperaturePresent)) {
    view.LabelTemperature = QStringLiteral("Текущее значение температуры не доступно");
    return view;
  }
  // Byte 31 is signed, so 0xF6 reads as -10 °C.
  const int celsius = static_cast<int8_t>(state[31]);
  view.LabelTemperature = QStringLiteral("Текущее значение");
  view.barVisible = true;
  view.ProgressBarModemTemperature = celsius;
  // Three significant digits are enough for -128..127: -10 gives "-10".
  view.LabelTempCurVal = GeneralFormat(celsius, 3, locale) + QStringLiteral("° C");
  return view;
}

DashboardView DecodeDashboard(const ControllerState& state, Shade modeBackground, const QLocale& locale) {
  DashboardView view;
  // Only the low five bits carry the signal, 0..31. Bits 0x20 and 0x40 of the same byte mark the
  // input levels valid.
  view.ProgressBarSignalQuality = state[25] & 0x1F;
  view.LabelGSMState = GsmStateText(state);
  ShowSecurityMode(state[26], modeBackground, view);
  // Bit i of byte 28 is input i+1, and bit i of byte 29 is output i+1.
  for (std::size_t i = 0; i < view.inputsActive.size(); ++i) view.inputsActive[i] = (state[28] >> i) & 1;
  for (std::size_t i = 0; i < view.outputsOn.size(); ++i) view.outputsOn[i] = (state[29] >> i) & 1;
  view.LabelBalans = BalanceText(state, locale);
  view.temperature = DecodeTemperature(state, locale);
  return view;
}

DashboardView DashboardFailure() {
  // Signal 0, no GSM text, the mode panel blank on face, every indicator
  // dark; balance and temperature keep what they show.
  return DashboardView();
}

PowerView DecodePower(const ControllerState& state, const QLocale& locale) {
  PowerView view;
  ShowBattery(state[24], view);
  ShowMainSupply(state[22], locale, view);
  view.temperature = DecodeTemperature(state, locale);
  return view;
}

PowerView PowerFailure(const QLocale& locale) {
  PowerView view;
  // A charge of 0 and a supply of 0 go through the same helpers, so the texts match a record
  // holding those values. `temperature` stays empty, so the temperature display keeps what it
  // shows.
  ShowBattery(0, view);
  ShowMainSupply(0, locale, view);
  return view;
}

}  // namespace vkm
