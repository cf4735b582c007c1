/*
 * Fits the section pages' widgets to their panel models and keeps them in step. SetUpPage gives
 * editable text controls their input rules and sets up two grids. The Prepare and Clear functions
 * reset a page's lists and labels. ApplyDependentState enables, re-tips or re-masks controls of
 * one node from the model's current values. ConnectPageButtons wires buttons and grid gestures so
 * each change runs page to model, the edit, model to page, then the dependent state.
 */
#include "ui/PanelBehaviour.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "model/ItemLists.h"
#include "model/SectionTree.h"
#include "ui/InputMasks.h"
#include "ui/MainWindow.h"
#include "ui/PageChild.h"
#include "ui/MaskedCellDelegate.h"
#include "ui/PanelBinding.h"
#include "ui/ScenarioGrid.h"

namespace vkm {
namespace {

// A name missing from the page is skipped silently.
void SetEnabled(QWidget* page, std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) {
    if (QWidget* widget = Child<QWidget>(page, name)) widget->setEnabled(enabled);
  }
}

QStringList Texts(const Items& items) {
  QStringList texts;
  for (const std::string& item : items) texts << QString::fromStdString(item);
  return texts;
}

// The key code and the user name share what the narrow columns leave of
// the visible width, whenever the grid changes size.
class TouchKeyColumnFitter : public QObject {
 public:
  // Parented to the grid, so it is destroyed with it. The filter is installed once, here.
  explicit TouchKeyColumnFitter(QTableWidget* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the grid still handle the resize or show itself.
    if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Fit();
    return false;
  }

 private:
  void Fit() {
    const int narrow[] = {24, 20, 20};  // the number column holds two digits
    // The code and name columns split the rest evenly. A viewport 300 wide gives (300 - 64) / 2 =
    // 118 each, and an odd remainder pixel is dropped.
    const int codeWidth = (grid_->viewport()->width() - narrow[0] - narrow[1] - narrow[2]) / 2;
    const int widths[] = {narrow[0], codeWidth, codeWidth, narrow[1], narrow[2]};
    for (int column = 0; column < 5; ++column) grid_->setColumnWidth(column, widths[column]);
  }

  QTableWidget* grid_;
};

void SetUpTouchKeyGrid(QTableWidget* grid, const Grid& model) {
  // The grid owns the fitter as its parent; no pointer to it is kept.
  new TouchKeyColumnFitter(grid);
  grid->setTextElideMode(Qt::ElideNone);
  grid->horizontalHeader()->setMinimumSectionSize(10);
  grid->verticalHeader()->setDefaultSectionSize(20);
  // The narrow row header is the handle by which rows are dragged.
  grid->verticalHeader()->setVisible(true);
  grid->verticalHeader()->setFixedWidth(10);
  grid->verticalHeader()->setSectionsMovable(true);
  // Each row gets an empty header item, so the 10 px handle holds no row number.
  for (int row = 0; row < grid->rowCount(); ++row) grid->setVerticalHeaderItem(row, new QTableWidgetItem);
  // Only the code and name columns open an editor; the other columns of this grid never do.
  grid->setItemDelegate(new MaskedCellDelegate(
      model, [](int, int column) { return column == kKeyColumnCode || column == kKeyColumnName; }, grid));
}

void SetUpSchedulerGrid(QTableWidget* grid, const Grid& model) {
  grid->horizontalHeader()->setMinimumSectionSize(10);
  // Scroll bars are off, so these fixed widths, 611 px in all, decide what of the grid is visible.
  const int widths[] = {25, 20, 46, 20, 20, 20, 20, 20, 20, 20, 40, 40, 180, 120};
  for (int column = 0; column < 14; ++column) grid->setColumnWidth(column, widths[column]);
  grid->verticalHeader()->setDefaultSectionSize(22);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setItemDelegate(
      new MaskedCellDelegate(model, [](int, int column) { return column == kSchedulerTimeColumn; }, grid));
}

}  // namespace

void SetUpPage(QWidget* page, const Controls& controls) {
  for (const ControlRef& control : controls) {
    QWidget* widget = FindControlWidget(page, QString::fromStdString(control.name));
    // Display-only text controls get no rule. A combo box is masked through its line edit, so one
    // without an edit field is passed over.
    if (control.kind == ControlKind::Text && !control.displayOnly) {
      auto* box = qobject_cast<QComboBox*>(widget);
      auto* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(widget);
      if (edit) ApplyInputRule(edit, RuleOf(control));
    } else if (control.kind == ControlKind::Grid) {
      // A grid control must hold a Grid* in its field, or std::get throws std::bad_variant_access.
      const Grid& model = *std::get<Grid*>(control.field);
      // Only these two grids get special setup; any other grid keeps its default delegate and
      // sizes.
      if (control.name == "StringGrid1") SetUpTouchKeyGrid(qobject_cast<QTableWidget*>(widget), model);
      if (control.name == "StringGrid3") SetUpSchedulerGrid(qobject_cast<QTableWidget*>(widget), model);
    }
  }
}

void PrepareControllerPanel(QWidget* page) {
  if (auto* outputs = Child<QComboBox>(page, "ComboBoxTestOut")) {
    // Cleared first, so repeated calls refill the lists from the model rather than appending
    // duplicates. The first item ends up current.
    outputs->clear();
    outputs->addItems(Texts(OutputItems()));
    outputs->setCurrentIndex(0);
  }
  if (auto* scenarios = Child<QComboBox>(page, "ComboBoxTestScen")) {
    scenarios->clear();
    scenarios->addItems(Texts(ScenarioNames()));
    scenarios->setCurrentIndex(0);
  }
  if (auto* status = Child<QLabel>(page, "ActionName")) status->clear();
}

void PrepareScenarioGrid(QWidget* page) {
  // Calls findChild on the page directly, so unlike Child this needs a non-null page.
  if (auto* grid = page->findChild<ScenarioGrid*>("StringGrid2")) grid->PrepareForSection();
}

void ClearTouchActionDescription(QWidget* page) {
  if (auto* label = Child<QLabel>(page, "LabelTouchActionDiscription")) label->clear();
}

void ApplyDependentState(QWidget* page, int node, const PanelSet& panels) {
  // Without a page there is nothing to update.
  if (!page) return;
  if (node == kNodeConnectionsCommon) {
    // The password field and its label follow the model's check box.
    SetEnabled(page, {"MaskEditSysPassword", "Label84"}, panels.connectionsCommon.CheckBoxSysPassword);
  } else if (node >= kNodeConnection1 && node < kNodeGprsCommon) {
    if (auto* box = Child<QComboBox>(page, "ComboBoxIncomungCallAction")) {
      box->setToolTip(QString::fromStdString(panels.connection.ComboBoxIncomungCallActionHint));
    }
    if (auto* box = Child<QComboBox>(page, "ComboBoxTransportPriority")) {
      box->setToolTip(QString::fromStdString(panels.connection.ComboBoxTransportPriorityHint));
    }
  } else if (node == kNodeGprsCommon) {
    SetEnabled(page, {"Label147", "MaskEditConnectingPeriod_x5m"}, ConnectingPeriodEnabled(panels.gprsCommon));
    SetEnabled(page, {"Label146", "ComboBoxOnlineTime_min"}, OnlineTimeEnabled(panels.gprsCommon));
  } else if (node >= kNodeServer1 && node < kNodeClock) {
    if (auto* address = Child<QLineEdit>(page, "MaskEditServerIPAddr")) {
      // The model's text: the edit, still in the form of the previous type,
      // may have mangled it (a host name in an IP address mask).
      const QString text = QString::fromStdString(panels.server.MaskEditServerIPAddr);
      ApplyInputRule(address, ServerAddressRule(panels.server));
      // The text is set again after the new rule is applied, because applying a mask can rewrite
      // what the edit holds.
      address->setText(text);
    }
  } else if (node == kNodeClock) {
    if (auto* grid = Child<QTableWidget>(page, "StringGrid3")) {
      for (int row = 1; row <= grid->rowCount(); ++row) {
        // Grid rows count from 0 and model rows from 1, so grid row 0 asks about model row 1.
        // Column 13 is the last of the 14 columns.
        if (QWidget* reaction = GridCellControl(grid, row - 1, 13)) {
          reaction->setVisible(SchedulerReactionVisible(panels.clock, row));
        }
      }
    }
  } else if (node == kNodeScenarios) {
    // Only the header's viewport is repainted; the cells are left as they are.
    if (auto* grid = Child<QTableWidget>(page, "StringGrid2")) grid->horizontalHeader()->viewport()->update();
  }
}

void ConnectPageButtons(TForm1& window, PanelSet& panels) {
  // The controls of the visible section around a change made to its model.
  const auto changeModel = [&window, &panels](int node, const std::function<void()>& change) {
    QWidget* page = window.Page(node);
    const Controls controls = ListControls(panels, node);
    PanelBinding::FromWidgets(page, controls);
    change();
    PanelBinding::ToWidgets(page, controls);
    ApplyDependentState(page, node, panels);
  };

  // The preset buttons are looked up on the kNodeSim1 page only. A click applies the preset to
  // panels.sim, but reads and refills the page of whichever node is selected.
  QWidget* sim = window.Page(kNodeSim1);
  const std::pair<const char*, BalancePreset> presets[] = {{"RadioButton1", BalancePreset::Mts},
                                                           {"RadioButton2", BalancePreset::Beeline},
                                                           {"RadioButton3", BalancePreset::Megafon},
                                                           {"RadioButton4", BalancePreset::Tele2}};
  for (const auto& [name, preset] : presets) {
    if (auto* button = Child<QRadioButton>(sim, name)) {
      // preset is copied into its own capture because a structured binding cannot be captured
      // directly in C++17.
      QObject::connect(button, &QRadioButton::clicked, button, [&window, &panels, changeModel, preset = preset] {
        changeModel(window.SelectedNode(), [&panels, preset] { ApplyBalancePreset(panels.sim, preset); });
      });
    }
  }

  if (auto* defaults = Child<QPushButton>(window.Page(kNodeGprsCommon), "Button41")) {
    QObject::connect(defaults, &QPushButton::clicked, defaults, [&window, &panels, changeModel] {
      changeModel(kNodeGprsCommon, [&window, &panels] { RestoreGprsDefaults(panels.gprsCommon, window.Document()); });
    });
  }

  QWidget* systemParameters = window.Page(kNodeSystemParameters);
  if (auto* allow = Child<QPushButton>(systemParameters, "Button1")) {
    // The cover is hidden and the button disabled; nothing in this code shows the cover again.
    QObject::connect(allow, &QPushButton::clicked, allow, [systemParameters, allow] {
      if (auto* cover = Child<QFrame>(systemParameters, "Panel13")) cover->hide();
      allow->setEnabled(false);
    });
  }

  if (auto* keys = Child<QTableWidget>(window.Page(kNodeArmIn), "StringGrid1")) {
    QHeaderView* handle = keys->verticalHeader();
    QObject::connect(handle, &QHeaderView::sectionMoved, keys,
                     [&panels, changeModel, handle](int, int from, int to) {
                       // The model moves the row; the table shows it in its new place.
                       const QSignalBlocker blocker(handle);
                       // The header's move is undone so the model alone moves the row, and
                       // ToWidgets then shows it in its new place. Dragging the third row (from 2)
                       // to the sixth place (to 5) calls MoveTouchKeyRow with 3 and 6.
                       handle->moveSection(to, from);
                       changeModel(kNodeArmIn, [&panels, from, to] { MoveTouchKeyRow(panels.armIn, from + 1, to + 1); });
                     });
  }

  if (auto* scenarios = Child<QTableWidget>(window.Page(kNodeScenarios), "StringGrid2")) {
    // Replaces the grid's delegate. Whether a cell can be edited comes from the model, with rows
    // counted from 1.
    scenarios->setItemDelegate(new MaskedCellDelegate(
        panels.scenarios.StringGrid2,
        [&panels](int row, int column) { return ScenarioCellEditable(panels.scenarios, row + 1, column); }, scenarios));
    // A double click toggles the model's cell, and the page is refilled from the model.
    QObject::connect(scenarios, &QTableWidget::cellDoubleClicked, scenarios, [&panels, changeModel](int row, int column) {
      changeModel(kNodeScenarios, [&panels, row, column] { ToggleScenarioCell(panels.scenarios, row + 1, column); });
    });
  }
}

}  // namespace vkm
