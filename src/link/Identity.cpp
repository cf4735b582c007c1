/*
 * Decodes the 88-byte identity record into display texts at fixed offsets. Text fields are CP1251
 * strings, versions are 16-bit values shown as two hex bytes, and identifiers are four 32-bit
 * numbers. PlaceholderIdentity builds a record that decodes to dashes. The support checks compare
 * the decoded device name, and the modification joined to the firmware version, against the
 * constants.
 */
#include "link/Identity.h"

#include <QStringList>
#include <cstring>
#include <string>

#include "model/Cp1251.h"
#include "model/ImageEncoding.h"

namespace vkm {
namespace {

QString RecordText(const IdentityRecord& record, std::size_t offset, std::size_t maxChars) {
  const auto* begin = reinterpret_cast<const char*>(record.data() + offset);
  // strnlen stops at a NUL or at maxChars, so a field that fills its whole width without a
  // terminator still ends there.
  const std::size_t length = ::strnlen(begin, maxChars);
  return QString::fromStdString(Cp1251ToUtf8(std::string_view(begin, length)));
}

// Reads four 32-bit numbers covering 16 bytes from `offset`. If all are zero, the given text is
// shown instead; otherwise each number is printed as ten zero-padded decimal digits, two per line.
QString IdentifierText(const IdentityRecord& record, std::size_t offset, const QString& allZero) {
  uint32_t numbers[4];
  for (int i = 0; i < 4; ++i) numbers[i] = GetU32(record.data() + offset + 4 * i);
  if ((numbers[0] | numbers[1] | numbers[2] | numbers[3]) == 0) return allZero;
  return QString::asprintf("%010u %010u\r\n %010u %010u", numbers[0], numbers[1], numbers[2], numbers[3]);
}

void PutText(IdentityRecord& record, std::size_t offset, const char* text) {
  // Copies the text without its terminator; the following bytes stay as they were, zero in a fresh
  // record.
  std::memcpy(record.data() + offset, text, std::strlen(text));
}

}  // namespace

QString VersionText(uint16_t version) {
  if (version == 0) return QStringLiteral("--.--");
  // The high byte comes before the dot and the low byte after, in hex: 0x0A0B gives "0A.0B".
  return QString::asprintf("%02X.%02X", version >> 8, version & 0xFF);
}

IdentityTexts IdentityTextsOf(const IdentityRecord& record) {
  IdentityTexts texts;
  texts.iDeviceNameLabel = RecordText(record, 0, 8);
  texts.iModificationLabel = RecordText(record, 9, 8);
  texts.iHardVerLabel = VersionText(GetU16(record.data() + 18));
  texts.iSoftVerLabel = VersionText(GetU16(record.data() + 20));
  texts.iBLLabel = VersionText(GetU16(record.data() + 22));
  texts.iDateLabel = RecordText(record, 24, 11);
  texts.iLabelCountryCode = RecordText(record, 36, 3);
  // When there is no identifier binding, 48 blanks followed by a dash are shown.
  texts.iLabelDevSNLocked = IdentifierText(record, 40, QString(48, ' ') + "-");
  texts.iGSMIMEILabel = RecordText(record, 56, 15);
  texts.iLabelDevSN = IdentifierText(record, 72, QStringLiteral("- - - - - - - -  - - - - - - - -\r\n  - - - - - - - -  - - - - - - - -"));
  return texts;
}

std::vector<IdentityRow> IdentityTexts::Labels() const {
  return {
      {"iDeviceNameLabel", "Устройство:", iDeviceNameLabel},
      {"iModificationLabel", "Модификация:", iModificationLabel},
      {"iHardVerLabel", "Аппаратная вер.:", iHardVerLabel},
      {"iSoftVerLabel", "Микропрограмма:", iSoftVerLabel},
      {"iBLLabel", "Версия загрузчика:", iBLLabel},
      {"iDateLabel", "Дата:", iDateLabel},
      {"iLabelCountryCode", "Код страны:", iLabelCountryCode},
      {"iLabelDevSNLocked", "Привязка к идентификатору:", iLabelDevSNLocked},
      {"iGSMIMEILabel", "GSM IMEI:", iGSMIMEILabel},
      {"iLabelDevSN", "Уникальный идентификатор:", iLabelDevSN},
  };
}

IdentityRecord PlaceholderIdentity() {
  // Text fields are filled with dashes to their full widths. The version and identifier bytes stay
  // zero, so they decode to "--.--" and the all-zero identifier texts.
  IdentityRecord record{};
  PutText(record, 0, "--------");
  PutText(record, 9, "--------");
  PutText(record, 24, "-----------");
  PutText(record, 36, "---");
  PutText(record, 56, "---------------");
  return record;
}

// An exact comparison of the decoded name with kSupportedDevice.
bool IsDeviceSupported(const IdentityTexts& identity) { return identity.iDeviceNameLabel == kSupportedDevice; }

QString UnsupportedDeviceText(const IdentityTexts& identity) {
  return "Устройство " + identity.iDeviceNameLabel + " не поддерживается";
}

QString UnsupportedVersionText(const IdentityTexts& identity) {
  return "Версия " + identity.VersionText() + " не поддерживается";
}

bool IsVersionSupported(const IdentityTexts& identity) {
  // One accepted version, "G.01.00", matched against the modification joined to the firmware
  // version by a dot.
  static const QStringList kSupportedVersions = {QString(kSupportedModification) + "." + kSupportedFirmware};
  return kSupportedVersions.contains(identity.VersionText());
}

}  // namespace vkm
