/*
 * Turns the state record's input words and the panel's settings into what the input panel shows.
 * InputLevel reads input n's 16-bit word at byte 4+2n, but only while byte 25 marks the levels
 * valid. InputValueDisplay writes the barriers and the current level on the analogue sensor's own
 * scale, or as percent or volts. Its caption names the unit a click would switch to, and
 * NextUnitCaption gives that click's result. LevelColour says whether a level lights the input
 * under its rule.
 */
#include "monitor/InputDisplay.h"

#include <algorithm>

#include "model/ImageEncoding.h"
#include "monitor/GeneralFormat.h"

namespace vkm {
namespace {

constexpr uint8_t kLevelsValid = 0x20;
constexpr uint8_t kLevelsValidOnBattery = 0x40;

}  // namespace

int InputLevel(const ControllerState& state, int input) {
  // The valid-on-battery flag counts only while the battery byte is nonzero.
  const bool valid = (state[25] & kLevelsValid) || ((state[25] & kLevelsValidOnBattery) && state[24] != 0);
  if (!valid) return 0;
  // The bar ends at full scale; a larger word cannot be shown.
  return std::min<int>(GetU16(state.data() + 4 + 2 * input), kInputLevelMax);
}

// Inputs 1..4 measure up to 3 V, the others up to 9 V.
double FullScaleVolts(int input) { return input <= 4 ? 3.0 : 9.0; }

InputValueView InputValueDisplay(const InputValueSettings& settings, const QLocale& locale) {
  InputValueView view;
  view.unitCaption = settings.unitCaption;
  // A sensor type outside 0..2 leaves `applies` false and only the caption copied.
  if (settings.sensorType < 0 || settings.sensorType > 2) return view;
  view.applies = true;

  if (settings.sensorType == 2) {
    view.unitCaption = QStringLiteral("K");
    view.analogueVisible = true;
    // The sensor's values at level 0 and at full scale; a decimal comma reads as a point.
    const double minimum = ReadFloat(settings.minimum.toStdString());
    const double maximum = ReadFloat(settings.maximum.toStdString());
    const auto scaled = [&](int position) {
      // Example: min -40, max 120 at level 2048 gives about 40.02, written "40,02".
      return GeneralFormat(minimum + (maximum - minimum) * position / kInputLevelMax, 4, locale);
    };
    view.LabelHiBarrier = scaled(settings.hi);
    view.LabelLoBarrier = scaled(settings.lo);
    view.LabelCurrentVal = scaled(settings.level);
    return view;
  }

  // "K" is the analogue sensor's caption. On leaving that type it becomes "В", so percent is
  // shown.
  if (view.unitCaption == u"K") view.unitCaption = QStringLiteral("В");
  // The caption names the unit a click switches to, so "%" means volts are shown.
  const bool volts = view.unitCaption == u"%";
  const double fullScale = volts ? settings.fullScaleVolts : 100.0;
  const QString unit = volts ? QStringLiteral(" В") : QStringLiteral(" %");
  const auto scaled = [&](int position) {
    // Example: volts on input 5 at level 4095 gives "9 В". In percent, 2048 gives "50 %".
    return GeneralFormat(position * fullScale / kInputLevelMax, 3, locale) + unit;
  };
  view.LabelHiBarrier = scaled(settings.hi);
  view.LabelLoBarrier = scaled(settings.lo);
  view.LabelCurrentVal = scaled(settings.level);
  return view;
}

QString NextUnitCaption(const QString& caption) {
  return caption == u"В" ? QStringLiteral("%") : QStringLiteral("В");
}

// Rules 4 and 5 keep `previous` between the barriers, which gives hysteresis. An unknown rule also
// keeps `previous`. Both barriers count as inside their bands.
Shade LevelColour(int rule, int level, int lo, int hi, Shade previous) {
  const auto active = [](bool on) { return on ? Shade::Red : Shade::Face; };
  switch (rule) {
    case 0: return active(level <= lo || level >= hi);
    case 1: return active(level <= lo);
    case 2: return active(lo <= level && level <= hi);
    case 3: return active(level >= hi);
    case 4:
      if (level <= lo) return Shade::Red;
      return level >= hi ? Shade::Face : previous;
    case 5:
      if (level >= hi) return Shade::Red;
      return level <= lo ? Shade::Face : previous;
    default: return previous;
  }
}

}  // namespace vkm
