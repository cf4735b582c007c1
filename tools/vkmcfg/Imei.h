#pragma once

// IMEIs as vkmcfg names controllers by them: the digits a controller
// reports, which also name its folder in the configuration history.

#include <optional>
#include <string>

namespace vkm {

// A text that names a controller by IMEI: digits only, as many as an IMEI
// has at most.
bool IsImei(const std::string& text);

// The digits of the IMEI a controller reported; nothing when it reported
// none.
std::optional<std::string> ImeiDigits(const std::string& reported);

}  // namespace vkm
