/*
 * Tests how two configuration images are compared, by Differences (a list of what differs) and by
 * SectionDiffers (whether one section differs). Each test starts from FactoryImage and builds the
 * other image either by editing a section through its panel (WithSectionChanged) or by changing
 * raw bytes. Differences lists the values a panel shows, each with text, json and caption for both
 * sides, and then the bytes no control shows. Bytes outside any section get node -1.
 * SectionDiffers is true only for a node whose panel shows a difference.
 */
#include "model/ConfigurationDiff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/FactoryImage.h"
#include "model/ItemLists.h"
#include "model/PanelSet.h"
#include "model/SectionEdits.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

using test::WithSectionChanged;

// Each node is checked on its own as well, because SectionDiffers does not go through the list.
TEST(ConfigurationDiff, EqualImagesDifferInNothing) {
  EXPECT_TRUE(Differences(FactoryImage(), FactoryImage()).empty());
  for (int node = 0; node < kNodeCount; ++node) EXPECT_FALSE(SectionDiffers(node, FactoryImage(), FactoryImage()));
}

// A text, a combo box, a grid cell, then the bytes no control shows: a
// reserved byte, an unused input record, in order of place.
TEST(ConfigurationDiff, ListsShownValuesAsThePanelsShowThemThenTheOtherBytes) {
  // Each WithSectionChanged starts from the previous result, so the three edits add up in one
  // image.
  ConfigurationImage other =
      WithSectionChanged(FactoryImage(), kNodeSim1, [](PanelSet& p) { p.sim.MaskEditPIN = "77"; });
  other = WithSectionChanged(other, kNodeConnection1 + 2,
                             [](PanelSet& p) { p.connection.ComboBoxDialTranspWaitTime = 3; });
  other = WithSectionChanged(other, kNodeArmIn, [](PanelSet& p) {
    // One grid row changes in two columns, so it gives two differences.
    p.armIn.StringGrid1.SetText(2, kKeyColumnCode, "00000000000000AB");
    p.armIn.StringGrid1.SetChecked(2, kKeyColumnO, true);
  });
  other[9] = 0x5A;
  // XOR changes byte 1027 whatever its factory value, like byte 9 it is a byte no control shows.
  other[1024 + 3] ^= 0x11;

  const std::vector<Difference> differences = Differences(FactoryImage(), other);
  // Six differences: the PIN, the wait time, two grid cells and two raw bytes.
  ASSERT_EQ(differences.size(), 6u);

  const Difference& pin = differences[0];
  EXPECT_EQ(pin.node, kNodeSim1);
  EXPECT_EQ(pin.first.Address(), "MaskEditPIN");
  EXPECT_EQ(pin.first.text, "");
  EXPECT_EQ(pin.second.text, "77");
  // json holds the value as JSON: a quoted string for a text, a bare index for a combo box.
  EXPECT_EQ(pin.second.json, "\"77\"");
  EXPECT_FALSE(pin.IsByte());

  const Difference& wait = differences[1];
  EXPECT_EQ(wait.node, kNodeConnection1 + 2);
  EXPECT_EQ(wait.first.Address(), "ComboBoxDialTranspWaitTime");
  EXPECT_EQ(wait.second.json, "3");
  EXPECT_EQ(wait.second.text, WaitTimeItems()[3]);
  // A combo box's text is the item at the index its json holds, on the factory side too.
  EXPECT_EQ(wait.first.text, WaitTimeItems()[static_cast<std::size_t>(std::stoi(wait.first.json))]);

  EXPECT_EQ(differences[2].first.Address(), "StringGrid1[2][1]");
  EXPECT_EQ(differences[2].second.text, "00000000000000AB");
  EXPECT_EQ(differences[3].first.Address(), "StringGrid1[2][3]");
  EXPECT_EQ(differences[3].first.text, "нет");
  EXPECT_EQ(differences[3].second.text, "да");
  // A check cell shows the words from the expected texts and true in JSON.
  EXPECT_EQ(differences[3].second.json, "true");

  const Difference& reserved = differences[4];
  EXPECT_TRUE(reserved.IsByte());
  EXPECT_EQ(reserved.node, -1);
  // A raw byte's offset is its offset in the image, and both sides show it as two hex digits.
  EXPECT_EQ(reserved.offset, 9u);
  EXPECT_EQ(reserved.first.text, "00");
  EXPECT_EQ(reserved.second.text, "5A");
  EXPECT_EQ(reserved.first.caption, "байт 9 (резерв)");

  const Difference& unused = differences[5];
  EXPECT_TRUE(unused.IsByte());
  EXPECT_EQ(unused.node, kNodeInputsCommon);
  EXPECT_EQ(unused.offset, 1027u);
  // 1027 is 1024 + 3; the caption names the record and the offset 3 inside it.
  EXPECT_EQ(unused.first.caption, "байт 1027 (Входы запись 8 +3)");

  // Every difference has a caption, and it is the same on both sides.
  for (const Difference& difference : differences) {
    EXPECT_FALSE(difference.first.caption.empty()) << difference.first.Address();
    EXPECT_EQ(difference.first.caption, difference.second.caption);
  }
}

// A bit that no control writes, inside a byte that a control shows, is
// still a difference: it is listed as its byte.
TEST(ConfigurationDiff, AnUnshownBitOfAShownByteIsListedAsItsByte) {
  ConfigurationImage other = FactoryImage();
  // Flipping the top bit of byte 125 changes a byte a ConnectionsCommon control shows, in a bit
  // the control does not write.
  other[125] ^= 0x80;
  const std::vector<Difference> differences = Differences(FactoryImage(), other);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_TRUE(differences[0].IsByte());
  // The raw byte still belongs to its section, unlike byte 9, which has node -1.
  EXPECT_EQ(differences[0].node, kNodeConnectionsCommon);
  EXPECT_EQ(differences[0].offset, 125u);
}

TEST(ConfigurationDiff, ThePasswordDiffersWithoutShowingIt) {
  // Both sides enable the password with different values. The single difference must show both as
  // asterisks, in text and in json, so neither password appears.
  const ConfigurationImage mine = WithSectionChanged(FactoryImage(), kNodeConnectionsCommon, [](PanelSet& p) {
    p.connectionsCommon.CheckBoxSysPassword = true;
    p.connectionsCommon.MaskEditSysPassword = "secret12";
  });
  const ConfigurationImage theirs = WithSectionChanged(FactoryImage(), kNodeConnectionsCommon, [](PanelSet& p) {
    p.connectionsCommon.CheckBoxSysPassword = true;
    p.connectionsCommon.MaskEditSysPassword = "other345";
  });
  const std::vector<Difference> differences = Differences(mine, theirs);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].first.Address(), "MaskEditSysPassword");
  for (const ShownValue& side : {differences[0].first, differences[0].second}) {
    EXPECT_EQ(side.text, "********");
    EXPECT_EQ(side.json, "\"********\"");
  }
}

// Only node kNodeInput1 + 1 is edited; the input panel is shared, yet no other input section may
// be reported as different.
TEST(ConfigurationDiff, ASectionDiffersOnlyWhereItsPanelShowsADifference) {
  const ConfigurationImage other = WithSectionChanged(FactoryImage(), kNodeInput1 + 1, [](PanelSet& p) {
    p.input.ComboBoxSensName = "Дверь";
  });
  for (int node = 0; node < kNodeCount; ++node) {
    EXPECT_EQ(SectionDiffers(node, FactoryImage(), other), node == kNodeInput1 + 1) << node;
  }
}

}  // namespace
}  // namespace vkm
