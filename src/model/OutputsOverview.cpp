#include "model/OutputsOverview.h"

#include <cstddef>

#include "model/ImageMap.h"
#include "model/ItemLists.h"
#include "model/OutputPanel.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::vector<OutputOverviewRow> OutputOverviewRows(const ConfigurationImage& image) {
  // Showing an output terminates its name fields in the image it reads; the
  // overview reads a copy so that looking changes nothing.
  ConfigurationImage copy = image;
  std::vector<OutputOverviewRow> rows;
  for (int n = 1; n <= kOutputRecords.count; ++n) {
    OutputPanel panel;
    ImageToPanel(copy, kNodeOutput1 + n - 1, panel);
    OutputOverviewRow row;
    row.name = IsBlank(panel.ComboBoxReleName) ? OutputItems()[static_cast<std::size_t>(n - 1)] : panel.ComboBoxReleName;
    // -1: a stored code with no item, which the panel shows as no selection.
    if (panel.ComboBoxCommType >= 0) row.kind = CommTypeItems()[static_cast<std::size_t>(panel.ComboBoxCommType)];
    row.enabled = panel.CheckBoxReleEn;
    row.state = row.enabled ? std::string(kReleEnCaption) : "Запрещен";
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vkm
