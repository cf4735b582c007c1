/*
 * Turns a key reader record into what the Arm In section shows, and files a presented key into the
 * touch-key grid.
 */
#include "monitor/KeyReaderDisplay.h"

#include "model/ArmInPanel.h"

namespace vkm {

QString KeyReaderPasswordRefusedText() {
  return QStringLiteral("Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа");
}

// Both low bits of byte 8 must be set; 0x01 or 0x02 alone gives false.
bool KeyPresent(const KeyReaderState& state) { return (state[8] & 0x03) == 0x03; }

QString KeyCodeText(const KeyReaderState& state) { return QString::fromStdString(ShowKeyCode(state.data())); }

// Every row is checked for the same code before any write, so a code already in a later row is
// refused even when an earlier row is free.
QString AddPresentedKey(Grid& keys, const QString& code) {
  const std::string key = code.toStdString();
  for (int row = 1; row <= keys.RowCount(); ++row) {
    if (keys.Text(row, kKeyColumnCode) == key) {
      return QStringLiteral("Ключ с кодом: ") + code + QStringLiteral(", уже внесен в таблицу");
    }
  }
  for (int row = 1; row <= keys.RowCount(); ++row) {
    if (keys.Text(row, kKeyColumnCode) != kEmptyKeyCode) continue;
    keys.SetText(row, kKeyColumnCode, key);
    keys.SetText(row, kKeyColumnName, "KEY" + std::to_string(row));
    keys.SetChecked(row, kKeyColumnO, true);
    keys.SetChecked(row, kKeyColumnN, true);
    return QString();
  }
  return QStringLiteral("Вся память использована");
}

}  // namespace vkm
