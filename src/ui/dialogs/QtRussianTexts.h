#pragma once

#include <QTranslator>
#include <memory>

namespace vkm {

// Qt's own texts (standard buttons, file dialogs, edit menus) in Russian,
// like the rest of the window; null when the system has no translation of
// them installed, and Qt then speaks English.
std::unique_ptr<QTranslator> LoadQtRussianTexts();

}  // namespace vkm
