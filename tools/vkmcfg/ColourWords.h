#pragma once

// Colours as vkmcfg writes them, in words: the status colours of the
// texts and the backgrounds of the live displays.

#include "link/OperationReport.h"
#include "monitor/StateRecords.h"

namespace vkm {

// "black", "blue" or "red".
const char* ColourWord(TextColour colour);
// "face" (the window's own colour), "red", "amber", "yellow",
// "bright-green" or "dark-green".
const char* ShadeWord(Shade shade);

}  // namespace vkm
