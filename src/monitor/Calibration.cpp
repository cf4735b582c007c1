#include "monitor/Calibration.h"

#include "model/ImageEncoding.h"
#include "monitor/GeneralFormat.h"
#include "monitor/InputDisplay.h"

namespace vkm {
namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

double TypedValue(const QString& text) { return ReadFloat(text.toStdString()); }

InputScale CalibratedScale(const InputScale& scale, int level, double desired, const QLocale& locale) {
  const double minimum = TypedValue(scale.minimum);
  const double maximum = TypedValue(scale.maximum);
  const double current = minimum + (maximum - minimum) * level / kInputLevelMax;
  const double shift = desired - current;
  return {GeneralFormat(minimum + shift, kSignificantDigits, locale),
          GeneralFormat(maximum + shift, kSignificantDigits, locale)};
}

}  // namespace vkm
