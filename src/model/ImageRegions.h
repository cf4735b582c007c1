#pragma once

// What each byte of the configuration image belongs to: a field of its own
// (the signature, the passwords), a section's block, a record of a section's
// table, or a reserved range that no section owns. Names image bytes that no
// control shows.

#include <cstddef>
#include <string>

namespace vkm {

// The owner of an image byte and the byte's place in it: "сигнатура +3",
// "Общие параметры соединений +1", "SIM2 +9" (a record that is a section of
// its own), "Сценарии управления запись 4 +30" (a record of a section's
// table), "Входы" (a one-byte block), or "резерв". Empty for an offset
// outside the image.
std::string DescribeImageByte(std::size_t offset);

// The section whose panel holds the byte's block; -1 for the signature, the
// reserved ranges and offsets outside the image.
int SectionOfImageByte(std::size_t offset);

}  // namespace vkm
