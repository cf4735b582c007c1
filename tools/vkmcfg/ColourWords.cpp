/*
 * Maps text colours and display shades to the lowercase words vkmcfg prints.
 */
#include "ColourWords.h"

namespace vkm {

const char* ColourWord(TextColour colour) {
  switch (colour) {
    case TextColour::Black: return "black";
    case TextColour::Blue: return "blue";
    case TextColour::Red: return "red";
  }
  // Reached only for a value outside the enum, which falls back to black.
  return "black";
}

const char* ShadeWord(Shade shade) {
  switch (shade) {
    case Shade::Face: return "face";
    case Shade::Red: return "red";
    case Shade::Amber: return "amber";
    case Shade::Yellow: return "yellow";
    case Shade::BrightGreen: return "bright-green";
    case Shade::DarkGreen: return "dark-green";
  }
  return "face";
}

}  // namespace vkm
