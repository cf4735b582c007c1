#pragma once

// What the configuration history holds for a controller, as tests compare it.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files/ConfigurationFile.h"
#include "files/ConfigurationHistory.h"
#include "model/FactoryImage.h"

namespace vkm::test {

struct KeptEntry {
  std::string action;
  ConfigurationImage image{};
  bool operator==(const KeptEntry&) const = default;
};

inline void PrintTo(const KeptEntry& entry, std::ostream* out) {
  *out << entry.action << " (check byte " << static_cast<int>(CheckByte(entry.image)) << ")";
}

// A controller's entries, newest first, with what each file holds.
inline std::vector<KeptEntry> KeptIn(const std::filesystem::path& root, const std::string& controller) {
  std::vector<KeptEntry> kept;
  for (const HistoryEntry& entry : ConfigurationHistory(root).Entries(controller)) {
    ConfigurationDocument file;
    EXPECT_EQ(LoadConfigurationFile(file, entry.file), kLoaded) << entry.file;
    kept.push_back({entry.action, file.image});
  }
  return kept;
}

// A valid image unlike MarkedImage and the factory one.
inline ConfigurationImage EditedImage() {
  ConfigurationImage image = FactoryImage();
  image[400] = 0x5A;
  return image;
}

}  // namespace vkm::test
