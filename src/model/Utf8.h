#pragma once

// UTF-8, the text of the user interface, as code points and back.

#include <string>
#include <string_view>

namespace vkm {

// Malformed sequences become U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace vkm
