/*
 * Routes panel transfers and control lists for a section to the matching member of a PanelSet,
 * chosen by the node's section kind. System parameters and input sections are handled first
 * because their functions take other arguments. System parameters live outside the image, and the
 * input panel takes a decimal separator when shown and the node when listed. Every other kind goes
 * through VisitImagePanel, whose generic lambda selects the overload for each panel type at
 * compile time.
 */
#include "model/PanelSet.h"

#include "model/SectionTree.h"

namespace vkm {
namespace {

// Calls visit(panel) with the panel of a section stored in the image;
// returns false for the other sections.
template <class Visit>
bool VisitImagePanel(PanelSet& panels, int node, Visit&& visit) {
  // The comma operator calls visit and then yields true; kinds not listed return false without
  // calling visit.
  switch (SectionOf(node).kind) {
    case PanelKind::Sim: return visit(panels.sim), true;
    case PanelKind::ConnectionsCommon: return visit(panels.connectionsCommon), true;
    case PanelKind::Connection: return visit(panels.connection), true;
    case PanelKind::GprsCommon: return visit(panels.gprsCommon), true;
    case PanelKind::Server: return visit(panels.server), true;
    case PanelKind::Clock: return visit(panels.clock), true;
    case PanelKind::Power: return visit(panels.power), true;
    case PanelKind::Registrator: return visit(panels.registrator), true;
    case PanelKind::ArmIn: return visit(panels.armIn), true;
    case PanelKind::InputsCommon: return visit(panels.inputsCommon), true;
    case PanelKind::Scenarios: return visit(panels.scenarios), true;
    case PanelKind::Output: return visit(panels.output), true;
    default: return false;
  }
}

}  // namespace

// VisitImagePanel's result is ignored, so a node of an unlisted kind stores nothing.
void PanelToImage(PanelSet& panels, int node, ConfigurationDocument& document) {
  if (node == kNodeSystemParameters) {
    PanelToImage(panels.systemParameters, document.systemParameters);
  } else if (SectionOf(node).kind == PanelKind::Input) {
    PanelToImage(panels.input, node, document.image);
  } else {
    VisitImagePanel(panels, node, [&](auto& panel) { PanelToImage(panel, node, document.image); });
  }
}

void ImageToPanel(ConfigurationDocument& document, int node, PanelSet& panels, char decimalSeparator) {
  if (node == kNodeSystemParameters) {
    ImageToPanel(document.systemParameters, panels.systemParameters);
  } else if (SectionOf(node).kind == PanelKind::Input) {
    ImageToPanel(document.image, node, panels.input, decimalSeparator);
  } else {
    VisitImagePanel(panels, node, [&](auto& panel) { ImageToPanel(document.image, node, panel); });
  }
}

Controls ListControls(PanelSet& panels, int node) {
  if (node == kNodeSystemParameters) return ListControls(panels.systemParameters);
  if (SectionOf(node).kind == PanelKind::Input) return ListControls(panels.input, node);
  Controls controls;
  // Stays empty when the node's kind has no panel here.
  VisitImagePanel(panels, node, [&](auto& panel) { controls = ListControls(panel, node); });
  return controls;
}

}  // namespace vkm
