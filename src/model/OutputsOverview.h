#pragma once

// The picture of section 30 "Выходы": one row per output with its name, its
// switching type and whether it is enabled, as the outputs' panel would show
// them.

#include <string>
#include <vector>

#include "model/ConfigurationDocument.h"

namespace vkm {

struct OutputOverviewRow {
  std::string name;   // the output's name, or "Выход n" when it has none
  std::string kind;   // the item of `ComboBoxCommType`; empty for a code with no item
  std::string state;  // "Разрешен" or "Запрещен"
  bool enabled = false;

  bool operator==(const OutputOverviewRow&) const = default;
};

// Rows for outputs 1..6, read without changing the image.
std::vector<OutputOverviewRow> OutputOverviewRows(const ConfigurationImage& image);

}  // namespace vkm
