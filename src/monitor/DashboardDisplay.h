#pragma once

// What the controller panel (section 0) and the power panel (section 18)
// show of a controller state record.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "monitor/StateRecords.h"

namespace vkm {

// The 12 GSM module states, indexed by the state record's GSM status byte.
const QStringList& GsmStateTexts();

struct TemperatureView {
  QString LabelTemperature;
  bool barVisible = false;
  int ProgressBarModemTemperature = 0;
  QString LabelTempCurVal;

  bool operator==(const TemperatureView&) const = default;
};

struct DashboardView {
  int ProgressBarSignalQuality = 0;
  QString LabelGSMState;
  QString modeCaption;  // PanelArmDisarmStatus
  Shade modeBackground = Shade::Face;
  std::array<bool, 7> inputsActive{};  // PanelLed1..7: bright green when active, else dark green
  std::array<bool, 6> outputsOn{};     // PanelOut1..6
  std::optional<QString> LabelBalans;          // nothing: the label keeps its text
  std::optional<TemperatureView> temperature;  // nothing: the display keeps what it shows

  bool operator==(const DashboardView&) const = default;
};

// `modeBackground` is the security-mode panel's background before this
// record: while the mode changes the panel blinks, one flip per record.
DashboardView DecodeDashboard(const ControllerState& state, Shade modeBackground, const QLocale& locale);
// The dashboard of a failed state request.
DashboardView DashboardFailure();

TemperatureView DecodeTemperature(const ControllerState& state, const QLocale& locale);

struct PowerView {
  QString Label17;  // battery charge, "85%"
  int ProgressBarBatCharge = 0;
  QString LabelBatMsg;
  QString LabelMainPower;  // "12,6 В"
  int ProgressBarMainPower = 0;
  std::optional<TemperatureView> temperature;  // nothing: the display keeps what it shows

  bool operator==(const PowerView&) const = default;
};

PowerView DecodePower(const ControllerState& state, const QLocale& locale);
// The power panel of a failed state request.
PowerView PowerFailure(const QLocale& locale);

}  // namespace vkm
