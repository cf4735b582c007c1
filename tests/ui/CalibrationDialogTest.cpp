// "Калибровка входа" driven like a user: typing, Enter, Escape and the two
// buttons, and what the window gets back.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EditorWindowFixture.h"
#include "ModalDialogDriver.h"
#include "ui/UserDialogs.h"
#include "ui/dialogs/CalibrationDialog.h"

namespace vkm::test {
namespace {

// The prompt keeps its trailing space, and the field starts at "0" with DesiredValue already 0
// before anything is accepted.
TEST(CalibrationDialog, OpensWithItsCaptionPromptAndZero) {
  TFormCalibration dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), U("Калибровка входа"));
  EXPECT_EQ(Find<QLabel>(&dialog, "Label1").text(), U("Введите желаемое значение "));
  auto& edit = Find<QLineEdit>(&dialog, "MaskEditNeedVal");
  EXPECT_EQ(edit.text(), "0");
  EXPECT_EQ(Find<QPushButton>(&dialog, "Button1").text(), "OK");
  EXPECT_EQ(Find<QPushButton>(&dialog, "Button2").text(), "Cancel");
  EXPECT_EQ(dialog.DesiredValue(), 0.0);
  // At most ten characters.
  Type(edit, QStringLiteral("123456789012"));
  // Twelve characters typed and the last two refused, so the field keeps "1234567890".
  EXPECT_EQ(edit.text(), "1234567890");
}

TEST(CalibrationDialog, TheTypedValueIsTakenOnOkAndNotOnCancel) {
  // The first three endings accept the dialog; Escape and Cancel reject it.
  enum class Ending { Return, KeypadEnter, ClickOk, Escape, ClickCancel };
  // Each case types text, ends the dialog one way, and expects a result and a DesiredValue. A
  // comma works as the decimal separator: "3,5" gives 3.5 and "1,5e2" gives 150. Text that is no
  // number, or no text at all, is still accepted as 0, and a rejected dialog keeps 0 whatever was
  // typed.
  const struct {
    const char* typed;
    Ending ending;
    bool accepted;
    double value;
  } cases[] = {
      {"3,5", Ending::Return, true, 3.5},
      {"-12.25", Ending::KeypadEnter, true, -12.25},
      {"42", Ending::ClickOk, true, 42.0},
      {"1,5e2", Ending::Return, true, 150.0},
      {"abc", Ending::Return, true, 0.0},
      {"", Ending::ClickOk, true, 0.0},
      {"7", Ending::Escape, false, 0.0},
      {"7", Ending::ClickCancel, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new dialog for each case, so no typing carries over from the case before.
    TFormCalibration dialog;
    dialog.show();
    auto& edit = Find<QLineEdit>(&dialog, "MaskEditNeedVal");
    Type(edit, QString::fromUtf8(c.typed));
    switch (c.ending) {
      case Ending::Return: QTest::keyClick(&edit, Qt::Key_Return); break;
      case Ending::KeypadEnter: QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier); break;
      case Ending::ClickOk: QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton); break;
      case Ending::Escape: QTest::keyClick(&edit, Qt::Key_Escape); break;
      case Ending::ClickCancel: QTest::mouseClick(&Find<QPushButton>(&dialog, "Button2"), Qt::LeftButton); break;
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
    // DOUBLE_EQ lets parsed values such as 150 from "1,5e2" compare within a few units of
    // rounding.
    EXPECT_DOUBLE_EQ(dialog.DesiredValue(), c.value);
  }
}

TEST(CalibrationDialog, TheWindowGetsTheValueOrNothing) {
  StandardDialogs dialogs;
  {
    // The driver plays the user in the modal dialog that AskCalibrationValue opens; each driver
    // lives in its own block, so it answers only that call.
    const auto driver = WhenShown<TFormCalibration>([](TFormCalibration& dialog) {
      auto& edit = Find<QLineEdit>(&dialog, "MaskEditNeedVal");
      Type(edit, QStringLiteral("0,25"));
      QTest::keyClick(&edit, Qt::Key_Return);
    });
    // Accepted, so the window gets 0.25 back from the comma form.
    EXPECT_EQ(dialogs.AskCalibrationValue(nullptr), 0.25);
  }
  {
    const auto driver = WhenShown<TFormCalibration>([](TFormCalibration& dialog) {
      auto& edit = Find<QLineEdit>(&dialog, "MaskEditNeedVal");
      Type(edit, QStringLiteral("9"));
      QTest::keyClick(&edit, Qt::Key_Escape);
    });
    // Escaped, so the window gets nothing at all rather than 0, and a cancel cannot be mistaken
    // for a typed zero.
    EXPECT_EQ(dialogs.AskCalibrationValue(nullptr), std::nullopt);
  }
}

}  // namespace
}  // namespace vkm::test
