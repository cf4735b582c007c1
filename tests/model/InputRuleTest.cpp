/*
 * Checks the text rules that decide what an edit control accepts. It covers edit-mask parsing,
 * AcceptedText for mask, length, range, choice and read-only rules, the rule descriptions, and
 * that every text a panel shows passes its own control's rule. AcceptedText returns the text the
 * control would hold, possibly normalised, or nothing when the text is refused.
 */
#include "model/InputRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/ArmInPanel.h"
#include "model/ClockPanel.h"
#include "model/ImageEncoding.h"
#include "model/PanelSet.h"
#include "model/ScenarioPanel.h"
#include "model/SectionTree.h"
#include "model/ServerPanel.h"

namespace vkm {
namespace {

TEST(InputRule, MasksParseIntoPositions) {
  // A mask has three ';'-separated parts, and the last one is the blank character. In the pattern,
  // '9' is an optional digit, '!' drops leading blanks, '\\' makes the next character a literal,
  // and '>' or '<>' set the letter case.
  const EditMask pin = ParseEditMask("99999999;1; ");
  ASSERT_EQ(pin.positions.size(), 8u);
  EXPECT_EQ(pin.positions[0].accepts, MaskClass::Digit);
  EXPECT_FALSE(pin.positions[0].required);

  const EditMask minutes = ParseEditMask("!9999\\ Мин.;1; ");
  EXPECT_TRUE(minutes.dropLeadingBlanks);
  ASSERT_EQ(minutes.positions.size(), 9u);  // four digits, then " Мин." as literals
  EXPECT_EQ(minutes.positions[4].literal, U" ");
  EXPECT_EQ(minutes.positions[5].literal, U"М");

  const EditMask time = ParseEditMask("!99:99;1;-");
  EXPECT_EQ(time.blank, U'-');
  EXPECT_EQ(time.positions[2].literal, U":");

  const EditMask key = ParseEditMask("!>aaaa<>a;1; ");
  EXPECT_EQ(key.positions[0].letterCase, LetterCase::Upper);
  EXPECT_EQ(key.positions[4].letterCase, LetterCase::AsTyped);
  EXPECT_EQ(ParseEditMask("\\0;1; ").positions[0].literal, U"0");
}

struct Case {
  InputRule rule;
  std::string typed;
  std::optional<std::string> held;  // what the control holds; nothing: refused
};

TEST(InputRule, AcceptsWhatTheWindowsEditTakes) {
  InputRule key = MaskRule("!>aaaaaaaaaaaaaaaa;1; ");
  key.allowed = "0123456789ABCDEF";
  InputRule time = MaskRule("!99:99;1;-");
  time.groupMaximums = {23, 59};
  // Trailing blanks are dropped and a literal tail is added, so "1260" becomes "1260 Мин.". 'a'
  // takes letters and digits of any alphabet, and '#' takes a leading sign. The key rule
  // upper-cases the text before checking its allowed set, and in the time rule '-' is the blank
  // and each group has a maximum. LengthRule counts characters, not bytes.
  const Case cases[] = {
      {MaskRule("99999999;1; "), "1234", "1234"},
      {MaskRule("99999999;1; "), "12  ", "12"},
      {MaskRule("99999999;1; "), "", ""},
      {MaskRule("99999999;1; "), "12ab", std::nullopt},
      {MaskRule("99999999;1; "), "123456789", std::nullopt},
      {MaskRule("#99999999999999;1; "), "+79001234567", "+79001234567"},
      {MaskRule("#99999999999999;1; "), "7+9", std::nullopt},
      {MaskRule("aaaaaaaa;1; "), "mirk", "mirk"},
      {MaskRule("aaaaaaaa;1; "), "Пароль1", "Пароль1"},
      {MaskRule("aaaaaaaa;1; "), "pass-1", std::nullopt},
      {MaskRule(kIpv4Mask), "192.168.1.10", "192.168.1.10"},
      {MaskRule(kIpv4Mask), "192.168.  1. 10", "192.168.1.10"},
      {MaskRule(kIpv4Mask), "999.0.0.0", "999.0.0.0"},  // above 255 is stored as 255
      {MaskRule(kIpv4Mask), "1.2.3.4.5", std::nullopt},
      {MaskRule(kIpv4Mask), "host.name", std::nullopt},
      {MaskRule("!9999\\ Мин.;1; "), "1260", "1260 Мин."},
      {MaskRule("!9999\\ Мин.;1; "), "5    Мин.", "5 Мин."},
      {MaskRule("!9999\\ Мин.;1; "), "5 Мин.", "5 Мин."},
      {MaskRule("!9999\\ Мин.;1; "), "12345", std::nullopt},
      {key, "0123456789abcdef", "0123456789ABCDEF"},
      {key, "                ", ""},
      {key, "XYZ", std::nullopt},
      {time, "23:59", "23:59"},
      {time, "07:05", "07:05"},
      {time, "--:--", ":"},
      {time, "25:99", std::nullopt},
      {time, "12:60", std::nullopt},
      {LengthRule(8), "Баланс: ", "Баланс: "},
      {LengthRule(8), "Баланс: 1", std::nullopt},
      {RangeRule(0, 240), "240", "240"},
      {RangeRule(0, 240), "241", std::nullopt},
      {RangeRule(0, 240), "", std::nullopt},
      {RangeRule(0, 240), "1x", std::nullopt},
      {ChoiceRule({"", "ЦИКЛ"}), "ЦИКЛ", "ЦИКЛ"},
      {ChoiceRule({"", "ЦИКЛ"}), "цикл", std::nullopt},
      {ReadOnlyRule(), "7", std::nullopt},
      {InputRule(), "anything at all", "anything at all"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptedText(c.rule, c.typed), c.held) << c.rule.mask << " <- \"" << c.typed << "\"";
  }
}

// Mask groups are described in order, each with its digit count and any maximum, and literals are
// quoted.
TEST(InputRule, DescriptionsSayWhatIsAccepted) {
  InputRule time = MaskRule("!99:99;1;-");
  time.groupMaximums = {23, 59};
  EXPECT_EQ(DescribeRule(MaskRule("99999999;1; ")), "up to 8 digits");
  EXPECT_EQ(DescribeRule(time), "up to 2 digits (at most 23), then \":\", then up to 2 digits (at most 59)");
  EXPECT_EQ(DescribeRule(MaskRule("!9999\\ Мин.;1; ")), "up to 4 digits, then \" Мин.\"");
  EXPECT_EQ(DescribeRule(LengthRule(16)), "at most 16 characters");
  EXPECT_EQ(DescribeRule(RangeRule(0, 63)), "a whole number from 0 to 63");
  EXPECT_EQ(DescribeRule(ChoiceRule({"", "ВЫС", "НИЗ"})), "one of \"\", \"ВЫС\" or \"НИЗ\"");
}

// Every text a panel shows for an image must be one its own rule accepts,
// or the window would refuse to keep what it was given.
TEST(InputRule, EveryShownTextPassesItsControlsRule) {
  ConfigurationDocument document;
  PanelSet panels;
  // Each node that holds values is shown from a default-constructed document, and display-only
  // controls are skipped. In grids, every text column from column 1 is checked over rows 1 to
  // RowCount.
  for (int node = 0; node < kNodeCount; ++node) {
    if (!NodeHoldsValues(node)) continue;
    ImageToPanel(document, node, panels);
    for (const ControlRef& control : ListControls(panels, node)) {
      if (control.displayOnly) continue;
      if (control.kind == ControlKind::Text) {
        const std::string& text = *std::get<std::string*>(control.field);
        EXPECT_TRUE(AcceptedText(RuleOf(control), text)) << node << " " << control.name << " \"" << text << "\"";
      }
      if (control.kind != ControlKind::Grid) continue;
      const Grid& grid = *std::get<Grid*>(control.field);
      for (int column = 1; column < grid.ColumnCount(); ++column) {
        if (grid.Column(column).kind != CellKind::Text) continue;
        for (int row = 1; row <= grid.RowCount(); ++row) {
          EXPECT_TRUE(AcceptedText(grid.Column(column).rule, grid.Text(row, column)))
              << control.name << "[" << row << "][" << column << "] \"" << grid.Text(row, column) << "\"";
        }
      }
    }
  }
}

TEST(InputRule, TheServerAddressFollowsItsType) {
  ServerPanel panel;
  // The list is built once, but the address rule follows ComboBoxDestType at the moment RuleOf is
  // called. Type 0 takes only a dotted IPv4 address, and type 1 takes a name, though not one of 34
  // characters.
  const Controls controls = ListControls(panel, kNodeServer1);
  const ControlRef& address = controls[2];
  ASSERT_EQ(address.name, "MaskEditServerIPAddr");
  panel.ComboBoxDestType = 0;
  EXPECT_FALSE(AcceptedText(RuleOf(address), "example.org"));
  EXPECT_TRUE(AcceptedText(RuleOf(address), "10.0.0.1"));
  panel.ComboBoxDestType = 1;
  EXPECT_EQ(AcceptedText(RuleOf(address), "example.org"), "example.org");
  EXPECT_FALSE(AcceptedText(RuleOf(address), std::string(34, 'h')));
}

}  // namespace
}  // namespace vkm
