// "Выбор COM порта" driven like a user: a port that opens closes the dialog,
// one that does not is reported with the reason and the dialog stays, and
// the list is taken afresh whenever it drops down.

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

#include "EditorWindowFixture.h"
#include "ModalDialogDriver.h"
#include "link/PortOpenFailure.h"
#include "link/SerialPort.h"
#include "link/SimulatorFixture.h"
#include "ui/UserDialogs.h"
#include "ui/dialogs/ComPortDialog.h"

namespace vkm::test {
namespace {

// The message shown when OK is pressed on a port that will not open; the reason goes in the
// informative text.
const char kErrorText[] = "Не возможно открыть указанный COM порт, возможно он занят другим приложением.";

// Records what the error box showed, if one appeared; shown stays false otherwise.
struct ShownBox {
  bool shown = false;
  QString title;
  QString text;
  QString reason;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ComPortDialogTest : public SimulatorTest {
 protected:
  // Throws when no simulator starts, failing the test rather than letting it go on without a port.
  QString SimulatorPort() {
    SimulatorProcess* sim = StartSimulator({});
    if (!sim) throw std::runtime_error("no simulator");
    return QString::fromStdString(sim->Port());
  }

  // Clicks "OK" of the dialog; the error box it may show is read and
  // dismissed with its own button.
  static ShownBox ClickOk(TFormCOMPortConfig& dialog) {
    // Shared with the driver's lambda, which fills it while the OK click is still being handled;
    // it is read after the click returns.
    auto box = std::make_shared<ShownBox>();
    const auto driver = WhenShown<QMessageBox>([box](QMessageBox& shown) {
      box->shown = true;
      box->title = shown.windowTitle();
      box->text = shown.text();
      box->reason = shown.informativeText();
      box->icon = shown.icon();
      // Pressing the box's own OK ends its modal loop, which lets the dialog's OK click return.
      QTest::mouseClick(shown.button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    return *box;
  }
};

TEST_F(ComPortDialogTest, OpensOnTheCurrentPortWithItsCaptionAndButtons) {
  const QString port = SimulatorPort();
  // The dialog opens on the current port, a simulator terminal given by path.
  TFormCOMPortConfig dialog(port);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), U("Выбор COM порта"));
  auto& ports = Find<QComboBox>(&dialog, "ComComboBox1");
  EXPECT_FALSE(ports.isEditable());
  // A terminal given by path is not among the ports the system lists, yet
  // it is offered and selected.
  EXPECT_EQ(ports.currentText(), port);
  for (const QString& present : AvailablePortNames()) EXPECT_NE(ports.findText(present), -1) << present.toStdString();
  EXPECT_EQ(Find<QPushButton>(&dialog, "Button1").text(), "OK");
  EXPECT_EQ(Find<QPushButton>(&dialog, "Button2").text(), "Cancel");
  // No port is chosen before OK is pressed.
  EXPECT_EQ(dialog.ChosenPort(), std::nullopt);
}

TEST_F(ComPortDialogTest, APortThatOpensClosesTheDialogAtOnceAndIsClosedAgain) {
  const QString port = SimulatorPort();
  TFormCOMPortConfig dialog(port);
  dialog.show();
  // A port that opens raises no box.
  const ShownBox box = ClickOk(dialog);
  EXPECT_FALSE(box.shown);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenPort(), port);
  // Closed again: another program can take it.
  QSerialPort other(port);
  // Opening the port from here succeeds only if the dialog closed it again after its check.
  EXPECT_TRUE(other.open(QIODevice::ReadWrite));
}

TEST_F(ComPortDialogTest, APortThatCannotBeOpenedIsReportedWithTheReasonAndTheDialogStays) {
  const QString free = SimulatorPort();
  // A second simulator port, which holder takes below so the dialog finds it busy.
  const QString held = SimulatorPort();
  QSerialPort holder(held);
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  // One port under a path where nothing was ever made, and one held open by another program.
  const struct {
    const char* what;
    QString port;
    // Only the start of the reason is fixed; the rest may carry detail from the system.
    const char* reasonStart;
  } cases[] = {
      {"gone", QString::fromStdString(Path("unplugged").string()), "Порт не найден"},
      {"held by another program", held, "Порт занят другой программой"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFormCOMPortConfig dialog(c.port);
    dialog.show();
    const ShownBox box = ClickOk(dialog);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, U("Выбор COM порта"));
    EXPECT_EQ(box.text, U(kErrorText));
    EXPECT_TRUE(box.reason.startsWith(U(c.reasonStart))) << box.reason.toStdString();
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog.isVisible());
    // The failed port is kept as the choice even though the dialog stays open.
    EXPECT_EQ(dialog.ChosenPort(), c.port);

    // "Cancel" keeps the rejected choice.
    QTest::mouseClick(&Find<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.ChosenPort(), c.port);
  }
  // The held port is still the holder's; the free one was never touched.
  EXPECT_TRUE(holder.isOpen());
  // The free port still opens, since TryOpenPort reports no failure.
  EXPECT_EQ(TryOpenPort(free), std::nullopt);
}

TEST_F(ComPortDialogTest, CancelAloneChoosesNothing) {
  // A bare port name; OK is never pressed, so the dialog never tries to open it.
  TFormCOMPortConfig dialog(QStringLiteral("ttyUSB0"));
  dialog.show();
  QTest::mouseClick(&Find<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Cancel without an OK leaves no choice, unlike a Cancel that follows a failed OK.
  EXPECT_EQ(dialog.ChosenPort(), std::nullopt);
}

TEST_F(ComPortDialogTest, TheListIsTakenAfreshWhenItDropsDown) {
  const QString port = SimulatorPort();
  TFormCOMPortConfig dialog(port);
  dialog.show();
  auto& ports = Find<QComboBox>(&dialog, "ComComboBox1");
  // A port that has gone since the dialog opened.
  ports.addItem(QStringLiteral("ttyGONE9"));

  // Clicking the box drops the list down; the checks wait until its view is visible.
  QTest::mouseClick(&ports, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&ports] { return ports.view()->isVisible(); }, 5000));
  // The stale entry is gone and the current port is still selected.
  EXPECT_EQ(ports.findText(QStringLiteral("ttyGONE9")), -1);
  EXPECT_EQ(ports.currentText(), port);
  QStringList listed;
  for (int i = 0; i < ports.count(); ++i) listed << ports.itemText(i);
  QStringList expected = AvailablePortNames();
  // Expected list: the system's ports, with the current port put first when the system does not
  // list it.
  if (!expected.contains(port)) expected.prepend(port);
  EXPECT_EQ(listed, expected);
  // Closes the popup so it does not stay open after the test.
  ports.hidePopup();
}

// ChoosePort returns the port of the last OK, whether or not that port opened, and nothing when OK
// was never pressed.
TEST_F(ComPortDialogTest, TheWindowGetsThePortOfTheLastOk) {
  const QString port = SimulatorPort();
  const QString missing = QString::fromStdString(Path("unplugged").string());
  StandardDialogs dialogs;

  {
    const auto driver = WhenShown<TFormCOMPortConfig>([](TFormCOMPortConfig& dialog) {
      QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.ChoosePort(nullptr, port), port);
  }

  {
    const auto driver = WhenShown<TFormCOMPortConfig>([](TFormCOMPortConfig& dialog) {
      // The inner driver dismisses the error box that OK raises on the missing port, and it stays
      // alive through both clicks.
      const auto boxDriver = WhenShown<QMessageBox>([](QMessageBox& box) {
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
      });
      QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
      QTest::mouseClick(&Find<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
    });
    // Cancelled after a failed OK, yet the missing port still comes back.
    EXPECT_EQ(dialogs.ChoosePort(nullptr, missing), missing);
  }

  {
    const auto driver = WhenShown<TFormCOMPortConfig>([](TFormCOMPortConfig& dialog) {
      QTest::mouseClick(&Find<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
    });
    // Cancel alone gives no port.
    EXPECT_EQ(dialogs.ChoosePort(nullptr, port), std::nullopt);
  }
}

}  // namespace
}  // namespace vkm::test
