#pragma once

// Numbers as the live displays write them: the shortest decimal text with at
// most a given number of significant digits.

#include <QLocale>
#include <QString>

namespace vkm {

// `value` rounded (half away from zero) to `digits` significant digits,
// 1..17, in the locale's decimal separator and minus sign, with no trailing
// zeros and no grouping. Scientific notation only when the integer part has
// more digits than that: 12345 with 4 digits gives "1,235E+004" (comma
// locale), the exponent with at least three digits. Infinities and NaN give
// "INF", "-INF" and "NAN".
QString GeneralFormat(double value, int digits, const QLocale& locale);

// `value` rounded the same way to `digits` significant digits.
double RoundToSignificant(double value, int digits);

}  // namespace vkm
