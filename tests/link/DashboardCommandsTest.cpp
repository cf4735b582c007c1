// The dashboard commands against the simulator with a front end that
// records what they ask of the window: the frame each command puts on the
// line, the monitor and lock steps around it, where its texts go, and what
// the controller does with it.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingFrontEnd.h"
#include "SimulatorFixture.h"
#include "StatusTextLiterals.h"
#include "link/DashboardCommands.h"
#include "link/DeviceDateTime.h"

namespace vkm::test {
namespace {

// The password goes into the simulator's image and, in the tests that expect success, into the
// document through PutPassword; ARefusedPasswordSendsNoCommand leaves it out of the document.
constexpr char kPassword[] = "pw123456";
// The 3 and 6 match the payload bytes in the simulator's notes, such as "02 02 01" for a control
// command and "1A 01 0F 0C 22 0A" for the clock.
constexpr int kControlFrameSize = 5 + 3;
constexpr int kClockFrameSize = 5 + 6;
constexpr int kStateRecordSize = 36;
using StateRecord = std::array<uint8_t, kStateRecordSize>;

using Texts = std::vector<ShownText>;
using Calls = std::vector<std::string>;
using Commands = std::vector<int>;

const Texts kIdentified = {Black(kIdentifying), Blue(kVersionRead)};
const Texts kSent = {Black(kIdentifying), Blue(kDataSent)};
// kSentAndClosed restarts the monitor before unlocking the actions. kEndedEarly, seen when a
// command stops before it is sent, unlocks first.
const Calls kSentAndClosed = {"StopMonitor", "LockActions", "ShowIdentity(VKM410)", "StartMonitor", "UnlockActions"};
const Calls kEndedEarly = {"StopMonitor", "LockActions", "ShowIdentity(VKM410)", "UnlockActions", "StartMonitor"};

// Returns texts followed by more, so an expected label history can be written as a prefix plus the
// steps that follow it.
Texts Then(Texts texts, const Texts& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

class DashboardCommandsTest : public SimulatorTest {
 protected:
  // Starts a simulator with args and builds a fresh front end and DashboardCommands on its port.
  // seen_ goes back to 0 because the new simulator's frame log starts empty. Returns false if no
  // simulator started, which callers assert on.
  bool Start(const std::vector<std::string>& args) {
    sim = StartSimulator(args);
    if (sim == nullptr) return false;
    port = sim->Port();
    seen_ = 0;
    frontEnd = std::make_unique<RecordingFrontEnd>(port);
    commands = std::make_unique<DashboardCommands>(document, *frontEnd);
    return true;
  }

  // The frames the controller has seen since the last call.
  std::vector<LoggedFrame> NewFrames() {
    const std::vector<LoggedFrame> all = sim->Frames();
    // The log is cumulative, so the frames past the seen_ cursor are the new ones; for example,
    // with 5 logged and seen_ at 3, the last two are returned and seen_ becomes 5.
    const std::vector<LoggedFrame> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }

  static Commands CommandsOf(const std::vector<LoggedFrame>& frames) {
    Commands codes;
    for (const LoggedFrame& frame : frames) codes.push_back(frame.command);
    return codes;
  }

  // Clears what the front end recorded and moves the frame cursor to the end, so each case of a
  // loop sees only its own calls, texts and frames.
  void Forget() {
    frontEnd->calls.clear();
    frontEnd->actionName.Clear();
    frontEnd->tmpLabel.Clear();
    NewFrames();
  }

  // The controller's state record as the live monitor reads it.
  StateRecord State() {
    StateRecord state{};
    RecordingReport hidden;
    // Reads through a worker that reports to a separate RecordingReport, so the read leaves the
    // front end's labels alone. On failure the last report text is printed and the record stays
    // all zero.
    EXPECT_EQ(RunWorker({OperationKind::ReadState, 0, state.data(), kStateRecordSize}, port, hidden), 0)
        << hidden.Last().text.toStdString();
    // Drops the read's own frames so they do not appear in the next NewFrames.
    NewFrames();
    return state;
  }

  SimulatorProcess* sim = nullptr;
  std::string port;
  ConfigurationDocument document;
  std::unique_ptr<RecordingFrontEnd> frontEnd;
  std::unique_ptr<DashboardCommands> commands;

 private:
  std::size_t seen_ = 0;
};

// State record bytes the simulator changes for the commands.
constexpr int kSecurityModeByte = 26;
constexpr int kInputsByte = 28;
constexpr int kOutputsByte = 29;

TEST_F(DashboardCommandsTest, EachControlCommandIsOneFrameAfterThePassword) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  // Without this the document holds no password, and the command ends as in
  // ARefusedPasswordSendsNoCommand.
  PutPassword(document.image, kPassword);
  // Clears outputs and inputs so the bits each case expects start from zero.
  ASSERT_EQ(sim->Command("state outputs 0"), "ok");
  ASSERT_EQ(sim->Command("state inputs 0"), "ok");

  struct Case {
    const char* button;
    std::function<bool(DashboardCommands&)> press;
    const char* payload;  // as the simulator logs it
    int stateByte;
    uint8_t stateAfter;
  };
  // The cases run in order on one simulator without resetting its state, so each expected byte
  // includes the cases before it. Output 3 on gives 0x04, output 6 on adds bit 5 for 0x24, output
  // 3 off leaves 0x20, and the scenario on output 1 sets bit 0 for 0x21. A scenario's third byte
  // is its index plus 3, so scenario 14 (index 13) sends 0x10.
  const Case cases[] = {
      {"Вкл. of Выход 3", [](DashboardCommands& c) { return c.SwitchOutput(2, true); }, "02 02 01", kOutputsByte,
       0x04},
      {"Вкл. of Выход 6", [](DashboardCommands& c) { return c.SwitchOutput(5, true); }, "02 05 01", kOutputsByte,
       0x24},
      {"Выкл. of Выход 3", [](DashboardCommands& c) { return c.SwitchOutput(2, false); }, "02 02 02", kOutputsByte,
       0x20},
      {"сценарий 14 on Выход 1", [](DashboardCommands& c) { return c.RunScenario(0, 13); }, "02 00 10",
       kOutputsByte, 0x21},
      {"сценарий 1 on Выход 2", [](DashboardCommands& c) { return c.RunScenario(1, 0); }, "02 01 03", kOutputsByte,
       0x23},
      {"Охрана", [](DashboardCommands& c) { return c.SetMode(true); }, "00 00 00", kSecurityModeByte, 2},
      {"Наблюдение", [](DashboardCommands& c) { return c.SetMode(false); }, "01 00 00", kSecurityModeByte, 0},
      {"input 7", [](DashboardCommands& c) { return c.SimulateInput(6); }, "04 06 00", kInputsByte, 0x40},
      {"input 1", [](DashboardCommands& c) { return c.SimulateInput(0); }, "04 00 00", kInputsByte, 0x41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Forget();
    EXPECT_TRUE(c.press(*commands));
    // The panel of the button stays shown: no section is selected.
    EXPECT_EQ(frontEnd->calls, kSentAndClosed);
    EXPECT_EQ(frontEnd->actionName.Texts(), Then(kIdentified, kSent)) << "identification and password";
    EXPECT_EQ(frontEnd->tmpLabel.Texts(), kSent);
    const std::vector<LoggedFrame> frames = NewFrames();
    // The third frame is the control command; its size and the simulator's note for it are checked
    // next.
    ASSERT_EQ(CommandsOf(frames), (Commands{5, 17, 20}));
    EXPECT_EQ(frames[2].size, kControlFrameSize);
    EXPECT_EQ(frames[2].note, std::string("control ") + c.payload + ": done");
    EXPECT_EQ(State()[c.stateByte], c.stateAfter);
  }
}

TEST_F(DashboardCommandsTest, ARefusedPasswordSendsNoCommand) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  // No password was put into the document, so the command ends after the second frame.
  EXPECT_FALSE(commands->SwitchOutput(0, true));
  // The actions are unlocked before the monitor restarts, the order of a command that ends before
  // sending.
  EXPECT_EQ(frontEnd->calls, kEndedEarly);
  EXPECT_EQ(frontEnd->actionName.Texts(), Then(kIdentified, {Black(kIdentifying), Red(kPasswordNeeded)}));
  // Nothing reaches the hidden label when the command is never sent.
  EXPECT_TRUE(frontEnd->tmpLabel.Texts().empty());
  EXPECT_EQ(CommandsOf(NewFrames()), (Commands{5, 17}));
}

TEST_F(DashboardCommandsTest, AFailedCommandIsToldInRedOnTheHiddenLabel) {
  struct Case {
    const char* fault;
    std::function<bool(DashboardCommands&)> press;
    int command;
    const char* message;
  };
  const Case cases[] = {
      {"refuse@cmd:20", [](DashboardCommands& c) { return c.SetMode(true); }, 20, kCode3},
      {"noreply@cmd:20", [](DashboardCommands& c) { return c.SimulateInput(3); }, 20, kNoReply},
      {"flash@cmd:20", [](DashboardCommands& c) { return c.RunScenario(4, 2); }, 20, kFlash},
      {"refuse@cmd:13", [](DashboardCommands& c) { return c.SynchroniseClock("15.01.26 12:34:10"); }, 13, kCode3},
      {"noreply@cmd:13",
       [](DashboardCommands& c) { return c.SetClock("15.01.26 12:34:10").outcome == ClockOutcome::Set; }, 13,
       kNoReply},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Each case starts its own simulator with its fault string, which also resets the frame
    // cursor.
    ASSERT_TRUE(Start({"--fault", c.fault}));
    // For the SetClock case, only a Set outcome counts as success.
    EXPECT_FALSE(c.press(*commands));
    EXPECT_EQ(frontEnd->tmpLabel.Texts(), Then({Black(kIdentifying)}, {Red(c.message)}));
    // Even a failed send ends in the kSentAndClosed order, unlike a refused password.
    EXPECT_EQ(frontEnd->calls, kSentAndClosed) << "the monitor runs again and the actions are unlocked";
    // Only the last frame is checked, since the failing command was the final one sent.
    EXPECT_EQ(CommandsOf(NewFrames()).back(), c.command);
  }
}

TEST_F(DashboardCommandsTest, NothingIsSentToAControllerThatIsNotIdentifiedOrNotSupported) {
  ASSERT_TRUE(Start({"--device-name", "VKM999"}));
  EXPECT_FALSE(commands->SwitchOutput(1, true));
  EXPECT_EQ(frontEnd->calls, (Calls{"StopMonitor", "LockActions", "ShowIdentity(VKM999)", "UnlockActions",
                                    "StartMonitor"}));
  EXPECT_EQ(frontEnd->actionName.Last(), Red("Устройство VKM999 не поддерживается"));

  Forget();
  // Each clock command sends a single frame with code 5 and then stops, which gives {5, 5}.
  EXPECT_EQ(commands->SetClock("15.01.26 12:34:10").outcome, ClockOutcome::NotSent);
  EXPECT_FALSE(commands->SynchroniseClock("15.01.26 12:34:10"));
  EXPECT_EQ(CommandsOf(NewFrames()), (Commands{5, 5}));
  EXPECT_TRUE(frontEnd->tmpLabel.Texts().empty());

  Forget();
  // A port path that cannot be opened: no frame reaches the simulator and the identity shows
  // dashes.
  frontEnd->port = QString::fromStdString(Path("no-such-port").string());
  EXPECT_FALSE(commands->SetMode(false));
  EXPECT_EQ(frontEnd->calls, (Calls{"StopMonitor", "LockActions", "ShowIdentity(--------)", "UnlockActions",
                                    "StartMonitor"}));
  EXPECT_EQ(frontEnd->actionName.Texts(), Texts{Red("Невозможно открыть " + frontEnd->port)});
  const ClockResult notIdentified = commands->SetClock("15.01.26 12:34:10");
  EXPECT_EQ(notIdentified.outcome, ClockOutcome::NotSent);
  // A NotSent result keeps the typed text, unlike an Invalid one.
  EXPECT_FALSE(notIdentified.ForgetsTypedTime()) << "the typed time is kept for another try";
  EXPECT_TRUE(NewFrames().empty());
}

TEST_F(DashboardCommandsTest, SynchroniseSendsThePcClockAsItsFieldShowsIt) {
  ASSERT_TRUE(Start({}));
  EXPECT_TRUE(commands->SynchroniseClock("15.01.26 12:34:10"));
  EXPECT_EQ(frontEnd->calls, kSentAndClosed);
  EXPECT_EQ(frontEnd->actionName.Texts(), kIdentified);
  EXPECT_EQ(frontEnd->tmpLabel.Texts(), kSent);
  const std::vector<LoggedFrame> frames = NewFrames();
  // No password frame goes out, because this simulator was started without one.
  ASSERT_EQ(CommandsOf(frames), (Commands{5, 13})) << "no password";
  EXPECT_EQ(frames[1].size, kClockFrameSize);
  // The six bytes run year, month, day, hour, minute, second: 1A is 26, 0F is 15, 0C is 12, 22 is
  // 34 and 0A is 10.
  EXPECT_EQ(frames[1].note, "set clock 1A 01 0F 0C 22 0A: done");

  const StateRecord state = State();
  EXPECT_EQ(std::vector<int>(state.begin(), state.begin() + 5), (std::vector<int>{26, 1, 15, 12, 34}));
  // The controller's clock keeps running after the set, so the seconds are only bounded: at least
  // the 10 sent and under 40.
  EXPECT_GE(state[5], 10);
  EXPECT_LT(state[5], 40);
}

TEST_F(DashboardCommandsTest, SetClockChecksTheTypedTimeBeforeContactingTheController) {
  ASSERT_TRUE(Start({}));
  struct Case {
    const char* typed;
    ClockOutcome outcome;
    const char* warning;
  };
  // The empty text gives NothingTyped with no warning. Each other case puts one field out of
  // range, and the warning names that field.
  const Case cases[] = {
      {"", ClockOutcome::NothingTyped, ""},
      {"32.01.26 12:00:00", ClockOutcome::Invalid, "Не верно установлено число"},
      {"15.13.26 12:00:00", ClockOutcome::Invalid, "Не верно установлен месяц"},
      {"15.01.26 24:00:00", ClockOutcome::Invalid, "Не верно установлены часы"},
      {"15.01.26 12:60:00", ClockOutcome::Invalid, "Не верно установлены минуты"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ClockResult result = commands->SetClock(QString::fromUtf8(c.typed));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.warning, QString::fromUtf8(c.warning));
    // Only an Invalid result tells the caller to forget the typed text.
    EXPECT_EQ(result.ForgetsTypedTime(), c.outcome == ClockOutcome::Invalid);
  }
  // The monitor was never stopped and the controller never asked.
  EXPECT_TRUE(frontEnd->calls.empty());
  EXPECT_TRUE(frontEnd->actionName.Texts().empty());
  // This simulator was started for this test, so an empty log means no case sent any frame.
  EXPECT_TRUE(sim->Frames().empty());
}

TEST_F(DashboardCommandsTest, SetClockSendsTheTypedTimeAsTyped) {
  ASSERT_TRUE(Start({}));
  struct Case {
    const char* typed;
    const char* payload;  // as the simulator logs it
    ClockOutcome outcome;  // the simulator takes only a real calendar time
  };
  // These pass the range checks, since zero day and month and seconds of 99 are not checked, so
  // each is sent as typed. For example, 01.02.03 04:05:99 goes out as 03 02 01 04 05 63, with 0x63
  // being 99. The simulator refuses the last two.
  const Case cases[] = {
      {"28.02.27 23:59:00", "1B 02 1C 17 3B 00: done", ClockOutcome::Set},
      {"00.00.00 00:00:00", "00 00 00 00 00 00: refused (3)", ClockOutcome::Failed},
      {"01.02.03 04:05:99", "03 02 01 04 05 63: refused (3)", ClockOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Forget();
    const ClockResult result = commands->SetClock(c.typed);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_TRUE(result.warning.isEmpty());
    // Every time that was sent, whether accepted or refused, tells the caller to forget the typed
    // text.
    EXPECT_TRUE(result.ForgetsTypedTime());
    EXPECT_EQ(frontEnd->calls, kSentAndClosed);
    EXPECT_EQ(frontEnd->tmpLabel.Texts().back(), c.outcome == ClockOutcome::Set ? Blue(kDataSent) : Red(kCode3));
    const std::vector<LoggedFrame> frames = NewFrames();
    ASSERT_EQ(CommandsOf(frames), (Commands{5, 13}));
    EXPECT_EQ(frames[1].size, kClockFrameSize);
    EXPECT_EQ(frames[1].note, std::string("set clock ") + c.payload);
  }
  const StateRecord state = State();
  // Year, month, day and hour still hold the first case's 27, 2, 28 and 23.
  EXPECT_EQ(std::vector<int>(state.begin(), state.begin() + 4), (std::vector<int>{27, 2, 28, 23}))
      << "the refused times left the clock alone";
}

}  // namespace
}  // namespace vkm::test
