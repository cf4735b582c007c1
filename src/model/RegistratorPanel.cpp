/*
 * Converts the registrator section between the image and its panel. Byte 0 holds two switches, and
 * six 16-bit values follow at offsets 2 to 12. One table of panel-member pointers, offsets and
 * unit texts drives both directions, so a new field needs only a row in kFields. Shown values are
 * the number followed by its unit, the same text the edit's mask produces, and stored values come
 * from the text's leading number.
 */
#include "model/RegistratorPanel.h"

#include <algorithm>
#include <array>

#include "model/ImageEncoding.h"
#include "model/ImageMap.h"

namespace vkm {
namespace {

// The literal tails of the edits' masks.
constexpr const char* kSeconds = " Сек.";
constexpr const char* kMetres = " М.";
constexpr const char* kSpeed = " Км.-ч.";
// Up to five optional digits (three for speed), then the unit as literals, with ' ' as the blank.
// Both "300 Сек." and "300" are accepted, the second becoming "300 Сек.".
constexpr const char* kSecondsMask = "!99999\\ Сек.;1; ";
constexpr const char* kMetresMask = "!99999\\ М.;1; ";
constexpr const char* kSpeedMask = "!999\\ Км.\\-ч.;1; ";

// `edit` points to the panel string the field is shown in.
struct Field {
  std::string RegistratorPanel::*edit;
  std::size_t offset;  // from the start of the section
  const char* unit;
};

constexpr std::array<Field, 6> kFields = {{
    {&RegistratorPanel::MaskEditGPSAndTime_Sec, 2, kSeconds},
    {&RegistratorPanel::MaskEditGPSAndDist_M, 4, kMetres},
    {&RegistratorPanel::MaskEditGPSAndSpeed_Km_H, 6, kSpeed},
    {&RegistratorPanel::MaskEditGPSOrTime_Sec, 8, kSeconds},
    {&RegistratorPanel::MaskEditGPSOrDist_M, 10, kMetres},
    {&RegistratorPanel::MaskEditGPSOrSpeed_Km_H, 12, kSpeed},
}};

}  // namespace

void PanelToImage(RegistratorPanel& panel, int /*node*/, ConfigurationImage& image) {
  uint8_t* section = &image[kRegistratorOffset];
  SetBit(section[0], 0, panel.CheckBoxBBOnOff);
  SetBit(section[0], 1, panel.CheckBoxAutoUploadGPSviaGPRS);
  for (const Field& field : kFields) {
    // The five-digit edits accept up to 99999 while the fields hold 16 bits:
    // a larger entry is limited to 65535, the largest the controller can use,
    // rather than wrapped round to a small number.
    const uint64_t value = std::min<uint64_t>(ReadLeadingNumber(panel.*field.edit), 0xFFFF);
    // Written as 16 bits at the field's offset; an entry of 70000 stores 65535.
    PutU16(section + field.offset, static_cast<uint16_t>(value));
  }
}

void ImageToPanel(ConfigurationImage& image, int /*node*/, RegistratorPanel& panel) {
  const uint8_t* section = &image[kRegistratorOffset];
  panel.CheckBoxBBOnOff = GetBit(section[0], 0);
  panel.CheckBoxAutoUploadGPSviaGPRS = GetBit(section[0], 1);
  for (const Field& field : kFields) {
    // A stored 300 shows as "300 Сек.", which its own mask accepts unchanged.
    panel.*field.edit = std::to_string(GetU16(section + field.offset)) + field.unit;
  }
}

Controls ListControls(RegistratorPanel& panel, int /*node*/) {
  return {
      CheckControl("CheckBoxBBOnOff", panel.CheckBoxBBOnOff),
      CheckControl("CheckBoxAutoUploadGPSviaGPRS", panel.CheckBoxAutoUploadGPSviaGPRS),
      TextControl("MaskEditGPSAndTime_Sec", panel.MaskEditGPSAndTime_Sec, MaskRule(kSecondsMask)),
      TextControl("MaskEditGPSAndDist_M", panel.MaskEditGPSAndDist_M, MaskRule(kMetresMask)),
      TextControl("MaskEditGPSAndSpeed_Km_H", panel.MaskEditGPSAndSpeed_Km_H, MaskRule(kSpeedMask)),
      TextControl("MaskEditGPSOrTime_Sec", panel.MaskEditGPSOrTime_Sec, MaskRule(kSecondsMask)),
      TextControl("MaskEditGPSOrDist_M", panel.MaskEditGPSOrDist_M, MaskRule(kMetresMask)),
      TextControl("MaskEditGPSOrSpeed_Km_H", panel.MaskEditGPSOrSpeed_Km_H, MaskRule(kSpeedMask)),
  };
}

}  // namespace vkm
