#pragma once

// One line of a comma-separated file, as spreadsheets write it: fields
// separated by commas; a field in double quotes may hold commas, and ""
// inside it stands for one quote.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vkm {

// The fields of the line (without its line end); nothing when a quote is
// left open or a quoted field is followed by anything but a comma.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

}  // namespace vkm
