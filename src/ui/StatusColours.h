#pragma once

// Status texts in their colours: a step under way black, a success blue, a
// failure or a difference red.

#include <QLabel>

#include "link/OperationReport.h"

namespace vkm {

inline void ShowStatusColour(QLabel* label, TextColour colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour == TextColour::Red    ? QColor(Qt::red)
                                         : colour == TextColour::Blue ? QColor(Qt::blue)
                                                                      : QColor(Qt::black));
  label->setPalette(palette);
}

}  // namespace vkm
