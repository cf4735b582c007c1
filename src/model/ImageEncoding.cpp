/*
 * Implements the encodings shared by every section of the image. It covers little-endian integers
 * and floats read through byte pointers, bit fields that change only their own bits, and combo
 * indexes mapped to and from stored codes. It also covers text fields converted between UTF-8 and
 * code page 1251, and parsing of the numbers, IPv4 addresses and three-state selectors that panels
 * show and take. No function checks bounds, so the caller's buffer must hold every byte read or
 * written. Section code pairs each Store or Put with the matching Show or Get so that a value
 * survives a round trip through the image.
 */
#include "model/ImageEncoding.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstring>
#include <limits>

#include "model/Cp1251.h"
#include "model/ItemLists.h"

namespace vkm {

// Little-endian: bytes 0x34, 0x12 read as 0x1234, and PutU16 writes them back in the same order.
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void PutU32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The 32 bits are copied into the float unchanged, so any bit pattern, NaN included, comes back as
// stored; memcpy avoids reinterpreting the pointer.
float GetFloat(const uint8_t* p) {
  const uint32_t bits = GetU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PutFloat(uint8_t* p, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(p, bits);
}

// Example: byte 0xB4, firstBit 4, width 3 gives (0xB4 >> 4) & 7 = 3.
unsigned GetBits(uint8_t byte, int firstBit, int width) {
  return (static_cast<unsigned>(byte) >> firstBit) & ((1u << width) - 1u);
}

// Bits outside the field keep their value, and a value wider than the field is cut: width 2 with
// value 5 stores 1.
void SetBits(uint8_t& byte, int firstBit, int width, unsigned value) {
  const unsigned mask = ((1u << width) - 1u) << firstBit;
  byte = static_cast<uint8_t>((byte & ~mask) | ((value << firstBit) & mask));
}

bool GetBit(uint8_t byte, int bit) { return GetBits(byte, bit, 1) != 0; }

void SetBit(uint8_t& byte, int bit, bool value) { SetBits(byte, bit, 1, value ? 1u : 0u); }

// Any stored value at or beyond the item count gives -1, so the all-ones code written for no
// selection reads back as no selection whenever the list is shorter than the field allows.
int ComboIndexFromStored(unsigned stored, std::size_t itemCount) {
  return stored < itemCount ? static_cast<int>(stored) : -1;
}

// Masking -1 gives all ones: width 3 stores 7 and width 8 stores 255; an index that fits the width
// passes through unchanged.
unsigned StoredFromComboIndex(int index, int width) {
  return static_cast<unsigned>(index) & ((1u << width) - 1u);
}

int ShowComboBits(uint8_t byte, int firstBit, int width, const Items& items) {
  return ComboIndexFromStored(GetBits(byte, firstBit, width), items.size());
}

void StoreComboBits(uint8_t& byte, int firstBit, int width, int index) {
  SetBits(byte, firstBit, width, StoredFromComboIndex(index, width));
}

// One byte per element, so -1 becomes 255.
void StoreReactionCodes(uint8_t* p, const OutputReactions& combos) {
  for (std::size_t i = 0; i < combos.size(); ++i) p[i] = static_cast<uint8_t>(StoredFromComboIndex(combos[i], 8));
}

// The size of the reaction list decides which bytes read as no selection.
void ShowReactionCodes(const uint8_t* p, OutputReactions& combos) {
  for (std::size_t i = 0; i < combos.size(); ++i) combos[i] = ComboIndexFromStored(p[i], ReactionItems().size());
}

namespace {
// Every byte up to and including space counts, so tabs and other control characters are trimmed;
// bytes above 0x7F never do.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string TrimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return std::string(text.substr(first));
}

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// The field is zeroed, the converted bytes copied and the last byte forced to NUL, so a text of
// size bytes or more keeps size-1 characters; size must be at least 1.
void StoreText(uint8_t* field, std::size_t size, std::string_view utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  std::fill(field, field + size, uint8_t{0});
  std::memcpy(field, bytes.data(), std::min(bytes.size(), size));
  field[size - 1] = 0;
}

// Needs maxChars+1 writable bytes, as the NUL lands at field[count]: with maxChars 8, a 3-byte
// text writes bytes 0..3 only.
void StoreTextFreeTail(uint8_t* field, std::size_t maxChars, std::string_view utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  const std::size_t count = std::min(bytes.size(), maxChars);
  std::memcpy(field, bytes.data(), count);
  field[count] = 0;
}

std::string ShowText(const uint8_t* field, std::size_t size) {
  const auto* begin = reinterpret_cast<const char*>(field);
  const std::size_t length = std::find(begin, begin + size, '\0') - begin;
  return Cp1251ToUtf8(std::string_view(begin, length));
}

// Examples: " -42 " gives -42, while "12a", "-" and "" give 0. The overflow test keeps
// value*10+digit within the maximum; once saturated the value stays there, and a minus sign then
// negates it.
int64_t ReadWholeNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
    negative = trimmed[i] == '-';
    ++i;
  }
  if (i == trimmed.size()) return 0;
  int64_t value = 0;
  for (; i < trimmed.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(trimmed[i]))) return 0;
    const int digit = trimmed[i] - '0';
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
      value = std::numeric_limits<int64_t>::max();
    } else {
      value = value * 10 + digit;
    }
  }
  return negative ? -value : value;
}

// " 15 Sec." gives 15 and a text starting with a letter gives 0; overflow saturates as in
// ReadWholeNumber.
uint64_t ReadLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  uint64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
      value = std::numeric_limits<uint64_t>::max();
    } else {
      value = value * 10 + digit;
    }
  }
  return value;
}

// With max 63: 100 gives 63, 40 gives 40, -1 gives 63 and -64 gives 0, as only the low bits of the
// two's complement remain.
unsigned LimitToField(int64_t value, unsigned max) {
  if (value > static_cast<int64_t>(max)) return max;
  return static_cast<unsigned>(static_cast<uint64_t>(value) & max);
}

// Bit n of mask A is set for Grayed or Checked and bit n of mask B only for Checked; Unchecked
// leaves both clear.
void StoreSourceMask(uint8_t* p, const SourceSelection& boxes) {
  uint8_t a = 0;
  uint8_t b = 0;
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    if (boxes[n] != TriState::Unchecked) a = static_cast<uint8_t>(a | (1u << n));
    if (boxes[n] == TriState::Checked) b = static_cast<uint8_t>(b | (1u << n));
  }
  p[0] = a;
  p[1] = b;
}

// Mask B is applied after mask A, so B decides: a bit set in B alone still shows Checked.
SourceSelection ShowSourceMask(const uint8_t* p) {
  SourceSelection boxes;
  boxes.fill(TriState::Unchecked);
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    if (GetBit(p[0], static_cast<int>(n))) boxes[n] = TriState::Grayed;
  }
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    if (GetBit(p[1], static_cast<int>(n))) boxes[n] = TriState::Checked;
  }
  return boxes;
}

void StoreIpv4(uint8_t* p, std::string_view dotted) {
  // Split at the dots rather than at fixed positions, so that the rule holds
  // whether or not the edit pads its groups with blanks.
  std::string_view rest = dotted;
  for (int group = 0; group < 4; ++group) {
    const std::size_t dot = rest.find('.');
    const uint64_t value = ReadLeadingNumber(rest.substr(0, dot));
    p[3 - group] = static_cast<uint8_t>(std::min<uint64_t>(value, 255));
    // With fewer than four dots, the missing groups read from an empty view and store 0.
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  }
}

std::string ShowIpv4(const uint8_t* p) {
  return std::to_string(p[3]) + "." + std::to_string(p[2]) + "." + std::to_string(p[1]) + "." +
         std::to_string(p[0]);
}

std::string FormatFloat(float value, char decimalSeparator) {
  // to_chars ignores the process locale, which the GUI toolkit changes.
  char buffer[32];
  // Seven significant digits in general form: 0.5 gives "0.5" and 1e-8 stays in exponent notation.
  // Only the point is replaced, so a comma separator gives "0,5".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), '.', decimalSeparator);
  return text;
}

float ReadFloat(std::string_view text) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), ',', '.');
  std::size_t first = 0;
  while (first < copy.size() && IsBlank(copy[first])) ++first;
  // One sign at most; from_chars itself takes only "-".
  bool negative = false;
  if (first < copy.size() && (copy[first] == '+' || copy[first] == '-')) negative = copy[first++] == '-';
  // Only plain decimal notation counts: from_chars alone would take "inf".
  if (first == copy.size() || !(std::isdigit(static_cast<unsigned char>(copy[first])) || copy[first] == '.')) {
    // Blank text, a lone sign or a leading letter gives 0.
    return 0.0f;
  }
  // from_chars stops at the first character that cannot continue the number.
  double value = 0.0;
  // Parses as double so that values beyond float range can be recognised and clamped below.
  const auto result = std::from_chars(copy.data() + first, copy.data() + copy.size(), value);
  const double largest = std::numeric_limits<float>::max();
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double is too large for a float; too small is zero.
    const std::string_view number(copy.data() + first, static_cast<std::size_t>(result.ptr - copy.data()) - first);
    const std::size_t exponent = number.find_first_of("eE");
    // Example: "1e-400" has '-' after the exponent and becomes 0, while "1e400" becomes the float
    // maximum.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
    value = tiny ? 0.0 : largest;
  } else if (result.ec != std::errc()) {
    return 0.0f;
  }
  // Values that fit a double but not a float, such as 1e39, become the float maximum here; the
  // sign is applied last.
  value = std::clamp(value, -largest, largest);
  return static_cast<float>(negative ? -value : value);
}

}  // namespace vkm
