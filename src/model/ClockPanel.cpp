/*
 * Moves the scheduler table and the clock settings between the configuration image and the clock
 * panel. Each row of StringGrid3 pairs with one scheduler record, and the clock block at
 * kClockOffset holds the time zone, the daylight-saving flag and the input and output masks.
 * StoreRow and ShowRow agree on one encoding of the action. The three plain actions sit in bits 2
 * to 7 of byte 12, while all six output actions share code 3 there and carry the output number in
 * byte 13. OnSchedulerActionChanged runs on user edits of the action column, and ShowRow calls it
 * between setting a row's action and its reaction.
 */
#include "model/ClockPanel.h"

#include <string_view>

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/ItemLists.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

constexpr int kFirstOutputAction = 3;  // "Управление Выходом 1"
constexpr int kLastOutputAction = 8;   // "Управление Выходом 6"
constexpr int kTimeZoneOffset = 12;    // item i stands for i - 12 hours

// 26 items, GMT-12 to GMT+13; the stored byte is the signed hour, so index 16 ("GMT+4") stores 4.
const Items& TimeZoneItems() {
  static const Items items = [] {
    Items list;
    for (int h = -12; h <= 13; ++h) {
      if (h < 0) {
        // to_string supplies the minus sign: -5 gives "(GMT-5:00)".
        list.push_back("(GMT" + std::to_string(h) + ":00)");
      } else if (h == 0) {
        list.push_back("(GMT) Время по Гринвичу: Дублин, Лондон");
      } else {
        std::string suffix = ":00)";
        switch (h) {
          case 2: suffix += " Афины, Бейрут, Киев, Минск"; break;
          case 4: suffix += " Москва, Санкт-Петербург, Тула"; break;
          case 6: suffix += " Екатеринбург"; break;
          case 7: suffix += " Омск, Новосибирск, Алма-Ата"; break;
          case 8: suffix += " Красноярск"; break;
          case 9: suffix += " Иркутск"; break;
          case 10: suffix += " Якутск"; break;
          case 11: suffix += " Владивосток"; break;
          default: break;
        }
        list.push_back("(GMT+" + std::to_string(h) + suffix);
      }
    }
    return list;
  }();
  return items;
}

const Items& ActionItems() {
  static const Items items = [] {
    // Three plain actions, then six output actions, so indices 3 to 8 are the outputs the
    // constants above bound.
    Items list = {"Нет действия", "Перейти в реж. Охрана", "Перейти в реж. Наблюдение"};
    const Items outputs = NumberedItems("Управление Выходом ", 1, 6, "");
    list.insert(list.end(), outputs.begin(), outputs.end());
    return list;
  }();
  return items;
}

bool IsOutputAction(int action) { return action >= kFirstOutputAction && action <= kLastOutputAction; }

// Deletes up to `count` characters from position `first` (0-based).
std::string Without(std::string_view text, std::size_t first, std::size_t count) {
  // A start past the end deletes nothing, and a count running past the end cuts the rest:
  // Without("07:30", 2, 3) is "07".
  if (first >= text.size()) return std::string(text);
  std::string result(text.substr(0, first));
  if (first + count < text.size()) result += text.substr(first + count);
  return result;
}

// 7 gives "07"; larger values are left as they are.
std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void StoreRow(const Grid& grid, int row, uint8_t* record) {
  // The whole byte is written, though ShowRow reads only bit 0.
  record[0] = grid.Checked(row, kSchedulerEnabledColumn) ? 1 : 0;

  // The hour is what remains of "HH:MM" once ":MM" is deleted, the minute
  // what remains once "HH:" is deleted; only the field's low bits are kept.
  const std::string& time = grid.Text(row, kSchedulerTimeColumn);
  // "07:30" leaves "07" for the hour and "30" for the minute; the hour field is 5 bits wide, the
  // minute field 6.
  SetBits(record[5], 0, 5, static_cast<unsigned>(ReadWholeNumber(Without(time, 2, 3))));
  SetBits(record[6], 0, 6, static_cast<unsigned>(ReadWholeNumber(Without(time, 0, 3))));

  // One bit per weekday in byte 4, bit 0 for the first day column.
  for (int day = 0; day < 7; ++day) SetBit(record[4], day, grid.Checked(row, kSchedulerMondayColumn + day));
  SetBit(record[12], 0, grid.Checked(row, kSchedulerTestColumn));
  SetBit(record[12], 1, grid.Checked(row, kSchedulerInfoColumn));

  const int action = grid.Index(row, kSchedulerActionColumn);
  const int reaction = grid.Index(row, kSchedulerReactionColumn);
  // Plain actions keep their index in bits 2 to 7 of byte 12 and the reaction in byte 13.
  if (action < kFirstOutputAction) {
    StoreComboBits(record[12], 2, 6, action);
    record[13] = static_cast<uint8_t>(StoredFromComboIndex(reaction, 8));
  } else {
    // The controller knows one output action; the output number rides in byte 13.
    SetBits(record[12], 2, 6, 3);
    // Output 1 stores 0 and output 6 stores 5.
    SetBits(record[13], 0, 4, static_cast<unsigned>(action - kFirstOutputAction));
    record[14] = static_cast<uint8_t>(StoredFromComboIndex(reaction, 8));
  }
}

void ShowRow(const uint8_t* record, int row, ClockPanel& panel) {
  Grid& grid = panel.StringGrid3;
  grid.SetChecked(row, kSchedulerEnabledColumn, GetBit(record[0], 0));
  grid.SetText(row, kSchedulerTimeColumn, TwoDigits(GetBits(record[5], 0, 5)) + ":" + TwoDigits(GetBits(record[6], 0, 6)));
  for (int day = 0; day < 7; ++day) grid.SetChecked(row, kSchedulerMondayColumn + day, GetBit(record[4], day));
  grid.SetChecked(row, kSchedulerTestColumn, GetBit(record[12], 0));
  grid.SetChecked(row, kSchedulerInfoColumn, GetBit(record[12], 1));

  const std::size_t actions = ActionItems().size();
  const std::size_t reactions = ReactionItems().size();
  const unsigned code = record[12];
  // Bits 0 and 1 of byte 12 are the test and info flags, so the action is code / 4: code 13 is an
  // output action, and code 5 is plain action 1 with the test flag set.
  if (code < 12) {
    grid.SetIndex(row, kSchedulerActionColumn, ComboIndexFromStored(code / 4, actions));
    // Called between the action and the reaction, so the stored reaction is what the row ends up
    // showing.
    OnSchedulerActionChanged(panel, row);
    grid.SetIndex(row, kSchedulerReactionColumn, ComboIndexFromStored(record[13], reactions));
  } else if (code / 4 == 3) {
    // Byte 13 = 2 with code 13 shows action 5, "Управление Выходом 3".
    grid.SetIndex(row, kSchedulerActionColumn,
                  ComboIndexFromStored(GetBits(record[13], 0, 4) + kFirstOutputAction, actions));
    OnSchedulerActionChanged(panel, row);
    grid.SetIndex(row, kSchedulerReactionColumn, ComboIndexFromStored(record[14], reactions));
  } else {
    // An action this configurator does not know: show nothing chosen.
    grid.SetIndex(row, kSchedulerActionColumn, 0);
    grid.SetIndex(row, kSchedulerReactionColumn, 0);
  }
}

}  // namespace

Grid SchedulerGrid() {
  InputRule time = MaskRule("!99:99;1;-");
  // The two groups of the mask get the maxima 23 and 59, both within the 5- and 6-bit fields
  // StoreRow fills.
  time.groupMaximums = {23, 59};
  // Fourteen columns: number, enabled, time, seven days, test, info, action and reaction.
  std::vector<GridColumn> columns = {
      {CellKind::Text, nullptr, ReadOnlyRule()}, {CellKind::Check}, {CellKind::Text, nullptr, time}};
  for (int day = 0; day < 7; ++day) columns.push_back({CellKind::Check});
  columns.push_back({CellKind::Check});  // Тест
  columns.push_back({CellKind::Check});  // Инфо
  columns.push_back({CellKind::Combo, &ActionItems()});
  columns.push_back({CellKind::Combo, &ReactionItems()});
  Grid grid(std::move(columns), kSchedulerRows.count);
  for (int row = 1; row <= grid.RowCount(); ++row) {
    grid.SetText(row, kSchedulerNumberColumn, " " + std::to_string(row));
  }
  return grid;
}

void PanelToImage(ClockPanel& panel, int /*node*/, ConfigurationImage& image) {
  for (int row = 1; row <= kSchedulerRows.count; ++row) {
    StoreRow(panel.StringGrid3, row, &image[kSchedulerRows.Offset(row)]);
  }

  uint8_t* clock = &image[kClockOffset];
  // The index is stored as signed hours: index 0 stores -12, that is byte 0xF4.
  clock[0] = static_cast<uint8_t>(panel.ComboBoxTimeZone - kTimeZoneOffset);
  SetBit(clock[1], 0, panel.CheckBoxDSTEnable);
  uint16_t inputs = 0;
  for (std::size_t n = 0; n < panel.CheckBoxInfoIn.size(); ++n) {
    // Input check box n sets bit n of the 16-bit mask that PutU16 writes at bytes 4 and 5.
    if (panel.CheckBoxInfoIn[n]) inputs = static_cast<uint16_t>(inputs | (1u << n));
  }
  PutU16(clock + 4, inputs);
  uint8_t outputs = 0;
  for (std::size_t n = 0; n < panel.CheckBoxInfoR.size(); ++n) {
    if (panel.CheckBoxInfoR[n]) outputs = static_cast<uint8_t>(outputs | (1u << n));
  }
  clock[6] = outputs;
}

void ImageToPanel(ConfigurationImage& image, int node, ClockPanel& panel) {
  panel.Label5 = NodeCaption(node);
  for (int row = 1; row <= kSchedulerRows.count; ++row) {
    ShowRow(&image[kSchedulerRows.Offset(row)], row, panel);
  }

  const uint8_t* clock = &image[kClockOffset];
  // The byte is read back as signed, so 0xF4 gives index 0; a byte below -12 gives a negative zone
  // and leaves the combo with no choice, -1.
  const int zone = static_cast<int8_t>(clock[0]) + kTimeZoneOffset;
  panel.ComboBoxTimeZone = zone >= 0 ? ComboIndexFromStored(static_cast<unsigned>(zone), TimeZoneItems().size()) : -1;
  panel.CheckBoxDSTEnable = GetBit(clock[1], 0);
  for (std::size_t n = 0; n < panel.CheckBoxInfoIn.size(); ++n) {
    panel.CheckBoxInfoIn[n] = GetBit(clock[4], static_cast<int>(n));
  }
  for (std::size_t n = 0; n < panel.CheckBoxInfoR.size(); ++n) {
    panel.CheckBoxInfoR[n] = GetBit(clock[6], static_cast<int>(n));
  }
}

Controls ListControls(ClockPanel& panel, int /*node*/) {
  Controls controls = {
      LabelControl("Label5", panel.Label5),
      ComboControl("ComboBoxTimeZone", panel.ComboBoxTimeZone, TimeZoneItems()),
      CheckControl("CheckBoxDSTEnable", panel.CheckBoxDSTEnable),
  };
  AddNumbered(controls, "CheckBoxInfoIn", panel.CheckBoxInfoIn,
              [](std::string name, bool& field) { return CheckControl(std::move(name), field); });
  AddNumbered(controls, "CheckBoxInfoR", panel.CheckBoxInfoR,
              [](std::string name, bool& field) { return CheckControl(std::move(name), field); });
  // Only edits in the action column react; they clear the reaction when the new action is not an
  // output.
  controls.push_back(ReactingGrid(GridControl("StringGrid3", panel.StringGrid3), [&panel](int row, int column) {
    if (column == kSchedulerActionColumn) OnSchedulerActionChanged(panel, row);
  }));
  return controls;
}

void OnSchedulerActionChanged(ClockPanel& panel, int row) {
  if (!IsOutputAction(panel.StringGrid3.Index(row, kSchedulerActionColumn))) {
    panel.StringGrid3.SetIndex(row, kSchedulerReactionColumn, 0);
  }
}

// True only for output actions, indices 3 to 8.
bool SchedulerReactionVisible(const ClockPanel& panel, int row) {
  return IsOutputAction(panel.StringGrid3.Index(row, kSchedulerActionColumn));
}

}  // namespace vkm
