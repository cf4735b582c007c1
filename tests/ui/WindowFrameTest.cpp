// The window's frame as the user meets it: the title bar's buttons, panel
// headings alike on every section, whole captions of a narrow tree, whole
// lines of an output's event list, the outputs' picture, and sliders whose
// keys move the shown value the way the key points.

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

#include "EditorWindowFixture.h"
#include "SectionTreeDriver.h"
#include "model/ImageMap.h"
#include "model/SectionTree.h"
#include "ui/OutputsOverview.h"

namespace vkm::test {
namespace {

using FrameTest = EditorWindowTest;

// Takes the first QStackedWidget found under the window. Its current page is the one shown for the
// selected section.
QWidget* ShownPage(TForm1& window) { return window.findChild<QStackedWidget*>()->currentWidget(); }

// The label at the top of a page, where its heading stands.
QLabel* TopLabel(QWidget* page) {
  // Only visible labels count. Each position is mapped into page coordinates so nested labels
  // compare fairly, and a tie on height goes to the leftmost. The result is null when no label is
  // visible.
  QLabel* top = nullptr;
  QPoint topPosition;
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    const QPoint position = label->mapTo(page, QPoint(0, 0));
    if (!top || position.y() < topPosition.y() || (position.y() == topPosition.y() && position.x() < topPosition.x())) {
      top = label;
      topPosition = position;
    }
  }
  return top;
}

void PutWord(uint8_t* at, uint16_t value) {
  // Low byte first: 1000 is 0x03E8 and is stored as E8 then 03.
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// The first number in a label's text ("40%", "61° C", "73,3 %").
double ShownNumber(const QLabel& label) {
  // For "73,3 %", the match is "73,3", which becomes "73.3" and then 73.3. A leading minus is
  // kept, and text without a digit throws.
  const QRegularExpressionMatch match = QRegularExpression(R"(-?\d+(,\d+)?)").match(label.text());
  if (!match.hasMatch()) throw std::runtime_error("no number in " + label.text().toStdString());
  return match.captured().replace(',', '.').toDouble();
}

TEST_F(FrameTest, WindowCanBeMinimisedButNotMaximised) {
  TForm1& window = Open();
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  ASSERT_NE(window.windowHandle(), nullptr);
  // The native window's flags are checked too, not only the widget's.
  EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes fix the window's size, and the window must open at that size.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.size(), window.minimumSize());
}

TEST_F(FrameTest, EverySectionsHeadingLooksLikeTheControllerHeading) {
  TForm1& window = Open();
  const QFont root = Control<QLabel>(kNodeController, "Label30").font();
  for (int node = 0; node < kNodeCount; ++node) {
    ClickNode(window, node);
    ASSERT_EQ(window.SelectedNode(), node);
    QLabel* heading = TopLabel(ShownPage(window));
    ASSERT_NE(heading, nullptr) << "section " << node;
    const QString named = SectionOf(node).heading;
    // A section without a named heading is checked only for its font.
    if (!named.isEmpty()) {
      EXPECT_EQ(heading->objectName(), named) << "section " << node;
    }
    EXPECT_TRUE(heading->font() == root) << "section " << node << ": " << heading->objectName().toStdString() << " "
                                         << heading->font().toString().toStdString() << " against "
                                         << root.toString().toStdString();
  }
}

TEST_F(FrameTest, TreeCaptionsShowWholeAsToolTips) {
  TForm1& window = Open();
  QTreeWidget& tree = Tree(window);
  const QFontMetrics metrics = tree.fontMetrics();
  QStringList cut;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    QTreeWidgetItem* item = *it;
    const QString caption = item->text(0);
    // A caption counts as cut when its pixel width exceeds the width of its row in the tree.
    if (metrics.horizontalAdvance(caption) > tree.visualItemRect(item).width()) cut << caption;
    // Whole or cut, bold or not: the tool tip reads the same everywhere.
    EXPECT_EQ(item->toolTip(0), caption);
  }
  EXPECT_TRUE(cut.contains(ItemOfNode(tree, kNodeConnectionsCommon)->text(0))) << "the longest caption fits the tree";

  // Resting the pointer on a cut caption shows it whole.
  QTreeWidgetItem* item = ItemOfNode(tree, kNodeConnectionsCommon);
  tree.scrollToItem(item);
  const QPoint at = tree.visualItemRect(item).center();
  // A tool-tip event at the row's centre is sent straight to the viewport, with positions both
  // local and global, to stand for hovering there.
  QHelpEvent hover(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree.viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), item->text(0));
  // The tip is hidden so it does not stay open for later checks.
  QToolTip::hideText();
}

TEST_F(FrameTest, OutputEventListShowsLongLinesWhole) {
  TForm1& window = Open();
  // Scheduler row 8 switches output 1 to scenario 14 at 23:59 on Mondays.
  uint8_t* row = &window.Document().image[kSchedulerRows.Offset(8)];
  row[0] = 0x01;
  row[4] = 0x01;
  row[5] = 23;
  row[6] = 59;
  row[12] = 3 << 2;
  row[13] = 0;
  row[14] = 16;
  // The row is written into the image before the section is opened. The check that follows
  // confirms that row 8 is listed.
  ClickNode(window, kNodeOutput1);
  auto& memo = Control<QPlainTextEdit>(kNodeOutput1, "MemoRsOutsStimulus");
  ASSERT_TRUE(memo.isVisible());
  // Lets pending events run so that the memo's text and layout are up to date.
  QApplication::processEvents();
  ASSERT_TRUE(memo.toPlainText().contains(U("строка № 8")));

  // A zero scroll range means long lines cannot be scrolled to and must wrap instead.
  EXPECT_EQ(memo.horizontalScrollBar()->maximum(), 0);
  bool wrapped = false;
  const int room = memo.viewport()->width();
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
    // The result is discarded. The call lays out the block so that layout() has lines to measure.
    memo.document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    ASSERT_NE(layout, nullptr);
    wrapped = wrapped || layout->lineCount() > 1;
    for (int line = 0; line < layout->lineCount(); ++line) {
      // Every wrapped line must fit inside the viewport's width.
      EXPECT_LE(layout->lineAt(line).naturalTextWidth(), room) << block.text().toStdString();
    }
  }
  // The scheduler line is wider than the list: it is seen whole only wrapped.
  EXPECT_TRUE(wrapped);
}

TEST_F(FrameTest, OutputsSectionPicturesTheSixOutputs) {
  TForm1& window = Open();
  ClickNode(window, kNodeOutputs);
  auto& overview = Control<OutputsOverview>(kNodeOutputs, "PaintBoxOutputs");
  EXPECT_TRUE(overview.isVisible());
  // By default every one of the six rows shows its standard name, "уровень", and is enabled.
  ASSERT_EQ(overview.Rows().size(), 6u);
  for (int n = 1; n <= 6; ++n) {
    const OutputOverviewRow& row = overview.Rows()[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(row, (OutputOverviewRow{"ВЫХОД" + std::to_string(n), "уровень", "Разрешен", true})) << n;
  }

  // Output 2 renamed, switched by scenario 3 and disabled on its own panel.
  ClickNode(window, kNodeOutput1 + 1);
  Type(Control<QComboBox>(kNodeOutput1 + 1, "ComboBoxReleName"), U("НАСОС"));
  auto& kind = Control<QComboBox>(kNodeOutput1 + 1, "ComboBoxCommType");
  kind.setFocus();
  // Three Down presses on the focused kind list lead to the choice the overview shows as "сценарий
  // 3".
  for (int i = 0; i < 3; ++i) QTest::keyClick(&kind, Qt::Key_Down);
  auto& enabled = Control<QCheckBox>(kNodeOutput1 + 1, "CheckBoxReleEn");
  // Clicks near the left edge at mid height to untick the box as a user would.
  QTest::mouseClick(&enabled, Qt::LeftButton, Qt::NoModifier, QPoint(8, enabled.height() / 2));
  ASSERT_FALSE(enabled.isChecked());

  ClickNode(window, kNodeOutputs);
  ASSERT_EQ(overview.Rows().size(), 6u);
  EXPECT_EQ(overview.Rows()[1], (OutputOverviewRow{"НАСОС", "сценарий 3", "Запрещен", false}));
  // Changing output 2 leaves output 1's row as it was.
  EXPECT_EQ(overview.Rows()[0].name, "ВЫХОД1");

  // An output without a name, and a new configuration while the picture is shown.
  ClickNode(window, kNodeOutput1 + 5);
  QLineEdit* name = Control<QComboBox>(kNodeOutput1 + 5, "ComboBoxReleName").lineEdit();
  name->setFocus();
  name->selectAll();
  // With the name emptied, the overview shows "Выход 6" in its place.
  QTest::keyClick(name, Qt::Key_Backspace);
  ASSERT_EQ(name->text(), "");
  ClickNode(window, kNodeOutputs);
  EXPECT_EQ(overview.Rows()[5].name, "Выход 6");
  WaitForStart();
  // A new standard configuration is loaded while the overview is shown, and its rows follow
  // without clicking the section again.
  Action("FileNew1").trigger();
  EXPECT_EQ(overview.Rows()[1], (OutputOverviewRow{"ВЫХОД2", "уровень", "Разрешен", true}));
  EXPECT_EQ(overview.Rows()[5].name, "ВЫХОД6");
}

TEST_F(FrameTest, SliderKeysMoveTheShownValueTheWayTheyPoint) {
  struct Case {
    int node;
    const char* slider;
    const char* label;  // nullptr: the position itself is the value
  };
  const Case cases[] = {
      {kNodePower, "TrackBarDischargeWarn", "Label4"},
      {kNodePower, "TrackBarDischargeAlarm", "Label14"},
      {kNodePower, "TrackBarTemperatHiBorder", "LabelHiBorder"},
      {kNodePower, "TrackBarTemperatLowBorder", "LabelLowBorder"},
      {kNodeInput1, "TrackBarHiBarrier", nullptr},
      {kNodeInput1, "TrackBarLoBarrier", nullptr},
  };
  struct Press {
    Qt::Key key;
    bool raises;
  };
  const Press presses[] = {
      {Qt::Key_Up, true}, {Qt::Key_PageUp, true}, {Qt::Key_Down, false}, {Qt::Key_PageDown, false}};
  for (const Case& c : cases) {
    for (const Press& press : presses) {
      // A fresh window for every slider and key makes each press start from the same state.
      TForm1& window = Open();
      // Input 1's thresholds in mid range, away from both ends.
      uint8_t* input = &window.Document().image[kInputRecords.Offset(1)];
      PutWord(input + 58, 1000);  // lower
      PutWord(input + 60, 3000);  // upper
      ClickNode(window, c.node);
      auto& slider = Control<QSlider>(c.node, c.slider);
      // Reads the number in the slider's label, or the slider's own position when no label is
      // given.
      const auto shown = [&] { return c.label ? ShownNumber(Control<QLabel>(c.node, c.label)) : slider.value(); };
      slider.setFocus();
      const double before = shown();
      QTest::keyClick(&slider, press.key);
      const double after = shown();
      const std::string what = std::string(c.slider) + " " + QKeySequence(press.key).toString().toStdString();
      // Up and PageUp must raise the shown value, while Down and PageDown must lower it.
      if (press.raises) {
        EXPECT_GT(after, before) << what;
      } else {
        EXPECT_LT(after, before) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vkm::test
