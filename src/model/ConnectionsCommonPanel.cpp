/*
 * Maps the common connection settings between the panel model and the configuration image, and
 * lists the panel's controls for the front ends. PanelToImage packs the pause, acknowledgement,
 * list-only and dial-priority choices into one flag byte. It packs the message-age and
 * data-protocol choices into the next byte and writes three passwords into their own fields, and
 * ImageToPanel reads the same bits and fields back. PanelToImage writes no bit for the
 * administrative password checkbox, which lives only in the panel. Through OnSysPasswordClicked
 * that box decides whether the warning label is filled, and it also decides whether the password
 * is kept.
 */
#include "model/ConnectionsCommonPanel.h"

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// Stored value = pause in seconds / 10.
const Items& PauseItems() {
  // Eight items fill the three bits the pause gets in the flag byte; index 4, for example, shows
  // 40 seconds.
  static const Items items = {"0", "10", "20", "30", "40", "50", "60", "70"};
  return items;
}

const Items& DialPriorityItems() {
  // Four entries, matching the four values the two-bit field at bits 6 and 7 of the flag byte can
  // hold.
  static const Items items = {
      "Чередование от 1 до 8 по кольцу, без приоритета.",
      "Приоритет у соединения с меньшим номером.",
      "Приоритет у текущего соединения, до полной передачи.",
      "Приоритет у текущего соединения, до первой неудачи.",
  };
  return items;
}

// Stored value = minutes / 2; 0 means no limit.
const Items& OutdatedMsgTimeItems() {
  // Sixteen entries, as many as the four-bit field holds: index 0 is the dash for no limit and
  // index k shows 2k minutes, so index 5 reads "10 Min." and index 15 "30 Min.".
  static const Items items = [] {
    Items list = {"---"};
    for (int k = 1; k <= 15; ++k) list.push_back(std::to_string(2 * k) + " Min.");
    return list;
  }();
  return items;
}

const Items& DataProtocolItems() {
  // Two entries for the single bit at bit 4 of the second byte.
  static const Items items = {"V.32 (9600 bps)", "V.110 (9600 bps)"};
  return items;
}

// Shown once the administrative password box has been checked.
const std::string& SysPasswordWarning() {
  static const std::string text =
      "Административный пароль необходим для использования расширенного набора команд через SMS, а так же для "
      "защиты конфигурации устройства от модификации. После процедуры установки, запись и чтение конфигурации "
      "будут невозможны, без указания этого пароля. Действие нового пароля начнется с момента повторного запуска "
      "конфигуратора. Будьте внимательны, в случае утраты пароля его отмена возможна с помощью длительной "
      "процедуры, около 30 минут, при этом ранее настроенная конфигурация будет очищена, все параметры сбросятся к "
      "заводским. Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске "
      "программы.";
  return text;
}

}  // namespace

void OnSysPasswordClicked(ConnectionsCommonPanel& panel) {
  // Only a checked box fills the label; unchecking leaves whatever warning text is already there.
  if (panel.CheckBoxSysPassword) panel.LabelSharedParWarningMsg = SysPasswordWarning();
}

void PanelToImage(ConnectionsCommonPanel& panel, int /*node*/, ConfigurationImage& image) {
  // A password the user has not asked to use must not lock the controller.
  if (!panel.CheckBoxSysPassword) panel.MaskEditSysPassword.clear();

  // Bit layout of this byte, used the same way by ImageToPanel: bits 0-2 pause, 3 acknowledgement,
  // 4 control only from the list, 5 DTMF control only from the list, 6-7 dial priority.
  uint8_t& flags = image[kConnectionsCommonOffset];
  StoreComboBits(flags, 0, 3, panel.ComboBoxCall2CallPauseX10S);
  SetBit(flags, 3, panel.CheckBoxACK);
  SetBit(flags, 4, panel.CheckBoxControlOnlyList);
  SetBit(flags, 5, panel.CheckBoxDTMFControlOnlyList);
  StoreComboBits(flags, 6, 2, panel.ComboBoxDialPriority);

  uint8_t& sms = image[kConnectionsCommonOffset + 1];
  StoreComboBits(sms, 0, 4, panel.ComboBoxOutdatedMsgTime);
  StoreComboBits(sms, 4, 1, panel.ComboBoxDATAProtocol);

  // Each password is trimmed before storing; when the box was unchecked the administrative one has
  // already been emptied in the panel itself, so the panel loses it too.
  StoreText(&image[kAdminPasswordOffset], kAdminPasswordSize, Trim(panel.MaskEditSysPassword));
  StoreText(&image[kDtmfPasswordOffset], kDtmfPasswordSize, Trim(panel.MaskEditDTMFPass));
  StoreText(&image[kSmsPasswordOffset], kSmsPasswordSize, Trim(panel.MaskEditPassword));
}

void ImageToPanel(ConfigurationImage& image, int node, ConnectionsCommonPanel& panel) {
  panel.Label15 = NodeCaption(node);
  // The box keeps the user's choice; only its consequences are applied.
  OnSysPasswordClicked(panel);

  const uint8_t flags = image[kConnectionsCommonOffset];
  panel.ComboBoxCall2CallPauseX10S = ShowComboBits(flags, 0, 3, PauseItems());
  panel.CheckBoxACK = GetBit(flags, 3);
  panel.CheckBoxControlOnlyList = GetBit(flags, 4);
  panel.CheckBoxDTMFControlOnlyList = GetBit(flags, 5);
  panel.ComboBoxDialPriority = ShowComboBits(flags, 6, 2, DialPriorityItems());

  // Low four bits hold the message age and bit 4 the data protocol; the upper three bits are not
  // read here.
  const uint8_t sms = image[kConnectionsCommonOffset + 1];
  panel.ComboBoxOutdatedMsgTime = ShowComboBits(sms, 0, 4, OutdatedMsgTimeItems());
  panel.ComboBoxDATAProtocol = ShowComboBits(sms, 4, 1, DataProtocolItems());

  // The sizes are the same constants PanelToImage stores with, so each password reads back from
  // exactly the field it was written to.
  panel.MaskEditSysPassword = ShowText(&image[kAdminPasswordOffset], kAdminPasswordSize);
  panel.MaskEditDTMFPass = ShowText(&image[kDtmfPasswordOffset], kDtmfPasswordSize);
  panel.MaskEditPassword = ShowText(&image[kSmsPasswordOffset], kSmsPasswordSize);
}

Controls ListControls(ConnectionsCommonPanel& panel, int /*node*/) {
  // The reaction fills the warning label as soon as the user ticks the box, the same text
  // ImageToPanel restores.
  ControlRef sysPasswordBox = Reacting(CheckControl("CheckBoxSysPassword", panel.CheckBoxSysPassword),
                                       [&panel] { OnSysPasswordClicked(panel); });
  // Hidden, so by the ControlRef rules its value is read when the panel is stored but never set
  // from the image, which holds no bit for it.
  sysPasswordBox.shown = false;
  return {
      LabelControl("Label15", panel.Label15),
      ComboControl("ComboBoxCall2CallPauseX10S", panel.ComboBoxCall2CallPauseX10S, PauseItems()),
      CheckControl("CheckBoxACK", panel.CheckBoxACK),
      CheckControl("CheckBoxControlOnlyList", panel.CheckBoxControlOnlyList),
      CheckControl("CheckBoxDTMFControlOnlyList", panel.CheckBoxDTMFControlOnlyList),
      ComboControl("ComboBoxDialPriority", panel.ComboBoxDialPriority, DialPriorityItems()),
      ComboControl("ComboBoxOutdatedMsgTime", panel.ComboBoxOutdatedMsgTime, OutdatedMsgTimeItems()),
      ComboControl("ComboBoxDATAProtocol", panel.ComboBoxDATAProtocol, DataProtocolItems()),
      sysPasswordBox,
      Secret(TextControl("MaskEditSysPassword", panel.MaskEditSysPassword, MaskRule("aaaaaaaa;1; "))),
      TextControl("MaskEditDTMFPass", panel.MaskEditDTMFPass, MaskRule("9999;1; ")),
      TextControl("MaskEditPassword", panel.MaskEditPassword, MaskRule("aaaaaaaa;1; ")),
      LabelControl("LabelSharedParWarningMsg", panel.LabelSharedParWarningMsg),
  };
}

}  // namespace vkm
