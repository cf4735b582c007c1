// Selecting a section in the tree: the panel left goes into the image, the
// panel entered is prepared, filled and shown, and the device actions follow
// the system parameters section.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolBar>
#include <QWidgetAction>
#include <cstring>
#include <sstream>

#include "EditorWindowFixture.h"
#include "model/ImageMap.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

using SwitchingTest = EditorWindowTest;

// Byte of the image holding the stored online time; it is the same offset the minute-list test
// writes as image[2155].
constexpr std::size_t kGprsOnlineTimeOffset = 2155;

// Returns " [offset] expected->actual" for every byte that differs, so an empty string means equal
// images; a byte at 2155 going from 0 to 30 prints " [2155] 0->30". The loop runs over expected's
// size and indexes actual with the same offsets. int{} makes each byte print as a number, not as a
// character.
std::string Differences(const ConfigurationImage& expected, const ConfigurationImage& actual) {
  std::ostringstream out;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] != actual[i]) {
      out << " [" << i << "] " << int{expected[i]} << "->" << int{actual[i]};
    }
  }
  return out.str();
}

// Copies only the characters, not the terminating zero, so the bytes after the text keep whatever
// the image already held there.
void PutAscii(ConfigurationImage& image, std::size_t offset, const char* text) {
  std::memcpy(&image[offset], text, std::strlen(text));
}

// Reads exactly size bytes, zeros included, so comparing with a std::string that holds embedded
// zeros also checks the padding.
std::string Ascii(const ConfigurationImage& image, std::size_t offset, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(&image[offset]), size);
}

// Item texts in list order, so whole lists can be compared at once.
QStringList ItemsOf(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

// Expected minute captions from first to last inclusive: Minutes(0, 2) gives "0 Мин.", "1 Мин.",
// "2 Мин.".
QStringList Minutes(int first, int last) {
  QStringList texts;
  for (int n = first; n <= last; ++n) texts << QString::number(n) + U(" Мин.");
  return texts;
}

// For every section except the root: reset the document to the factory one while the root is
// shown, then enter the section and return to the root. Entering fills the panel from the image
// and leaving stores it back, so any panel whose fill and store do not reproduce the same bytes
// shows up here as a difference.
TEST_F(SwitchingTest, EnteringAndLeavingASectionKeepsTheFactoryImage) {
  TForm1& window = Open();
  const ConfigurationDocument factory;
  for (int node = 1; node < kNodeCount; ++node) {
    // Making the root current before the document is replaced means every round trip starts from
    // the same panel, whatever the previous iteration left selected.
    window.SelectNode(kNodeController);
    window.Document() = factory;
    window.SelectNode(node);
    window.SelectNode(kNodeController);
    // The expected image is the factory one, changed only where a section is known to store a
    // different value.
    ConfigurationImage expected = factory.image;
    // "Always connected" stores the longest online time.
    if (node == kNodeGprsCommon) expected[kGprsOnlineTimeOffset] = 30;
    // Differences is compared rather than the images themselves, so a failure names the offending
    // offsets and their old and new bytes.
    EXPECT_EQ(Differences(expected, window.Document().image), "") << "section " << node;
    // The system parameters live beside the image, not in it, so they need their own check.
    EXPECT_EQ(window.Document().systemParameters, factory.systemParameters) << "section " << node;
  }
}

// Several sections share one panel, such as sections 2 and 3 or the connections 5 to 12, and
// differ only in the heading set on entry. The heading text is therefore what shows which record
// the panel now stands for.
TEST_F(SwitchingTest, EachSectionShowsItsPanelWithItsHeading) {
  struct Case {
    int node;
    const char* panel;
    const char* heading;  // nullptr: the panel has none
    const char* caption;
  };
  // Each repeated group is checked at its first and last member (connections 5 and 12, inputs 23
  // and 29, outputs 31 and 36), so a heading built from the wrong index shows at either end.
  const Case cases[] = {
      {0, "Panel10", "Label30", "GSM контроллер VKM410-G"},
      {1, "PanelSIMMain", nullptr, nullptr},
      {2, "PanelSIM", "Label34", "SIM1"},
      {3, "PanelSIM", "Label34", "SIM2"},
      {4, "Panel1", "Label15", "Общие параметры соединений"},
      {5, "Panel5", "Label74", "Соединение 1"},
      {12, "Panel5", "Label74", "Соединение 8"},
      {13, "PanelGPRSSharedPAr", nullptr, nullptr},
      {14, "PanelServersPar", nullptr, nullptr},
      {16, "PanelServersPar", nullptr, nullptr},
      {17, "Panel2", "Label5", "Часы, планировщик задач"},
      {18, "Panel3", "Label23", "Питание, температура"},
      {19, "PanelRegistrator", nullptr, nullptr},
      {20, "PanelNavigation", nullptr, nullptr},
      {21, "PanelArmIn", "Label21", "Вход [Arm In]"},
      {22, "Panel7", nullptr, nullptr},
      {23, "Panel6", "Label10", "Вход 1"},
      {29, "Panel6", "Label10", "Вход 7"},
      {30, "Panel8", "Label1", "Выходы"},
      {31, "Panel9", "Label6", "Выход 1"},
      {36, "Panel9", "Label6", "Выход 6"},
      {37, "Panel12", "Label79", "Сценарии управления"},
      {38, "Panel11", "Label86", "Системные параметры"},
  };
  TForm1& window = Open();
  auto* stack = window.findChild<QStackedWidget*>();
  ASSERT_NE(stack, nullptr);
  for (const Case& c : cases) {
    window.SelectNode(c.node);
    // The window must report the section just selected, not the one before it.
    EXPECT_EQ(window.SelectedNode(), c.node);
    ASSERT_NE(stack->currentWidget(), nullptr);
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromLatin1(c.panel)) << c.node;
    // isVisible is true only when every ancestor is shown too, so this also checks that the window
    // itself is on screen.
    EXPECT_TRUE(stack->currentWidget()->isVisible()) << c.node;
    if (c.heading) {
      // For a shared panel the caption follows the record: node 3 shows "SIM2" in the same
      // PanelSIM that node 2 labels "SIM1".
      EXPECT_EQ(Find<QLabel>(stack->currentWidget(), c.heading).text(), U(c.caption)) << c.node;
    }
  }
}

// Connections share one panel. Moving from one to the next must store the panel into the record
// left, then fill the panel from the record entered.
TEST_F(SwitchingTest, MovingBetweenConnectionsStoresOneRecordAndFillsTheNext) {
  TForm1& window = Open();
  const std::size_t first = kConnectionRecords.Offset(1);
  const std::size_t second = kConnectionRecords.Offset(2);
  // The second record is pre-filled so the test can tell a panel filled from the image apart from
  // one that merely kept the previous entry.
  PutAscii(window.Document().image, second, "+70000000002");

  window.SelectNode(kNodeConnection1);
  auto& phone = Control<QLineEdit>(kNodeConnection1, "MaskEditPhone");
  // The factory first record holds no phone number.
  EXPECT_EQ(phone.text(), "");
  Type(phone, "+79991234567");
  // Entering the second connection is what writes the typed number into the first record.
  window.SelectNode(kNodeConnection1 + 1);

  // All 16 bytes are compared, so the zero padding after the number is checked along with the
  // text.
  EXPECT_EQ(Ascii(window.Document().image, first, 16), std::string("+79991234567\0\0\0\0", 16));
  EXPECT_EQ(Ascii(window.Document().image, second, 16), std::string("+70000000002\0\0\0\0", 16));
  // The line edit fetched for connection 1 now shows record 2, because the same widget serves
  // every connection.
  EXPECT_EQ(phone.text(), "+70000000002");
  EXPECT_EQ(Control<QLabel>(kNodeConnection1, "Label74").text(), U("Соединение 2"));

  // The reverse direction: returning to connection 1 stores record 2 and refills the panel from
  // record 1.
  Type(phone, "+71112223344");
  window.SelectNode(kNodeConnection1);
  EXPECT_EQ(Ascii(window.Document().image, second, 16), std::string("+71112223344\0\0\0\0", 16));
  EXPECT_EQ(phone.text(), "+79991234567");
  EXPECT_EQ(Control<QLabel>(kNodeConnection1, "Label74").text(), U("Соединение 1"));
}

// Inputs share one panel whose type list is rebuilt on every entry. Only kNodeInput1 + 4 to + 6
// get the third item.
TEST_F(SwitchingTest, OnlyInputsFiveToSevenOfferTheAnalogueType) {
  const QStringList discrete = {U("Запрещен"), U("Дискретный")};
  const QStringList analogue = {U("Запрещен"), U("Дискретный"), U("Аналоговый")};
  // The visits alternate between inputs that get the short list and inputs that get the long one,
  // so a list left over from the previous input would be caught in both directions.
  const std::pair<int, QStringList> visits[] = {
      {kNodeInput1 + 6, analogue}, {kNodeInput1, discrete},     {kNodeInput1 + 6, analogue},
      {kNodeInput1 + 3, discrete}, {kNodeInput1 + 4, analogue}, {kNodeInput1 + 2, discrete},
  };
  TForm1& window = Open();
  for (const auto& [node, items] : visits) {
    window.SelectNode(node);
    auto& type = Control<QComboBox>(node, "ComboBoxSensType");
    EXPECT_EQ(ItemsOf(type), items) << "section " << node;
    // The factory inputs are discrete.
    EXPECT_EQ(type.currentIndex(), 1) << "section " << node;
  }
}

// Device actions start disabled, turn on after the start timer, turn off while the system
// parameters section is shown, and turn on again on leaving it. The other actions are locked only
// before the start timer.
TEST_F(SwitchingTest, SystemParametersDisableTheDeviceActionsWhileShown) {
  const char* const device[] = {"Programm", "ReadConf", "CompareConf", "Reconfigurate", "Reset", "FactoryConfig"};
  const char* const other[] = {"FileOpen1", "FileSave1", "FileNew1", "ComPortConfig"};
  const char* const alwaysOn[] = {"Abaut", "ReadIMEICode"};
  TForm1& window = Open();
  auto* bar = window.findChild<QToolBar*>("ToolBar1");
  ASSERT_NE(bar, nullptr);
  // The tool buttons named after the actions they trigger (the search
  // field, a widget of its own, is none).
  const auto toolButtonsEnabled = [bar](bool enabled) {
    for (QAction* action : bar->actions()) {
      // Separators, actions whose names begin with "File" and widget actions are skipped, so only
      // the remaining tool buttons are judged.
      if (action->isSeparator() || action->objectName().startsWith("File") || qobject_cast<QWidgetAction*>(action)) {
        continue;
      }
      QWidget* button = bar->widgetForAction(action);
      // A button that is absent counts as a mismatch, and the first mismatch ends the check.
      if (!button || button->isEnabled() != enabled) return false;
    }
    return true;
  };
  // Counts are passed separately and must match the array sizes above: 6, 4 and 2.
  const auto expectEnabled = [this](const char* const* names, std::size_t count, bool enabled, const char* when) {
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(Action(names[i]).isEnabled(), enabled) << names[i] << " " << when;
  };

  expectEnabled(device, 6, false, "before the start timer");
  expectEnabled(other, 4, false, "before the start timer");
  expectEnabled(alwaysOn, 2, true, "before the start timer");
  EXPECT_TRUE(toolButtonsEnabled(false));

  // Only after the start timer does the window unlock its actions.
  WaitForStart();
  expectEnabled(device, 6, true, "after the start timer");
  expectEnabled(other, 4, true, "after the start timer");

  // Leaving towards several different sections shows that the re-enabling does not depend on which
  // section comes next.
  const int visits[] = {kNodeClock, kNodeController, kNodeOutputs, kNodeGsm, kNodeScenarios};
  for (int next : visits) {
    window.SelectNode(kNodeSystemParameters);
    expectEnabled(device, 6, false, "on the system parameters");
    // Only the device group is locked here; the file and port actions stay usable.
    expectEnabled(other, 4, true, "on the system parameters");
    expectEnabled(alwaysOn, 2, true, "on the system parameters");
    EXPECT_TRUE(toolButtonsEnabled(false));
    window.SelectNode(next);
    expectEnabled(device, 6, true, "after the system parameters");
    EXPECT_TRUE(toolButtonsEnabled(true)) << next;
  }
}

// Entering the outputs or GSM section stores the SIM panel just left. Leaving either of them must
// store nothing at all.
TEST_F(SwitchingTest, OutputsAndGsmSectionsStoreAndFillNothing) {
  const std::size_t pin = kSimRecords.Offset(1);
  // Both orders are run, each in a freshly opened window.
  for (const auto& [first, second] : {std::pair{kNodeOutputs, kNodeGsm}, std::pair{kNodeGsm, kNodeOutputs}}) {
    TForm1& window = Open();
    window.SelectNode(kNodeSim1);
    Type(Control<QLineEdit>(kNodeSim1, "MaskEditPIN"), "1357");
    // Entering either writes the section left.
    window.SelectNode(first);
    // Five bytes: "1357" and the zero after it.
    EXPECT_EQ(Ascii(window.Document().image, pin, 5), std::string("1357\0", 5)) << first;

    // Leaving either writes nothing, whatever the image now holds.
    ConfigurationImage changed = window.Document().image;
    // The PIN and connection records 1 and 2 (up to Offset(3), exclusive) are overwritten with a
    // fill byte, so any store made while leaving would put panel values back over some of them.
    PutAscii(changed, pin, "2468");
    for (std::size_t offset = kConnectionRecords.Offset(1); offset < kConnectionRecords.Offset(3); ++offset) {
      changed[offset] = 0x5A;
    }
    window.Document().image = changed;
    // Going to the second section and then the root makes the test leave both sections once.
    window.SelectNode(second);
    window.SelectNode(kNodeController);
    // A stray store of the SIM panel would bring "1357" back over "2468".
    EXPECT_EQ(Differences(changed, window.Document().image), "") << first << " then " << second;
  }
}

TEST_F(SwitchingTest, GprsCommonRebuildsItsMinuteListsOnEveryEntry) {
  struct Case {
    unsigned ping;        // minutes, as stored
    unsigned onlineTime;  // minutes, as stored
    int pingIndex;
    int onlineIndex;
  };
  // The ping list starts at 1 minute, so 12 maps to index 11; the online list starts at 0, so 20
  // maps to index 20. A value of 31 is beyond both lists and leaves them with no selection (-1).
  const Case cases[] = {{12, 20, 11, 20}, {30, 0, 29, 0}, {1, 30, 0, 30}, {31, 31, -1, -1}, {5, 7, 4, 7}};
  TForm1& window = Open();
  auto& ping = Control<QComboBox>(kNodeGprsCommon, "ComboBoxPingPeriod_min");
  auto& online = Control<QComboBox>(kNodeGprsCommon, "ComboBoxOnlineTime_min");
  for (const Case& c : cases) {
    // Leaving first makes the next selection a real entry into the section.
    window.SelectNode(kNodeController);
    // Whatever the lists hold in between, entering builds them anew.
    ping.clear();
    online.clear();
    // A stray item in the list must disappear once the section is entered again.
    online.addItem("x");
    ConfigurationImage& image = window.Document().image;
    image[2152] = 3;  // periodically, every 15 minutes
    // The ping minutes sit three bits up, above the low bits 2: ping 12 becomes 12 << 3 | 2 = 98.
    image[2153] = static_cast<uint8_t>(c.ping << 3 | 2u);
    image[2155] = static_cast<uint8_t>(c.onlineTime);
    window.SelectNode(kNodeGprsCommon);
    EXPECT_EQ(ItemsOf(ping), Minutes(1, 30));
    EXPECT_EQ(ItemsOf(online), Minutes(0, 30));
    EXPECT_EQ(ping.currentIndex(), c.pingIndex) << c.ping;
    EXPECT_EQ(online.currentIndex(), c.onlineIndex) << c.onlineTime;
  }
}

}  // namespace
}  // namespace vkm::test
