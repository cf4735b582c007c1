#pragma once

// The commands that change a running simulator's live state, one a line, so
// that tests and demonstrations can show the monitor any state they need.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "vkm-sim/Calendar.h"
#include "vkm-sim/LiveState.h"

namespace vkm::sim {

// One of the controller's own values that the control commands change too.
struct SetRegister {
  enum class Which { SecurityMode, Inputs, Outputs };
  Which which = Which::SecurityMode;
  uint8_t value = 0;

  bool operator==(const SetRegister&) const = default;
};

// The clock set to `time` and stopped there.
struct HoldClock {
  CalendarTime time;

  bool operator==(const HoldClock&) const = default;
};

// A stopped clock going on from where it stands.
struct RunClock {
  bool operator==(const RunClock&) const = default;
};

// A key put on the reader, or (nothing) taken away.
struct PresentKey {
  std::optional<KeyCode> code;

  bool operator==(const PresentKey&) const = default;
};

// The cable pulled out (the controller hears nothing and says nothing) or put back.
struct SetCable {
  bool plugged = true;

  bool operator==(const SetCable&) const = default;
};

using LiveCommand = std::variant<StatePin, SetRegister, HoldClock, RunClock, PresentKey, GpsReading, SetCable>;

// One command line (without its line feed). On a bad line returns nothing
// and puts the reason into `error`.
std::optional<LiveCommand> ParseLiveCommand(std::string_view line, std::string& error);

// The command language, for --help.
std::string LiveCommandsHelp();

}  // namespace vkm::sim
