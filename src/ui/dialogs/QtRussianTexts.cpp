/*
 * Loads Qt's Russian translation of its base texts from Qt's translations folder. It returns null
 * when that file cannot be loaded.
 */
#include "ui/dialogs/QtRussianTexts.h"

#include <QLibraryInfo>

namespace vkm {

std::unique_ptr<QTranslator> LoadQtRussianTexts() {
  auto translator = std::make_unique<QTranslator>();
  const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_ru"), directory)) return nullptr;
  return translator;
}

}  // namespace vkm
