/*
 * Turns one line typed to the simulator into a LiveCommand, or into nullopt with a readable reason
 * in `error`. Words splits the line, and ParseLiveCommand picks a parser by the first word. Under
 * "state", the name is looked up among the registers first and then among the state record fields,
 * whose table gives offset, width, mask, range and encoding. Numbers go through ParseInteger or
 * ParseFloat, and every failure passes through Fail. LiveCommandsHelp describes the same commands
 * in text.
 */
#include "vkm-sim/LiveCommands.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vkm-sim/LittleEndian.h"

namespace vkm::sim {
namespace {

// How a field of the state record holds the number a command gives it.
enum class Encoding {
  Unsigned,
  Signed,    // two's complement
  Float,     // IEEE single precision
  // ParseState subtracts 1 before storing a SimCard value.
  SimCard,   // 1 or 2, held as 0 or 1
};

// A field of the state record by its readable name: the bits of `mask` in
// `width` bytes from `offset` on, the value shifted to the mask's lowest bit.
struct Field {
  std::string_view name;
  std::size_t offset;
  std::size_t width;
  // Signal, levels-valid and levels-valid-if-battery share byte 25; the presence flags and sim
  // share byte 27. They differ only in mask.
  uint8_t mask;
  int64_t min;
  // The inclusive range is for the value as typed, before SimCard's subtraction. Float fields
  // ignore it.
  int64_t max;
  Encoding encoding = Encoding::Unsigned;
};

// The names and ranges here are repeated by hand in LiveCommandsHelp.
constexpr Field kFields[] = {
    {"input1", 6, 2, 0xFF, 0, 4095},
    {"input2", 8, 2, 0xFF, 0, 4095},
    {"input3", 10, 2, 0xFF, 0, 4095},
    {"input4", 12, 2, 0xFF, 0, 4095},
    {"input5", 14, 2, 0xFF, 0, 4095},
    {"input6", 16, 2, 0xFF, 0, 4095},
    {"input7", 18, 2, 0xFF, 0, 4095},
    {"supply", 22, 1, 0xFF, 0, 255},
    {"battery", 24, 1, 0xFF, 0, 255},
    {"signal", 25, 1, 0x1F, 0, 31},
    {"levels-valid", 25, 1, 0x20, 0, 1},
    {"levels-valid-if-battery", 25, 1, 0x40, 0, 1},
    {"temperature-present", 27, 1, 0x01, 0, 1},
    {"balance-present", 27, 1, 0x02, 0, 1},
    {"sim", 27, 1, 0x04, 1, 2, Encoding::SimCard},
    {"gsm", 30, 1, 0xFF, 0, 255},
    {"temperature", 31, 1, 0xFF, -128, 127, Encoding::Signed},
    {"balance", 32, 4, 0xFF, 0, 0, Encoding::Float},
};

struct Register {
  std::string_view name;
  SetRegister::Which which;
  int64_t max;
};

// These are searched before kFields and produce a SetRegister rather than a StatePin.
constexpr Register kRegisters[] = {
    {"mode", SetRegister::Which::SecurityMode, 255},
    {"inputs", SetRegister::Which::Inputs, (1 << kInputs) - 1},
    {"outputs", SetRegister::Which::Outputs, (1 << kOutputs) - 1},
};

// This is the highest offset that state-byte accepts.
constexpr int64_t kLastStateByte = static_cast<int64_t>(kStateSize) - 1;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return words;
    // The last word has no delimiter after it, and find_first_of returns npos; the min turns that
    // into the line's end.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Returning nullopt_t lets any parser write `return Fail(...)` whatever optional it returns.
std::nullopt_t Fail(std::string& error, std::string reason) {
  error = std::move(reason);
  return std::nullopt;
}

// Decimal, with a leading minus if need be, or hexadecimal after 0x.
std::optional<int64_t> ParseInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  // The size test leaves "0x" alone as decimal text, which then fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // Parsing into uint32_t limits the magnitude to 4294967295; anything larger gives an
  // out-of-range error code and fails.
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  // The empty test covers both "" and a lone "-".
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

std::optional<int64_t> ParseInRange(std::string_view text, int64_t min, int64_t max) {
  const auto value = ParseInteger(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

std::string RangeError(std::string_view what, int64_t min, int64_t max, std::string_view text) {
  return std::string(what) + " takes " + std::to_string(min) + ".." + std::to_string(max) + ", not " +
         Quoted(text);
}

// Infinities and NaN are refused, and so are trailing characters.
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// `count` numbers of one or two digits separated by `separator`.
std::optional<std::vector<int>> ParseDigitGroups(std::string_view text, char separator, std::size_t count) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t end = i + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view group = text.substr(0, end);
    if (group.empty() || group.size() > 2 || group.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    // The digit check leaves ParseInteger nothing to refuse in one or two digits.
    numbers.push_back(static_cast<int>(*ParseInteger(group)));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return numbers;
}

// words[0] is "state" and words[1] is "clock"; the date has a two-digit year.
std::optional<LiveCommand> ParseClock(const std::vector<std::string_view>& words, std::string& error) {
  constexpr char kUsage[] = "clock takes YY-MM-DD hh:mm:ss or run";
  if (words.size() == 3 && words[2] == "run") return RunClock{};
  if (words.size() != 4) return Fail(error, kUsage);
  const auto date = ParseDigitGroups(words[2], '-', 3);
  const auto time = ParseDigitGroups(words[3], ':', 3);
  if (!date || !time) return Fail(error, kUsage);
  const CalendarTime clock{(*date)[0], (*date)[1], (*date)[2], (*time)[0], (*time)[1], (*time)[2]};
  if (!IsValid(clock))
    return Fail(error, "no such time: " + Quoted(std::string(words[2]) + " " + std::string(words[3])));
  return HoldClock{clock};
}

std::optional<LiveCommand> ParseState(const std::vector<std::string_view>& words, std::string& error) {
  if (words.size() >= 2 && words[1] == "clock") return ParseClock(words, error);
  if (words.size() != 3) return Fail(error, "state takes a field and a value");
  const std::string_view name = words[1];
  const std::string_view text = words[2];

  for (const Register& entry : kRegisters) {
    if (entry.name != name) continue;
    const auto value = ParseInRange(text, 0, entry.max);
    if (!value) return Fail(error, RangeError(name, 0, entry.max, text));
    return SetRegister{entry.which, static_cast<uint8_t>(*value)};
  }

  for (const Field& field : kFields) {
    if (field.name != name) continue;
    // The pin's bytes have the field's width and start zeroed.
    StatePin pin{field.offset, std::vector<uint8_t>(field.width), field.mask};
    if (field.encoding == Encoding::Float) {
      const auto value = ParseFloat(text);
      if (!value) return Fail(error, std::string(name) + " takes a number, not " + Quoted(text));
      // The float's bit pattern goes out least significant byte first.
      PutLe(pin.bytes, 0, std::bit_cast<uint32_t>(*value), field.width);
      return pin;
    }
    const auto value = ParseInRange(text, field.min, field.max);
    if (!value) return Fail(error, RangeError(name, field.min, field.max, text));
    // Example: "sim 2" stores 1, which the mask 0x04 shifts by 2 to give byte 0x04. "temperature
    // -5" becomes 0xFFFFFFFB, and width 1 keeps 0xFB.
    const int64_t stored = field.encoding == Encoding::SimCard ? *value - 1 : *value;
    const auto shift = static_cast<unsigned>(std::countr_zero(field.mask));
    PutLe(pin.bytes, 0, static_cast<uint32_t>(stored) << shift, field.width);
    return pin;
  }
  return Fail(error, "unknown state field " + Quoted(name));
}

std::optional<LiveCommand> ParseStateByte(const std::vector<std::string_view>& words, std::string& error) {
  if (words.size() != 3) return Fail(error, "state-byte takes an offset and a value");
  const auto offset = ParseInRange(words[1], 0, kLastStateByte);
  if (!offset) return Fail(error, RangeError("the offset", 0, kLastStateByte, words[1]));
  const auto value = ParseInRange(words[2], 0, 255);
  if (!value) return Fail(error, RangeError("the value", 0, 255, words[2]));
  // The mask 0xFF pins the whole byte.
  return StatePin{static_cast<std::size_t>(*offset), {static_cast<uint8_t>(*value)}, 0xFF};
}

std::optional<LiveCommand> ParseKey(const std::vector<std::string_view>& words, std::string& error) {
  constexpr char kUsage[] = "key takes 16 hexadecimal digits or none";
  if (words.size() != 2) return Fail(error, kUsage);
  if (words[1] == "none") return PresentKey{};
  const std::string_view digits = words[1];
  // Each byte takes two hexadecimal digits, byte 0 first.
  if (digits.size() != 2 * kKeyCodeSize) return Fail(error, kUsage);
  KeyCode code{};
  for (std::size_t i = 0; i < kKeyCodeSize; ++i) {
    const char* first = digits.data() + 2 * i;
    // The two-character end bound stops from_chars at the byte's pair, and `ptr` confirms that
    // both characters were digits.
    const auto [ptr, ec] = std::from_chars(first, first + 2, code[i], 16);
    if (ec != std::errc() || ptr != first + 2) return Fail(error, kUsage);
  }
  return PresentKey{code};
}

std::optional<LiveCommand> ParseGps(const std::vector<std::string_view>& words, std::string& error) {
  if (words.size() != 9)
    return Fail(error, "gps takes STATE SATELLITES LAT LONG ALT SPEED COURSE SECONDS (or clock)");
  GpsReading reading;
  const auto state = ParseInRange(words[1], 0, 7);
  if (!state) return Fail(error, RangeError("the receiver state", 0, 7, words[1]));
  const auto satellites = ParseInRange(words[2], 0, 31);
  if (!satellites) return Fail(error, RangeError("the number of satellites", 0, 31, words[2]));
  reading.receiverState = static_cast<uint8_t>(*state);
  reading.satellites = static_cast<uint8_t>(*satellites);

  constexpr std::string_view kNames[] = {"the latitude", "the longitude", "the altitude", "the speed", "the course"};
  float* const targets[] = {&reading.latitude, &reading.longitude, &reading.altitude, &reading.speed,
                            &reading.course};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto value = ParseFloat(words[3 + i]);
    if (!value) return Fail(error, std::string(kNames[i]) + " takes a number, not " + Quoted(words[3 + i]));
    *targets[i] = *value;
  }

  // The word "clock" leaves reading.seconds at GpsReading's default.
  if (words[8] != "clock") {
    const auto seconds = ParseInRange(words[8], 0, UINT32_MAX);
    if (!seconds) return Fail(error, "the GPS time takes seconds 0..4294967295 or clock, not " + Quoted(words[8]));
    reading.seconds = static_cast<uint32_t>(*seconds);
  }
  return reading;
}

}  // namespace

// Verbs match exactly and are case-sensitive; empty or blank input fails with "no command".
std::optional<LiveCommand> ParseLiveCommand(std::string_view line, std::string& error) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return Fail(error, "no command");
  const std::string_view verb = words[0];
  if (verb == "state") return ParseState(words, error);
  if (verb == "state-byte") return ParseStateByte(words, error);
  if (verb == "key") return ParseKey(words, error);
  if (verb == "gps") return ParseGps(words, error);
  if (verb == "unplug" || verb == "plug") {
    if (words.size() != 1) return Fail(error, std::string(verb) + " takes no value");
    return SetCable{verb == "plug"};
  }
  return Fail(error, "unknown command " + Quoted(verb));
}

// This text is kept in step with kFields, kRegisters and the parsers by hand.
std::string LiveCommandsHelp() {
  return "Commands on standard input, one a line, each answered on standard output by \"ok\" or\n"
         "\"error: REASON\". A value a command sets stays so; the others drift a little with time.\n"
         "Whole numbers are decimal, or hexadecimal after 0x.\n"
         "\n"
         "  state FIELD VALUE        FIELD and VALUE one of:\n"
         "                             clock YY-MM-DD hh:mm:ss (the clock stops there) | clock run\n"
         "                             input1 .. input7 0..4095      supply 0..255 (0.1 V)\n"
         "                             battery 0..255                signal 0..31\n"
         "                             levels-valid 0|1              levels-valid-if-battery 0|1\n"
         "                             temperature-present 0|1       balance-present 0|1\n"
         "                             sim 1|2                       gsm 0..255\n"
         "                             temperature -128..127         balance NUMBER\n"
         "                             mode 0..255                   inputs 0..0x7F   outputs 0..0x3F\n"
         "                           (mode, inputs and outputs stay open to the control commands)\n"
         "  state-byte OFFSET VALUE  hold byte 0..35 of the state record at 0..255\n"
         "  key CODE | key none      put a key (16 hex digits, byte 0 first) on the reader, or take it away\n"
         "  gps STATE SATELLITES LAT LONG ALT SPEED COURSE SECONDS|clock\n"
         "                           receiver state 0..7, satellites 0..31; the GPS time in seconds\n"
         "                           since 2000, or the controller's clock\n"
         "  unplug | plug            pull the cable out (whatever arrives is lost) or put it back\n";
}

}  // namespace vkm::sim
