#pragma once

// The 39 sections of the configuration, by their absolute index in the
// section tree (depth first, root = 0).

#include <string>
#include <vector>

namespace vkm {

constexpr int kNodeCount = 39;

enum Node : int {
  kNodeController = 0,
  kNodeGsm = 1,
  kNodeSim1 = 2,
  kNodeSim2 = 3,
  kNodeConnectionsCommon = 4,
  kNodeConnection1 = 5,   // .. 12
  kNodeGprsCommon = 13,
  kNodeServer1 = 14,      // .. 16
  kNodeClock = 17,
  kNodePower = 18,
  kNodeRegistrator = 19,
  kNodeGps = 20,
  kNodeArmIn = 21,
  kNodeInputsCommon = 22,
  kNodeInput1 = 23,       // .. 29
  kNodeOutputs = 30,
  kNodeOutput1 = 31,      // .. 36
  kNodeScenarios = 37,
  kNodeSystemParameters = 38,
};

// Which panel model holds the values of a section's panel.
enum class PanelKind {
  Controller, GsmNetworks, Sim, ConnectionsCommon, Connection, GprsCommon, Server, Clock, Power, Registrator,
  Gps, ArmIn, InputsCommon, Input, Outputs, Output, Scenarios, SystemParameters,
};

// What the live monitor asks the controller for while a section is shown.
enum class LiveData {
  None,
  State,      // the controller state record: controller, power and input sections
  Clock,      // the computer's clock, then the state record unless the controller time is being edited
  Gps,        // the GPS record
  KeyReader,  // the administrative password, then the key reader record
};

// One row of the section tree, or a run of rows that share a panel.
struct Section {
  int first;
  int last;
  PanelKind kind;
  const char* panel;    // the panel's objectName
  const char* heading;  // the label that shows the caption; empty when the panel has none
  LiveData live;
};

// The row of `node`; a node outside the tree has the root's.
const Section& SectionOf(int node);
// Every panel once, in the order of the sections that first show it.
std::vector<std::string> PanelNames();

// The caption of a section in the tree. The root's caption is the
// controller's name, "GSM контроллер VKM410-G".
std::string NodeCaption(int node);
// Depth in the tree: 0 for the root, 1 or 2 for the others.
int NodeLevel(int node);
// True for the sections whose panel is written back when left and filled
// when entered (2..29, 31..38).
bool NodeHoldsValues(int node);
// True for the sections whose values a configuration file holds: those that
// hold values, less the live GPS section and the system parameters.
bool NodeStoredInFile(int node);

}  // namespace vkm
