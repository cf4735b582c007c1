#include "monitor/Calibration.h"

#include "model/ImageEncoding.h"
#include "monitor/GeneralFormat.h"
#include "monitor/InputDisplay.h"

namespace vkm {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kEditLength = 10;  // what the scale's edits hold

// The value with as many significant digits as the edit has room for: an
// edit that cut "1,234568E+010" would hold a number of another size.
QString FittingText(double value, const QLocale& locale) {
  QString text;
  for (int digits = kSignificantDigits; digits >= 1; --digits) {
    text = GeneralFormat(value, digits, locale);
    if (text.size() <= kEditLength) break;
  }
  return text;
}

}  // namespace

double TypedValue(const QString& text) { return ReadFloat(text.toStdString()); }

InputScale CalibratedScale(const InputScale& scale, int level, double desired, const QLocale& locale) {
  const double minimum = TypedValue(scale.minimum);
  const double maximum = TypedValue(scale.maximum);
  const double current = minimum + (maximum - minimum) * level / kInputLevelMax;
  const double shift = desired - current;
  return {FittingText(minimum + shift, locale), FittingText(maximum + shift, locale)};
}

}  // namespace vkm
