#pragma once

// What each byte of the configuration image belongs to: a field of its own
// (the signature, the passwords), a section's block, a record of a section's
// table, or a reserved range that no section owns. Names image bytes that no
// control shows.

#include <cstddef>
#include <string>

namespace vkm {

// The owner of an image byte and the byte's place in it: "signature +3",
// "Общие параметры соединений +1", "SIM2 +9" (a record that is a section of
// its own), "Сценарии управления record 4 +30" (a record of a section's
// table), "Входы" (a one-byte block), or "reserved". Empty for an offset
// outside the image.
std::string DescribeImageByte(std::size_t offset);

}  // namespace vkm
