/*
 * Checks that OutputOverviewRows turns a configuration image into six rows, one per output, each
 * with a name, a type text, an enabled text and an enabled flag. Every edit goes through
 * EditOutput, which reads an output's section into an OutputPanel, changes it and writes it back,
 * so each case sees the image exactly as the panel model stores it. Rows for untouched outputs
 * must keep their factory values. Reading must not alter the image, even when a name field has no
 * terminator.
 */
#include "model/OutputsOverview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/FactoryImage.h"
#include "model/ImageMap.h"
#include "model/OutputPanel.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

using Row = OutputOverviewRow;

// Output n's panel, changed and stored as a user would on its section.
void EditOutput(ConfigurationImage& image, int n, const std::function<void(OutputPanel&)>& edit) {
  // Output sections are consecutive nodes starting at kNodeOutput1, so output n is node
  // kNodeOutput1 + n - 1; for output 3 that is kNodeOutput1 + 2.
  OutputPanel panel;
  ImageToPanel(image, kNodeOutput1 + n - 1, panel);
  edit(panel);
  PanelToImage(panel, kNodeOutput1 + n - 1, image);
}

TEST(OutputsOverview, FactoryImageShowsSixEnabledLevelOutputs) {
  const std::vector<Row> expected = {
      {"ВЫХОД1", "уровень", "Разрешен", true}, {"ВЫХОД2", "уровень", "Разрешен", true},
      {"ВЫХОД3", "уровень", "Разрешен", true}, {"ВЫХОД4", "уровень", "Разрешен", true},
      {"ВЫХОД5", "уровень", "Разрешен", true}, {"ВЫХОД6", "уровень", "Разрешен", true},
  };
  EXPECT_EQ(OutputOverviewRows(FactoryImage()), expected);
}

TEST(OutputsOverview, RowFollowsTheStoredOutput) {
  struct Case {
    const char* what;
    int output;
    std::function<void(OutputPanel&)> edit;
    Row expected;
  };
  const Case cases[] = {
      {"renamed", 2, [](OutputPanel& p) { p.ComboBoxReleName = "НАСОС"; }, {"НАСОС", "уровень", "Разрешен", true}},
      {"no name", 3, [](OutputPanel& p) { p.ComboBoxReleName.clear(); }, {"Выход 3", "уровень", "Разрешен", true}},
      {"blank name", 6, [](OutputPanel& p) { p.ComboBoxReleName = "   "; }, {"Выход 6", "уровень", "Разрешен", true}},
      {"scenario", 1, [](OutputPanel& p) { p.ComboBoxCommType = 5; }, {"ВЫХОД1", "сценарий 5", "Разрешен", true}},
      {"last scenario", 4, [](OutputPanel& p) { p.ComboBoxCommType = 14; }, {"ВЫХОД4", "сценарий 14", "Разрешен", true}},
      {"disabled", 5, [](OutputPanel& p) { p.CheckBoxReleEn = false; }, {"ВЫХОД5", "уровень", "Запрещен", false}},
      // No selection stores a code with no item.
      {"unknown type", 2, [](OutputPanel& p) { p.ComboBoxCommType = -1; }, {"ВЫХОД2", "", "Разрешен", true}},
  };
  for (const Case& c : cases) {
    // A fresh factory image for each case keeps one case's edit from carrying into the next.
    ConfigurationImage image = FactoryImage();
    EditOutput(image, c.output, c.edit);
    const std::vector<Row> rows = OutputOverviewRows(image);
    ASSERT_EQ(rows.size(), 6u) << c.what;
    for (int n = 1; n <= 6; ++n) {
      const Row factory = {"ВЫХОД" + std::to_string(n), "уровень", "Разрешен", true};
      // The other five rows are checked against the factory row as well, so an edit that spills
      // into a neighbouring record fails here.
      EXPECT_EQ(rows[static_cast<std::size_t>(n - 1)], n == c.output ? c.expected : factory) << c.what << ", output " << n;
    }
  }
}

TEST(OutputsOverview, ReadingLeavesTheImageAsItWas) {
  ConfigurationImage image = FactoryImage();
  // A name field with no terminator, as a damaged image may hold.
  for (std::size_t i = 0; i < 17; ++i) image[kOutputRecords.Offset(1) + i] = 'A';
  const ConfigurationImage before = image;
  const std::vector<Row> rows = OutputOverviewRows(image);
  EXPECT_EQ(image, before);
  ASSERT_EQ(rows.size(), 6u);
  // Seventeen 'A's are written from the start of output 1's record, yet the name holds sixteen, so
  // the row reads at most sixteen characters of the field.
  EXPECT_EQ(rows[0].name, std::string(16, 'A'));
}

}  // namespace
}  // namespace vkm
