// The device actions run from the window against the virtual controller:
// the texts and colours the user reads, the progress bar, the panels, the
// restart delay, and the window kept busy meanwhile.

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "LiveWindowFixture.h"
#include "link/StatusTextLiterals.h"
#include "model/FactoryImage.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

// Adds to the live-window fixture three shortcuts the tests below share: the controller page's
// status label, the colour its text is drawn in, and a key press sent to the whole window so that
// the window's own shortcuts (F5, F6, F10) handle it.
class DeviceActionsWindowTest : public LiveWindowTest {
 protected:
  QLabel& ActionName() { return Control<QLabel>(kNodeController, "ActionName"); }
  // Reads the WindowText role of the label's palette; the tests expect Qt::blue after an action
  // that succeeded and Qt::red after one that failed.
  static QColor Colour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }
  void Press(Qt::Key key) { QTest::keyClick(&Window(), key); }
};

TEST_F(DeviceActionsWindowTest, ReadingFromF6ShowsItsProgressFillsThePanelAndRestartsTheMonitor) {
  StartSimulator({"--image", ImageFile("marked.cnt", MarkedImage())});
  OpenOn(Link());
  // Starting on another section shows that the read itself moves the tree to the controller's
  // node.
  Window().SelectNode(kNodeSim1);
  Press(Qt::Key_F6);
  EXPECT_EQ(Window().SelectedNode(), kNodeController);
  EXPECT_EQ(Window().Document().image, MarkedImage());
  EXPECT_EQ(ActionName().text(), U(kDataRead));
  EXPECT_EQ(Colour(ActionName()), QColor(Qt::blue));
  const auto& bar = Control<QProgressBar>(kNodeController, "ProgressBar1");
  // A finished read leaves the bar at its maximum rather than reset to zero.
  EXPECT_EQ(bar.value(), bar.maximum());
  EXPECT_TRUE(Action("ReadConf").isEnabled());
  // The monitor does not reconnect at once, so Eventually polls until Connected() turns true.
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));
}

// Each case gets its own simulator and window, and the editor holds the factory image before the
// action, so the last checks show the failure left it untouched and the window unlocked.
TEST_F(DeviceActionsWindowTest, FailuresAreShownInRedAndLeaveTheImage) {
  struct Case {
    std::vector<std::string> args;
    const char* command;  // to the simulator before the action, if any
    const char* action;
    QString text;
  };
  // The four cases are a password-set image, a simulator fault option, an unsupported firmware
  // number, and an unplug command sent after the window has opened.
  const Case cases[] = {
      {{"--image", ImageFile("secret.cnt", WithPassword(FactoryImage(), "s3cret"))}, nullptr, "ReadConf",
       U(kPasswordNeeded)},
      {{"--fault", "corrupt@cmd:7"}, nullptr, "Programm", U(kMismatch)},
      {{"--firmware", "0101"}, nullptr, "ReadConf", U("Версия G.01.01 не поддерживается")},
      {{}, "unplug", "CompareConf", U(kNoReply)},
  };
  for (const Case& c : cases) {
    SimulatorProcess& simulator = StartSimulator(c.args);
    OpenOn(Link());
    if (c.command) {
      // An unacknowledged command stops the whole test, not just this case, since ASSERT returns
      // from the test body.
      ASSERT_EQ(simulator.Command(c.command), "ok");
    }
    Window().Document().image = FactoryImage();
    Action(c.action).trigger();
    EXPECT_EQ(ActionName().text(), c.text) << c.action;
    EXPECT_EQ(Colour(ActionName()), QColor(Qt::red)) << c.action;
    EXPECT_EQ(Window().Document().image, FactoryImage()) << c.action;
    EXPECT_TRUE(Action("FileOpen1").isEnabled()) << c.action;
    // Dropping the window and then the simulator lets the next pass start both again from that
    // case's own arguments.
    window_.reset();
    simulator_.reset();
  }
}

TEST_F(DeviceActionsWindowTest, AnInvalidImageReadIsReplacedWithTheFactoryOne) {
  ConfigurationImage invalid = FactoryImage();
  // With its first byte altered, the image the simulator holds is one the window does not accept
  // as read.
  invalid[0] = 0x02;
  StartSimulator({"--image", ImageFile("invalid.cnt", invalid)});
  OpenOn(Link());
  // The marked image in the editor shows that the read replaced it with the factory one rather
  // than keeping it.
  Window().Document().image = MarkedImage();
  Action("ReadConf").trigger();
  EXPECT_EQ(Window().Document().image, FactoryImage());
  EXPECT_EQ(Window().StatusPanelText(0), "default.cnt");
  EXPECT_EQ(ActionName().text(), U("Контроллер не содержит достоверную конфигурацию.\n"
                                   "Настройте параметры как необходимо и запрограммируйте конфигурацию."));
  EXPECT_EQ(Colour(ActionName()), QColor(Qt::red));
}

TEST_F(DeviceActionsWindowTest, ProgrammingRestartsTheControllerAndWaitsForItBeforeUnlocking) {
  SimulatorProcess& simulator = StartSimulator();
  OpenOn(Link());
  Window().Document().image = MarkedImage();
  Press(Qt::Key_F5);
  EXPECT_EQ(ActionName().text(), U(kRestarting));
  EXPECT_EQ(Colour(ActionName()), QColor(Qt::blue));
  EXPECT_EQ(simulator.CountFrames(16), 1) << "one restart command";
  // The restart delay: locked, no monitor, until Timer2 fires.
  EXPECT_FALSE(Action("ReadConf").isEnabled());
  EXPECT_FALSE(Window().Connected());
  // The timer is found by its object name. The restart delay is 3000 ms, and the actions and the
  // monitor come back only after it.
  auto* timer = Window().findChild<QTimer*>("Timer2");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_TRUE(Eventually([this] { return Action("ReadConf").isEnabled(); }));
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));
}

TEST_F(DeviceActionsWindowTest, TheImeiGoesToTheClipboard) {
  StartSimulator({"--imei", "356938035643809"});
  OpenOn(Link());
  // Clearing first shows that the text comes from this key press and not from an earlier test.
  QGuiApplication::clipboard()->clear();
  Press(Qt::Key_F10);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "IMEI: 356938035643809");
}

TEST_F(DeviceActionsWindowTest, TheSystemParameterButtonsReadThenProgramTheBlock) {
  StartSimulator();
  OpenOn(Link());
  Window().SelectNode(kNodeSystemParameters);
  QTest::mouseClick(&Control<QPushButton>(kNodeSystemParameters, "Button1"), Qt::LeftButton);
  auto& program = Control<QPushButton>(kNodeSystemParameters, "BitBtnProgSysPar");
  // Until a read fills the block, the program button stays disabled.
  EXPECT_FALSE(program.isEnabled());
  QTest::mouseClick(&Control<QPushButton>(kNodeSystemParameters, "BitBtnReadSysPar"), Qt::LeftButton);
  auto& message = Control<QLabel>(kNodeSystemParameters, "LabelSysParMsg");
  EXPECT_EQ(message.text(), U(kDataRead));
  EXPECT_TRUE(program.isEnabled());

  auto& interval = Control<QLineEdit>(kNodeSystemParameters, "EditCALVAL");
  // 3600 is 0x0E10, so the last check expects byte 0 of the block to be 3600 & 0xFF, that is 0x10
  // (16), the value's low byte.
  interval.setText("3600");
  QTest::mouseClick(&program, Qt::LeftButton);
  EXPECT_EQ(message.text(), U(kProgrammed));
  EXPECT_EQ(Colour(message), QColor(Qt::blue));
  EXPECT_EQ(Window().Document().systemParameters[0], 3600 & 0xFF);
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));
}

TEST_F(DeviceActionsWindowTest, TheWindowDoesNotCloseWhileAnActionRuns) {
  StartSimulator({"--line-rate"});
  OpenOn(Link());
  // This starts true, so a timer that never fired would also fail the check below; only a close()
  // refused during the read makes it false.
  bool closedDuring = true;
  // After 300 ms this fires from the event loop while the triggered read is still running; the
  // checks after trigger() assume that trigger() returns only once the action ends.
  QTimer::singleShot(300, &Window(), [this, &closedDuring] { closedDuring = Window().close(); });
  Action("ReadConf").trigger();
  EXPECT_FALSE(closedDuring);
  EXPECT_TRUE(Window().isVisible());
  // Once the action is over, the same call closes the window.
  EXPECT_TRUE(Window().close());
}

}  // namespace
}  // namespace vkm::test
