// The window's buttons that act on the controller at once, its clock
// buttons, the port choice, the calibration and the factory restore, each
// as the virtual controller receives it.

#include <QAbstractSlider>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "LiveWindowFixture.h"
#include "link/StatusTextLiterals.h"
#include "model/FactoryImage.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

// Command codes under which the simulator logs frames; the tests find frames by these codes.
constexpr int kControlCommand = 20;
constexpr int kSetClockCommand = 13;
constexpr int kWriteArea = 6;

class DashboardWindowTest : public LiveWindowTest {
 protected:
  // What the simulator noted of the last frame of a command.
  std::string LastNote(int command) {
    // The frames are searched from the newest back, so a repeated command yields its latest note.
    const std::vector<LoggedFrame> frames = simulator_->Frames();
    const auto last = std::find_if(frames.rbegin(), frames.rend(), [command](const LoggedFrame& f) {
      return f.command == command;
    });
    // Empty when no frame of that command was logged, which the clock test takes to mean nothing
    // was sent.
    return last == frames.rend() ? std::string() : last->note;
  }

  // Left-clicks the named button of the given section.
  void Click(int node, const char* button) { QTest::mouseClick(&Control<QPushButton>(node, button), Qt::LeftButton); }
};

TEST_F(DashboardWindowTest, EveryDashboardButtonSendsItsCommand) {
  StartSimulator();
  OpenOn(Link());
  struct Case {
    const char* button;
    const char* payload;  // as the simulator logs it
  };
  // Each button paired with the three payload bytes the simulator must note for it.
  const Case cases[] = {
      {"Button4", "02 00 01"},  {"Button5", "02 00 02"},  {"Button14", "02 05 01"}, {"Button15", "02 05 02"},
      {"Button18", "00 00 00"}, {"Button19", "01 00 00"}, {"Button25", "04 00 00"}, {"Button32", "04 06 00"},
  };
  for (const Case& c : cases) {
    Click(kNodeController, c.button);
    EXPECT_EQ(LastNote(kControlCommand), std::string("control ") + c.payload + ": done") << c.button;
    // Status panel 3 must report the data as sent after each press.
    EXPECT_EQ(Window().StatusPanelText(3), U(kDataSent)) << c.button;
  }
  // Button20 puts the choices of these two combo boxes into its payload.
  Control<QComboBox>(kNodeController, "ComboBoxTestOut").setCurrentIndex(1);
  Control<QComboBox>(kNodeController, "ComboBoxTestScen").setCurrentIndex(13);
  Click(kNodeController, "Button20");
  EXPECT_EQ(LastNote(kControlCommand), "control 02 01 10: done");
  // After the command, the monitor must run again and report the link.
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); })) << "the monitor runs again";
}

TEST_F(DashboardWindowTest, SettingTheClockChecksWhatWasTyped) {
  StartSimulator();
  OpenOn(Link());
  QApplication::setActiveWindow(&Window());
  // The window must be active so that the button press takes focus from the field, as a user's
  // click does.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Window().SelectNode(kNodeClock);
  auto& field = Control<QLineEdit>(kNodeClock, "MaskEditContrCurTime");
  QTest::mouseClick(&field, Qt::LeftButton);
  // Month 13 is refused: one warning is shown and no set-clock frame is sent.
  field.setText("31.13.26 10:00:00");
  Click(kNodeClock, "Button2");  // leaves the field, then acts on the press
  ASSERT_EQ(dialogs_.Of("warn").size(), 1u);
  EXPECT_EQ(dialogs_.Of("warn")[0].title, U("Установка времени и даты"));
  EXPECT_EQ(LastNote(kSetClockCommand), "") << "nothing sent";

  QTest::mouseClick(&field, Qt::LeftButton);
  // A valid time, so it is sent: year 27, month 2, day 28 and 23:59:00 go out as 1B 02 1C 17 3B
  // 00.
  field.setText("28.02.27 23:59:00");
  Click(kNodeClock, "Button2");
  // Still one warning, because the valid time raised none.
  EXPECT_EQ(dialogs_.Of("warn").size(), 1u);
  EXPECT_EQ(LastNote(kSetClockCommand), "set clock 1B 02 1C 17 3B 00: done");

  Click(kNodeClock, "Button3");
  // Button3 sends the computer's own time in place of the typed one.
  EXPECT_NE(LastNote(kSetClockCommand), "set clock 1B 02 1C 17 3B 00: done") << "the computer's time was sent";
}

TEST_F(DashboardWindowTest, ThePortChosenInTheDialogIsUsedAndRemembered) {
  StartSimulator();
  // A port path where nothing exists, so status panel 1 shows NC.
  OpenOn(Path("nothing-here").toStdString());
  ASSERT_TRUE(Eventually([this] { return Window().StatusPanelText(1) == "NC"; }));
  // The fake dialog answers with the simulator's port.
  dialogs_.portAnswer = QString::fromStdString(Link());
  Action("ComPortConfig").trigger();
  ASSERT_EQ(dialogs_.Of("port").size(), 1u);
  // The dialog was offered the port that was in use.
  EXPECT_EQ(dialogs_.Of("port")[0].text, Path("nothing-here"));
  EXPECT_EQ(Window().PortName().toStdString(), Link());
  EXPECT_EQ(Window().StatusPanelText(1), "port");
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));

  // Cancelled: the port stays, the monitor runs again.
  dialogs_.portAnswer.reset();
  Action("ComPortConfig").trigger();
  EXPECT_EQ(Window().PortName().toStdString(), Link());
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));
}

TEST_F(DashboardWindowTest, CalibrationShiftsTheAnalogueScaleToTheTypedValue) {
  OpenOn(Path("nothing-here").toStdString());
  // The seventh input's section.
  const int input7 = kNodeInput1 + 6;
  Window().SelectNode(input7);
  Control<QComboBox>(input7, "ComboBoxSensType").setCurrentIndex(2);
  Control<QLineEdit>(input7, "MaskEditMinVal").setText("0");
  Control<QLineEdit>(input7, "MaskEditMaxVal").setText("100");
  Control<QProgressBar>(input7, "ProgressBarCurrentVal").setValue(4095);
  // Waits until the scale button shows K before calibrating.
  ASSERT_TRUE(Eventually([&] { return Control<QPushButton>(input7, "ButtonVoltPerc").text() == "K"; }));
  dialogs_.calibrationAnswer = 120.0;
  Click(input7, "ButtonVoltPerc");
  ASSERT_EQ(dialogs_.Of("calibrate").size(), 1u);
  EXPECT_EQ(Control<QLineEdit>(input7, "MaskEditMinVal").text(), "20");
  // Both ends move by 20, from 0–100 to 20–120, which keeps the span of 100 and makes the top the
  // typed 120.
  EXPECT_EQ(Control<QLineEdit>(input7, "MaskEditMaxVal").text(), "120");

  dialogs_.calibrationAnswer.reset();
  Click(input7, "ButtonVoltPerc");
  EXPECT_EQ(Control<QLineEdit>(input7, "MaskEditMinVal").text(), "20") << "cancelled: nothing moves";
}

TEST_F(DashboardWindowTest, TheFactoryRestoreWaitsForTheCountdownWhenThePasswordIsUnknown) {
  struct Case {
    bool protectedController;
    bool countdownCompletes;
    bool programmed;
  };
  // Unprotected: no countdown and the image is written. Protected, with the count running out:
  // written. Protected and cancelled: nothing is written.
  const Case cases[] = {{false, true, true}, {true, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    std::vector<std::string> args;
    if (c.protectedController) {
      // A controller image under a password, with a one-second reset delay.
      args = {"--image", ImageFile("secret.cnt", WithPassword(FactoryImage(), "s3cret")), "--reset-delay", "1"};
    }
    StartSimulator(args);
    OpenOn(Link());
    // Calls left from the previous case are dropped.
    dialogs_.calls.clear();
    dialogs_.countdownCompletes = c.countdownCompletes;
    Action("FactoryConfig").trigger();
    EXPECT_EQ(dialogs_.Of("countdown").size(), c.protectedController ? 1u : 0u);
    if (c.protectedController) {
      // The countdown watched the running monitor.
      ASSERT_TRUE(dialogs_.countdownConnected);
    }
    // Any frame of the write area counts as programmed.
    EXPECT_EQ(simulator_->CountFrames(kWriteArea) > 0, c.programmed);
    // The action is enabled again however the restore ended.
    EXPECT_TRUE(Action("FactoryConfig").isEnabled());
    // The window is dropped before its simulator, so each case starts with a fresh window and a
    // fresh simulator.
    window_.reset();
    simulator_.reset();
  }
}

}  // namespace
}  // namespace vkm::test
