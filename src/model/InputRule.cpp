/*
 * Checks and describes what a text control accepts. AcceptedText tries a rule's kinds in a fixed
 * order: read-only, then choices, then range, then a mask or an allowed-character set, then the
 * length limit. DescribeRule words the same rule in the same order. A mask string is parsed by
 * ParseEditMask on every call. TypeIntoMask then walks the typed text through the parsed positions
 * into cells, where 0 marks an unfilled cell, checks required cells and digit-group maximums, and
 * rebuilds the text with the mask's literals. Text is UTF-32 inside these functions and UTF-8 at
 * their edges.
 */
#include "model/InputRule.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "model/Utf8.h"

namespace vkm {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The letters a configuration can hold: Latin, Greek and Cyrillic.
bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

// Upper-cases only ASCII and the basic Cyrillic letters; any other character, Greek included,
// comes back unchanged.
char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
  return c;
}

// The inverse of ToUpper over the same ranges; other characters are returned as they are.
char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// Literal positions take nothing typed, because the caller handles a literal as a match or a skip
// and never stores it. AnyCharacter rejects control characters below U+0020, which also keeps 0
// from ever being stored as a cell value.
bool Fits(MaskClass accepts, char32_t c) {
  switch (accepts) {
    case MaskClass::Digit: return IsDigit(c);
    case MaskClass::DigitOrSign: return IsDigit(c) || c == U'+' || c == U'-';
    case MaskClass::LetterOrDigit: return IsDigit(c) || IsLetter(c);
    case MaskClass::Letter: return IsLetter(c);
    case MaskClass::AnyCharacter: return c >= 0x20;
    case MaskClass::Literal: return false;
  }
  return false;
}

// An empty set allows every character. The set is decoded from UTF-8 on each call, so membership
// is by code point: an allowed "Сек" matches 'С' although that letter is two bytes.
bool Allowed(const InputRule& rule, char32_t c) {
  return rule.allowed.empty() || DecodeUtf8(rule.allowed).find(c) != std::u32string::npos;
}

// The values of the runs of digit positions, in order (an empty run is 0).
std::vector<uint64_t> DigitGroups(const EditMask& mask, const std::vector<char32_t>& cells) {
  std::vector<uint64_t> groups;
  bool inGroup = false;
  for (std::size_t i = 0; i < mask.positions.size(); ++i) {
    if (mask.positions[i].accepts != MaskClass::Digit) {
      inGroup = false;
      continue;
    }
    // A new group starts at each digit position that follows a non-digit one. A run with nothing
    // typed in it still yields 0, so group indexes stay in step with rule.groupMaximums.
    if (!inGroup) groups.push_back(0);
    inGroup = true;
    // Unfilled cells add nothing, so "1 5" typed into a three-digit run reads as 15. The cap at
    // UINT32_MAX keeps a long run from overflowing while still comparing above any int maximum.
    if (cells[i] != 0) groups.back() = std::min<uint64_t>(groups.back() * 10 + (cells[i] - U'0'), UINT32_MAX);
  }
  return groups;
}

// Enters `typed` into the mask as a user typing it would: a character goes
// to the next position that takes it, a literal is typed over or skipped,
// a separator typed early jumps to where it stands, and a blank leaves its
// position unfilled.
std::optional<std::u32string> TypeIntoMask(const InputRule& rule, const EditMask& mask, std::u32string_view typed) {
  const std::vector<MaskPosition>& positions = mask.positions;
  std::vector<char32_t> cells(positions.size(), 0);
  std::size_t at = 0;
  for (char32_t c : typed) {
    for (;;) {
      // Each typed character moves `at` forward at least one position, so typed text that runs
      // past the last position is rejected.
      if (at >= positions.size()) return std::nullopt;
      const MaskPosition& position = positions[at];
      // A literal is checked before blanks, so a space typed where the mask has a literal space is
      // taken as that literal. A literal that does not match is passed over, and the same
      // character is tried at the next position.
      if (position.accepts == MaskClass::Literal) {
        ++at;
        if (position.literal.front() == c) break;
        continue;
      }
      // A space or the mask's blank character leaves this edit position unfilled (cell 0), which
      // is how text shown with the mask's blanks is still accepted.
      if (c == U' ' || c == mask.blank) {
        ++at;
        break;
      }
      // Case is changed before the fit test, so while '>' is in force a typed 'a' is both checked
      // and stored as 'A'.
      const char32_t shown = position.letterCase == LetterCase::Upper   ? ToUpper(c)
                             : position.letterCase == LetterCase::Lower ? ToLower(c)
                                                                        : c;
      if (Fits(position.accepts, shown) && Allowed(rule, shown)) {
        cells[at++] = shown;
        break;
      }
      const auto separator = std::find_if(positions.begin() + static_cast<std::ptrdiff_t>(at), positions.end(),
                                          [c](const MaskPosition& p) {
                                            return p.accepts == MaskClass::Literal && p.literal.front() == c;
                                          });
      if (separator == positions.end()) return std::nullopt;
      at = static_cast<std::size_t>(separator - positions.begin()) + 1;
      break;
    }
  }
  // Checked only after all typing, since a separator jump may pass over a required position.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i].required && cells[i] == 0) return std::nullopt;
  }
  const std::vector<uint64_t> groups = DigitGroups(mask, cells);
  // Only as many groups as both lists have are compared; extra groups or extra maximums are
  // ignored.
  for (std::size_t g = 0; g < rule.groupMaximums.size() && g < groups.size(); ++g) {
    if (groups[g] > static_cast<uint64_t>(rule.groupMaximums[g])) return std::nullopt;
  }
  std::u32string text;
  // Literal positions are always written, even past the last typed character, so "12" in the
  // seconds mask becomes "12 Сек."; unfilled edit positions are dropped.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i].accepts == MaskClass::Literal) {
      text += positions[i].literal;
    } else if (cells[i] != 0) {
      text += cells[i];
    }
  }
  return text;
}

// Accepts the text only if the whole of it is a decimal int. std::from_chars takes no leading '+'
// or space, so "+5", " 5", "5 " and "" are rejected, as is a value outside int. The caller must
// have set rule.range.
bool InRange(const InputRule& rule, std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         value >= rule.range->first && value <= rule.range->second;
}

std::string Quoted(std::u32string_view text) { return "\"" + EncodeUtf8(text) + "\""; }

// Literal yields no words because DescribeMask quotes literal runs itself.
std::string ClassWords(MaskClass accepts, bool plural) {
  switch (accepts) {
    case MaskClass::Digit: return plural ? "digits" : "digit";
    case MaskClass::DigitOrSign: return plural ? "digits, \"+\", \"-\" or blanks" : "digit, \"+\", \"-\" or blank";
    case MaskClass::LetterOrDigit: return plural ? "letters or digits" : "letter or digit";
    case MaskClass::Letter: return plural ? "letters" : "letter";
    case MaskClass::AnyCharacter: return plural ? "characters" : "character";
    case MaskClass::Literal: return "";
  }
  return "";
}

std::string DescribeMask(const InputRule& rule, const EditMask& mask) {
  std::string words;
  std::size_t group = 0;
  const std::vector<MaskPosition>& positions = mask.positions;
  for (std::size_t i = 0; i < positions.size();) {
    std::size_t end = i + 1;
    while (end < positions.size() && positions[end].accepts == positions[i].accepts &&
           positions[end].required == positions[i].required) {
      ++end;
    }
    if (!words.empty()) words += ", then ";
    if (positions[i].accepts == MaskClass::Literal) {
      std::u32string literal;
      for (std::size_t k = i; k < end; ++k) literal += positions[k].literal;
      words += Quoted(literal);
    } else {
      const std::size_t count = end - i;
      words += (positions[i].required ? "" : "up to ") + std::to_string(count) + " ";
      words += rule.allowed.empty() ? ClassWords(positions[i].accepts, count > 1)
                                    : "of the characters \"" + rule.allowed + "\"";
      // `group` counts the digit runs described so far and picks the maximum at that index.
      if (positions[i].accepts == MaskClass::Digit && group < rule.groupMaximums.size()) {
        words += " (at most " + std::to_string(rule.groupMaximums[group]) + ")";
      }
    }
    if (positions[i].accepts == MaskClass::Digit) ++group;
    i = end;
  }
  return words;
}

}  // namespace

EditMask ParseEditMask(std::string_view text) {
  EditMask mask;
  const std::u32string all = DecodeUtf8(text);
  // The mask itself ends at the first ";" that is not escaped.
  std::size_t end = 0;
  while (end < all.size() && all[end] != U';') end += all[end] == U'\\' ? 2 : 1;
  // An escape as the last character moves `end` two places, past the text, so `end` is clamped
  // back to the text's length.
  end = std::min(end, all.size());
  // The blank is the character right after the next ';' following the mask, that is, the first
  // character of the third field: "!999;1; " gives ' '. Without a third field the blank stays ' '.
  const std::size_t blankAt = all.find(U';', end + 1);
  if (blankAt != std::u32string::npos && blankAt + 1 < all.size()) mask.blank = all[blankAt + 1];

  // The case state carries across positions until '>', '<' or "<>" changes it, and it is stamped
  // on every position, literals included.
  LetterCase letterCase = LetterCase::AsTyped;
  for (std::size_t i = 0; i < end; ++i) {
    const char32_t c = all[i];
    MaskPosition position;
    switch (c) {
      // '!', '>' and '<' only set state and add no position.
      case U'!': mask.dropLeadingBlanks = true; continue;
      case U'>': letterCase = LetterCase::Upper; continue;
      case U'<':
        // "<>" ends a change of case.
        letterCase = i + 1 < end && all[i + 1] == U'>' ? LetterCase::AsTyped : LetterCase::Lower;
        if (letterCase == LetterCase::AsTyped) ++i;
        continue;
      case U'0': position.required = true; [[fallthrough]];
      case U'9': position.accepts = MaskClass::Digit; break;
      case U'#': position.accepts = MaskClass::DigitOrSign; break;
      case U'A': position.required = true; [[fallthrough]];
      case U'a': position.accepts = MaskClass::LetterOrDigit; break;
      case U'L': position.required = true; [[fallthrough]];
      case U'l': position.accepts = MaskClass::Letter; break;
      case U'C': position.required = true; [[fallthrough]];
      case U'c': position.accepts = MaskClass::AnyCharacter; break;
      // '\' makes the next character a literal; a '\' that ends the mask becomes a literal '\'
      // itself.
      case U'\\':
        if (i + 1 < end) ++i;
        position.literal = all.substr(i, 1);
        break;
      // Any character with no meaning in the notation stands for itself, so "Сек." needs no
      // escapes.
      default: position.literal = all.substr(i, 1); break;
    }
    position.letterCase = letterCase;
    mask.positions.push_back(std::move(position));
  }
  return mask;
}

// Each factory sets one kind of rule and leaves the others at their defaults, so AcceptedText sees
// only that kind.
InputRule MaskRule(std::string mask) {
  InputRule rule;
  rule.mask = std::move(mask);
  return rule;
}

InputRule LengthRule(std::size_t maxLength) {
  InputRule rule;
  rule.maxLength = maxLength;
  return rule;
}

InputRule RangeRule(int minimum, int maximum) {
  InputRule rule;
  rule.range = std::make_pair(minimum, maximum);
  return rule;
}

InputRule ChoiceRule(std::vector<std::string> choices) {
  InputRule rule;
  rule.choices = std::move(choices);
  return rule;
}

InputRule ReadOnlyRule() {
  InputRule rule;
  rule.readOnly = true;
  return rule;
}

// The kinds are tried in this order. Read-only and choices end the check at once: a listed choice
// is returned exactly as typed, with no mask, range or length check.
std::optional<std::string> AcceptedText(const InputRule& rule, std::string_view typed) {
  if (rule.readOnly) return std::nullopt;
  if (!rule.choices.empty()) {
    const bool listed = std::find(rule.choices.begin(), rule.choices.end(), typed) != rule.choices.end();
    return listed ? std::optional<std::string>(typed) : std::nullopt;
  }
  // A range is checked on the raw text and does not end the check; the text must still pass any
  // mask, allowed set and length limit.
  if (rule.range && !InRange(rule, typed)) return std::nullopt;

  std::u32string text = DecodeUtf8(typed);
  if (!rule.mask.empty()) {
    std::optional<std::u32string> masked = TypeIntoMask(rule, ParseEditMask(rule.mask), text);
    if (!masked) return std::nullopt;
    text = std::move(*masked);
  } else if (!std::all_of(text.begin(), text.end(), [&rule](char32_t c) { return Allowed(rule, c); })) {
    return std::nullopt;
  }
  // The limit counts code points of the final text, after the mask has added its literals, so
  // "ЛАМПА" counts 5 and not its 10 UTF-8 bytes.
  if (rule.maxLength > 0 && text.size() > rule.maxLength) return std::nullopt;
  return EncodeUtf8(text);
}

// Words the rule in the order AcceptedText checks it; a masked rule with a length limit gets both
// parts, joined by ", ".
std::string DescribeRule(const InputRule& rule) {
  if (rule.readOnly) return "nothing: it is only shown";
  if (!rule.choices.empty()) {
    std::string words = "one of";
    for (std::size_t i = 0; i < rule.choices.size(); ++i) {
      // Joins the choices as one of "a", "b" or "c"; a single choice reads one of "a".
      words += (i == 0 ? " " : i + 1 == rule.choices.size() ? " or " : ", ") + Quoted(DecodeUtf8(rule.choices[i]));
    }
    return words;
  }
  if (rule.range) {
    return "a whole number from " + std::to_string(rule.range->first) + " to " + std::to_string(rule.range->second);
  }
  std::string words = rule.mask.empty() ? std::string() : DescribeMask(rule, ParseEditMask(rule.mask));
  // The allowed set is named here only when there is no mask, since DescribeMask already names it
  // for each run.
  if (rule.mask.empty() && !rule.allowed.empty()) words = "the characters \"" + rule.allowed + "\"";
  if (rule.maxLength > 0) {
    words += (words.empty() ? "" : ", ") + std::string("at most ") + std::to_string(rule.maxLength) + " characters";
  }
  return words.empty() ? "any text" : words;
}

}  // namespace vkm
