/*
 * Checks the key reader page. A key counts as present when bits 0 and 1 of byte 8 are both set,
 * and its code is bytes 0 to 7 printed as sixteen upper-case hex digits. AddPresentedKey first
 * searches the whole table for the code, then takes the first row whose code column holds
 * kEmptyKeyCode. There it writes the code, a KEY<row> name and the O and N checks. It returns an
 * empty string on success; otherwise it returns a message and leaves the table unchanged.
 */
#include "monitor/KeyReaderDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ReadableQString.h"
#include "model/ArmInPanel.h"
#include "model/FactoryImage.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// Messages AddPresentedKey returns; %1 takes the presented code.
const QString kAlreadyThere = QStringLiteral("Ключ с кодом: %1, уже внесен в таблицу");
const QString kMemoryFull = QStringLiteral("Вся память использована");

// The key table as the Arm In panel shows a factory configuration: 32 free rows.
Grid FactoryKeyTable() {
  // Builds the table through the image-to-panel path, so its rows and columns match what the Arm
  // In panel holds.
  ConfigurationImage image = FactoryImage();
  ArmInPanel panel;
  ImageToPanel(image, kNodeArmIn, panel);
  return panel.StringGrid1;
}

std::string CodeOf(int n) {
  // Sixteen digits plus the terminating NUL; %016X zero-pads, so each filler row gets a distinct
  // code of full length.
  char text[17];
  std::snprintf(text, sizeof text, "%016X", n);
  return text;
}

// Sets only the code and name; the row's checkboxes stay as they were.
void StoreKey(Grid& keys, int row, const std::string& code) {
  keys.SetText(row, kKeyColumnCode, code);
  keys.SetText(row, kKeyColumnName, "user " + std::to_string(row));
}

TEST(KeyReaderDisplay, KeyIsPresentWhenBothLowBitsAreSet) {
  const struct {
    uint8_t flags;
    bool present;
  } cases[] = {{0x00, false}, {0x01, false}, {0x02, false}, {0xFC, false}, {0x03, true}, {0x07, true}, {0xFF, true}};
  for (const auto& c : cases) {
    KeyReaderState state{};
    state[8] = c.flags;
    EXPECT_EQ(KeyPresent(state), c.present) << int(c.flags);
  }
}

TEST(KeyReaderDisplay, CodeIsSixteenUpperCaseDigitsByteZeroFirst) {
  // Byte 8 and the 0xEE bytes after it are not part of the code; only bytes 0 to 7 appear, in
  // order.
  const KeyReaderState state = {0x01, 0xAB, 0x00, 0x0F, 0xF0, 0x10, 0x9C, 0xFF, 0x03, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(KeyCodeText(state), QStringLiteral("01AB000FF0109CFF"));
  EXPECT_EQ(KeyCodeText(KeyReaderState{}), QStringLiteral("0000000000000000"));
}

TEST(KeyReaderDisplay, PasswordRefusal) {
  EXPECT_EQ(KeyReaderPasswordRefusedText(),
            QStringLiteral("Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа"));
}

TEST(KeyReaderDisplay, NewKeysFillTheFreeRowsInOrder) {
  Grid keys = FactoryKeyTable();
  const Grid before = keys;

  // The first key lands in row 1, and its name takes the row number.
  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("01AB000FF0109CFF")), QString());
  EXPECT_EQ(keys.Text(1, kKeyColumnCode), "01AB000FF0109CFF");
  EXPECT_EQ(keys.Text(1, kKeyColumnName), "KEY1");
  EXPECT_TRUE(keys.Checked(1, kKeyColumnO));
  EXPECT_TRUE(keys.Checked(1, kKeyColumnN));

  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("00000000000000FF")), QString());
  EXPECT_EQ(keys.Text(2, kKeyColumnCode), "00000000000000FF");
  EXPECT_EQ(keys.Text(2, kKeyColumnName), "KEY2");

  // Nothing else moved.
  for (int row = 3; row <= kTouchKeyRows; ++row) {
    for (int column = 0; column < keys.ColumnCount(); ++column) {
      EXPECT_EQ(keys.At(row, column), before.At(row, column)) << row << "," << column;
    }
  }
}

// The duplicate search runs before the free-row search, so a code already in row 20 blocks the add
// even though row 1 is free.
TEST(KeyReaderDisplay, AKeyAlreadyThereIsReportedNotAddedTwice) {
  Grid keys = FactoryKeyTable();
  StoreKey(keys, 20, "01AB000FF0109CFF");
  const Grid before = keys;
  // Row 1 is free, but the key is in row 20.
  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("01AB000FF0109CFF")), kAlreadyThere.arg("01AB000FF0109CFF"));
  EXPECT_EQ(keys, before);
}

// Row 2 holds fifteen blanks and row 3 an empty text, so neither is free. Row 5 is the first
// holding kEmptyKeyCode, and row 9 keeps its blanks because one key takes one row.
TEST(KeyReaderDisplay, TheFirstRowOfSixteenBlanksIsFree) {
  // Rows holding other text, even none at all, are not free.
  Grid keys = NewTouchKeyGrid();
  StoreKey(keys, 1, CodeOf(1));
  keys.SetText(2, kKeyColumnCode, std::string(15, ' '));
  keys.SetText(5, kKeyColumnCode, kEmptyKeyCode);
  keys.SetText(9, kKeyColumnCode, kEmptyKeyCode);

  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("1122334455667788")), QString());
  EXPECT_EQ(keys.Text(5, kKeyColumnCode), "1122334455667788");
  EXPECT_EQ(keys.Text(5, kKeyColumnName), "KEY5");
  EXPECT_TRUE(keys.Checked(5, kKeyColumnO));
  EXPECT_TRUE(keys.Checked(5, kKeyColumnN));
  EXPECT_EQ(keys.Text(9, kKeyColumnCode), kEmptyKeyCode);
  EXPECT_EQ(keys.Text(3, kKeyColumnCode), "");
}

// A table with all 32 rows used and a fresh grid with no blank code both give the memory-full
// message and no change.
TEST(KeyReaderDisplay, FullOrBlankTableTakesNoKey) {
  Grid full = FactoryKeyTable();
  for (int row = 1; row <= kTouchKeyRows; ++row) StoreKey(full, row, CodeOf(row));
  Grid emptyTexts = NewTouchKeyGrid();  // no row holds 16 blanks

  for (Grid* keys : {&full, &emptyTexts}) {
    const Grid before = *keys;
    EXPECT_EQ(AddPresentedKey(*keys, QStringLiteral("FFFFFFFFFFFFFFFF")), kMemoryFull);
    EXPECT_EQ(*keys, before);
  }

  // A key that is there is reported as such even when no row is free.
  const Grid before = full;
  // CodeOf(32) is already in row 32, so the duplicate message is returned instead of the
  // memory-full one.
  EXPECT_EQ(AddPresentedKey(full, QString::fromStdString(CodeOf(32))), kAlreadyThere.arg(CodeOf(32).c_str()));
  EXPECT_EQ(full, before);
}

// With rows 1 to 31 filled, row 32 takes the key, and after that no row is left.
TEST(KeyReaderDisplay, TheLastFreeRowIsRowThirtyTwo) {
  Grid keys = FactoryKeyTable();
  for (int row = 1; row < kTouchKeyRows; ++row) StoreKey(keys, row, CodeOf(row));
  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("ABCDEF0123456789")), QString());
  EXPECT_EQ(keys.Text(32, kKeyColumnCode), "ABCDEF0123456789");
  EXPECT_EQ(keys.Text(32, kKeyColumnName), "KEY32");
  EXPECT_EQ(AddPresentedKey(keys, QStringLiteral("ABCDEF0123456780")), kMemoryFull);
}

}  // namespace
}  // namespace vkm
