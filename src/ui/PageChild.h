#pragma once

// A named widget of a page, or nullptr when the page (or the widget) is
// not there.

#include <QString>
#include <QWidget>

namespace vkm {

template <class Widget>
Widget* Child(QWidget* page, const QString& name) {
  return page ? page->findChild<Widget*>(name) : nullptr;
}

}  // namespace vkm
