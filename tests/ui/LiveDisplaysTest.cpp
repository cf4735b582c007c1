// The window against the virtual controller over a pseudo-terminal: the
// live displays of every section that has them, a controller that goes and
// comes back, and the displays that follow the user without a controller.

#include <QAbstractSlider>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "LiveWindowFixture.h"
#include "model/ArmInPanel.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

using LiveDisplaysTest = LiveWindowTest;

TEST_F(LiveDisplaysTest, AConnectedControllerFillsTheIdentityStatusBarAndDashboard) {
  StartSimulator();
  OpenOn(Link());
  // The identity arrives asynchronously after the monitor starts, so only the device name is
  // waited for; the other identity fields and status panels are then read at once, and so must
  // already be set by the time the name is.
  ASSERT_TRUE(Eventually([this] { return Text(kNodeController, "iDeviceNameLabel") == "VKM410"; }));
  EXPECT_EQ(Text(kNodeController, "iModificationLabel"), "G");
  EXPECT_EQ(Text(kNodeController, "iSoftVerLabel"), "01.00");
  EXPECT_EQ(Window().StatusPanelText(2), "G.01.00");
  // Panel 1 is narrow: the port's own name, the whole path as its tool tip.
  EXPECT_EQ(Window().StatusPanelText(1), "port");
  EXPECT_EQ(Window().findChild<QLabel*>("StatusBar1Panel1")->toolTip().toStdString(), Link());
  EXPECT_EQ(Window().StatusPanelText(3), U("Версия устройства считана"));
  // The GSM state gets its own wait instead of being assumed present once the identity has been
  // shown.
  EXPECT_TRUE(Eventually([this] { return !Text(kNodeController, "LabelGSMState").isEmpty(); }));
  EXPECT_TRUE(Window().Connected());
}

TEST_F(LiveDisplaysTest, WithoutAControllerThePlaceholderAndNcShow) {
  // The port path lies in the test directory but nothing creates it, so opening fails and only the
  // placeholders and the open failure message can show.
  OpenOn(Path("nothing-here").toStdString());
  ASSERT_TRUE(Eventually([this] { return Window().StatusPanelText(1) == "NC"; }));
  EXPECT_TRUE(Eventually([this] { return Text(kNodeController, "iDeviceNameLabel") == "--------"; }));
  // The placeholder in panel 2 has the same dotted shape as a real identity such as "G.01.00".
  EXPECT_EQ(Window().StatusPanelText(2), "--------.--.--");
  EXPECT_TRUE(Window().StatusPanelText(3).startsWith(U("Невозможно открыть ")));
  EXPECT_EQ(Text(kNodeController, "ActionName"), "");
  EXPECT_FALSE(Window().Connected());
}

TEST_F(LiveDisplaysTest, AnotherModelIsNamedInRed) {
  // The --device-name option makes the simulator report another model; the window still shows that
  // name in the identity label but writes its refusal into ActionName.
  StartSimulator({"--device-name", "VKM999"});
  OpenOn(Link());
  ASSERT_TRUE(Eventually([this] { return !Text(kNodeController, "ActionName").isEmpty(); }));
  auto& action = Control<QLabel>(kNodeController, "ActionName");
  EXPECT_EQ(action.text(), U("Устройство VKM999 не поддерживается"));
  // The colour is read from the label's palette role, so this check passes only if the window
  // colours the label through its palette.
  EXPECT_EQ(action.palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Text(kNodeController, "iDeviceNameLabel"), "VKM999");
}

// Each predicate tests the form of a reading (a unit suffix, the SIM mention, the clock pattern)
// rather than an exact value, so it holds for any reading the simulator sends.
TEST_F(LiveDisplaysTest, EveryLiveSectionShowsItsValues) {
  StartSimulator();
  OpenOn(Link());
  struct Case {
    int node;
    std::function<bool()> shown;
    const char* what;
  };
  // Three two-digit groups joined by dots, a space, then three joined by colons, anchored at both
  // ends: "01.02.03 04:05:06" matches, and so would nothing with extra text.
  const QRegularExpression clock("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$");
  const Case cases[] = {
      {kNodeController, [this] { return Text(kNodeController, "LabelGSMState").contains("SIM"); },
       "GSM state with the SIM in use"},
      {kNodePower, [this] { return Text(kNodePower, "LabelMainPower").endsWith(U(" В")); }, "main supply in volts"},
      {kNodeClock,
       [this, &clock] {
         return clock.match(Control<QLineEdit>(kNodeClock, "MaskEditPCCurTime").text()).hasMatch() &&
                clock.match(Control<QLineEdit>(kNodeClock, "MaskEditContrCurTime").text()).hasMatch();
       },
       "both clocks"},
      {kNodeGps, [this] { return Text(kNodeGps, "LabelLat").endsWith(U("°")); }, "latitude"},
      {kNodeInput1, [this] { return Text(kNodeInput1, "LabelCurrentVal").endsWith(" %"); }, "input level in percent"},
  };
  for (const Case& c : cases) {
    // Each section is selected before its wait, so its page is the one on screen while its values
    // are checked.
    Window().SelectNode(c.node);
    EXPECT_TRUE(Eventually(c.shown)) << c.what;
  }
  // Only checked after the GPS case has seen a latitude, so the map button is expected to be
  // enabled once a position is shown.
  EXPECT_TRUE(Control<QPushButton>(kNodeGps, "ButtonShowOnMap").isEnabled());
}

TEST_F(LiveDisplaysTest, UnpluggingClearsTheGpsDisplayAndReplugginFillsItAgain) {
  StartSimulator();
  OpenOn(Link());
  Window().SelectNode(kNodeGps);
  ASSERT_TRUE(Eventually([this] { return Text(kNodeGps, "LabelLat") != "-"; }));
  ASSERT_TRUE(Control<QPushButton>(kNodeGps, "ButtonShowOnMap").isEnabled());

  // Stop keeps the process object; StartSimulator below replaces it, and because Link() is the
  // same path, the window finds the port again without being reopened.
  simulator_->Stop();
  ASSERT_TRUE(Eventually([this] { return Window().StatusPanelText(1) == "NC"; }));
  EXPECT_EQ(Text(kNodeGps, "LabelLat"), "-");
  EXPECT_EQ(Text(kNodeGps, "LabelValidate"), "");
  EXPECT_FALSE(Control<QPushButton>(kNodeGps, "ButtonShowOnMap").isEnabled());

  StartSimulator();
  EXPECT_TRUE(Eventually([this] { return Text(kNodeGps, "LabelLat") != "-"; }));
  EXPECT_TRUE(Control<QPushButton>(kNodeGps, "ButtonShowOnMap").isEnabled());
}

TEST_F(LiveDisplaysTest, TheControllerClockIsLeftAloneWhileTheUserTypesIt) {
  StartSimulator();
  OpenOn(Link());
  // Focus moves only inside the active window, and the click below must leave the controller clock
  // focused.
  QApplication::setActiveWindow(&Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Window().SelectNode(kNodeClock);
  auto& controller = Control<QLineEdit>(kNodeClock, "MaskEditContrCurTime");
  auto& pc = Control<QLineEdit>(kNodeClock, "MaskEditPCCurTime");
  ASSERT_TRUE(Eventually([&] { return !controller.text().isEmpty(); }));

  QTest::mouseClick(&controller, Qt::LeftButton);
  ASSERT_TRUE(controller.hasFocus());
  controller.setText("01.02.03 04:05:06");
  // Cycles go on (the computer's clock keeps moving) without touching it.
  const QString before = pc.text();
  // The computer's clock changing proves cycles still run, so the unchanged controller text is due
  // to the focus, not to stopped updates.
  ASSERT_TRUE(Eventually([&] { return pc.text() != before; }));
  EXPECT_EQ(controller.text(), "01.02.03 04:05:06");

  Control<QLineEdit>(kNodeClock, "MaskEditPCCurTime").setFocus();
  // Once focus leaves it, the next cycle overwrites the typed time.
  EXPECT_TRUE(Eventually([&] { return controller.text() != "01.02.03 04:05:06"; }));
}

TEST_F(LiveDisplaysTest, StopMonitorDuringAReplyReturnsWithThePortFree) {
  StartSimulator({"--line-rate"});
  OpenOn(Link());
  ASSERT_TRUE(Eventually([this] { return Window().Connected(); }));
  QTest::qWait(40);  // somewhere inside an exchange
  Window().StopMonitor();
  // The monitor must report disconnected as soon as StopMonitor returns, not after the interrupted
  // exchange ends.
  EXPECT_FALSE(Window().Connected());
  const QString shown = Window().StatusPanelText(3);
  // Nothing of the stopped monitor shows any more, however late it came.
  QTest::qWait(300);
  EXPECT_EQ(Window().StatusPanelText(3), shown);
  Window().StartMonitor();
  // Reconnecting shows that the stop released the port.
  EXPECT_TRUE(Eventually([this] { return Window().Connected(); }));
}

TEST_F(LiveDisplaysTest, APresentedKeyIsAddedOnceAndAFullTableSaysSo) {
  SimulatorProcess& simulator = StartSimulator();
  OpenOn(Link());
  Window().SelectNode(kNodeArmIn);
  auto& keys = Control<QTableWidget>(kNodeArmIn, "StringGrid1");
  auto& heading = Control<QLabel>(kNodeArmIn, "Label21");
  // The simulator's "key" command presents a key to the reader; the window adds it to the first
  // free row with the name KEY1 and both flags set.
  ASSERT_EQ(simulator.Command("key 01AB0000DEADBEEF"), "ok");
  ASSERT_TRUE(Eventually([&] { return CellText(keys, 0, kKeyColumnCode) == "01AB0000DEADBEEF"; }));
  EXPECT_EQ(CellText(keys, 0, kKeyColumnName), "KEY1");
  EXPECT_TRUE(CellControl<QCheckBox>(keys, 0, kKeyColumnO).isChecked());
  EXPECT_TRUE(CellControl<QCheckBox>(keys, 0, kKeyColumnN).isChecked());
  EXPECT_EQ(heading.palette().color(heading.backgroundRole()), QColor(255, 0, 0));
  // Still on the reader: the next cycles find it in the table.
  const QString already = U("Ключ с кодом: 01AB0000DEADBEEF, уже внесен в таблицу");
  ASSERT_TRUE(Eventually([this, &already] { return Text(kNodeArmIn, "LabelTouchActionDiscription") == already; }));
  // Row 1 still blank shows the repeated presentation did not add the key a second time.
  EXPECT_EQ(CellText(keys, 1, kKeyColumnCode).trimmed(), "");

  ASSERT_EQ(simulator.Command("key none"), "ok");
  // The end of the highlight is detected by the background fill going off, since the palette
  // colour may stay red.
  ASSERT_TRUE(Eventually([&] { return !heading.autoFillBackground(); }));
  EXPECT_EQ(Text(kNodeArmIn, "LabelTouchActionDiscription"), already);

  // Every row taken: a new key finds no room, and the table stays as it is.
  for (int row = 1; row < 32; ++row) {
    // Each row gets its number as 16 upper-case hex digits: row 31 gives "000000000000001F". With
    // row 0 holding the presented key, all 32 rows are filled, and the loop relies on every row
    // having a code item.
    keys.item(row, kKeyColumnCode)->setText(QString("%1").arg(row, 16, 16, QChar('0')).toUpper());
  }
  ASSERT_EQ(simulator.Command("key 7777777777777777"), "ok");
  EXPECT_TRUE(Eventually([this] { return Text(kNodeArmIn, "LabelTouchActionDiscription") == U("Вся память использована"); }));
  // The last row keeps its code, so the full table was not overwritten.
  EXPECT_EQ(CellText(keys, 31, kKeyColumnCode), "000000000000001F");
}

TEST_F(LiveDisplaysTest, TheInputValueDisplayFollowsTheUserWithoutAController) {
  OpenOn(Path("nothing-here").toStdString());
  Window().SelectNode(kNodeInput1 + 4);  // input 5: 9 V full scale
  auto& hi = Control<QAbstractSlider>(kNodeInput1 + 4, "TrackBarHiBarrier");
  auto& lo = Control<QAbstractSlider>(kNodeInput1 + 4, "TrackBarLoBarrier");
  auto& unit = Control<QPushButton>(kNodeInput1 + 4, "ButtonVoltPerc");
  auto& type = Control<QComboBox>(kNodeInput1 + 4, "ComboBoxSensType");
  type.setCurrentIndex(1);
  ASSERT_TRUE(Eventually([&] { return unit.text() == U("В"); }));

  // The upper threshold dragged below the lower one takes it along.
  lo.setValue(2000);
  // Focus goes to the upper slider before its value changes, as a drag would give it.
  hi.setFocus();
  hi.setValue(1000);
  // Labels use a decimal comma; with 9 V full scale, 24,4 % is about 2,2 V (0.244 × 9 ≈ 2.2),
  // which the volt display shows below.
  ASSERT_TRUE(Eventually([&] { return Text(kNodeInput1 + 4, "LabelHiBarrier") == "24,4 %"; }));
  EXPECT_EQ(lo.value(), 1000);
  EXPECT_EQ(Text(kNodeInput1 + 4, "LabelLoBarrier"), "24,4 %");

  QTest::mouseClick(&unit, Qt::LeftButton);
  // The button names the unit a click switches to, not the one shown: after the click it reads "%"
  // while the labels show volts.
  EXPECT_EQ(unit.text(), "%");
  EXPECT_EQ(Text(kNodeInput1 + 4, "LabelHiBarrier"), U("2,2 В"));
  QTest::mouseClick(&unit, Qt::LeftButton);
  EXPECT_EQ(unit.text(), U("В"));

  // Analogue: the sensor's own unit, the scale shown.
  type.setCurrentIndex(2);
  // Sensor type 2 gives the button the sensor's own unit and shows the scale panel; going back to
  // type 1 hides it again.
  ASSERT_TRUE(Eventually([&] { return unit.text() == "K"; }));
  EXPECT_TRUE(Control<QWidget>(kNodeInput1 + 4, "PanelAnalogue").isVisible());
  type.setCurrentIndex(1);
  ASSERT_TRUE(Eventually([&] { return unit.text() == U("В"); }));
  EXPECT_FALSE(Control<QWidget>(kNodeInput1 + 4, "PanelAnalogue").isVisible());
}

}  // namespace
}  // namespace vkm::test
