#pragma once

// vkmcfg's exit statuses, as scripts read them (`check` returns the
// loader's result code instead).

namespace vkm {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;  // the action failed, or a comparison found a difference
constexpr int kExitUsage = 2;   // the command line asks for something vkmcfg does not do

}  // namespace vkm
