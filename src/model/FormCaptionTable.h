#pragma once

// The captions of the panel forms, copied from the forms when the program is
// built (the table's source is generated). Used by Captions.cpp only.

#include <span>
#include <string_view>

namespace vkm {

struct FormCaption {
  std::string_view form;     // the panel's objectName
  std::string_view control;  // the control's objectName
  std::string_view caption;  // with the title of its group box, if any
};

struct FormGrid {
  std::string_view form;
  std::string_view grid;
  std::string_view group;  // the titles of the group boxes that hold the grid, if any
  std::span<const std::string_view> headings;  // by column; blank where a column has none
};

std::span<const FormCaption> FormCaptions();
std::span<const FormGrid> FormGrids();

}  // namespace vkm
