/*
 * Carries out the controller exchanges over a SerialPort. Each request is framed by BuildFrame and
 * sent through Transact, which tries up to three times. The reply is then checked in a fixed order
 * before its data is used: size, check byte, then start byte and echoed command. RequestRecord and
 * SendCommand make one exchange each. WriteArea and ReadArea go through TransferArea, which walks
 * the area in blocks and calls a per-block lambda that shares one reply buffer. Every exchange
 * except SwitchToBinary first takes up one byte through DiscardOneByte, and any failure shows one
 * red text before returning false.
 */
#include "link/Exchange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "link/Protocol.h"
#include "link/StatusTexts.h"
#include "model/ConfigurationDocument.h"
#include "model/ImageEncoding.h"

namespace vkm {
namespace {

// How many times Transact sends a request before it settles for a short reply.
constexpr int kAttempts = 3;
// Every reply buffer has this size, so no expected reply may exceed it; the largest is a full read
// block plus kFrameOverhead plus its 6 header bytes.
constexpr int kMaxFrameSize = 300;

using FrameBuffer = std::array<uint8_t, kMaxFrameSize>;

// The block header is the 32-bit address at bytes 0–3 and the count at bytes 4–5; the count is
// narrowed to 16 bits.
std::array<uint8_t, kBlockHeaderSize> BlockHeader(uint32_t address, int count) {
  std::array<uint8_t, kBlockHeaderSize> header{};
  PutU32(header.data(), address);
  PutU16(header.data() + 4, static_cast<uint16_t>(count));
  return header;
}

// The address and count a block reply echoes back.
bool BlockEchoMatches(const uint8_t* reply, uint8_t command, uint32_t address, int count) {
  // Reply layout relied on here: start byte at 0, command at 1, echoed address at 4, echoed count
  // at 8; a block's data or result byte follows at 10.
  return reply[0] == kFrameStart && reply[1] == command && GetU32(reply + 4) == address &&
         GetU16(reply + 8) == count;
}

}  // namespace

void Exchange::Fail(const QString& text) { report_.ShowStatus(text, TextColour::Red); }

// The port error text is followed directly by the port name.
void Exchange::FailPort() { Fail(StatusTextOf(kPortError) + portName_); }

// Clears the port, then writes the mode switch string without its terminator; no reply is read
// here, and a Clear failure skips the write.
bool Exchange::SwitchToBinary() {
  const auto* command = reinterpret_cast<const uint8_t*>(kBinaryModeSwitch);
  if (!port_.Clear() || !port_.Write(command, static_cast<int>(std::strlen(kBinaryModeSwitch)))) {
    FailPort();
    return false;
  }
  return true;
}

bool Exchange::DiscardOneByte() {
  uint8_t byte;
  // Only a negative count fails; a read that returns no byte still passes.
  if (port_.Read(&byte, 1) < 0) {
    FailPort();
    return false;
  }
  return true;
}

// Each attempt clears the port and writes the whole request again. A write failure returns -1 at
// once without reading. For example, replies of 3, 3 and then the expected count return on the
// third attempt; three short replies return the last short count.
int Exchange::Transact(const std::vector<uint8_t>& request, uint8_t* reply, int expected) {
  int count = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!port_.Clear() || !port_.Write(request.data(), static_cast<int>(request.size()))) return -1;
    count = port_.Read(reply, expected);
    // A read error ends the retries at once; only a short reply is retried.
    if (count < 0 || count == expected) break;
  }
  return count;
}

bool Exchange::ReplyCheckByteMatches(const uint8_t* reply, int size) {
  // The check byte covers bytes 1 to size-2, leaving out the start byte and the check byte itself.
  // For size 12 that is bytes 1–10, compared with byte 11; size must be at least 2.
  return CheckByte(std::span<const uint8_t>(reply + 1, static_cast<std::size_t>(size - 2))) == reply[size - 1];
}

bool Exchange::RequestRecord(uint8_t command, uint8_t* destination, int size) {
  if (!DiscardOneByte()) return false;
  const std::vector<uint8_t> request = BuildFrame(command, nullptr, 0);
  FrameBuffer reply;
  // The record comes back wrapped in kFrameOverhead framing bytes, and its data starts at byte 4.
  const int expected = size + kFrameOverhead;
  const int count = Transact(request, reply.data(), expected);
  if (count < 0) return FailPort(), false;
  // Some bytes but too few give "no valid reply"; none at all give "no reply".
  if (count != expected) return Fail(StatusTextOf(count > 0 ? kNoValidReply : kNoReply)), false;
  if (!ReplyCheckByteMatches(reply.data(), expected)) return Fail(StatusTextOf(kTransferError2)), false;
  if (reply[0] != kFrameStart || reply[1] != command) return Fail(StatusTextOf(kTransferError3)), false;
  std::memcpy(destination, reply.data() + 4, static_cast<std::size_t>(size));
  return true;
}

bool Exchange::SendCommand(uint8_t command, const uint8_t* payload, int length) {
  if (!DiscardOneByte()) return false;
  const std::vector<uint8_t> request = BuildFrame(command, payload, static_cast<std::size_t>(length));
  FrameBuffer reply;
  // A command reply has a fixed size whatever the payload, with the result code at byte 4.
  const int count = Transact(request, reply.data(), kCommandReplySize);
  if (count < 0) return FailPort(), false;
  if (count != kCommandReplySize) return Fail(StatusTextOf(count > 0 ? kNoValidReply : kNoReply)), false;
  if (!ReplyCheckByteMatches(reply.data(), kCommandReplySize)) return Fail(StatusTextOf(kTransferError2)), false;
  const uint8_t result = reply[4];
  if (reply[0] == kFrameStart && reply[1] == command && result == kAckDone) return true;
  // The result code alone decides the text, even when the echo was wrong.
  if (result == kAckFlashFault) return Fail(StatusTextOf(kFlashError)), false;
  if (result == kAckPasswordRequired) return Fail(StatusTextOf(kPasswordRequired)), false;
  return Fail(StatusTextOf(kTransferError3)), false;
}

bool Exchange::TransferArea(int areaId, uint32_t baseAddress, int size, bool reading, const BlockStep& step) {
  // Progress is set up before the first check, so the bar resets even when the area id is refused.
  report_.SetProgressMaximum(size);
  report_.SetProgress(0);
  if (!DiscardOneByte()) return false;
  const std::optional<uint8_t> writeCommand = AreaWriteCommand(areaId);
  if (!writeCommand) return Fail(QString::fromUtf8("Ошибка идентификатора области FLASH памяти")), false;
  // An area's read command is the one after its write command.
  const auto command = static_cast<uint8_t>(*writeCommand + (reading ? 1 : 0));

  // Blocks are at most kMaxBlockSize bytes. For a size of 600 with 256-byte blocks, offsets are 0,
  // 256 and 512, counts are 256, 256 and 88, and progress moves to 256, 512 and 600. A size of
  // zero or less exchanges no block and returns true.
  for (int offset = 0; offset < size;) {
    const int count = std::min(size - offset, kMaxBlockSize);
    // The controller address runs in step with the offset into the caller's bytes.
    if (!step({command, offset, baseAddress + static_cast<uint32_t>(offset), count})) return false;
    offset += count;
    report_.SetProgress(offset);
  }
  return true;
}

bool Exchange::WriteArea(int areaId, uint32_t baseAddress, const uint8_t* source, int size) {
  FrameBuffer reply;
  // The reply buffer is captured by reference and reused for every block.
  return TransferArea(areaId, baseAddress, size, false, [&](const AreaBlock& block) {
    const auto header = BlockHeader(block.address, block.count);
    // The payload is the 6-byte address-and-count header followed by this block's bytes of the
    // source.
    std::vector<uint8_t> payload(header.begin(), header.begin() + 6);
    payload.insert(payload.end(), source + block.offset, source + block.offset + block.count);
    const std::vector<uint8_t> request = BuildFrame(block.command, payload.data(), payload.size());

    const int count = Transact(request, reply.data(), kBlockAckSize);
    if (count < 0) return FailPort(), false;
    if (count != kBlockAckSize) return Fail(StatusTextOf(count > 0 ? kNoValidReply : kNoReply)), false;
    if (!ReplyCheckByteMatches(reply.data(), kBlockAckSize)) return Fail(StatusTextOf(kTransferError2)), false;
    // A block acknowledgement has a fixed size, with its result code after the echoed header at
    // byte 10.
    const uint8_t result = reply[10];
    if (!BlockEchoMatches(reply.data(), block.command, block.address, block.count) || result != kAckDone) {
      // A flash-fault result gives the flash error even when the echo is wrong; any other mismatch
      // gives transfer error 3.
      return Fail(StatusTextOf(result == kAckFlashFault ? kFlashError : kTransferError3)), false;
    }
    return true;
  });
}

bool Exchange::ReadArea(int areaId, uint32_t baseAddress, uint8_t* destination, int size) {
  FrameBuffer reply;
  return TransferArea(areaId, baseAddress, size, true, [&](const AreaBlock& block) {
    const auto header = BlockHeader(block.address, block.count);
    // A read request carries only the header; the reply carries the echoed header and then the
    // block's bytes.
    const std::vector<uint8_t> request = BuildFrame(block.command, header.data(), header.size());

    const int expected = block.count + kFrameOverhead + 6;
    const int count = Transact(request, reply.data(), expected);
    if (count < 0) return FailPort(), false;
    // Unlike the other exchanges, any wrong count, including none, gives transfer error 1.
    if (count != expected) return Fail(StatusTextOf(kTransferError1)), false;
    if (!ReplyCheckByteMatches(reply.data(), expected)) return Fail(StatusTextOf(kTransferError2)), false;
    if (!BlockEchoMatches(reply.data(), block.command, block.address, block.count)) {
      return Fail(StatusTextOf(kTransferError3)), false;
    }
    // Block data starts at reply byte 10 and lands at the block's offset in the destination.
    std::memcpy(destination + block.offset, reply.data() + 10, static_cast<std::size_t>(block.count));
    return true;
  });
}

}  // namespace vkm
