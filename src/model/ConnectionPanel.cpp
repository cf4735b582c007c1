/*
 * Moves one connection record between the configuration image and the connection panel, with the
 * node selecting the record and kNodeConnection1 counting as record 1. The record starts with a
 * 16-byte phone number, then packs combo choices into bit fields of bytes 16 to 26 and the
 * voice/data and SMS event masks into two blocks six bytes apart. The hint fields hold the text of
 * the chosen item. ListControls refreshes both hints on user changes, while ImageToPanel refreshes
 * only the incoming-call one. ImageToPanel also writes the fixed texts of a group box and a label,
 * which ListControls lists as labels.
 */
#include "model/ConnectionPanel.h"

#include <algorithm>

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/ItemLists.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// The phone field fills bytes 0 to 15 of the record; the flag bytes start right after it.
constexpr std::size_t kPhoneSize = 16;

const Items& TransportPriorityItems() {
  static const Items items = {
      "Голосовое и SMS оповещения равнозначны",
      "Посылать SMS только если не доставлено голосовое оповещ.",
      "Голосовое оповещение только если не отправлено SMS",
  };
  return items;
}

// Stored value = group - 1.
const Items& GroupItems() {
  // Eight items in a 4-bit field of byte 16.
  static const Items items = NumberedItems("", 1, 8, "");
  return items;
}

const Items& IncomingCallActionItems() {
  static const Items items = {
      "Принять и перейти в голосовое меню, с паролем (DTMF управление)",
      "Принять и перейти в голосовое меню, без пароля (DTMF управление)",
      "Отбить (DTMF управление невозможно)",
      "Отбить и изменить режим (ОХРАНА/НАБЛЮДЕНИЕ)",
  };
  return items;
}

// Index n >= 2 is a call of n seconds.
const Items& OnLineTimeItems() {
  static const Items items = [] {
    Items list = {"По длине сообщения", "Задается DTMF упр."};
    // Two fixed items and 60 counted ones, "2 Sec." to "61 Sec.", 62 in all, within the 6 bits
    // byte 19 gives them.
    const Items seconds = NumberedItems("", 2, 61, " Sec.");
    list.insert(list.end(), seconds.begin(), seconds.end());
    return list;
  }();
  return items;
}

const Items& ConnectionTypeItems() {
  static const Items items = {"Голосовое", "Lanternpost", "Голосовое LP"};
  return items;
}

// Two languages, then two exchange protocols.
const Items& LangItems() {
  // Four items exactly fill the 2-bit field in byte 26.
  static const Items items = {"Английский", "Русский", "Lanternpost", "Kestrel"};
  return items;
}

const Items& UserIdItems() {
  static const Items items = {"Код ключа TouchMem", "Имя пользователя"};
  return items;
}

uint8_t* Record(ConfigurationImage& image, int node) {
  // kNodeConnection1 maps to record 1, the next node to record 2, and so on.
  return &image[kConnectionRecords.Offset(node - kNodeConnection1 + 1)];
}

// The controller dials the number as stored, so the blanks a user types to
// group digits are squeezed out; the freed tail of the field becomes NUL.
void StorePhone(uint8_t* field, const std::string& text) {
  // Example: " 8 912 345 " is trimmed, then compacted to "8912345" and NUL-padded to 16 bytes.
  StoreText(field, kPhoneSize, Trim(text));
  // remove shifts every non-blank byte forward in order and returns the end of what is kept.
  uint8_t* end = std::remove(field, field + kPhoneSize, uint8_t{' '});
  std::fill(end, field + kPhoneSize, uint8_t{0});
}

std::string ItemText(const Items& items, int index) {
  // Any index outside the list, -1 for no choice included, gives an empty hint.
  return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                       : std::string();
}

}  // namespace

void OnIncomingCallActionChanged(ConnectionPanel& panel) {
  panel.ComboBoxIncomungCallActionHint = ItemText(IncomingCallActionItems(), panel.ComboBoxIncomungCallAction);
}

void OnTransportPriorityChanged(ConnectionPanel& panel) {
  panel.ComboBoxTransportPriorityHint = ItemText(TransportPriorityItems(), panel.ComboBoxTransportPriority);
}

void PanelToImage(ConnectionPanel& panel, int node, ConfigurationImage& image) {
  uint8_t* record = Record(image, node);
  StorePhone(record + 0, panel.MaskEditPhone);

  StoreComboBits(record[16], 0, 2, panel.ComboBoxTransportPriority);
  StoreComboBits(record[16], 2, 4, panel.ComboBoxGroupNum);

  StoreComboBits(record[17], 0, 4, panel.ComboBoxDialTranspWaitTime);
  // The incoming-call action takes bits 4 and 5 of byte 17, the dial wait time the low four.
  StoreComboBits(record[17], 4, 2, panel.ComboBoxIncomungCallAction);

  // Byte 18 is cleared on every store and never read back onto the panel.
  record[18] = 0;

  SetBit(record[19], 0, panel.CheckBoxNotACK);
  SetBit(record[19], 1, panel.CheckBoxCallEn);
  // The on-line time takes the six high bits of byte 19, above the two check bits.
  StoreComboBits(record[19], 2, 6, panel.ComboBoxOnLineTime);

  StoreComboBits(record[20], 0, 2, panel.ComboBoxConnectionType);

  // Voice/data events: the input mask from byte 21, arm and disarm as bits 0 and 4 of byte 23,
  // power, test and GPS as bits 1 to 3 of byte 24.
  StoreSourceMask(record + 21, panel.CheckBoxMaskDInput);
  SetBit(record[23], 0, panel.CheckBoxMaskDArm);
  SetBit(record[23], 4, panel.CheckBoxMaskDDisarm);
  SetBit(record[24], 1, panel.CheckBoxMaskDPower);
  SetBit(record[24], 2, panel.CheckBoxMaskDTest);
  SetBit(record[24], 3, panel.CheckBoxMaskDGPS);

  StoreComboBits(record[25], 0, 4, panel.ComboBoxSMSTranspWaitTime);

  StoreComboBits(record[26], 0, 2, panel.ComboBoxLang);
  // The user id takes one bit for its two items, then the debug and SMS flags take bits 3 and 4.
  StoreComboBits(record[26], 2, 1, panel.ComboBoxUserId);
  SetBit(record[26], 3, panel.CheckBoxDebugMode);
  SetBit(record[26], 4, panel.CheckBoxSMSEn);

  // The SMS masks repeat the voice/data layout six bytes on: 27, 29 and 30 against 21, 23 and 24.
  StoreSourceMask(record + 27, panel.CheckBoxMaskSInput);
  SetBit(record[29], 0, panel.CheckBoxMaskSArm);
  SetBit(record[29], 4, panel.CheckBoxMaskSDisarm);
  SetBit(record[30], 1, panel.CheckBoxMaskSPower);
  SetBit(record[30], 2, panel.CheckBoxMaskSTest);
  SetBit(record[30], 3, panel.CheckBoxMaskSGPS);
}

void ImageToPanel(ConfigurationImage& image, int node, ConnectionPanel& panel) {
  const uint8_t* record = Record(image, node);
  panel.Label74 = NodeCaption(node);
  // Both texts are written on every show, replacing whatever the fields held.
  panel.GroupBoxConSharD = " Голосовое оповещение или вызов типа DATA ";
  panel.LabelProtocolAlias = "Протокол обмена";

  panel.MaskEditPhone = ShowText(record + 0, kPhoneSize);

  panel.ComboBoxTransportPriority = ShowComboBits(record[16], 0, 2, TransportPriorityItems());
  panel.ComboBoxGroupNum = ShowComboBits(record[16], 2, 4, GroupItems());

  panel.ComboBoxDialTranspWaitTime = ShowComboBits(record[17], 0, 4, WaitTimeItems());
  panel.ComboBoxIncomungCallAction =
      ShowComboBits(record[17], 4, 2, IncomingCallActionItems());
  // Setting the index from here is not a user change, so the hint is copied
  // explicitly; the transport priority hint keeps its text.
  OnIncomingCallActionChanged(panel);

  panel.CheckBoxNotACK = GetBit(record[19], 0);
  panel.CheckBoxCallEn = GetBit(record[19], 1);
  panel.ComboBoxOnLineTime = ShowComboBits(record[19], 2, 6, OnLineTimeItems());

  panel.ComboBoxConnectionType = ShowComboBits(record[20], 0, 2, ConnectionTypeItems());

  // The input boxes are read as a whole from byte 21 and listed in ListControls as three-state
  // controls.
  panel.CheckBoxMaskDInput = ShowSourceMask(record + 21);
  panel.CheckBoxMaskDArm = GetBit(record[23], 0);
  panel.CheckBoxMaskDDisarm = GetBit(record[23], 4);
  panel.CheckBoxMaskDPower = GetBit(record[24], 1);
  panel.CheckBoxMaskDTest = GetBit(record[24], 2);
  panel.CheckBoxMaskDGPS = GetBit(record[24], 3);

  panel.ComboBoxSMSTranspWaitTime = ShowComboBits(record[25], 0, 4, WaitTimeItems());

  panel.ComboBoxLang = ShowComboBits(record[26], 0, 2, LangItems());
  panel.ComboBoxUserId = ShowComboBits(record[26], 2, 1, UserIdItems());
  panel.CheckBoxDebugMode = GetBit(record[26], 3);
  panel.CheckBoxSMSEn = GetBit(record[26], 4);

  panel.CheckBoxMaskSInput = ShowSourceMask(record + 27);
  panel.CheckBoxMaskSArm = GetBit(record[29], 0);
  panel.CheckBoxMaskSDisarm = GetBit(record[29], 4);
  panel.CheckBoxMaskSPower = GetBit(record[30], 1);
  panel.CheckBoxMaskSTest = GetBit(record[30], 2);
  panel.CheckBoxMaskSGPS = GetBit(record[30], 3);
}

Controls ListControls(ConnectionPanel& panel, int /*node*/) {
  // Each combo gets the same item list ImageToPanel passes to ShowComboBits, so the choices
  // offered match the stored bit fields.
  Controls controls = {
      LabelControl("Label74", panel.Label74),
      LabelControl("GroupBoxConSharD", panel.GroupBoxConSharD),
      LabelControl("LabelProtocolAlias", panel.LabelProtocolAlias),
      TextControl("MaskEditPhone", panel.MaskEditPhone, MaskRule("#99999999999999;1; ")),
      Reacting(ComboControl("ComboBoxTransportPriority", panel.ComboBoxTransportPriority, TransportPriorityItems()),
               [&panel] { OnTransportPriorityChanged(panel); }),
      ComboControl("ComboBoxGroupNum", panel.ComboBoxGroupNum, GroupItems()),
      ComboControl("ComboBoxDialTranspWaitTime", panel.ComboBoxDialTranspWaitTime, WaitTimeItems()),
      Reacting(ComboControl("ComboBoxIncomungCallAction", panel.ComboBoxIncomungCallAction, IncomingCallActionItems()),
               [&panel] { OnIncomingCallActionChanged(panel); }),
      CheckControl("CheckBoxNotACK", panel.CheckBoxNotACK),
      CheckControl("CheckBoxCallEn", panel.CheckBoxCallEn),
      ComboControl("ComboBoxOnLineTime", panel.ComboBoxOnLineTime, OnLineTimeItems()),
      ComboControl("ComboBoxConnectionType", panel.ComboBoxConnectionType, ConnectionTypeItems()),
  };
  // The input mask boxes get three-state controls; every other event box is a plain check box.
  AddNumbered(controls, "CheckBoxMaskDInput", panel.CheckBoxMaskDInput, ThreeStateControl);
  controls.insert(controls.end(), {
      CheckControl("CheckBoxMaskDArm", panel.CheckBoxMaskDArm),
      CheckControl("CheckBoxMaskDDisarm", panel.CheckBoxMaskDDisarm),
      CheckControl("CheckBoxMaskDPower", panel.CheckBoxMaskDPower),
      CheckControl("CheckBoxMaskDTest", panel.CheckBoxMaskDTest),
      CheckControl("CheckBoxMaskDGPS", panel.CheckBoxMaskDGPS),
      ComboControl("ComboBoxSMSTranspWaitTime", panel.ComboBoxSMSTranspWaitTime, WaitTimeItems()),
      ComboControl("ComboBoxLang", panel.ComboBoxLang, LangItems()),
      ComboControl("ComboBoxUserId", panel.ComboBoxUserId, UserIdItems()),
      CheckControl("CheckBoxDebugMode", panel.CheckBoxDebugMode),
      CheckControl("CheckBoxSMSEn", panel.CheckBoxSMSEn),
  });
  // The SMS mask repeats the voice/data list in the same order.
  AddNumbered(controls, "CheckBoxMaskSInput", panel.CheckBoxMaskSInput, ThreeStateControl);
  controls.insert(controls.end(), {
      CheckControl("CheckBoxMaskSArm", panel.CheckBoxMaskSArm),
      CheckControl("CheckBoxMaskSDisarm", panel.CheckBoxMaskSDisarm),
      CheckControl("CheckBoxMaskSPower", panel.CheckBoxMaskSPower),
      CheckControl("CheckBoxMaskSTest", panel.CheckBoxMaskSTest),
      CheckControl("CheckBoxMaskSGPS", panel.CheckBoxMaskSGPS),
  });
  return controls;
}

}  // namespace vkm
