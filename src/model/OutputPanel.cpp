/*
 * Moves one output's record between the configuration image and the shared output panel, and
 * builds the panel's read-only list of settings elsewhere in the image that act on that output.
 * The record holds three 17-byte names and a flags byte, and the node picks the record. Showing
 * scans the scheduler rows, the temperature reactions, the first perimeter record and inputs 1..7
 * for nonzero reaction codes aimed at this output, and writes one memo line per hit in that order.
 * Showing also writes to the image, since each name field's last byte is zeroed before it is read.
 */
#include "model/OutputPanel.h"

#include <cstddef>
#include <cstdint>

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/ItemLists.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// The three name fields sit back to back, 17 bytes each, and the flags byte follows them.
constexpr std::size_t kNameSize = 17;
constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kActNameOffset = 17;
constexpr std::size_t kDeactNameOffset = 34;
constexpr std::size_t kFlagsOffset = 51;

// Where the settings of other sections that act on an output live.
constexpr std::size_t kSchedulerEnabled = 0;
// Byte offsets within one scheduler row.
constexpr std::size_t kSchedulerWeekdays = 4;
constexpr std::size_t kSchedulerHour = 5;
constexpr std::size_t kSchedulerMinute = 6;
constexpr std::size_t kSchedulerAction = 12;
constexpr std::size_t kSchedulerOutput = 13;
constexpr std::size_t kSchedulerReaction = 14;
// The value in bits 2..7 of a row's action byte that marks a row switching an output.
constexpr unsigned kActionOutputControl = 3;

constexpr std::size_t kLowTemperature = kPowerOffset + 15;     // 2051, signed degrees
constexpr std::size_t kLowReaction = kPowerOffset + 16;        // 2052, output and reaction
constexpr std::size_t kHighTemperature = kPowerOffset + 17;    // 2053
constexpr std::size_t kHighReaction = kPowerOffset + 18;       // 2054

// Offsets within a perimeter record. Each is the first of six bytes, and the byte for output n is
// at offset + n - 1.
constexpr std::size_t kArmInArming = 19;      // six reaction codes each, one per output
constexpr std::size_t kArmInDisarming = 25;
constexpr std::size_t kArmInCountdown = 31;
constexpr std::size_t kArmInProtection = 37;

// Offsets within an input record, laid out like the arm-in ones: six codes, one per output.
constexpr std::size_t kInputActivation = 76;
constexpr std::size_t kInputDeactivation = 82;
// Only inputs 1..7 are scanned for codes that act on an output.
constexpr int kInputsWithSection = 7;

// Names offered in the name edits' lists; the edits check only a length rule, so other text is
// accepted too.
const Items& NameSuggestions() {
  static const Items items = {"РЕЛЕ", "ОБОГРЕВАТЕЛЬ", "ЛАМПА", "ЗАМОК", "НАСОС", "ДВИГАТЕЛЬ"};
  return items;
}

const Items& StateSuggestions() {
  static const Items items = {"ВКЛ", "ВЫКЛ", "ЗАКРЫТ", "ОТКРЫТ", "ON", "OFF"};
  return items;
}

// Maps a node to its 1-based output number: kNodeOutput1 gives 1, the next node 2, and so on.
int OutputNumber(int node) { return node - kNodeOutput1 + 1; }

uint8_t* Record(ConfigurationImage& image, int node) { return &image[kOutputRecords.Offset(OutputNumber(node))]; }

// A code with no reaction item (a damaged or foreign image) still acts on the
// output, so the line is kept and names the code by its number.
std::string ReactionText(unsigned code) {
  const Items& items = ReactionItems();
  return code < items.size() ? items[code] : std::to_string(code);
}

// The level byte is two's-complement degrees: 0xF6 shows as "-10".
std::string SignedDegrees(uint8_t byte) { return std::to_string(static_cast<int8_t>(byte)); }

// Adds a line for each scheduler row that meets all of these: it is enabled, has a weekday set,
// performs output control, names this output in bits 0..3 of its output byte (as output - 1), and
// has a nonzero reaction. Hour and minute are printed unpadded, so 7:05 reads "7:5".
void AddSchedulerLines(const ConfigurationImage& image, int output, std::vector<std::string>& lines) {
  for (int r = 1; r <= kSchedulerRows.count; ++r) {
    const uint8_t* row = &image[kSchedulerRows.Offset(r)];
    if (!GetBit(row[kSchedulerEnabled], 0) || GetBits(row[kSchedulerWeekdays], 0, 7) == 0) continue;
    if (GetBits(row[kSchedulerAction], 2, 6) != kActionOutputControl) continue;
    if (GetBits(row[kSchedulerOutput], 0, 4) != static_cast<unsigned>(output - 1)) continue;
    const unsigned reaction = row[kSchedulerReaction];
    if (reaction == 0) continue;
    lines.push_back("[" + NodeCaption(kNodeClock) + "]\t\t" + ReactionText(reaction) + "\tВ " +
                    std::to_string(GetBits(row[kSchedulerHour], 0, 5)) + ":" +
                    std::to_string(GetBits(row[kSchedulerMinute], 0, 6)) +
                    " в указанные дни недели, строка № " + std::to_string(r));
  }
}

void AddTemperatureLine(const ConfigurationImage& image, int output, std::size_t reactionOffset,
                        std::size_t levelOffset, const char* event, std::vector<std::string>& lines) {
  const uint8_t byte = image[reactionOffset];
  // Bits 0..2 hold the output as a list index: output number - 1.
  if (GetBits(byte, 0, 3) != static_cast<unsigned>(output - 1)) return;
  // Bits 3..7 hold the reaction code; 0 means no reaction.
  const unsigned reaction = GetBits(byte, 3, 5);
  if (reaction == 0) return;
  lines.push_back("[Питание, температура...]\t\t" + ReactionText(reaction) + event + SignedDegrees(image[levelOffset]) +
                  "C");
}

void AddArmInLines(const ConfigurationImage& image, int output, std::vector<std::string>& lines) {
  // Only the first perimeter record is read.
  const uint8_t* record = &image[kPerimeterRecords.Offset(1)];
  struct Event {
    std::size_t offset;
    const char* text;
  };
  // Lines come out in this order, which is not the order of the offsets.
  const Event events[] = {
      {kArmInCountdown, "\tПри начале обратного отсчета"},
      {kArmInArming, "\tПри переходе в режим ОХРАНА"},
      {kArmInDisarming, "\tПри переходе в режим НАБЛЮДЕНИЕ"},
      {kArmInProtection, "\tПри переходе в режим ЗАЩИТА"},
  };
  for (const Event& event : events) {
    const unsigned reaction = record[event.offset + static_cast<std::size_t>(output - 1)];
    if (reaction == 0) continue;
    lines.push_back(NodeCaption(kNodeArmIn) + "\t\t\t" + ReactionText(reaction) + event.text);
  }
}

// Each of inputs 1..7 can add an activation line, a deactivation line or both, each headed by the
// input's caption and number.
void AddInputLines(const ConfigurationImage& image, int output, std::vector<std::string>& lines) {
  for (int i = 1; i <= kInputsWithSection; ++i) {
    const uint8_t* record = &image[kInputRecords.Offset(i)];
    const std::string number = std::to_string(i);
    const std::string source = "[" + NodeCaption(kNodeInputsCommon) + number + "]\t\t\t\t";
    const unsigned activation = record[kInputActivation + static_cast<std::size_t>(output - 1)];
    if (activation != 0) {
      lines.push_back(source + ReactionText(activation) + "\tПри активизации входа " + number);
    }
    const unsigned deactivation = record[kInputDeactivation + static_cast<std::size_t>(output - 1)];
    if (deactivation != 0) {
      lines.push_back(source + ReactionText(deactivation) + "\tПри деактивизации входа " + number);
    }
  }
}

// The order of the calls is the order of the memo: scheduler, high then low temperature, arm-in,
// inputs.
std::vector<std::string> StimulusLines(const ConfigurationImage& image, int output) {
  std::vector<std::string> lines;
  AddSchedulerLines(image, output, lines);
  AddTemperatureLine(image, output, kHighReaction, kHighTemperature, "\tПри превышении температуры выше ", lines);
  AddTemperatureLine(image, output, kLowReaction, kLowTemperature, "\tПри падении температуры ниже ", lines);
  AddArmInLines(image, output, lines);
  AddInputLines(image, output, lines);
  return lines;
}

// Zeroes the field's last byte in the image itself before the field is read, which is why
// ImageToPanel takes a non-const image.
std::string ShowName(uint8_t* field) {
  field[kNameSize - 1] = 0;
  return ShowText(field, kNameSize);
}

}  // namespace

// Built once on first use, with "уровень" at index 0 and the scenario names after it.
const Items& CommTypeItems() {
  static const Items items = [] {
    Items list = {"уровень"};
    list.insert(list.end(), ScenarioNames().begin(), ScenarioNames().end());
    return list;
  }();
  return items;
}

// Flags byte: bits 0..4 the switching type, bit 5 enabled, bit 6 inversion, bit 7 remote control.
void PanelToImage(OutputPanel& panel, int node, ConfigurationImage& image) {
  uint8_t* record = Record(image, node);
  StoreText(record + kNameOffset, kNameSize, panel.ComboBoxReleName);
  StoreText(record + kActNameOffset, kNameSize, panel.ComboBoxReleNameAct);
  StoreText(record + kDeactNameOffset, kNameSize, panel.ComboBoxReleNameDeact);
  uint8_t& flags = record[kFlagsOffset];
  SetBit(flags, 5, panel.CheckBoxReleEn);
  SetBit(flags, 6, panel.CheckBoxReleInversion);
  StoreComboBits(flags, 0, 5, panel.ComboBoxCommType);
  SetBit(flags, 7, panel.CheckBoxRemoteControlEn);
}

// Also refills the stimulus memo from the current image, so the list reflects the other sections'
// settings at the moment of showing.
void ImageToPanel(ConfigurationImage& image, int node, OutputPanel& panel) {
  uint8_t* record = Record(image, node);
  panel.Label6 = NodeCaption(node);
  panel.ComboBoxReleName = ShowName(record + kNameOffset);
  panel.ComboBoxReleNameAct = ShowName(record + kActNameOffset);
  panel.ComboBoxReleNameDeact = ShowName(record + kDeactNameOffset);
  const uint8_t flags = record[kFlagsOffset];
  panel.ComboBoxCommType = ShowComboBits(flags, 0, 5, CommTypeItems());
  panel.CheckBoxReleEn = GetBit(flags, 5);
  panel.CheckBoxReleInversion = GetBit(flags, 6);
  panel.CheckBoxRemoteControlEn = GetBit(flags, 7);
  panel.GroupBoxRsOutsStimulus = " События воздействующие на этот выход [Вкладка | Воздействие | Событие] ";
  panel.MemoRsOutsStimulus = StimulusLines(image, OutputNumber(node));
}

// One panel serves all six outputs, so the node is not needed to list its controls; each name
// allows 16 characters for its 17-byte field.
Controls ListControls(OutputPanel& panel, int /*node*/) {
  return {
      LabelControl("Label6", panel.Label6),
      TextControl("ComboBoxReleName", panel.ComboBoxReleName, LengthRule(16), &NameSuggestions()),
      TextControl("ComboBoxReleNameAct", panel.ComboBoxReleNameAct, LengthRule(16), &StateSuggestions()),
      TextControl("ComboBoxReleNameDeact", panel.ComboBoxReleNameDeact, LengthRule(16), &StateSuggestions()),
      ComboControl("ComboBoxCommType", panel.ComboBoxCommType, CommTypeItems()),
      CheckControl("CheckBoxReleEn", panel.CheckBoxReleEn),
      CheckControl("CheckBoxReleInversion", panel.CheckBoxReleInversion),
      CheckControl("CheckBoxRemoteControlEn", panel.CheckBoxRemoteControlEn),
      LabelControl("GroupBoxRsOutsStimulus", panel.GroupBoxRsOutsStimulus),
      MemoControl("MemoRsOutsStimulus", panel.MemoRsOutsStimulus),
  };
}

}  // namespace vkm
