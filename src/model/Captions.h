#pragma once

// What names each control on its section's panel, as the user reads it
// there. The panel forms are the one place where these texts are written;
// the build copies them into a table that needs no widgets.

#include <string>

namespace vkm {

// The caption of a listed control of a section's panel: a check box's own
// text, or the label whose buddy the control is, or the text the form gives
// a control that shares one label with another ("Нижняя граница"), each
// preceded by the titles of the group boxes that hold it, outermost first
// ("Контроль баланса: USSD команда запроса"). An up-down answers with the
// caption of the edit it shares a spin box with. Empty when the form names
// none.
std::string ControlCaption(int node, const std::string& control);

// A grid cell: its column heading and its row, "Код ключа TOUCH, строка 3",
// after the titles of the grid's group boxes; a column without a heading
// is named by its place from the left, "Столбец 5, строка 3". Empty for a
// grid the section's form does not hold.
std::string CellCaption(int node, const std::string& grid, int row, int column);

}  // namespace vkm
