/*
 * Formats doubles with a limited number of significant digits. Rounded takes the shortest text
 * that reads back as the value, splits it into a digit string and an exponent, rounds those digits
 * half up and trims trailing zeros. GeneralFormat lays the result out as plain or scientific text
 * in the locale's symbols. RoundToSignificant parses the same digits back into a double.
 */
#include "monitor/GeneralFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vkm {
namespace {

// A magnitude of digits[0].digits[1..] × 10^exponent, without trailing
// zeros ("0" for zero).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Rounds the shortest text that reads back as the value, so that a value
// the user thinks of as 0.15 rounds like 0.15 and not like its binary
// neighbour 0.1499999...
Decimal Rounded(double value, int digits) {
  char buffer[64];
  // With no precision given, to_chars writes the shortest round-trip text, so 0.15 comes out as
  // "1.5e-01" rather than its binary expansion.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string text(buffer, written.ptr);
  const std::size_t e = text.find('e');

  Decimal result;
  for (std::size_t k = 0; k < e; ++k) {
    if (text[k] != '.') result.digits += text[k];
  }
  // from_chars does not accept a leading "+", so the sign is skipped. A "-" is kept and read.
  const std::size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);
  std::from_chars(text.data() + exponentStart, text.data() + text.size(), result.exponent);

  const std::size_t kept = static_cast<std::size_t>(digits);
  if (result.digits.size() > kept) {
    // Only the first dropped digit decides. Example: "12345" kept to 4 digits gives "1235".
    const bool up = result.digits[kept] >= '5';
    result.digits.resize(kept);
    if (up) {
      std::size_t k = kept;
      while (k > 0 && result.digits[k - 1] == '9') result.digits[--k] = '0';
      if (k == 0) {
        // 9.99 -> 10.0: one more integer digit.
        result.digits.insert(result.digits.begin(), '1');
        result.digits.pop_back();
        ++result.exponent;
      } else {
        ++result.digits[k - 1];
      }
    }
  }
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

QString Latin(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString GeneralFormat(double value, int digits, const QLocale& locale) {
  // Zero never gets a minus sign, so -0.0 prints as "0".
  const QString sign = std::signbit(value) && value != 0.0 ? locale.negativeSign() : QString();
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return sign + QStringLiteral("INF");

  const Decimal d = Rounded(value, digits);
  const QString point = locale.decimalPoint();
  // Example: 12345 with 4 digits gives digits "1235" and exponent 4. Since 4 >= 4, the text is
  // "1,235E+004".
  if (d.exponent >= digits) {
    QString exponent = QString::number(d.exponent).rightJustified(3, QLatin1Char('0'));
    QString mantissa = Latin(d.digits.substr(0, 1));
    if (d.digits.size() > 1) mantissa += point + Latin(d.digits.substr(1));
    return sign + mantissa + QStringLiteral("E+") + exponent;
  }
  // Example: 0.0123 gives digits "123" and exponent -2, so one zero follows the point: "0,0123".
  if (d.exponent < 0) {
    return sign + QStringLiteral("0") + point + QString(-d.exponent - 1, QLatin1Char('0')) + Latin(d.digits);
  }
  // Integer digits the rounding dropped come back as zeros. Example: 120 gives digits "12" and
  // exponent 2, so "120".
  const std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  std::string integer = d.digits.substr(0, integerDigits);
  integer.resize(integerDigits, '0');
  QString text = sign + Latin(integer);
  if (d.digits.size() > integerDigits) text += point + Latin(d.digits.substr(integerDigits));
  return text;
}

double RoundToSignificant(double value, int digits) {
  if (!std::isfinite(value) || value == 0.0) return value;
  const Decimal d = Rounded(value, digits);
  // The digits become an integer mantissa with the exponent shifted to match. Example: "1235" with
  // exponent 4 becomes "1235e1", which is 12350.
  const std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
  double magnitude = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return std::signbit(value) ? -magnitude : magnitude;
}

}  // namespace vkm
