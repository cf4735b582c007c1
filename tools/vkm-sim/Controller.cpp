/*
 * Plays the controller's side of the link over a FrameParser. Receive feeds bytes to the parser
 * and turns each whole frame into an Exchange through Serve, Execute and one handler per command.
 * Serve asks the FaultPlan which faults hit this frame: it may drop the request, impose a result
 * code, or spoil the finished reply. Each handler builds its reply frame and a log note. Shared
 * state is the configuration area (which holds the administrative password), the authorisation
 * flag, the reset watch, a clock that can run or be held, and the live state behind the state, key
 * reader and GPS records.
 */
#include "vkm-sim/Controller.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "vkm-sim/LittleEndian.h"

namespace vkm::sim {
namespace {

// The memory transfer commands: area id, and whether the command reads.
struct AreaCommand {
  uint8_t command;
  int area;
  bool read;
};
// Execute scans this table before its switch, so a code listed here never reaches the named
// commands. Areas 2, 3, 6 and 7 have codes, but Memory gives them no bytes, so their transfers are
// refused unless a fault imposes a result.
constexpr AreaCommand kAreaCommands[] = {
    {6, 1, false},  {7, 1, true},   {1, 2, false},  {2, 2, true},  {3, 3, false},
    {4, 3, true},   {8, 4, false},  {9, 4, true},   {18, 5, false}, {19, 5, true},
    {22, 6, false}, {23, 6, true},  {10, 7, false}, {11, 7, true},
};

// Identity fields that no option changes.
constexpr uint16_t kHardwareVersion = 0x0100;
constexpr uint16_t kBootLoaderVersion = 0x0100;
constexpr char kManufactureDate[] = "2026-01-15";
constexpr char kCountryCode[] = "7";
// These go into the identity record as they stand; PutText cuts each to its field width.
constexpr uint32_t kUniqueId[4] = {0x3A1F0C52, 0x00C0FFEE, 0x5EED1234, 0x0410B00B};

// Copies at most `width` bytes of text to `offset` and writes no terminator. Shorter text leaves
// the rest of the field as the caller zeroed it; longer text is cut, so a 12-byte device name
// keeps its first 9 bytes.
template <std::size_t N>
void PutText(std::array<uint8_t, N>& bytes, std::size_t offset, std::size_t width, std::string_view text) {
  std::copy_n(text.begin(), std::min(text.size(), width), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The payload is the single result byte.
std::vector<uint8_t> ResultReply(uint8_t command, uint8_t result) {
  const uint8_t payload[] = {result};
  return BuildFrame(command, payload);
}

// The payload is eight bytes: address in 0..3, count in 4..5, result in 6, and byte 7 left zero.
// Every write and every refused read answers this way.
std::vector<uint8_t> BlockAck(uint8_t command, uint32_t address, uint16_t count, uint8_t result) {
  std::array<uint8_t, 8> header{};
  PutLe(header, 0, address, 4);
  PutLe(header, 4, count, 2);
  header[6] = result;
  return BuildFrame(command, header);
}

// kRefused has no case of its own and falls to the default, which gives "refused (3)".
std::string ResultNote(uint8_t result) {
  switch (result) {
    case kDone: return "done";
    case kFlashFault: return "FLASH fault (1)";
    case kPasswordNeeded: return "password needed (2)";
    default: return "refused (" + std::to_string(result) + ")";
  }
}

// Writes upper-case digit pairs separated by single spaces, so {0x02, 0x00, 0x0A} gives "02 00
// 0A". An empty payload gives an empty string.
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

}  // namespace

// The clock runs from setup.clock at `now`, and `now` is also where the running time in the state
// record starts. Authorisation starts cleared and the cable starts in.
Controller::Controller(const ControllerSetup& setup, FaultPlan faults, TimePoint now)
    : faults_(std::move(faults)),
      configuration_(setup.image),
      deviceName_(setup.deviceName),
      modification_(setup.modification),
      firmware_(setup.firmware),
      imei_(setup.imei),
      clockBase_(SecondsSince2000(setup.clock)),
      clockSetAt_(now),
      startedAt_(now),
      resetDelay_(setup.resetDelay) {}

// Tick runs first, so a reset watch that is due ends before these bytes are served. While the
// cable is out, the bytes never reach the parser, so nothing received then can complete a frame
// later. One call yields one exchange for each frame the bytes complete, possibly none or several.
std::vector<Exchange> Controller::Receive(std::span<const uint8_t> bytes, TimePoint now) {
  Tick(now);
  if (!plugged_) return {};
  parser_.Push(bytes, now);
  std::vector<Exchange> exchanges;
  while (auto frame = parser_.Next()) exchanges.push_back(Serve(*frame, now));
  return exchanges;
}

void Controller::Tick(TimePoint now) {
  if (!watch_) return;
  const TimePoint deadline = watch_->start + resetDelay_;
  if (now >= deadline) {
    // The watch is judged at the deadline, not at `now`. With a 1800 s delay, an identity request
    // at 1797 s and the next Tick only at 1900 s, the gap is 3 s, within kIdentityGap, so the
    // password is still cleared.
    const bool alive = deadline - watch_->lastIdentity <= kIdentityGap;
    watch_.reset();
    if (alive) {
      // Zeroing the field makes Password() empty, so AccessAllowed() passes and HandlePassword
      // authorises any payload.
      std::fill_n(configuration_.begin() + kAdminPasswordOffset, kAdminPasswordSize, uint8_t{0});
      Notify("reset watch completed: administrative password cleared");
    } else {
      Notify("reset watch cancelled: no identity request for more than 5 s");
    }
  } else if (now - watch_->lastIdentity > kIdentityGap) {
    watch_.reset();
    Notify("reset watch cancelled: no identity request for more than 5 s");
  }
}

// Each alternative of the LiveCommand variant has its own overload below; std::visit requires
// every alternative to be covered.
void Controller::Apply(const LiveCommand& command, TimePoint now) {
  struct Visitor {
    Controller& self;
    TimePoint now;
    void operator()(const StatePin& pin) const { self.live_.Pin(pin); }
    void operator()(const SetRegister& set) const {
      switch (set.which) {
        case SetRegister::Which::SecurityMode: self.live_.securityMode = set.value; break;
        case SetRegister::Which::Inputs: self.live_.inputs = set.value; break;
        case SetRegister::Which::Outputs: self.live_.outputs = set.value; break;
      }
    }
    // Holding the clock makes ClockSeconds return clockBase_ unchanged until RunClock.
    void operator()(const HoldClock& hold) const {
      self.clockBase_ = SecondsSince2000(hold.time);
      self.clockSetAt_ = now;
      self.clockRunning_ = false;
    }
    // Moving clockSetAt_ to `now` keeps the held interval out of the count. If the clock already
    // runs, moving it without updating clockBase_ would set the clock back, hence the early
    // return.
    void operator()(const RunClock&) const {
      if (self.clockRunning_) return;
      self.clockSetAt_ = now;
      self.clockRunning_ = true;
    }
    void operator()(const PresentKey& key) const { self.live_.PresentKey(key.code); }
    void operator()(const GpsReading& reading) const { self.live_.SetGps(reading); }
    void operator()(const SetCable& cable) const { self.plugged_ = cable.plugged; }
  };
  std::visit(Visitor{*this, now}, command);
}

// Frame numbers and per-command occurrences count every recognised frame, lost ones included. The
// fault plan can therefore pick, for example, the third identity request whatever other commands
// came between.
Exchange Controller::Serve(const Frame& frame, TimePoint now) {
  Exchange exchange;
  exchange.frameNumber = ++frames_;
  exchange.command = frame.command;
  exchange.requestSize = frame.Size();
  const uint64_t occurrence = ++framesPerCommand_[frame.command];
  const std::vector<FaultKind> kinds = faults_.Select(exchange.frameNumber, frame.command, occurrence);

  std::string prefix = "#" + std::to_string(exchange.frameNumber) + " cmd " + std::to_string(frame.command) +
                       " (" + std::to_string(exchange.requestSize) + " bytes): ";
  // A lost request is not executed at all: no state changes, and the empty reply means nothing is
  // sent.
  if (LosesRequest(kinds)) {
    exchange.note = prefix + "lost (fault noreply)";
    return exchange;
  }
  // An imposed result makes the handler answer with that code instead of judging the request,
  // while SpoilReply alters the finished reply. `intact` keeps the original size so that a
  // shortened reply can be logged.
  Handled handled = Execute(frame, ImposedResultCode(kinds), now);
  const std::size_t intact = handled.reply.size();
  SpoilReply(handled.reply, handled.shape, kinds);
  exchange.reply = std::move(handled.reply);
  exchange.note = prefix + handled.note + " -> " + std::to_string(exchange.reply.size()) + " bytes";
  if (!kinds.empty()) {
    exchange.note += " (faults:";
    for (FaultKind kind : kinds) exchange.note += " " + std::string(FaultName(kind));
    exchange.note += intact == exchange.reply.size() ? ")" : ", cut from " + std::to_string(intact) + ")";
  }
  // The reply is already built, so the restart acknowledgement still goes out. After it, the
  // password must be given again and the parser expects text.
  if (handled.restart) {
    authorised_ = false;
    watch_.reset();
    parser_.EnterTextMode();
  }
  return exchange;
}

Controller::Handled Controller::Execute(const Frame& frame, std::optional<uint8_t> imposed, TimePoint now) {
  for (const AreaCommand& entry : kAreaCommands)
    if (entry.command == frame.command) return BlockTransfer(frame, entry.area, entry.read, imposed);

  switch (frame.command) {
    case kIdentify: {
      // Each identity request keeps a running reset watch alive.
      if (watch_) watch_->lastIdentity = now;
      const auto record = IdentityRecord();
      return {BuildFrame(frame.command, record), ReplyShape::Record, "identity"};
    }
    case kState: {
      const auto record = StateRecord(now);
      return {BuildFrame(frame.command, record), ReplyShape::Record, "controller state"};
    }
    case kKeyReader: {
      const auto record = KeyReaderRecord();
      return {BuildFrame(frame.command, record), ReplyShape::Record, "key reader state"};
    }
    case kGps: {
      const auto record = GpsRecord(now);
      return {BuildFrame(frame.command, record), ReplyShape::Record, "GPS state"};
    }
    case kSetClock: return HandleSetClock(frame, imposed, now);
    case kApplyConfiguration: {
      // Only a payload of exactly one zero byte is accepted.
      const bool wellFormed = frame.payload == std::vector<uint8_t>{0x00};
      const uint8_t result = imposed.value_or(wellFormed ? kDone : kRefused);
      return {ResultReply(frame.command, result), ReplyShape::Result, "apply configuration: " + ResultNote(result)};
    }
    case kRestart: return HandleRestart(frame, imposed);
    case kPassword: return HandlePassword(frame, imposed, now);
    case kControl: return HandleControl(frame, imposed);
    default: {
      const uint8_t result = imposed.value_or(kRefused);
      return {ResultReply(frame.command, result), ReplyShape::Result, "unknown command: " + ResultNote(result)};
    }
  }
}

// A request carries the address in 4 bytes, then the count in 2. A read is those 6 bytes plus 2
// more, exactly 8; a write is those 6 followed by exactly `count` data bytes. The checks go in
// order: an imposed result, then the password, then the bounds. A short payload reads address and
// count as 0, and the count test refuses it.
Controller::Handled Controller::BlockTransfer(const Frame& frame, int area, bool read,
                                              std::optional<uint8_t> imposed) {
  const std::span<const uint8_t> payload = frame.payload;
  const uint32_t address = payload.size() >= 4 ? GetLe(payload, 0, 4) : 0;
  const auto count = static_cast<uint16_t>(payload.size() >= 6 ? GetLe(payload, 4, 2) : 0);
  const std::span<uint8_t> memory = Memory(area);

  uint8_t result = kDone;
  if (imposed) {
    result = *imposed;
  } else if (!AccessAllowed()) {
    result = kPasswordNeeded;
  } else if (memory.empty() || count == 0 || count > kMaxBlock ||
             static_cast<uint64_t>(address) + count > memory.size() ||
             payload.size() != (read ? std::size_t{8} : count + std::size_t{6})) {
    // Example: in an area of 1024 bytes, address 1000 with count 32 reaches 1032 > 1024 and is
    // refused. The sum is taken in 64 bits, so an address near 2^32 cannot wrap around.
    result = kRefused;
  }

  std::string note = std::string(read ? "read" : "write") + " area " + std::to_string(area) + " at " +
                     std::to_string(address) + " x" + std::to_string(count) + ": " + ResultNote(result);
  if (result != kDone) return {BlockAck(frame.command, address, count, result), ReplyShape::BlockAck, note};

  if (!read) {
    // The size check guarantees exactly `count` data bytes after the 6-byte header, all inside the
    // area.
    std::copy(payload.begin() + 6, payload.end(), memory.begin() + address);
    return {BlockAck(frame.command, address, count, kDone), ReplyShape::BlockAck, note};
  }
  // The read reply echoes the request's address and count, then the data.
  std::vector<uint8_t> data(6 + std::size_t{count});
  std::copy_n(payload.begin(), 6, data.begin());
  std::copy_n(memory.begin() + address, count, data.begin() + 6);
  return {BuildFrame(frame.command, data), ReplyShape::BlockData, note};
}

Controller::Handled Controller::HandlePassword(const Frame& frame, std::optional<uint8_t> imposed, TimePoint now) {
  const auto reply = [&](uint8_t result, const std::string& note) {
    return Handled{ResultReply(frame.command, result), ReplyShape::Result, "password " + note + ": " + ResultNote(result)};
  };
  if (imposed) return reply(*imposed, "(fault)");

  const std::string password = Password();
  // With no password stored, any payload authorises.
  if (password.empty()) {
    authorised_ = true;
    return reply(kDone, "(none set)");
  }
  // The stored password is padded with zeros to the full field, so the payload must match in
  // length as well as in text.
  std::vector<uint8_t> expected(password.begin(), password.end());
  expected.resize(kAdminPasswordSize, 0);
  if (frame.payload == expected) {
    authorised_ = true;
    return reply(kDone, "accepted");
  }
  // A full-length all-zero payload against a set password begins a reset watch, yet it still
  // answers password needed.
  const bool empty = frame.payload.size() == kAdminPasswordSize &&
                     std::all_of(frame.payload.begin(), frame.payload.end(), [](uint8_t b) { return b == 0; });
  if (empty) {
    // Starting or restarting the watch counts as an identity request at `now`, so the first real
    // one may come up to kIdentityGap later.
    watch_ = ResetWatch{now, now};
    return reply(kPasswordNeeded, "empty, reset watch started");
  }
  return reply(kPasswordNeeded, "wrong");
}

// The payload must be exactly three bytes: what, object and action.
Controller::Handled Controller::HandleControl(const Frame& frame, std::optional<uint8_t> imposed) {
  const auto reply = [&](uint8_t result) {
    return Handled{ResultReply(frame.command, result), ReplyShape::Result,
                   "control " + Hex(frame.payload) + ": " + ResultNote(result)};
  };
  if (imposed) return reply(*imposed);
  if (frame.payload.size() != 3) return reply(kRefused);

  const uint8_t what = frame.payload[0];
  const uint8_t object = frame.payload[1];
  const uint8_t action = frame.payload[2];
  switch (what) {
    case 0: live_.securityMode = 2; return reply(kDone);
    case 1: live_.securityMode = 0; return reply(kDone);
    case 2:
      // Outputs are bits 0..kOutputs-1 of live_.outputs, and the action must be 1..16. Action 2
      // clears the output's bit; every other action sets it.
      if (object >= kOutputs || action < 1 || action > 16) return reply(kRefused);
      // A scenario starts by switching its output on.
      if (action == 2)
        live_.outputs = static_cast<uint8_t>(live_.outputs & ~(1u << object));
      else
        live_.outputs = static_cast<uint8_t>(live_.outputs | 1u << object);
      return reply(kDone);
    case 4:
      // This sets the input's bit; no control command clears it.
      if (object >= kInputs) return reply(kRefused);
      live_.inputs = static_cast<uint8_t>(live_.inputs | 1u << object);
      return reply(kDone);
    default: return reply(kRefused);
  }
}

// The payload is six bytes in CalendarTime order. A wrong size or an invalid time leaves the clock
// alone and answers refused. A held clock stays held, now at the new time, because clockRunning_
// is untouched.
Controller::Handled Controller::HandleSetClock(const Frame& frame, std::optional<uint8_t> imposed, TimePoint now) {
  uint8_t result = kRefused;
  if (imposed) {
    result = *imposed;
  } else if (frame.payload.size() == 6) {
    const std::vector<uint8_t>& p = frame.payload;
    const CalendarTime time{p[0], p[1], p[2], p[3], p[4], p[5]};
    if (IsValid(time)) {
      clockBase_ = SecondsSince2000(time);
      clockSetAt_ = now;
      result = kDone;
    }
  }
  return {ResultReply(frame.command, result), ReplyShape::Result,
          "set clock " + Hex(frame.payload) + ": " + ResultNote(result)};
}

// The checks run in the same order as in BlockTransfer: an imposed result, then the password, then
// a payload of one zero byte.
Controller::Handled Controller::HandleRestart(const Frame& frame, std::optional<uint8_t> imposed) {
  uint8_t result = kDone;
  if (imposed)
    result = *imposed;
  else if (!AccessAllowed())
    result = kPasswordNeeded;
  else if (frame.payload != std::vector<uint8_t>{0x00})
    result = kRefused;
  Handled handled{ResultReply(frame.command, result), ReplyShape::Result, "restart: " + ResultNote(result) + (result == kDone ? ", back to text mode" : "")};
  handled.restart = result == kDone;
  return handled;
}

// Only areas 1, 4 and 5 are backed by this controller's arrays. Area mirrors this switch for
// read-only use, so the two must list the same ids.
std::span<uint8_t> Controller::Memory(int id) {
  switch (id) {
    case 1: return configuration_;
    case 4: return modeMemory_;
    case 5: return systemParameters_;
    default: return {};
  }
}

std::span<const uint8_t> Controller::Area(int id) const {
  switch (id) {
    case 1: return configuration_;
    case 4: return modeMemory_;
    case 5: return systemParameters_;
    default: return {};
  }
}

// The search for a zero covers only the first kAdminPasswordSize - 1 bytes, so at most that many
// bytes come back even when the field has no terminator.
std::string Controller::Password() const {
  const auto begin = configuration_.begin() + kAdminPasswordOffset;
  const auto end = std::find(begin, begin + (kAdminPasswordSize - 1), uint8_t{0});
  return std::string(begin, end);
}

// While running, the clock adds whole seconds since clockSetAt_: with a base of 100 and 2.7 s
// elapsed, it gives 102.
int64_t Controller::ClockSeconds(TimePoint now) const {
  if (!clockRunning_) return clockBase_;
  return clockBase_ + std::chrono::duration_cast<std::chrono::seconds>(now - clockSetAt_).count();
}

// Without a sink, notices are dropped.
void Controller::Notify(const std::string& text) const {
  if (notice_) notice_(text);
}

// The record starts zeroed, so bytes no field writes (35, 39, 40..55, 71) stay zero. Numbers are
// little-endian.
std::array<uint8_t, kIdentitySize> Controller::IdentityRecord() const {
  std::array<uint8_t, kIdentitySize> record{};
  PutText(record, 0, 9, deviceName_);
  PutText(record, 9, 9, modification_);
  PutLe(record, 18, kHardwareVersion, 2);
  PutLe(record, 20, firmware_, 2);
  PutLe(record, 22, kBootLoaderVersion, 2);
  PutText(record, 24, 11, kManufactureDate);
  PutText(record, 36, 3, kCountryCode);
  // Bytes 40..55: not bound to any identifier.
  PutText(record, 56, 15, imei_);
  // Four 32-bit words fill bytes 72..87, the end of the record.
  for (std::size_t i = 0; i < 4; ++i) PutLe(record, 72 + 4 * i, kUniqueId[i], 4);
  return record;
}

// Running time counts from construction, not from the last clock setting.
std::array<uint8_t, kStateSize> Controller::StateRecord(TimePoint now) const {
  const auto running = std::chrono::duration_cast<std::chrono::seconds>(now - startedAt_);
  return live_.StateRecord(ClockSeconds(now), running.count());
}

std::array<uint8_t, kKeyReaderSize> Controller::KeyReaderRecord() const { return live_.KeyReaderRecord(); }

std::array<uint8_t, kGpsSize> Controller::GpsRecord(TimePoint now) const { return live_.GpsRecord(ClockSeconds(now)); }

}  // namespace vkm::sim
