#pragma once

// The controller's clock as command 13 sets it, and the clock fields it is
// taken from: "dd.mm.yy hh:mm:ss", two characters per number.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vkm {

// Year within the century, month, day, hour, minute, second: the order of
// the first six bytes of the controller state record.
constexpr int kDeviceDateTimeSize = 6;
using DeviceDateTime = std::array<uint8_t, kDeviceDateTimeSize>;

// Each number is the leading integer at its position (day 0, month 3,
// year 6, hour 9, minute 12, second 15), of which the low byte is sent;
// nothing is checked.
DeviceDateTime DeviceDateTimeOf(const QString& clockText);

// The title of the message box that tells a wrongly typed controller time.
QString ClockWarningTitle();
// What is wrong with a typed controller time, checked field by field (day,
// month, year, hour, minute; the seconds are not checked); nothing when it
// may be sent.
std::optional<QString> ClockTextWarning(const QString& clockText);

}  // namespace vkm
