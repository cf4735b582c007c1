#include "link/ControlCommand.h"

namespace vkm {
namespace {

enum Command : uint8_t { kArm = 0, kDisarm = 1, kActOnOutput = 2, kSimulateInput = 4 };
// Positions in the list of output reactions: "Включить", "Выключить", then
// "сценарий 1".."сценарий 14".
enum Action : uint8_t { kSwitchOn = 1, kSwitchOff = 2, kFirstScenario = 3 };

ControlCommand Make(uint8_t command, int object, int action) {
  return {command, static_cast<uint8_t>(object), static_cast<uint8_t>(action)};
}

}  // namespace

ControlCommand SwitchOutputCommand(int output, bool on) {
  return Make(kActOnOutput, output, on ? kSwitchOn : kSwitchOff);
}

ControlCommand RunScenarioCommand(int output, int scenario) {
  return Make(kActOnOutput, output, kFirstScenario + scenario);
}

// The mode and input commands take no action; the controller ignores the
// third byte, so it is sent as 0.
ControlCommand SetModeCommand(bool armed) { return Make(armed ? kArm : kDisarm, 0, 0); }

ControlCommand SimulateInputCommand(int input) { return Make(kSimulateInput, input, 0); }

}  // namespace vkm
