#pragma once

// The live level of an input (sections 23..29) against its alarm zone.

#include <QLocale>
#include <QString>

#include "monitor/StateRecords.h"

namespace vkm {

constexpr int kInputLevelMax = 4095;

// The level of input 1..7 that the bar shows: the measured level when the
// record says it is valid (bit 5 of byte 25, or bit 6 with a battery byte
// other than 0), else 0.
int InputLevel(const ControllerState& state, int input);

// Full scale of the volt display: 3 V for inputs 1..4, 9 V for 5..7.
double FullScaleVolts(int input);

// What the value display reads from the input panel.
struct InputValueSettings {
  int sensorType = -1;        // ComboBoxSensType: 0 disabled, 1 discrete, 2 analogue, -1 none
  QString unitCaption;        // ButtonVoltPerc's caption: "В", "%" or "K"
  int hi = 0;                 // TrackBarHiBarrier
  int lo = 0;                 // TrackBarLoBarrier
  int level = 0;              // ProgressBarCurrentVal
  QString minimum;            // MaskEditMinVal
  QString maximum;            // MaskEditMaxVal
  double fullScaleVolts = 3.0;
};

struct InputValueView {
  bool applies = false;  // false: no sensor type selected, the display stays as it is
  QString unitCaption;
  bool analogueVisible = false;  // PanelAnalogue
  QString LabelHiBarrier;
  QString LabelLoBarrier;
  QString LabelCurrentVal;

  bool operator==(const InputValueView&) const = default;
};

// Nothing changes for a sensor type with no selection: the result then
// does not apply, and callers leave the display as it is.
InputValueView InputValueDisplay(const InputValueSettings& settings, const QLocale& locale);

// The unit switch of a discrete input: "В" becomes "%", anything else "В".
QString NextUnitCaption(const QString& caption);

// The background of LabelCurrentVal by the active level rule
// (ComboBoxSensActLevel, -1 for none); the hysteresis rules keep
// `previous` between the thresholds.
Shade LevelColour(int rule, int level, int lo, int hi, Shade previous);

}  // namespace vkm
