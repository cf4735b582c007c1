// The marks of the section tree: bold for a section that shows anything
// other than the factory configuration, following each edit; red for the
// sections a comparison found different from the controller, until the
// next read.

#include <QRadioButton>

#include "LiveWindowFixture.h"
#include "model/SectionEdits.h"
#include "SectionTreeDriver.h"
#include "model/FactoryImage.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

class SectionMarksTest : public LiveWindowTest {
 protected:
  // Both marks are read from column 0 of the node's tree item: boldness from its font and red from
  // its foreground, compared with pure red.
  QTreeWidgetItem& Item(int node) { return *ItemOfNode(Tree(Window()), node); }
  bool Bold(int node) { return Item(node).font(0).bold(); }
  bool Red(int node) { return Item(node).foreground(0).color() == QColor(Qt::red); }

  std::vector<int> BoldSections() { return Sections([this](int node) { return Bold(node); }); }
  std::vector<int> RedSections() { return Sections([this](int node) { return Red(node); }); }

  // Nodes come out in ascending order, so every expected vector must list its sections in node
  // order.
  static std::vector<int> Sections(const std::function<bool(int)>& marked) {
    std::vector<int> nodes;
    for (int node = 0; node < kNodeCount; ++node) {
      if (marked(node)) nodes.push_back(node);
    }
    return nodes;
  }

  // Marks follow an edit once the window has handled it.
  bool BecomesBold(int node, bool bold) {
    // Polls for up to 5 seconds; node and bold are captured by reference, which holds because
    // qWaitFor returns before they go out of scope.
    return QTest::qWaitFor([&] { return Bold(node) == bold; }, 5000);
  }
};

TEST_F(SectionMarksTest, TypingMarksTheSectionAndUndoingClearsIt) {
  OpenStarted();
  EXPECT_EQ(BoldSections(), std::vector<int>()) << "the factory configuration";
  ClickNode(Window(), kNodeSim1);
  auto& period = Control<QLineEdit>(kNodeSim1, "EditReqPeriodH");
  QTest::mouseClick(&period, Qt::LeftButton);
  // Ctrl+A selects the whole text, so "12" replaces the value instead of being added to it.
  QTest::keyClick(&period, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&period, "12");
  EXPECT_TRUE(BecomesBold(kNodeSim1, true));
  EXPECT_FALSE(Bold(kNodeSim2)) << "SIM2 shares the panel, not the values";

  QTest::keyClick(&period, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(period.text(), "0");
  // Undo brings back the factory value "0", and the mark must go away, so marks compare with the
  // factory configuration rather than recording that an edit happened.
  EXPECT_TRUE(BecomesBold(kNodeSim1, false));

  // A preset button changes two edits at once; leaving keeps the mark.
  auto& beeline = Control<QRadioButton>(kNodeSim1, "RadioButton2");
  // The click is placed on the button's circle, 8 pixels from its left edge; the preset fills the
  // balance command with "*102#".
  QTest::mouseClick(&beeline, Qt::LeftButton, Qt::NoModifier, QPoint(8, beeline.height() / 2));  // on its circle
  EXPECT_EQ(Control<QLineEdit>(kNodeSim1, "MaskEditBalansReqCMD").text(), "*102#");
  EXPECT_TRUE(BecomesBold(kNodeSim1, true));
  ClickNode(Window(), kNodeSim2);
  EXPECT_TRUE(Bold(kNodeSim1));
  EXPECT_FALSE(Bold(kNodeSim2));

  Action("FileNew1").trigger();
  // Each section has to lose its mark, including SIM1's, which was kept when the node changed.
  EXPECT_EQ(BoldSections(), std::vector<int>()) << "a new configuration is the factory's";
}

TEST_F(SectionMarksTest, ALoadedConfigurationIsMarkedWhereItDiffersFromTheFactorys) {
  const ConfigurationImage image =
      WithSectionChanged(FactoryImage(), kNodeSim2, [](PanelSet& p) { p.sim.EditReqPeriodH = "24"; });
  WriteConfigurationFile(Path("default.cnt").toStdString(), image);
  OpenStarted();
  // default.cnt in the test directory is loaded at start; only SIM2 differs from the factory
  // image.
  EXPECT_EQ(BoldSections(), std::vector<int>({kNodeSim2})) << "default.cnt at start";

  const ConfigurationImage other = WithSectionChanged(
      FactoryImage(), kNodeClock, [](PanelSet& p) { p.clock.CheckBoxDSTEnable = !p.clock.CheckBoxDSTEnable; });
  WriteConfigurationFile(Path("other.cnt").toStdString(), other);
  dialogs_.openAnswer = Path("other.cnt");
  Action("FileOpen1").trigger();
  EXPECT_TRUE(dialogs_.Of("warn").empty());
  // Opening other.cnt replaces the earlier marks: SIM2 is no longer bold, and only the clock is.
  EXPECT_EQ(BoldSections(), std::vector<int>({kNodeClock}));
}

TEST_F(SectionMarksTest, AComparisonMarksTheDifferingSectionsRedUntilTheNextRead) {
  ConfigurationImage controller =
      WithSectionChanged(FactoryImage(), kNodeSim2, [](PanelSet& p) { p.sim.MaskEditPIN = "1111"; });
  controller = WithSectionChanged(controller, kNodeOutput1 + 1, [](PanelSet& p) {
    p.output.CheckBoxReleInversion = !p.output.CheckBoxReleInversion;
  });
  controller[20] = 0x01;  // a reserved byte: no section to mark
  StartSimulator({"--image", ImageFile("controller.cnt", controller)});
  OpenOn(Link());

  QTest::keyClick(&Window(), Qt::Key_F7);
  // Byte 20 differs too but belongs to no section, so exactly the two changed sections turn red;
  // the comparison leaves the editor's values as they were.
  EXPECT_EQ(RedSections(), std::vector<int>({kNodeSim2, kNodeOutput1 + 1}));
  EXPECT_EQ(BoldSections(), std::vector<int>()) << "the editor still holds the factory's";

  QTest::keyClick(&Window(), Qt::Key_F6);
  // After the read the document matches the controller byte for byte, the reserved byte included;
  // red is cleared and the two sections are now bold.
  EXPECT_EQ(Window().Document().image, controller);
  EXPECT_EQ(RedSections(), std::vector<int>());
  EXPECT_EQ(BoldSections(), std::vector<int>({kNodeSim2, kNodeOutput1 + 1}));
}

}  // namespace
}  // namespace vkm::test
