/*
 * Maps the 39 section-tree nodes to the panel that shows them, and gives each node's caption,
 * depth and whether it carries values. One table drives the panel lookup and the list of panel
 * names; each of its rows covers a run of consecutive nodes. Captions, levels and the two value
 * predicates work from the node constants directly, not from the table. NodeStoredInFile builds on
 * NodeHoldsValues, so changing the latter changes both.
 */
#include "model/SectionTree.h"

#include <algorithm>
#include <array>

namespace vkm {
namespace {

// Rows are in node order and their runs neither overlap nor leave gaps, so each node 0..38 falls
// in exactly one row. A run such as connections 5..12 shares one panel and one heading label.
constexpr Section kSections[] = {
    {kNodeController, kNodeController, PanelKind::Controller, "Panel10", "Label30", LiveData::State},
    {kNodeGsm, kNodeGsm, PanelKind::GsmNetworks, "PanelSIMMain", "", LiveData::None},
    {kNodeSim1, kNodeSim2, PanelKind::Sim, "PanelSIM", "Label34", LiveData::None},
    {kNodeConnectionsCommon, kNodeConnectionsCommon, PanelKind::ConnectionsCommon, "Panel1", "Label15", LiveData::None},
    {kNodeConnection1, kNodeConnection1 + 7, PanelKind::Connection, "Panel5", "Label74", LiveData::None},
    {kNodeGprsCommon, kNodeGprsCommon, PanelKind::GprsCommon, "PanelGPRSSharedPAr", "", LiveData::None},
    {kNodeServer1, kNodeServer1 + 2, PanelKind::Server, "PanelServersPar", "", LiveData::None},
    {kNodeClock, kNodeClock, PanelKind::Clock, "Panel2", "Label5", LiveData::Clock},
    {kNodePower, kNodePower, PanelKind::Power, "Panel3", "Label23", LiveData::State},
    {kNodeRegistrator, kNodeRegistrator, PanelKind::Registrator, "PanelRegistrator", "", LiveData::None},
    {kNodeGps, kNodeGps, PanelKind::Gps, "PanelNavigation", "", LiveData::Gps},
    {kNodeArmIn, kNodeArmIn, PanelKind::ArmIn, "PanelArmIn", "Label21", LiveData::KeyReader},
    {kNodeInputsCommon, kNodeInputsCommon, PanelKind::InputsCommon, "Panel7", "", LiveData::None},
    {kNodeInput1, kNodeInput1 + 6, PanelKind::Input, "Panel6", "Label10", LiveData::State},
    {kNodeOutputs, kNodeOutputs, PanelKind::Outputs, "Panel8", "Label1", LiveData::None},
    {kNodeOutput1, kNodeOutput1 + 5, PanelKind::Output, "Panel9", "Label6", LiveData::None},
    {kNodeScenarios, kNodeScenarios, PanelKind::Scenarios, "Panel12", "Label79", LiveData::None},
    {kNodeSystemParameters, kNodeSystemParameters, PanelKind::SystemParameters, "Panel11", "Label86", LiveData::None},
};

}  // namespace

// Scans the rows in order and returns the first whose run contains the node; node 15, for example,
// lands in the server row. A node outside 0..38, negative included, gets the root's row instead of
// a failure.
const Section& SectionOf(int node) {
  for (const Section& section : kSections) {
    if (node >= section.first && node <= section.last) return section;
  }
  return kSections[0];
}

std::vector<std::string> PanelNames() {
  std::vector<std::string> names;
  // Keeps only the first occurrence of each name, so the order follows the table. As the table
  // stands, every row names a different panel, so the result has 18 names.
  for (const Section& section : kSections) {
    if (std::find(names.begin(), names.end(), section.panel) == names.end()) names.emplace_back(section.panel);
  }
  return names;
}

std::string NodeCaption(int node) {
  // Numbered sections count from 1 within their run: node 7 gives 7 - 5 + 1, the third connection.
  // A node that matches nothing, such as one past 38, gets an empty caption.
  if (node >= kNodeConnection1 && node < kNodeConnection1 + 8) {
    return "Соединение " + std::to_string(node - kNodeConnection1 + 1);
  }
  if (node >= kNodeServer1 && node < kNodeServer1 + 3) return "Сервер " + std::to_string(node - kNodeServer1 + 1);
  if (node >= kNodeInput1 && node < kNodeInput1 + 7) return "Вход " + std::to_string(node - kNodeInput1 + 1);
  if (node >= kNodeOutput1 && node < kNodeOutput1 + 6) return "Выход " + std::to_string(node - kNodeOutput1 + 1);
  switch (node) {
    case kNodeController: return "GSM контроллер VKM410-G";
    case kNodeGsm: return "GSM сети";
    case kNodeSim1: return "SIM1";
    case kNodeSim2: return "SIM2";
    case kNodeConnectionsCommon: return "Общие параметры соединений";
    case kNodeGprsCommon: return "Общие параметры GPRS";
    case kNodeClock: return "Часы, планировщик задач";
    case kNodePower: return "Питание, температура";
    case kNodeRegistrator: return "Регистратор";
    case kNodeGps: return "GPS приемник";
    case kNodeArmIn: return "Вход [Arm In]";
    case kNodeInputsCommon: return "Входы";
    case kNodeOutputs: return "Выходы";
    case kNodeScenarios: return "Сценарии управления";
    case kNodeSystemParameters: return "Системные параметры";
    default: return std::string();
  }
}

int NodeLevel(int node) {
  if (node == kNodeController) return 0;
  // Children are the two SIMs and the numbered runs. The last range runs through kNodeScenarios,
  // so node 37 is at level 2 with outputs 31..36, while node 30 is at level 1.
  const bool child = node == kNodeSim1 || node == kNodeSim2 ||
                     (node >= kNodeConnection1 && node < kNodeGprsCommon) ||
                     (node >= kNodeServer1 && node < kNodeClock) ||
                     (node >= kNodeInput1 && node < kNodeOutputs) ||
                     (node >= kNodeOutput1 && node <= kNodeScenarios);
  return child ? 2 : 1;
}

bool NodeHoldsValues(int node) {
  // False for the root, for node 1, for node 30 and for any node outside 0..38.
  return node >= kNodeSim1 && node < kNodeCount && node != kNodeOutputs;
}

bool NodeStoredInFile(int node) {
  return NodeHoldsValues(node) && node != kNodeGps && node != kNodeSystemParameters;
}

}  // namespace vkm
