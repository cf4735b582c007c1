/*
 * Moves one input's settings between its 88-byte record in the configuration image and the fields
 * of the shared input panel, and lists the panel's controls with their rules and item lists.
 * PanelToImage and ImageToPanel pack and unpack the same offsets and bit fields through the shared
 * image encodings, so a change to one must be mirrored in the other. The item lists here decide
 * which stored codes show as a selection. The barrier and recovery-time handlers keep linked
 * fields consistent while the user edits.
 */
#include "model/InputPanel.h"

#include <algorithm>
#include <utility>

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/ItemLists.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// The largest value of the 6-bit recovery field, so the clamp below fills it exactly.
constexpr int kRecoveryTimeMax = 63;
// The largest 12-bit value; both thresholds are clamped to it when stored and when shown.
constexpr int kBarrierMax = 4095;

const Items& SensNameSuggestions() {
  static const Items items = {"КОМНАТА", "ГОСТИНАЯ", "ПРИХОЖАЯ", "ОКНО", "ДВЕРЬ", "DOOR", "WINDOW", "HALL"};
  return items;
}

const Items& SensStateSuggestions() {
  static const Items items = {"ДВИЖЕНИЕ", "ДЫМ", "АКТИВЕН", "ОТКРЫТА", "ЗАКРЫТА", "НОРМА", "ON",
                              "OFF",      "OPEN", "CLOSE",   "MOVE",    "SMOKE",   "CLEAR"};
  return items;
}

// Sixteen items fill the 4-bit field, so every stored value shows an item.
const Items& AverageTimeItems() {
  static const Items items = {"60 mSec.", "120 mSec.", "240 mSec.", "360 mSec.", "480 mSec.", "660 mSec.",
                              "840 mSec.", "1 Sec.",   "2 Sec.",    "3 Sec.",    "4 Sec.",    "6 Sec.",
                              "8 Sec.",   "10 Sec.",   "12 Sec.",   "15 Sec."};
  return items;
}

// Six items in a 3-bit field: stored 6 and 7 show no selection, and no selection stores 7.
const Items& ActiveLevelItems() {
  static const Items items = {
      "Низкий (Uвх. <= Нижн. гр.) или высокий (Uвх. >= Верхн. гр.)",
      "Низкий (Uвх. <= Нижн. гр.)",
      "Свободный (Нижн. гр. <= Uвх. <= Верхн. гр.)",
      "Высокий (Uвх. >= Верхн. гр.)",
      "Низкий гистерезисный (Uвх. <= Нижн. гр.)",
      "Высокий гистерезисный (Uвх. >= Верхн. гр.)",
  };
  return items;
}

// Index i stands for 5 × i seconds.
const Items& DelayTimeItems() {
  // Sixty-four entries match the 6-bit field: index 63 reads "315 Sec.".
  static const Items items = [] {
    Items list;
    for (int i = 0; i < 64; ++i) list.push_back(std::to_string(5 * i) + " Sec.");
    return list;
  }();
  return items;
}

// Three items in a 2-bit field: a stored 3 shows no selection.
const Items& ReleToAlarmItems() {
  static const Items items = {"напрямую, сигналом на входе", "тревожным событием, с учетом блокировки",
                              "тревожным событием, без учета блокировки"};
  return items;
}

// Index 0 is no voice link, index n is connection n.
const Items& ListenNumItems() {
  // The 4-bit field holds no selection as 15, which lies beyond these items.
  static const Items items = [] {
    Items list = {" -"};
    const Items numbers = NumberedItems("", 1, 8, "");
    list.insert(list.end(), numbers.begin(), numbers.end());
    return list;
  }();
  return items;
}

const Items& AlarmTryItems() {
  static const Items items = {"без ограничения", "не более 1 раза", "не более 3 раз", "не более 7 раз"};
  return items;
}

const Items& ArmDisModeItems() {
  static const Items items = {"не менять", "ОХРАНА", "НАБЛЮДЕНИЕ", "Противоположный"};
  return items;
}

// Record numbers start at 1: the first input's node gives offset 408, and the third gives 408 + 2
// × 88 = 584.
uint8_t* Record(ConfigurationImage& image, int node) {
  return &image[kInputRecords.Offset(node - kNodeInput1 + 1)];
}

}  // namespace

// On inputs 1..4 a stored 2 exceeds the two items and shows no selection.
const Items& SensTypeItems(int node) {
  static const Items discreteOnly = {"Запрещен", "Дискретный"};
  static const Items withAnalogue = {"Запрещен", "Дискретный", "Аналоговый"};
  return node >= kNodeInput1 + 4 ? withAnalogue : discreteOnly;
}

void PanelToImage(InputPanel& panel, int node, ConfigurationImage& image) {
  uint8_t* record = Record(image, node);
  StoreText(record + 0, 17, panel.ComboBoxSensName);
  StoreText(record + 17, 17, panel.ComboBoxSensActSt);
  StoreText(record + 34, 17, panel.ComboBoxSensPassSt);

  // Each field changes only its own bits, so bits and bytes written nowhere here, such as bit 0 of
  // byte 55 or bytes 56 and 57, keep what the image held.
  StoreComboBits(record[52], 0, 4, panel.ComboBoxAverageTime);
  StoreComboBits(record[52], 4, 3, panel.ComboBoxSensActLevel);
  SetBit(record[52], 7, panel.CheckBox24HZone);
  // A value outside 0..63 is clamped rather than cut to 6 bits: 70 stores 63.
  SetBits(record[53], 0, 6, static_cast<unsigned>(std::clamp(panel.UpDownRecoveryTime, 0, kRecoveryTimeMax)));
  StoreComboBits(record[54], 0, 6, panel.ComboBoxDelayTime);
  StoreComboBits(record[54], 6, 2, panel.ComboBoxReleToAlarm);
  StoreComboBits(record[55], 1, 3, panel.ComboBoxSensType);

  // Clamped before the 16-bit write, so a negative position stores 0 and never wraps.
  PutU16(record + 58, static_cast<uint16_t>(std::clamp(panel.TrackBarLoBarrier, 0, kBarrierMax)));
  PutU16(record + 60, static_cast<uint16_t>(std::clamp(panel.TrackBarHiBarrier, 0, kBarrierMax)));

  SetBit(record[62], 2, panel.CheckBoxNotArmingAsActive);
  StoreComboBits(record[62], 4, 4, panel.ComboBoxListenNum);
  StoreComboBits(record[63], 2, 2, panel.ComboBoxAlarmTry);
  StoreComboBits(record[63], 4, 2, panel.ComboBoxActArmDisMode);
  StoreComboBits(record[63], 6, 2, panel.ComboBoxPassArmDisMode);
  SetBit(record[64], 4, panel.CheckBoxActiveToGPS);

  // ReadFloat takes a decimal comma as well as a point.
  float minimum = ReadFloat(panel.MaskEditMinVal);
  float maximum = ReadFloat(panel.MaskEditMaxVal);
  if (minimum == maximum) {
    // A scale of zero width would make every reading the same value.
    minimum -= 1.0f;
    maximum += 1.0f;
  }
  // Only the image is widened: the panel's texts keep the typed values, so two texts of "5" store
  // 4 and 6, which show on the next load.
  PutFloat(record + 68, minimum);
  PutFloat(record + 72, maximum);

  // Six bytes each, 76..81 and 82..87, ending at the record's last byte.
  StoreReactionCodes(record + 76, panel.ComboBoxActRele);
  StoreReactionCodes(record + 82, panel.ComboBoxPassRele);
}

void ImageToPanel(ConfigurationImage& image, int node, InputPanel& panel, char decimalSeparator) {
  uint8_t* record = Record(image, node);
  panel.Label10 = NodeCaption(node);
  // A name filling its whole field would otherwise run into the next one.
  record[16] = 0;
  record[33] = 0;
  record[50] = 0;
  // These NULs are written into the image itself, at bytes 16, 33 and 50, so each name shows at
  // most 16 characters, matching its LengthRule(16).
  panel.ComboBoxSensName = ShowText(record + 0, 17);
  panel.ComboBoxSensActSt = ShowText(record + 17, 17);
  panel.ComboBoxSensPassSt = ShowText(record + 34, 17);

  panel.ComboBoxAverageTime = ShowComboBits(record[52], 0, 4, AverageTimeItems());
  panel.ComboBoxSensActLevel = ShowComboBits(record[52], 4, 3, ActiveLevelItems());
  panel.CheckBox24HZone = GetBit(record[52], 7);
  panel.UpDownRecoveryTime = static_cast<int>(GetBits(record[53], 0, 6));
  // The edit's text is set from the spin value so that the two start in agreement.
  panel.EditRecoveryTime = std::to_string(panel.UpDownRecoveryTime);
  panel.ComboBoxDelayTime = ShowComboBits(record[54], 0, 6, DelayTimeItems());
  panel.ComboBoxReleToAlarm = ShowComboBits(record[54], 6, 2, ReleToAlarmItems());
  panel.ComboBoxSensType = ShowComboBits(record[55], 1, 3, SensTypeItems(node));

  // The track bars cannot go beyond the converter's range.
  panel.TrackBarLoBarrier = std::min<int>(GetU16(record + 58), kBarrierMax);
  // A stored 5000 shows as 4095; the order of the two thresholds is not enforced on load.
  panel.TrackBarHiBarrier = std::min<int>(GetU16(record + 60), kBarrierMax);

  panel.CheckBoxNotArmingAsActive = GetBit(record[62], 2);
  panel.ComboBoxListenNum = ShowComboBits(record[62], 4, 4, ListenNumItems());
  panel.ComboBoxAlarmTry = ShowComboBits(record[63], 2, 2, AlarmTryItems());
  panel.ComboBoxActArmDisMode = ShowComboBits(record[63], 4, 2, ArmDisModeItems());
  panel.ComboBoxPassArmDisMode = ShowComboBits(record[63], 6, 2, ArmDisModeItems());
  panel.CheckBoxActiveToGPS = GetBit(record[64], 4);

  // Uses the window's separator, which ReadFloat accepts back whether it is a comma or a point.
  panel.MaskEditMinVal = FormatFloat(GetFloat(record + 68), decimalSeparator);
  panel.MaskEditMaxVal = FormatFloat(GetFloat(record + 72), decimalSeparator);

  ShowReactionCodes(record + 76, panel.ComboBoxActRele);
  ShowReactionCodes(record + 82, panel.ComboBoxPassRele);
}

Controls ListControls(InputPanel& panel, int node) {
  // The reacting lambdas capture the panel by reference, so the returned controls must not outlive
  // it.
  Controls controls = {
      LabelControl("Label10", panel.Label10),
      TextControl("ComboBoxSensName", panel.ComboBoxSensName, LengthRule(16), &SensNameSuggestions()),
      TextControl("ComboBoxSensActSt", panel.ComboBoxSensActSt, LengthRule(16), &SensStateSuggestions()),
      TextControl("ComboBoxSensPassSt", panel.ComboBoxSensPassSt, LengthRule(16), &SensStateSuggestions()),
      ComboControl("ComboBoxAverageTime", panel.ComboBoxAverageTime, AverageTimeItems()),
      ComboControl("ComboBoxSensActLevel", panel.ComboBoxSensActLevel, ActiveLevelItems()),
      CheckControl("CheckBox24HZone", panel.CheckBox24HZone),
      Reacting(TextControl("EditRecoveryTime", panel.EditRecoveryTime, RangeRule(0, kRecoveryTimeMax)), [&panel] { OnRecoveryTimeTextChanged(panel); }),
      PositionControl("UpDownRecoveryTime", panel.UpDownRecoveryTime, 0, kRecoveryTimeMax),
      ComboControl("ComboBoxDelayTime", panel.ComboBoxDelayTime, DelayTimeItems()),
      ComboControl("ComboBoxReleToAlarm", panel.ComboBoxReleToAlarm, ReleToAlarmItems()),
      ComboControl("ComboBoxSensType", panel.ComboBoxSensType, SensTypeItems(node)),
      Reacting(PositionControl("TrackBarLoBarrier", panel.TrackBarLoBarrier, 0, kBarrierMax),
               [&panel] { OnLoBarrierChanged(panel); }),
      Reacting(PositionControl("TrackBarHiBarrier", panel.TrackBarHiBarrier, 0, kBarrierMax),
               [&panel] { OnHiBarrierChanged(panel); }),
      CheckControl("CheckBoxNotArmingAsActive", panel.CheckBoxNotArmingAsActive),
      ComboControl("ComboBoxListenNum", panel.ComboBoxListenNum, ListenNumItems()),
      ComboControl("ComboBoxAlarmTry", panel.ComboBoxAlarmTry, AlarmTryItems()),
      ComboControl("ComboBoxActArmDisMode", panel.ComboBoxActArmDisMode, ArmDisModeItems()),
      ComboControl("ComboBoxPassArmDisMode", panel.ComboBoxPassArmDisMode, ArmDisModeItems()),
      CheckControl("CheckBoxActiveToGPS", panel.CheckBoxActiveToGPS),
      TextControl("MaskEditMinVal", panel.MaskEditMinVal, LengthRule(10)),
      TextControl("MaskEditMaxVal", panel.MaskEditMaxVal, LengthRule(10)),
  };
  // Each reaction combo uses the reaction list, whose size also decides in ShowReactionCodes which
  // codes show no selection.
  const auto reaction = [](std::string name, int& field) {
    return ComboControl(std::move(name), field, ReactionItems());
  };
  AddNumbered(controls, "ComboBoxActRele", panel.ComboBoxActRele, reaction);
  AddNumbered(controls, "ComboBoxPassRele", panel.ComboBoxPassRele, reaction);
  return controls;
}

void OnHiBarrierChanged(InputPanel& panel) {
  // Example: with lo at 200, moving hi to 100 sets lo to 100 as well; OnLoBarrierChanged does the
  // same the other way.
  if (panel.TrackBarHiBarrier < panel.TrackBarLoBarrier) panel.TrackBarLoBarrier = panel.TrackBarHiBarrier;
}

void OnLoBarrierChanged(InputPanel& panel) {
  if (panel.TrackBarLoBarrier > panel.TrackBarHiBarrier) panel.TrackBarHiBarrier = panel.TrackBarLoBarrier;
}

void OnRecoveryTimeTextChanged(InputPanel& panel) {
  // "12 s" gives 12, "70" gives 63, and an empty or non-numeric text gives 0; the edit's text
  // itself stays as typed.
  const uint64_t value = ReadLeadingNumber(panel.EditRecoveryTime);
  panel.UpDownRecoveryTime = static_cast<int>(std::min<uint64_t>(value, kRecoveryTimeMax));
}

}  // namespace vkm
