#pragma once

// What a text control accepts. The window builds its edit masks, length
// limits and validators from these rules, and the command-line tool checks
// a value against the same rule, so both accept exactly the same input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vkm {

// One position of an edit mask.
enum class MaskClass {
  Digit,        // 9 (optional) or 0 (required)
  DigitOrSign,  // #: a digit, "+", "-" or a blank
  LetterOrDigit,
  Letter,
  AnyCharacter,
  Literal,  // a fixed character the user types over or skips
};

enum class LetterCase { AsTyped, Upper, Lower };

struct MaskPosition {
  MaskClass accepts = MaskClass::Literal;
  bool required = false;
  std::u32string literal;  // the character of a literal position
  LetterCase letterCase = LetterCase::AsTyped;

  bool operator==(const MaskPosition&) const = default;
};

// An edit mask in the panels' notation "MASK;SAVE;BLANK": 9 an optional and
// 0 a required digit, # a digit or sign, a/A an optional/required letter or
// digit, l/L a letter, c/C any character, > and < change the case of what
// follows (<> ends that), ! drops leading blanks, \ makes the next character
// a literal; BLANK stands for an unfilled position.
struct EditMask {
  std::vector<MaskPosition> positions;
  bool dropLeadingBlanks = false;
  char32_t blank = U' ';

  bool operator==(const EditMask&) const = default;
};

EditMask ParseEditMask(std::string_view mask);

struct InputRule {
  std::string mask;                  // in the notation above; empty: none
  std::size_t maxLength = 0;         // characters; 0: no limit but the mask's
  std::string allowed;               // when set, the only characters an edit position takes
  std::vector<int> groupMaximums;    // the largest value of each run of digit positions
  std::vector<std::string> choices;  // when set, the only texts (cells toggled, not typed)
  std::optional<std::pair<int, int>> range;  // a whole number from first to second
  bool readOnly = false;                     // shown only, never typed

  bool operator==(const InputRule&) const = default;
};

InputRule MaskRule(std::string mask);
InputRule LengthRule(std::size_t maxLength);
InputRule RangeRule(int minimum, int maximum);
InputRule ChoiceRule(std::vector<std::string> choices);
InputRule ReadOnlyRule();

// The text the control holds once `typed` has been entered into it, as the
// window's edit would hold it (blanks of a mask left out, its literals kept,
// the case changed where the mask says so), or nothing when the control
// does not take that input. Blank positions in `typed` stay unfilled, so
// the text an edit shows with its mask's blanks is accepted as well.
std::optional<std::string> AcceptedText(const InputRule& rule, std::string_view typed);

// What the rule accepts, in words, for a message ("up to 8 digits").
std::string DescribeRule(const InputRule& rule);

}  // namespace vkm
