#pragma once

// Images that differ from another in chosen controls, made the way the
// window stores a panel: through the section's panel model.

#include <functional>

#include "model/PanelSet.h"

namespace vkm::test {

inline ConfigurationImage WithSectionChanged(const ConfigurationImage& image, int node,
                                             const std::function<void(PanelSet&)>& change) {
  ConfigurationDocument document;
  document.image = image;
  PanelSet panels;
  ImageToPanel(document, node, panels);
  change(panels);
  PanelToImage(panels, node, document);
  return document.image;
}

}  // namespace vkm::test
