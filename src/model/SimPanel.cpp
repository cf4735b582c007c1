/*
 * Copies a SIM card's PIN, balance-request settings and request period between the panel and that
 * SIM's record in the configuration image. It also lists the panel's controls and can fill the
 * balance fields from an operator preset.
 */
#include "model/SimPanel.h"

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

uint8_t* Record(ConfigurationImage& image, int node) {
  // Node 2 selects SIM record 1 and node 3 selects record 2.
  return &image[kSimRecords.Offset(node - kNodeSim1 + 1)];
}

}  // namespace

void PanelToImage(SimPanel& panel, int node, ConfigurationImage& image) {
  uint8_t* record = Record(image, node);
  // Record layout: the PIN at 0, the balance command at 26 and the key word at 35, each 9 bytes;
  // the minimum balance as 16 bits at 44; the request period as one byte at 46.
  StoreText(record + 0, 9, Trim(panel.MaskEditPIN));
  StoreText(record + 26, 9, Trim(panel.MaskEditBalansReqCMD));
  // Trailing blanks belong to the key word: they stand in the operator's reply.
  StoreText(record + 35, 9, TrimLeft(panel.MaskEditBalansIdWord));

  // The trimmed text is written back to the panel, so " 300 " becomes "300" both in the edit and
  // in the stored number.
  panel.EditBalansMinVal = Trim(panel.EditBalansMinVal);
  PutU16(record + 44, static_cast<uint16_t>(LimitToField(ReadWholeNumber(panel.EditBalansMinVal), 0xFFFF)));
  panel.EditReqPeriodH = Trim(panel.EditReqPeriodH);
  // The period passes LimitToField with the one-byte maximum before the cast, as the minimum
  // balance does with 0xFFFF.
  record[46] = static_cast<uint8_t>(LimitToField(ReadWholeNumber(panel.EditReqPeriodH), 0xFF));
}

void ImageToPanel(ConfigurationImage& image, int node, SimPanel& panel) {
  const uint8_t* record = Record(image, node);
  panel.Label34 = NodeCaption(node);
  panel.MaskEditPIN = ShowText(record + 0, 9);
  panel.MaskEditBalansReqCMD = ShowText(record + 26, 9);
  panel.MaskEditBalansIdWord = ShowText(record + 35, 9);
  panel.EditBalansMinVal = std::to_string(GetU16(record + 44));
  panel.EditReqPeriodH = std::to_string(record[46]);
}

Controls ListControls(SimPanel& panel, int /*node*/) {
  return {
      LabelControl("Label34", panel.Label34),
      TextControl("MaskEditPIN", panel.MaskEditPIN, MaskRule("99999999;1; ")),
      TextControl("MaskEditBalansReqCMD", panel.MaskEditBalansReqCMD, LengthRule(8)),
      TextControl("MaskEditBalansIdWord", panel.MaskEditBalansIdWord, LengthRule(8)),
      TextControl("EditBalansMinVal", panel.EditBalansMinVal, LengthRule(5)),
      TextControl("EditReqPeriodH", panel.EditReqPeriodH, LengthRule(3)),
  };
}

// Sets only the command and the key word, and one preset leaves the key word empty; the other
// fields keep their values. The trailing blanks in the key words survive PanelToImage, which trims
// only the left side.
void ApplyBalancePreset(SimPanel& panel, BalancePreset preset) {
  switch (preset) {
    case BalancePreset::Mts:
      panel.MaskEditBalansReqCMD = "*100#";
      panel.MaskEditBalansIdWord = "Баланс:";
      break;
    case BalancePreset::Beeline:
      panel.MaskEditBalansReqCMD = "*102#";
      panel.MaskEditBalansIdWord = "Баланс ";
      break;
    case BalancePreset::Megafon:
      panel.MaskEditBalansReqCMD = "*100#";
      panel.MaskEditBalansIdWord = "";
      break;
    case BalancePreset::Tele2:
      panel.MaskEditBalansReqCMD = "*105#";
      panel.MaskEditBalansIdWord = "OCTATOK ";
      break;
  }
}

}  // namespace vkm
