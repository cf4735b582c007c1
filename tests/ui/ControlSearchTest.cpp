// The tool bar's search field: typing narrows the list of controls by
// caption or value, choosing one shows its section with the control
// focused, Ctrl+F reaches the field.

#include <QListWidget>
#include <QLineEdit>
#include <QTest>

#include "EditorWindowFixture.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

class ControlSearchTest : public EditorWindowTest {
 protected:
  QLineEdit& Field() {
    auto* field = Window().findChild<QLineEdit*>("SearchField");
    if (!field) throw std::runtime_error("no search field");
    return *field;
  }

  QListWidget& Results() {
    auto* results = Window().findChild<QListWidget*>("SearchResults");
    if (!results) throw std::runtime_error("the search has no list");
    return *results;
  }

  QStringList ResultTexts() {
    QStringList texts;
    for (int row = 0; row < Results().count(); ++row) texts << Results().item(row)->text();
    return texts;
  }

  void Search(const QString& text) { Type(Field(), text); }

  // Clicks the row of the list, as a user does.
  void Choose(int row) {
    QListWidget& results = Results();
    ASSERT_TRUE(results.isVisible());
    const QRect rect = results.visualItemRect(results.item(row));
    QTest::mouseClick(results.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QApplication::processEvents();
  }
};

TEST_F(ControlSearchTest, FindsByCaptionAndShowsTheChosenControlFocused) {
  OpenStarted();
  Search(U("pin код"));
  ASSERT_TRUE(Results().isVisible());
  const QStringList texts = ResultTexts();
  ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
  EXPECT_EQ(texts[0], U("SIM1 — PIN код — "));
  EXPECT_EQ(texts[1], U("SIM2 — PIN код — "));

  Choose(1);
  EXPECT_EQ(Window().SelectedNode(), kNodeSim2);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "MaskEditPIN");
  EXPECT_EQ(QApplication::focusWidget(), &Control<QLineEdit>(kNodeSim2, "MaskEditPIN"));
  EXPECT_EQ(Field().text(), U("pin код")) << "the query stays for the next search";
}

// A value typed just now, not yet stored, is found too; case does not matter
// in any script.
TEST_F(ControlSearchTest, FindsByValueIncludingUnsavedEdits) {
  OpenStarted();
  Window().SelectNode(kNodeSim2);
  Type(Control<QLineEdit>(kNodeSim2, "MaskEditBalansReqCMD"), U("*100#Щ"));

  Search(U("#щ"));
  const QStringList texts = ResultTexts();
  ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
  EXPECT_TRUE(texts[0].startsWith(U("SIM2 — Контроль баланса: USSD команда запроса — "))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].endsWith(U(" — *100#Щ"))) << texts[0].toStdString();

  // The keyboard way: down into the list, Enter, the focus in the field.
  QTest::keyClick(&Field(), Qt::Key_Down);
  QTest::keyClick(&Field(), Qt::Key_Return);
  EXPECT_FALSE(Results().isVisible());
  EXPECT_EQ(Window().SelectedNode(), kNodeSim2);
  EXPECT_EQ(QApplication::focusWidget(), &Control<QLineEdit>(kNodeSim2, "MaskEditBalansReqCMD"));
}

TEST_F(ControlSearchTest, NothingMatchesNothingIsOffered) {
  OpenStarted();
  Search(U("нет такого параметра"));
  EXPECT_TRUE(ResultTexts().isEmpty());
  EXPECT_FALSE(Results().isVisible());
}

TEST_F(ControlSearchTest, CtrlFReachesTheField) {
  OpenStarted();
  Window().SelectNode(kNodeSim1);
  Control<QLineEdit>(kNodeSim1, "MaskEditPIN").setFocus();
  QTest::keyClick(&Control<QLineEdit>(kNodeSim1, "MaskEditPIN"), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), &Field());
}

}  // namespace
}  // namespace vkm::test
