#pragma once

// A cycle of the live monitor as one line of JSON: what the window's
// displays of the served section would show, keyed by the names of their
// widgets, with colours in words.

#include <QString>
#include <string>

#include "monitor/MonitorCycle.h"

namespace vkm {

// `portName` is what status bar panel 1 shows while the controller answers.
std::string CycleJson(const MonitorCycle& cycle, const QString& portName);

// The window wraps the identifiers onto two lines; a console line holds
// each identity row whole.
std::string OneLine(const QString& text);

}  // namespace vkm
