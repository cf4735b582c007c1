#include "link/DeviceDateTime.h"

#include <string>

#include "model/ImageEncoding.h"

namespace vkm {
namespace {

enum Position : int { kDay = 0, kMonth = 3, kYear = 6, kHour = 9, kMinute = 12, kSecond = 15 };
constexpr int kFieldWidth = 2;

// The low byte of the integer that `text` begins with: blanks skipped, an
// optional sign, then digits; no digits give 0. A field's unfilled places
// may show the mask's blank "-", which then reads as a sign.
uint8_t LeadingByte(const QString& text) {
  const std::string bytes = text.toStdString();
  std::string_view rest = bytes;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
    // Nothing may stand between the sign and its digits.
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return 0;
  }
  const uint64_t value = ReadLeadingNumber(rest);
  return static_cast<uint8_t>(negative ? 0 - value : value);
}

uint8_t NumberAt(const QString& text, int position) { return LeadingByte(text.mid(position)); }
uint8_t FieldAt(const QString& text, int position) { return LeadingByte(text.mid(position, kFieldWidth)); }

struct FieldRule {
  int position;
  uint8_t largest;
  const char* warning;
};

constexpr FieldRule kRules[] = {
    {kDay, 31, "Не верно установлено число"},    {kMonth, 12, "Не верно установлен месяц"},
    {kYear, 99, "Не верно установлен год"},       {kHour, 23, "Не верно установлены часы"},
    {kMinute, 59, "Не верно установлены минуты"},
};

}  // namespace

DeviceDateTime DeviceDateTimeOf(const QString& clockText) {
  return {NumberAt(clockText, kYear),   NumberAt(clockText, kMonth),  NumberAt(clockText, kDay),
          NumberAt(clockText, kHour),   NumberAt(clockText, kMinute), NumberAt(clockText, kSecond)};
}

QString ClockWarningTitle() { return QString::fromUtf8("Установка времени и даты"); }

std::optional<QString> ClockTextWarning(const QString& clockText) {
  for (const FieldRule& rule : kRules) {
    if (FieldAt(clockText, rule.position) > rule.largest) return QString::fromUtf8(rule.warning);
  }
  return std::nullopt;
}

}  // namespace vkm
