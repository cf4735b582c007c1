#pragma once

// What the state charts draw: the history of a time window thinned to one
// point per pixel column, and the chosen input's level against its zone in
// the unit the input panel shows.

#include <QString>
#include <cstdint>
#include <vector>

#include "model/ConfigurationDocument.h"
#include "monitor/StateHistory.h"

namespace vkm {

// How the input panel shows a level: percent of full scale, volts, or the
// analogue sensor's own scale.
enum class LevelUnit { Percent, Volts, Analogue };

struct ValueBand {
  double from = 0;  // the value at the band's lower level
  double to = 0;    // the value at its upper level

  bool operator==(const ValueBand&) const = default;
};

struct InputZone {
  int input = 1;  // 1..7
  int lo = 0;     // TrackBarLoBarrier
  int hi = 0;     // TrackBarHiBarrier
  int rule = -1;  // ComboBoxSensActLevel, -1 for none
  int sensorType = -1;
  LevelUnit scale = LevelUnit::Percent;
  QString unit;  // "%", "В", or nothing for an analogue sensor
  double minimum = 0;  // the analogue sensor's values at level 0 and at full scale
  double maximum = 0;
  double fullScaleVolts = 3.0;

  // A level 0..4095 in the zone's unit.
  double ValueAt(int level) const;
  // The levels where the rule makes the input active; the hysteresis rules
  // only where it is active whatever came before.
  std::vector<ValueBand> ActiveBands() const;
};

// The zone of input 1..7 as the input panel shows it: the panel's fields
// read from the image, and the unit the caption of ButtonVoltPerc implies
// (it names the unit a click switches to).
InputZone InputZoneOf(const ConfigurationImage& image, int input, const QString& unitCaption);

struct ChartPoint {
  qint64 time = 0;
  double value = 0;
  bool joined = true;  // false: a gap in the data lies before it, no line leads to it

  bool operator==(const ChartPoint&) const = default;
};

struct ChartScale {
  double bottom = 0;
  double top = 1;

  bool operator==(const ChartScale&) const = default;
};

struct ChartSeries {
  qint64 from = 0;
  qint64 to = 0;
  std::vector<ChartPoint> signal;       // 0..31
  std::vector<ChartPoint> supply;       // volts
  std::vector<ChartPoint> battery;      // percent, only while a battery reports one
  std::vector<ChartPoint> temperature;  // °C, only while the sensor is present
  std::vector<ChartPoint> level;        // the chosen input, in its unit
  InputZone zone;
  double loValue = 0;
  double hiValue = 0;
  std::vector<ValueBand> activeBands;
  ChartScale supplyScale;
  ChartScale temperatureScale;
};

// A longer pause than this between samples breaks the lines: the monitor
// was not running.
constexpr qint64 kChartGapMs = 5000;

// The samples in [from, to] spread over `columns` pixel columns, at most one
// point per column and series: the one farthest from the point before, so
// that a short sag of the supply survives the thinning. Only the window's
// samples are walked, from the newest back.
ChartSeries BuildChartSeries(const StateHistory& history, qint64 from, qint64 to, const InputZone& zone,
                             int columns);

}  // namespace vkm
