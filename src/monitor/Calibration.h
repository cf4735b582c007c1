#pragma once

// Calibration of an analogue input: both ends of its scale move by the same
// amount so that the level the input measures now reads as a value the user
// knows.

#include <QLocale>
#include <QString>

namespace vkm {

// The texts of MaskEditMinVal and MaskEditMaxVal: the values at level 0 and
// at full scale.
struct InputScale {
  QString minimum;
  QString maximum;

  bool operator==(const InputScale&) const = default;
};

// The scale shifted so that `level` (0..4095) reads as `desired`. The texts
// are read as the panel reads them (a comma is a decimal point, no number is
// 0) and written with at most 7 significant digits in `locale`.
InputScale CalibratedScale(const InputScale& scale, int level, double desired, const QLocale& locale);

// The number a typed value stands for, read the same way.
double TypedValue(const QString& text);

}  // namespace vkm
