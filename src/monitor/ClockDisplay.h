#pragma once

// The clock section's two time fields.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "monitor/StateRecords.h"

namespace vkm {

// v div 10 then v mod 10: 7 gives "07", 123 gives "123".
QString TwoDigits(int value);

// "dd.mm.yy hh:mm:ss" with the locale's time separator.
QString PcClockText(const QDateTime& now, const QLocale& locale);
// Day.month.year hour:minute:second from bytes 0..5 of the state record.
QString ControllerClockText(const ControllerState& state);

}  // namespace vkm
