#include "model/Captions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/PanelSet.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

std::string Where(int node, const std::string& control) {
  return "node " + std::to_string(node) + " (" + SectionOf(node).panel + "): " + control;
}

TEST(Captions, EveryListedControlOfEverySectionHasOne) {
  std::vector<std::string> missing;
  for (int node = 0; node < kNodeCount; ++node) {
    PanelSet panels;
    for (const ControlRef& control : ListControls(panels, node)) {
      if (ControlCaption(node, control.name).empty()) missing.push_back(Where(node, control.name));
    }
  }
  std::string list;
  for (const std::string& entry : missing) list += "\n  " + entry;
  EXPECT_TRUE(missing.empty()) << missing.size() << " controls without a caption:" << list;
}

// Two controls or cells of one section with the same caption could not be
// told apart in a list of differences.
TEST(Captions, NoTwoControlsOrCellsOfASectionShareOne) {
  for (int node = 0; node < kNodeCount; ++node) {
    PanelSet panels;
    std::map<std::string, std::string> owner;  // caption -> the control or cell that has it
    const auto claim = [&](const std::string& caption, const std::string& who) {
      if (caption.empty()) return;
      const auto [at, added] = owner.emplace(caption, who);
      EXPECT_TRUE(added) << Where(node, who) << " has the caption \"" << caption << "\" of " << at->second;
    };
    for (const ControlRef& control : ListControls(panels, node)) {
      const std::string caption = ControlCaption(node, control.name);
      if (control.name.starts_with("UpDown")) {
        // One spin box shows both the up-down and its edit.
        EXPECT_EQ(caption, ControlCaption(node, "Edit" + control.name.substr(std::string("UpDown").size())))
            << Where(node, control.name);
        continue;
      }
      claim(caption, control.name);
      if (control.kind != ControlKind::Grid) continue;
      const Grid& grid = *std::get<Grid*>(control.field);
      for (int row = 1; row <= grid.RowCount(); ++row) {
        for (int column = 0; column < grid.ColumnCount(); ++column) {
          const std::string cell = CellCaption(node, control.name, row, column);
          EXPECT_FALSE(cell.empty()) << Where(node, control.name) << " row " << row << " column " << column;
          claim(cell, control.name + "[" + std::to_string(row) + "," + std::to_string(column) + "]");
        }
      }
    }
  }
}

struct ExpectedCaption {
  int node;
  std::string control;
  std::string caption;
};

TEST(Captions, FollowTheFormsRules) {
  const ExpectedCaption cases[] = {
      // A check box's own text.
      {kNodeConnectionsCommon, "CheckBoxACK", "Всегда подтверждать выполнение SMS команды"},
      // The label whose buddy the control is, after the title of its group box.
      {kNodeConnectionsCommon, "MaskEditDTMFPass", "Безопасность: Пароль доступа для DTMF управления"},
      {kNodeInput1, "TrackBarLoBarrier", "Границы тревожной зоны: Нижняя граница"},
      // Nested group boxes, outermost first; the label's trailing colon goes.
      {kNodeConnection1, "CheckBoxMaskSInput1", "SMS оповещение: Передавать сообщения от следующих источников: Вх.1"},
      {kNodeRegistrator, "MaskEditGPSOrSpeed_Km_H",
       "Записать GPS данные в память, если любое из двух групповых условий верно: "
       "Истина - когда любое условие группы выполняется: Текущая скорость равна или больше, [0-999] Км/ч"},
      // The name the form gives a control that no label names.
      {kNodePower, "Label4", "Аккумулятор: Значение границы 1"},
      {kNodePower, "ComboBoxHiBorderOut", "Температура системной платы: При превышении, выход"},
      // A shared panel answers for each of its sections; an up-down is its edit.
      {kNodeConnection1 + 7, "MaskEditPhone", "Номер"},
      {kNodeInput1 + 6, "UpDownRecoveryTime",
       "Время восстановления опроса входа после возникновения тревожного события, Мин"},
      // No such control, or a section without values.
      {kNodeConnectionsCommon, "NoSuchControl", ""},
      {kNodeController, "CheckBoxACK", ""},
  };
  for (const ExpectedCaption& expected : cases) {
    EXPECT_EQ(ControlCaption(expected.node, expected.control), expected.caption) << Where(expected.node, expected.control);
  }
}

struct ExpectedCell {
  int node;
  std::string grid;
  int row;
  int column;
  std::string caption;
};

TEST(Captions, NameAGridCellByItsHeadingAndRow) {
  const ExpectedCell cases[] = {
      {kNodeArmIn, "StringGrid1", 3, 1, "Код ключа TOUCH, строка 3"},
      {kNodeArmIn, "StringGrid1", 32, 0, "№, строка 32"},
      {kNodeArmIn, "StringGrid1", 1, 3, "О, строка 1"},  // heading " О" without its blank
      {kNodeClock, "StringGrid3", 2, 12, "Планировщик задач: Действие, строка 2"},
      {kNodeClock, "StringGrid3", 8, 1, "Планировщик задач: Столбец 2, строка 8"},  // no heading
      {kNodeScenarios, "StringGrid2", 14, 4, "Столбец 5, строка 14"},
      {kNodeScenarios, "NoSuchGrid", 1, 1, ""},
  };
  for (const ExpectedCell& expected : cases) {
    EXPECT_EQ(CellCaption(expected.node, expected.grid, expected.row, expected.column), expected.caption)
        << Where(expected.node, expected.grid) << " [" << expected.row << "," << expected.column << "]";
  }
}

}  // namespace
}  // namespace vkm
