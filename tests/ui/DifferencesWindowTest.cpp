// "Сравнить" against the virtual controller when the configurations
// differ: the button that lists the differences, the list the user reads,
// the jumps from it to the controls, and taking the controller's
// configuration into the editor.

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "LiveWindowFixture.h"
#include "model/SectionEdits.h"
#include "link/StatusTextLiterals.h"
#include "model/ArmInPanel.h"
#include "model/Captions.h"
#include "model/FactoryImage.h"
#include "model/SectionTree.h"
#include "ui/QtText.h"

namespace vkm::test {
namespace {

// This is the third connection section's node, two after the first; it is the one labelled
// "Соединение 3" in the list.
constexpr int kConnection3 = kNodeConnection1 + 2;
// The grid row of the touch key. A double-click on it later expects the table's current row to be
// kKeyRow - 1, that is 2.
constexpr int kKeyRow = 3;
constexpr char kKeyCode[] = "0123456789ABCDEF";
constexpr std::size_t kReservedByte = 20;   // between the signature and SIM 1, no section's
constexpr std::size_t kSimUnshownByte = 37; // SIM 1's record, shown by no control

// The factory configuration but for a PIN, a combo box, a touch key (a row
// of a grid) and two bytes no control shows.
ConfigurationImage ControllerImage() {
  // Each WithSectionChanged call starts from the previous image, so the three panel edits add up.
  // The two raw bytes set afterwards can differ only as bytes, since no control shows them.
  ConfigurationImage image =
      WithSectionChanged(FactoryImage(), kNodeSim1, [](PanelSet& p) { p.sim.MaskEditPIN = "4321"; });
  image = WithSectionChanged(image, kConnection3, [](PanelSet& p) { p.connection.ComboBoxDialTranspWaitTime = 8; });
  image = WithSectionChanged(image, kNodeArmIn, [](PanelSet& p) {
    p.armIn.StringGrid1.SetText(kKeyRow, kKeyColumnCode, kKeyCode);
    p.armIn.StringGrid1.SetText(kKeyRow, kKeyColumnName, "Охрана");
  });
  image[kReservedByte] = 0x5A;
  image[kSimUnshownByte] = 0x11;
  return image;
}

class DifferencesWindowTest : public LiveWindowTest {
 protected:
  // Every test starts with the simulator holding ControllerImage and a window linked to it. The
  // editor holds the factory image, as the test for closing the list checks.
  void SetUp() override {
    LiveWindowTest::SetUp();
    StartSimulator({"--image", ImageFile("controller.cnt", ControllerImage())});
    OpenOn(Link());
  }

  QLabel& ActionName() { return Control<QLabel>(kNodeController, "ActionName"); }
  QPushButton& ShowButton() { return Control<QPushButton>(kNodeController, "ShowDifferences"); }

  // F7 runs the comparison against the controller.
  void Compare() { QTest::keyClick(&Window(), Qt::Key_F7); }

  // Compares, then opens the list with the button.
  QTableWidget& OpenList() {
    Compare();
    // A missing button ends the test with an exception instead of clicking a hidden widget.
    if (!ShowButton().isVisible()) throw std::runtime_error("no button to show the differences");
    QTest::mouseClick(&ShowButton(), Qt::LeftButton);
    return Find<QTableWidget>(List(), "DifferenceList");
  }

  // This is null until the list has first been shown, so callers must check for that before using
  // it.
  QWidget* List() { return Window().findChild<QWidget*>("FormDifferences"); }

  QStringList Row(const QTableWidget& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column) cells << CellText(list, row, column);
    return cells;
  }

  bool ListGone() {
    // The list counts as gone when it no longer exists or is hidden; the wait lasts at most 5000
    // ms.
    return QTest::qWaitFor([this] { return !List() || !List()->isVisible(); }, 5000);
  }
};

TEST_F(DifferencesWindowTest, TheListNamesEachDifferenceWithBothValues) {
  EXPECT_TRUE(ShowButton().isHidden()) << "nothing compared yet";
  QTableWidget& list = OpenList();
  EXPECT_EQ(ActionName().text(), U(kDifferent));
  EXPECT_EQ(ActionName().palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(ShowButton().text(), U("Показать различия"));

  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->windowTitle(), U("Различия конфигураций"));
  EXPECT_TRUE(List()->isVisible());
  EXPECT_FALSE(List()->isModal());
  QStringList headings;
  for (int column = 0; column < list.columnCount(); ++column) headings << list.horizontalHeaderItem(column)->text();
  EXPECT_EQ(headings, QStringList({U("Раздел"), U("Параметр"), U("В редакторе"), U("В контроллере")}));

  // The factory value is found by filling a panel from a default document, so the expectation
  // follows whatever the factory image holds.
  PanelSet factory;
  ConfigurationDocument document;
  ImageToPanel(document, kConnection3, factory);
  // If the factory value were already 8, the controller's image would not differ there and the
  // expected row would not exist.
  ASSERT_NE(factory.connection.ComboBoxDialTranspWaitTime, 8) << "the controller's value must differ";
  // The combo box shows its index plus one followed by " Min.", so the controller's index 8
  // appears as "9 Min.".
  const QString factoryWait = QString::number(factory.connection.ComboBoxDialTranspWaitTime + 1) + " Min.";

  // The expected rows, in this order: the PIN, the combo box, the key's code and name cells, the
  // reserved byte under a dash, and byte 37 named by its offset in SIM1's record. Both values are
  // shown as hex.
  const std::vector<QStringList> expected = {
      {U("SIM1"), Q(ControlCaption(kNodeSim1, "MaskEditPIN")), "", "4321"},
      {U("Соединение 3"), Q(ControlCaption(kConnection3, "ComboBoxDialTranspWaitTime")), factoryWait, "9 Min."},
      {U("Вход [Arm In]"), Q(CellCaption(kNodeArmIn, "StringGrid1", kKeyRow, kKeyColumnCode)), Q(kEmptyKeyCode),
       kKeyCode},
      {U("Вход [Arm In]"), Q(CellCaption(kNodeArmIn, "StringGrid1", kKeyRow, kKeyColumnName)), "", U("Охрана")},
      {U("—"), U("байт 20 (резерв)"), "00", "5A"},
      {U("SIM1"), U("байт 37 (SIM1 +9)"), "00", "11"},
  };
  ASSERT_EQ(list.rowCount(), static_cast<int>(expected.size()));
  for (int row = 0; row < list.rowCount(); ++row) {
    EXPECT_EQ(Row(list, row), expected[static_cast<std::size_t>(row)]) << "row " << row;
  }
  // However long a caption, both values are in view without scrolling.
  EXPECT_LT(list.columnViewportPosition(3) + 40, list.viewport()->width());
}

TEST_F(DifferencesWindowTest, ADoubleClickShowsTheRowsControl) {
  QTableWidget& list = OpenList();

  // Column 1 is the parameter's caption; double-clicking it selects the row's section and focuses
  // its control.
  DoubleClickCell(list, 0, 1);
  EXPECT_EQ(Window().SelectedNode(), kNodeSim1);
  EXPECT_EQ(Window().focusWidget(), &Control<QLineEdit>(kNodeSim1, "MaskEditPIN"));

  DoubleClickCell(list, 3, 1);
  EXPECT_EQ(Window().SelectedNode(), kNodeArmIn);
  auto& keys = Control<QTableWidget>(kNodeArmIn, "StringGrid1");
  // The key's grid row 3 is table row 2, and the name cell's column becomes the current one.
  EXPECT_EQ(keys.currentRow(), kKeyRow - 1);
  EXPECT_EQ(keys.currentColumn(), kKeyColumnName);
  EXPECT_EQ(Window().focusWidget(), &keys);

  // A byte of no section's leaves the window where it is; one of a section shows it.
  DoubleClickCell(list, 4, 1);
  EXPECT_EQ(Window().SelectedNode(), kNodeArmIn);
  DoubleClickCell(list, 5, 1);
  EXPECT_EQ(Window().SelectedNode(), kNodeSim1);
  EXPECT_TRUE(List()->isVisible()) << "the list stays for the next row";
}

// After the comparison, the PIN gets "77" typed into the empty factory field, and the waiting time
// is set to the controller's own value; the list then rebuilds from these edits.
TEST_F(DifferencesWindowTest, TheListShowsTheEditsMadeSinceTheComparison) {
  Compare();
  Window().SelectNode(kNodeSim1);
  auto& pin = Control<QLineEdit>(kNodeSim1, "MaskEditPIN");
  QTest::mouseClick(&pin, Qt::LeftButton);
  QTest::keyClicks(&pin, "77");
  Window().SelectNode(kConnection3);
  auto& wait = Control<QComboBox>(kConnection3, "ComboBoxDialTranspWaitTime");
  wait.setFocus();
  // Typing "9" picks "9 Min.", which equals the controller's value, so that row drops out of the
  // list.
  QTest::keyClicks(&wait, "9");
  ASSERT_EQ(wait.currentText(), "9 Min.");
  Window().SelectNode(kNodeController);
  QTest::mouseClick(&ShowButton(), Qt::LeftButton);

  auto& list = Find<QTableWidget>(List(), "DifferenceList");
  ASSERT_EQ(list.rowCount(), 5) << "the waiting time is the controller's now";
  EXPECT_EQ(Row(list, 0), QStringList({U("SIM1"), Q(ControlCaption(kNodeSim1, "MaskEditPIN")), "77", "4321"}));
  // With the connection row gone, the key rows move up to row 1.
  EXPECT_EQ(CellText(list, 1, 0), U("Вход [Arm In]"));
}

TEST_F(DifferencesWindowTest, TakingTheControllersConfigurationEndsTheComparison) {
  QTableWidget& list = OpenList();
  DoubleClickCell(list, 0, 1);  // SIM 1's panel in view
  QTest::mouseClick(&Find<QPushButton>(List(), "TakeControllerConfiguration"), Qt::LeftButton);

  EXPECT_EQ(Window().Document().image, ControllerImage());
  EXPECT_EQ(Control<QLineEdit>(kNodeSim1, "MaskEditPIN").text(), "4321") << "the panel in view is refilled";
  EXPECT_TRUE(ShowButton().isHidden());
  EXPECT_TRUE(ListGone());
  // No tree item may keep a foreground colour once the configuration is taken.
  auto* tree = Window().findChild<QTreeWidget*>("TreeView1");
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    EXPECT_FALSE((*it)->data(0, Qt::ForegroundRole).isValid()) << (*it)->text(0).toStdString();
  }
}

TEST_F(DifferencesWindowTest, CloseLeavesTheComparisonForLater) {
  OpenList();
  QTest::mouseClick(&Find<QPushButton>(List(), "CloseDifferences"), Qt::LeftButton);
  EXPECT_TRUE(ListGone());
  EXPECT_EQ(Window().Document().image, FactoryImage());
  EXPECT_TRUE(ShowButton().isVisible());
  QTest::mouseClick(&ShowButton(), Qt::LeftButton);
  // All six differences are still there, because nothing was taken into the editor.
  EXPECT_EQ(Find<QTableWidget>(List(), "DifferenceList").rowCount(), 6);
}

TEST_F(DifferencesWindowTest, TheNextTransferHidesTheButtonAndTheList) {
  // Each action gets a fresh simulator and window, and the list is opened first; the button and
  // the list must go whatever transfer follows.
  for (const char* action : {"ReadConf", "Programm", "Reconfigurate", "FactoryConfig", "CompareConf"}) {
    window_.reset();
    simulator_.reset();
    StartSimulator({"--image", ImageFile("controller.cnt", ControllerImage())});
    OpenOn(Link());
    OpenList();
    // The next comparison finds nothing: the editor holds what the controller does.
    if (std::string(action) == "CompareConf") Window().Document().image = ControllerImage();
    Action(action).trigger();
    EXPECT_TRUE(ShowButton().isHidden()) << action;
    EXPECT_TRUE(ListGone()) << action;
  }
  // The loop ends with CompareConf on equal images, so the label reads as equal.
  EXPECT_EQ(ActionName().text(), U(kEqual));
}

TEST_F(DifferencesWindowTest, AControllerWithoutAConfigurationGivesTheFactoryOne) {
  // SetUp's window and simulator are dropped so that this test can start the simulator with an
  // invalid image.
  window_.reset();
  simulator_.reset();
  StartSimulator({"--image", ImageFile("invalid.cnt", InvalidImage())});
  OpenOn(Link());
  Window().Document().image = MarkedImage();
  // A non-default name in panel 0 shows that taking the configuration resets it to "default.cnt".
  Window().SetStatusPanel(0, "marked.cnt");
  OpenList();
  QTest::mouseClick(&Find<QPushButton>(List(), "TakeControllerConfiguration"), Qt::LeftButton);
  EXPECT_EQ(Window().Document().image, FactoryImage());
  EXPECT_EQ(Window().StatusPanelText(0), "default.cnt");
  EXPECT_EQ(Window().SelectedNode(), kNodeController);
  EXPECT_EQ(ActionName().text(), U("Контроллер не содержит достоверную конфигурацию.\n"
                                   "Настройте параметры как необходимо и запрограммируйте конфигурацию."));
  EXPECT_EQ(ActionName().palette().color(QPalette::WindowText), QColor(Qt::red));
}

}  // namespace
}  // namespace vkm::test
