#pragma once

// The Arm In section's key reader: the key on the reader and its adding to
// the touch-key table.

#include <QString>

#include "model/Controls.h"
#include "monitor/StateRecords.h"

namespace vkm {

// Shown when the controller refuses the administrative password.
QString KeyReaderPasswordRefusedText();

// True when a key is on the reader and its code is valid.
bool KeyPresent(const KeyReaderState& state);
// The key's 16 upper-case hexadecimal digits, byte 0 first.
QString KeyCodeText(const KeyReaderState& state);

// Adds a presented key to the touch-key table (rows 1..32, code in column
// 1): into the first free row (a code of 16 blanks) as "KEY<row>" with both
// boxes checked, unless the code is there already or no row is free.
// Returns the text for LabelTouchActionDiscription.
QString AddPresentedKey(Grid& keys, const QString& code);

}  // namespace vkm
