// Qt's own texts in the window's language: the standard buttons of message
// boxes and dialogs say "Да", "Нет" and "Отмена".

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "EditorWindowFixture.h"
#include "ui/dialogs/QtRussianTexts.h"

namespace vkm::test {
namespace {

TEST(QtRussianTexts, StandardButtonsSpeakRussianOnceLoaded) {
  const std::unique_ptr<QTranslator> texts = LoadQtRussianTexts();
  ASSERT_NE(texts, nullptr) << "Qt's Russian translations are not installed";
  ASSERT_TRUE(QApplication::installTranslator(texts.get()));
  QMessageBox box(QMessageBox::Warning, "title", "text", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QString yes = box.button(QMessageBox::Yes)->text();
  QString no = box.button(QMessageBox::No)->text();
  QString cancel = box.button(QMessageBox::Cancel)->text();
  QApplication::removeTranslator(texts.get());

  EXPECT_EQ(yes.remove('&'), U("Да"));
  EXPECT_EQ(no.remove('&'), U("Нет"));
  EXPECT_EQ(cancel.remove('&'), U("Отмена"));
  // Without them Qt speaks English.
  QMessageBox english(QMessageBox::Warning, "title", "text", QMessageBox::Cancel);
  EXPECT_EQ(english.button(QMessageBox::Cancel)->text().remove('&'), "Cancel");
}

}  // namespace
}  // namespace vkm::test
