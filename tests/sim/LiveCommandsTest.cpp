/*
 * Checks ParseLiveCommand, which turns one text line for the simulator into a LiveCommand, along
 * with the help and usage texts and CommandLines, which splits a stream of text pieces into whole
 * lines. The parse table pairs each accepted line with the exact command it must yield. The
 * command may be a StatePin (a record offset, little-endian bytes and the mask of bits it sets), a
 * SetRegister, a clock hold or run, a key, a GPS reading or a cable change. The refusal table
 * gives, for each bad line, a fragment the error message must contain, so the full wording may
 * grow around it.
 */
#include "vkm-sim/LiveCommands.h"

#include <gtest/gtest.h>

#include "vkm-sim/CommandLines.h"
#include "vkm-sim/Options.h"

namespace vkm::sim::test {
namespace {

using Which = SetRegister::Which;

// Field names map to fixed offsets: input1..7 to 6, 8 … 18 as two little-endian bytes (4095
// becomes FF 0F), supply to 22, battery to 24, gsm to 30, temperature to 31 as a signed byte, and
// balance to four bytes at 32. Signal, levels-valid and levels-valid-if-battery share byte 25
// under masks 0x1F, 0x20 and 0x40. Temperature-present, balance-present and sim share byte 27
// under 0x01, 0x02 and 0x04; sim 2 sets that bit and sim 1 clears it.
TEST(LiveCommandsTest, ReadsEveryCommandAndField) {
  const struct {
    const char* line;
    LiveCommand command;
  } cases[] = {
      {"state input1 4095", StatePin{6, {0xFF, 0x0F}, 0xFF}},
      {"state input2 0", StatePin{8, {0x00, 0x00}, 0xFF}},
      {"state input3 1", StatePin{10, {0x01, 0x00}, 0xFF}},
      {"state input4 256", StatePin{12, {0x00, 0x01}, 0xFF}},
      {"state input5 3000", StatePin{14, {0xB8, 0x0B}, 0xFF}},
      {"state input6 0xfff", StatePin{16, {0xFF, 0x0F}, 0xFF}},
      {"state input7 0x123", StatePin{18, {0x23, 0x01}, 0xFF}},
      {"state supply 124", StatePin{22, {124}, 0xFF}},
      {"state battery 254", StatePin{24, {254}, 0xFF}},
      {"state signal 31", StatePin{25, {0x1F}, 0x1F}},
      {"state signal 0", StatePin{25, {0x00}, 0x1F}},
      {"state levels-valid 1", StatePin{25, {0x20}, 0x20}},
      {"state levels-valid 0", StatePin{25, {0x00}, 0x20}},
      {"state levels-valid-if-battery 1", StatePin{25, {0x40}, 0x40}},
      {"state temperature-present 0", StatePin{27, {0x00}, 0x01}},
      {"state balance-present 1", StatePin{27, {0x02}, 0x02}},
      {"state sim 1", StatePin{27, {0x00}, 0x04}},
      {"state sim 2", StatePin{27, {0x04}, 0x04}},
      {"state gsm 200", StatePin{30, {200}, 0xFF}},
      {"state temperature -10", StatePin{31, {0xF6}, 0xFF}},
      {"state temperature 127", StatePin{31, {0x7F}, 0xFF}},
      {"state temperature -128", StatePin{31, {0x80}, 0xFF}},
      {"state balance 123.45", StatePin{32, {0x66, 0xE6, 0xF6, 0x42}, 0xFF}},
      {"state balance -7.5", StatePin{32, {0x00, 0x00, 0xF0, 0xC0}, 0xFF}},
      {"state mode 3", SetRegister{Which::SecurityMode, 3}},
      {"state mode 255", SetRegister{Which::SecurityMode, 255}},
      {"state inputs 0x7F", SetRegister{Which::Inputs, 0x7F}},
      {"state outputs 63", SetRegister{Which::Outputs, 0x3F}},
      {"state clock 26-01-15 12:00:00", HoldClock{{26, 1, 15, 12, 0, 0}}},
      {"state clock 0-1-1 0:0:0", HoldClock{{0, 1, 1, 0, 0, 0}}},
      {"state clock 24-02-29 23:59:59", HoldClock{{24, 2, 29, 23, 59, 59}}},
      {"state clock run", RunClock{}},
      {"state-byte 0 0", StatePin{0, {0}, 0xFF}},
      {"state-byte 35 255", StatePin{35, {255}, 0xFF}},
      {"state-byte 0x14 0xAA", StatePin{20, {0xAA}, 0xFF}},
      {"key 01AB23CD45EF6789", PresentKey{KeyCode{0x01, 0xAB, 0x23, 0xCD, 0x45, 0xEF, 0x67, 0x89}}},
      {"key 00000000000000ff", PresentKey{KeyCode{0, 0, 0, 0, 0, 0, 0, 0xFF}}},
      {"key none", PresentKey{}},
      {"gps 2 8 55.7558 37.6173 150 0 0 clock", GpsReading{2, 8, 55.7558f, 37.6173f, 150.0f, 0.0f, 0.0f, {}}},
      {"gps 3 31 -33.5 -70.25 -12 5.5 359.5 5097600",
       GpsReading{3, 31, -33.5f, -70.25f, -12.0f, 5.5f, 359.5f, 5097600u}},
      {"gps 0 0 0 0 0 0 0 4294967295", GpsReading{0, 0, 0, 0, 0, 0, 0, 4294967295u}},
      {"gps 7 1 1e3 -1e-2 0 0 0 0", GpsReading{7, 1, 1000.0f, -0.01f, 0, 0, 0, 0u}},
      {"unplug", SetCable{false}},
      {"plug", SetCable{true}},
      {"  state\tsupply   99  ", StatePin{22, {99}, 0xFF}},
  };
  // Each line is parsed on its own. A refused line prints the parser's reason and stops the test;
  // an accepted line must equal the expected command exactly, including the unset GPS time that
  // the word clock yields.
  for (const auto& c : cases) {
    std::string error;
    const auto command = ParseLiveCommand(c.line, error);
    ASSERT_TRUE(command.has_value()) << c.line << ": " << error;
    EXPECT_EQ(*command, c.command) << c.line;
  }
}

// Integer ranges follow each field's width: 0..4095 for the twelve-bit levels, 0..31 for the
// five-bit signal, 0..127 for the inputs and 0..63 for the outputs. Keywords are case-sensitive.
// Integers refuse a plus sign, a bare 0x, decimals and letters. The balance refuses non-finite
// values, a decimal comma, and 1e39, which lies beyond the float range.
TEST(LiveCommandsTest, RefusesBadLinesSayingWhy) {
  const struct {
    const char* line;
    const char* reason;  // a part of the reason
  } cases[] = {
      {"", "no command"},
      {"   ", "no command"},
      {"frobnicate", "unknown command \"frobnicate\""},
      {"STATE supply 1", "unknown command \"STATE\""},
      {"state", "state takes a field and a value"},
      {"state supply", "state takes a field and a value"},
      {"state supply 1 2", "state takes a field and a value"},
      {"state Supply 1", "unknown state field \"Supply\""},
      {"state input8 1", "unknown state field \"input8\""},
      {"state input0 1", "unknown state field \"input0\""},
      {"state supply 256", "supply takes 0..255, not \"256\""},
      {"state supply -1", "supply takes 0..255"},
      {"state supply 12.5", "supply takes 0..255"},
      {"state supply abc", "supply takes 0..255"},
      {"state supply 0x", "supply takes 0..255"},
      {"state supply +5", "supply takes 0..255"},
      {"state input1 4096", "input1 takes 0..4095"},
      {"state signal 32", "signal takes 0..31"},
      {"state levels-valid 2", "levels-valid takes 0..1"},
      {"state sim 0", "sim takes 1..2"},
      {"state sim 3", "sim takes 1..2"},
      {"state temperature 128", "temperature takes -128..127"},
      {"state temperature -129", "temperature takes -128..127"},
      {"state balance abc", "balance takes a number, not \"abc\""},
      {"state balance inf", "balance takes a number"},
      {"state balance nan", "balance takes a number"},
      {"state balance 1e39", "balance takes a number"},
      {"state balance 12,5", "balance takes a number"},
      {"state mode 256", "mode takes 0..255"},
      {"state inputs 128", "inputs takes 0..127"},
      {"state outputs 64", "outputs takes 0..63"},
      {"state clock 26-02-30 00:00:00", "no such time: \"26-02-30 00:00:00\""},
      {"state clock 26-13-01 00:00:00", "no such time"},
      {"state clock 26-01-15 24:00:00", "no such time"},
      {"state clock 26-01-15", "clock takes YY-MM-DD hh:mm:ss or run"},
      {"state clock 126-01-15 12:00:00", "clock takes"},
      {"state clock 26/01/15 12:00:00", "clock takes"},
      {"state clock 26-01-15 12:00", "clock takes"},
      {"state clock 26-01-15 12:00:00:00", "clock takes"},
      {"state clock 26-01--15 12:00:00", "clock takes"},
      {"state clock stop", "clock takes"},
      {"state clock run now", "clock takes"},
      {"state-byte 36 0", "the offset takes 0..35, not \"36\""},
      {"state-byte -1 0", "the offset takes 0..35"},
      {"state-byte 0 256", "the value takes 0..255"},
      {"state-byte 0", "state-byte takes an offset and a value"},
      {"key", "key takes 16 hexadecimal digits or none"},
      {"key 01AB", "key takes 16"},
      {"key 01AB23CD45EF678", "key takes 16"},
      {"key 01AB23CD45EF67890", "key takes 16"},
      {"key 01AB23CD45EF678G", "key takes 16"},
      {"key 0x1B23CD45EF6789", "key takes 16"},
      {"key -1AB23CD45EF6789", "key takes 16"},
      {"key none now", "key takes 16"},
      {"gps 8 8 0 0 0 0 0 0", "the receiver state takes 0..7, not \"8\""},
      {"gps 2 32 0 0 0 0 0 0", "the number of satellites takes 0..31"},
      {"gps 2 8 x 0 0 0 0 0", "the latitude takes a number, not \"x\""},
      {"gps 2 8 0 x 0 0 0 0", "the longitude takes a number"},
      {"gps 2 8 0 0 x 0 0 0", "the altitude takes a number"},
      {"gps 2 8 0 0 0 x 0 0", "the speed takes a number"},
      {"gps 2 8 0 0 0 0 inf 0", "the course takes a number"},
      {"gps 2 8 0 0 0 0 0 -1", "the GPS time takes seconds 0..4294967295 or clock, not \"-1\""},
      {"gps 2 8 0 0 0 0 0 4294967296", "the GPS time takes seconds"},
      {"gps 2 8 0 0 0 0 0", "gps takes STATE SATELLITES LAT LONG ALT SPEED COURSE SECONDS"},
      {"gps 2 8 0 0 0 0 0 0 0", "gps takes"},
      {"unplug now", "unplug takes no value"},
      {"plug 1", "plug takes no value"},
  };
  // The parse must give no command, and only a fragment of its reason has to appear in the error,
  // so the messages can add detail without breaking these cases.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLiveCommand(c.line, error).has_value()) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

TEST(LiveCommandsTest, HelpNamesEveryCommandAndFieldAndUsageIncludesIt) {
  // Each name is looked up as a substring. "levels-valid " with its trailing space checks that the
  // short field is listed apart from levels-valid-if-battery. The usage text must contain the help
  // text whole.
  const std::string help = LiveCommandsHelp();
  const char* names[] = {"state FIELD VALUE", "state-byte OFFSET VALUE", "key CODE", "key none", "gps STATE",
                         "unplug",  "plug",   "clock YY-MM-DD hh:mm:ss", "clock run", "input1",
                         "input7",  "supply", "battery", "signal", "levels-valid ", "levels-valid-if-battery",
                         "temperature-present", "balance-present", "sim 1|2", "gsm", "temperature -128..127",
                         "balance NUMBER", "mode", "inputs", "outputs"};
  for (const char* name : names) EXPECT_NE(help.find(name), std::string::npos) << name;
  EXPECT_NE(UsageText().find(help), std::string::npos);
}

// CommandLines keeps an unfinished tail between Push calls and returns only lines closed by a line
// feed, so "state sup", "ply 1" and "24\n" make one line. Lines that are empty or hold only blanks
// are skipped. "key" waits through " none\r" until a later piece brings its line feed.
TEST(CommandLinesTest, GathersWholeLinesFromPiecesOfAnySize) {
  CommandLines lines;
  EXPECT_TRUE(lines.Push("state sup").empty());
  EXPECT_TRUE(lines.Push("ply 1").empty());
  EXPECT_EQ(lines.Push("24\nunplug\r\n\n  \t\r\nplug\nkey"),
            (std::vector<std::string>{"state supply 124", "unplug", "plug"}));
  EXPECT_EQ(lines.Push(" none\r"), std::vector<std::string>{});
  EXPECT_EQ(lines.Push("\n"), std::vector<std::string>{"key none"});
  EXPECT_EQ(lines.Push("a\rb\n"), std::vector<std::string>{"a\rb"})
      << "only a carriage return just before the line feed goes";
}

}  // namespace
}  // namespace vkm::sim::test
