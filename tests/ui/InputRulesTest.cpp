// The input rules on the window's edits: typing lands wherever a masked
// edit or grid cell editor is clicked or entered, characters the rule does
// not take are refused, and every editable widget is bound to the model.

#include <QAbstractSlider>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "EditorWindowFixture.h"
#include "model/ArmInPanel.h"
#include "model/ClockPanel.h"
#include "model/PanelSet.h"
#include "model/SectionTree.h"

namespace vkm::test {
namespace {

class InputRulesTest : public EditorWindowTest {
 protected:
  // Shows the section and opens the in-place editor of a cell of its grid
  // with a double-click.
  QLineEdit* OpenCellEditor(int node, const char* gridName, int row, int column) {
    Window().SelectNode(node);
    auto& grid = Control<QTableWidget>(node, gridName);
    DoubleClickCell(grid, row, column);
    return qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, column)));
  }
};

void Empty(QLineEdit& edit) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
}

void Commit(QLineEdit& editor) {
  QTest::keyClick(&editor, Qt::Key_Return);
  // The view takes the text from the editor once the key is handled.
  QApplication::processEvents();
}

// A click into the edit well to the right of anything it shows.
void ClickBeyondText(QLineEdit& edit) {
  QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit.width() - 4, edit.height() / 2));
}

struct MaskedField {
  int node;
  const char* name;
  const char* before;  // what the edit holds when it is clicked
  const char* typed;
  const char* after;   // what it holds then
  std::function<void(QWidget& page)> enable = {};
};

TEST_F(InputRulesTest, TypingAfterAClickBeyondTheTextLandsInEveryKindOfMaskedEdit) {
  Open();
  const MaskedField fields[] = {
      {kNodeSim1, "MaskEditPIN", "", "1234", "1234"},
      {kNodeSim1, "MaskEditPIN", "12", "34", "1234"},
      {kNodeConnection1, "MaskEditPhone", "", "+79001234567", "+79001234567"},
      {kNodeConnection1, "MaskEditPhone", "+7900", "123", "+7900123"},
      {kNodeServer1, "MaskEditServerPort", "", "8080", "8080"},
      {kNodeConnectionsCommon, "MaskEditDTMFPass", "70", "29", "7029"},
      {kNodeConnectionsCommon, "MaskEditSysPassword", "", "adm1n", "adm1n",
       [](QWidget& page) { Find<QCheckBox>(&page, "CheckBoxSysPassword").click(); }},
      {kNodeGprsCommon, "MaskEditDNS1", "", "192.168.1.1", "192.168.1.1"},
      {kNodeGprsCommon, "MaskEditBlockTimeAtConnFault_min", "", "60", "60 Мин."},
      {kNodeRegistrator, "MaskEditGPSAndTime_Sec", "3", "00", "300 Сек."},
  };
  for (const MaskedField& field : fields) {
    Window().SelectNode(field.node);
    QWidget& page = *Window().Page(field.node);
    if (field.enable) field.enable(page);
    auto& edit = Find<QLineEdit>(&page, field.name);
    ASSERT_TRUE(edit.isEnabled()) << field.name;
    edit.setText(U(field.before));
    ClickBeyondText(edit);
    QTest::keyClicks(&edit, U(field.typed));
    EXPECT_EQ(edit.text(), U(field.after)) << field.name << " after \"" << field.before << "\"";
  }
}

TEST_F(InputRulesTest, EnteringAFilledMaskedEditWithTabLetsTypingReplaceIt) {
  Open();
  // Focus moves only inside the active window.
  QApplication::setActiveWindow(&Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Window().SelectNode(kNodeSim1);
  auto& pin = Control<QLineEdit>(kNodeSim1, "MaskEditPIN");
  pin.setText("1234");
  pin.setFocus(Qt::TabFocusReason);
  QTest::keyClicks(&pin, "98");
  EXPECT_EQ(pin.text(), "98");

  pin.clear();
  Control<QLineEdit>(kNodeSim1, "MaskEditBalansReqCMD").setFocus(Qt::TabFocusReason);
  pin.setFocus(Qt::BacktabFocusReason);
  QTest::keyClicks(&pin, "55");
  EXPECT_EQ(pin.text(), "55");
}

TEST_F(InputRulesTest, GridCellEditorsTakeTypingWhereTheirTextEnds) {
  Open();
  QLineEdit* code = OpenCellEditor(kNodeArmIn, "StringGrid1", 0, kKeyColumnCode);
  ASSERT_NE(code, nullptr);
  QTest::keyClicks(code, "00000a1b");
  ClickBeyondText(*code);
  QTest::keyClicks(code, "2c3d4e5f");
  Commit(*code);
  EXPECT_EQ(CellText(Control<QTableWidget>(kNodeArmIn, "StringGrid1"), 0, kKeyColumnCode), "00000A1B2C3D4E5F");

  QLineEdit* time = OpenCellEditor(kNodeClock, "StringGrid3", 2, kSchedulerTimeColumn);
  ASSERT_NE(time, nullptr);
  Empty(*time);
  ClickBeyondText(*time);
  QTest::keyClicks(time, "0730");
  Commit(*time);
  EXPECT_EQ(CellText(Control<QTableWidget>(kNodeClock, "StringGrid3"), 2, kSchedulerTimeColumn), "07:30");
}

TEST_F(InputRulesTest, CharactersTheRuleRefusesAreNotTaken) {
  Open();
  QLineEdit* code = OpenCellEditor(kNodeArmIn, "StringGrid1", 3, kKeyColumnCode);
  ASSERT_NE(code, nullptr);
  QTest::keyClicks(code, "XYZ12G");
  EXPECT_EQ(code->text(), "12");

  QLineEdit* time = OpenCellEditor(kNodeClock, "StringGrid3", 0, kSchedulerTimeColumn);
  ASSERT_NE(time, nullptr);
  Empty(*time);
  QTest::keyClicks(time, "2599");  // no 25th hour: the 5 and the 9s go nowhere
  EXPECT_EQ(time->text(), "2:");
  QTest::keyClicks(time, "3");
  EXPECT_EQ(time->text(), "23:");

  Window().SelectNode(kNodeSim1);
  auto& pin = Control<QLineEdit>(kNodeSim1, "MaskEditPIN");
  pin.clear();
  QTest::keyClicks(&pin, "12ab34");
  EXPECT_EQ(pin.text(), "1234");
  auto& command = Control<QLineEdit>(kNodeSim1, "MaskEditBalansReqCMD");
  command.clear();
  QTest::keyClicks(&command, "*100#12345");
  EXPECT_EQ(command.text(), "*100#123");
}

TEST_F(InputRulesTest, TheServerAddressTakesAHostNameOnlyAsAHostName) {
  Open();
  Window().SelectNode(kNodeServer1);
  auto& type = Control<QComboBox>(kNodeServer1, "ComboBoxDestType");
  auto& address = Control<QLineEdit>(kNodeServer1, "MaskEditServerIPAddr");
  type.setCurrentIndex(1);
  address.setFocus();
  QTest::keyClicks(&address, QString(40, 'h'));
  EXPECT_EQ(address.text(), QString(33, 'h'));
  type.setCurrentIndex(0);
  EXPECT_EQ(address.text(), "000.000.000.000");
  address.clear();
  ClickBeyondText(address);
  QTest::keyClicks(&address, "10.1.2.3");
  EXPECT_EQ(address.text(), "10.1.2.3");
}

// Widgets a user can change that deliberately hold no configuration value:
// live controls of the controller and clock panels, commands, presets, the
// touch-key description and the key reader, and the system-parameter cover.
const std::set<QString>& DeliberatelyUnbound() {
  static const std::set<QString> names = {
      // controller panel: tests of outputs and scenarios, and the mode memory option
      "ComboBoxTestOut", "ComboBoxTestScen", "CheckBoxClearSaveArea",
      // clock panel: the controller's and the computer's time
      "MaskEditContrCurTime", "MaskEditPCCurTime",
      // SIM panel: operator presets fill the balance edits
      "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
      // hidden edits that store nothing
      "MaskEditSMSCA", "MaskEditDevId",
  };
  return names;
}

bool Editable(const QWidget* widget) {
  // Parts of a composite widget count as the widget itself.
  for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QAbstractItemView*>(parent)) {
      return false;
    }
  }
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return !memo->isReadOnly();
  return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
         qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTableWidget*>(widget);
}

TEST_F(InputRulesTest, EveryEditableWidgetIsBoundOrDeliberatelyUnbound) {
  Open();
  PanelSet panels;
  std::map<QWidget*, std::set<QString>> bound;
  for (int node = 0; node < kNodeCount; ++node) {
    for (const ControlRef& control : ListControls(panels, node)) {
      QString name = QString::fromStdString(control.name);
      if (name.startsWith("UpDown")) name = "Edit" + name.mid(6);  // one spin box with its edit
      bound[Window().Page(node)].insert(name);
    }
  }
  for (int node = 0; node < kNodeCount; ++node) {
    QWidget* page = Window().Page(node);
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      if (!Editable(widget) || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
      const QString name = widget->objectName();
      EXPECT_TRUE(bound[page].count(name) || DeliberatelyUnbound().count(name))
          << page->objectName().toStdString() << " has an editable " << widget->metaObject()->className() << " "
          << name.toStdString() << " that no model control names";
    }
  }
}

TEST_F(InputRulesTest, EveryControlTheModelListsHasItsWidget) {
  static QStringList missing;
  missing.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains("has no widget")) missing << text;
  });
  Open();
  for (int node = 0; node < kNodeCount; ++node) Window().SelectNode(node);
  Window().SelectNode(kNodeController);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

}  // namespace
}  // namespace vkm::test
