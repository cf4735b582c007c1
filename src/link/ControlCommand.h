#pragma once

// The 3-byte control command (command 20): what to do, on which object, how.

#include <array>
#include <cstdint>

// First, so that the operation kind of the same name is declared before the
// type and does not shadow it.
#include "link/OperationWorker.h"

namespace vkm {

constexpr int kControlCommandSize = 3;
using ControlCommand = std::array<uint8_t, kControlCommandSize>;

// Output 0..5 ("Выход 1".."Выход 6") switched on or off.
ControlCommand SwitchOutputCommand(int output, bool on);
// Scenario 0..13 ("сценарий 1".."сценарий 14") run on output 0..5; the action
// byte is the scenario's place in the list of output reactions.
ControlCommand RunScenarioCommand(int output, int scenario);
// "Охрана" when armed, "Наблюдение" otherwise.
ControlCommand SetModeCommand(bool armed);
// The activation of input 0..6 (inputs 1 to 7) simulated.
ControlCommand SimulateInputCommand(int input);

}  // namespace vkm
