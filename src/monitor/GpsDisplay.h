#pragma once

// The GPS receiver section: the receiver's state, the fix, and the address
// of the position on a web map.

#include <QLocale>
#include <QString>
#include <QUrl>
#include <cstdint>

#include "monitor/StateRecords.h"

namespace vkm {

struct GpsView {
  Shade PanelValidate = Shade::Face;
  QString LabelValidate;
  QString LabelDateTime = "-";
  QString LabelLat = "-";
  QString LabelLong = "-";
  QString LabelAltitude = "-";
  QString LabelSpeed = "-";
  QString LabelCourse = "-";
  QString LabelSatellitesUsed = "-";
  bool ButtonShowOnMap = false;

  bool operator==(const GpsView&) const = default;
};

// Bits 0..2 of byte 24.
int ReceiverState(const GpsState& gps);
// True for the states whose data are shown (2, 3, 4, 6): such a record
// becomes the last fix.
bool ShowsData(const GpsState& gps);

GpsView DecodeGps(const GpsState& gps, const QLocale& locale);
// The display after a failed request or a lost controller.
GpsView GpsCleared();

// Seconds since 2000-01-01 00:00:00 as day.month.year hour:minute:second.
QString GpsTimeText(uint32_t seconds);

// The web map at the position of the last fix when its state shows data
// (2, 3, 4 or 6); otherwise empty. Coordinates are written with a dot
// whatever the locale.
QUrl MapUrl(const GpsState& lastFix);
// The map service's name, as the map button's caption ends.
QString MapServiceName();

}  // namespace vkm
