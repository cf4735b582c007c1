#pragma once

// The device verbs that run an action on a controller and can log it:
// identify, read, program, reconfigure, compare, restart and factory-reset.
// With one port they print as a console command; with several they run on
// every port at once, each port in a thread of its own with its own
// document and front end: every line of standard error is prefixed with
// "PORT: " as it comes, and what goes to standard output follows, port by
// port in the order given, when all have ended.

#include <ostream>

#include "CommandLine.h"
#include "DeviceCommands.h"

namespace vkm {

// FILE, the values and the log are read and checked before any controller
// is contacted. 0 only when the action succeeded on every port (and every
// log line was written); 1 when one failed; 2 for values that cannot be
// set.
int RunOnPorts(const CommandLine& command, const DeviceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vkm
