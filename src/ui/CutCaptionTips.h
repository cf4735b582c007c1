#pragma once

// Items of a narrow tree whose captions the view cuts off show the whole
// caption as their tool tip.

class QTreeWidget;

namespace vkm {

// Gives each item whose caption does not fit its row that caption as tool
// tip, and takes it from the others; again whenever the column changes
// width (the view laid out, a scroll bar come or gone). Called once, when
// the captions are set.
void ShowCutCaptionsAsToolTips(QTreeWidget* tree);

}  // namespace vkm
