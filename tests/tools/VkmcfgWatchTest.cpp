// vkmcfg watch end to end: the real tool runs the live monitor against the
// simulator on a pseudo-terminal and prints one JSON line per cycle. Also
// the factory reset countdown, which watches the same monitor.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "JsonCheck.h"
#include "RunVkmcfg.h"
#include "link/SimulatorFixture.h"
#include "model/FactoryImage.h"

namespace vkm::test {
namespace {

// The administrative password written into the protected image; the key reader test also checks
// that it never appears in vkmcfg's output or errors.
constexpr char kPassword[] = "s3cret";
// Status text each cycle carries once the controller has been identified, compared as it stands.
constexpr char kIdentifiedStatus[] = "Версия устройства считана";
// Commands of the frames a cycle sends.
constexpr int kIdentity = 5;
// Like kIdentity, these are compared only with the commands the simulator logs, in the order a
// cycle sends them.
constexpr int kState = 12;
constexpr int kKeyReader = 14;
constexpr int kPasswordCommand = 17;
constexpr int kGps = 21;
// Counted to be zero in the factory reset tests, as the sign that the countdown ended before
// anything was programmed.
constexpr int kSetData = 13;

// env runs what follows its settings: `timeout` interrupts vkmcfg after a
// second, as Ctrl+C would, and hands on vkmcfg's own exit status; a vkmcfg
// that goes on regardless is killed ten seconds later, a failure too.
constexpr char kCtrlCAfterASecond[] = "timeout --preserve-status -k 10 -s INT 1";

using Json = std::unique_ptr<JsonValue>;

// std::get throws std::bad_variant_access when the value is not a JSON object, which gtest reports
// as a failure of the test.
bool Has(const JsonValue& object, const std::string& key) {
  return std::get<std::map<std::string, JsonValue>>(object.value).count(key) == 1;
}

// A std::set is sorted, so comparing two key sets ignores the order in which the members were
// printed.
std::set<std::string> Keys(const JsonValue& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : std::get<std::map<std::string, JsonValue>>(object.value)) keys.insert(key);
  return keys;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The members every cycle has, whatever it served.
const std::set<std::string> kCycleKeys = {"node", "identification", "connected", "port", "status", "identity"};

// For example, CycleKeysAnd({"dashboard"}) gives the six common members plus "dashboard", seven
// keys in all.
std::set<std::string> CycleKeysAnd(std::initializer_list<std::string> more) {
  std::set<std::string> keys = kCycleKeys;
  keys.insert(more);
  return keys;
}

// Each test starts its own simulator through Start; sim stays null until then, so Watch and
// ExpectCycles must come after a Start that succeeded.
class VkmcfgWatchTest : public SimulatorTest {
 protected:
  // Puts "--port <simulator port> watch" in front of the test's options, so {"--cycles", "3"} runs
  // as "--port P watch --cycles 3"; the environment is passed on as a prefix such as
  // kCtrlCAfterASecond.
  RunResult Watch(std::vector<std::string> args, const std::string& environment = "") {
    args.insert(args.begin(), {"--port", sim->Port(), "watch"});
    return RunVkmcfg(args, dir_, environment);
  }

  bool Start(const std::vector<std::string>& args) {
    sim = StartSimulator(args);
    return sim != nullptr;
  }

  // Each line of the output as JSON; a line that is not one JSON value
  // fails the test.
  static std::vector<Json> Lines(const std::string& out) {
    // A last line without its newline would mean vkmcfg stopped in the middle of writing a cycle,
    // which is what the Ctrl+C test must rule out.
    EXPECT_TRUE(out.empty() || out.ends_with('\n')) << "a cut line: " << out;
    std::vector<Json> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
      Json value = JsonReader(line).Read();
      // A line that does not parse is reported but left out, so the count that callers assert also
      // comes out short.
      EXPECT_NE(value, nullptr) << "not a JSON line: " << line;
      if (value) lines.push_back(std::move(value));
    }
    return lines;
  }

  // The simulator saw nothing but whole cycles of `perCycle`, at least
  // `cycles` of them (the cycle under way when the watch stops ends first).
  void ExpectCycles(const std::vector<int>& perCycle, std::size_t cycles) const {
    // With perCycle {kIdentity, kState} and cycles 3, at least 6 commands are needed, their number
    // must be even, and they must run 5, 12, 5, 12 and so on; a cut cycle fails the modulo check.
    const std::vector<int> commands = sim->Commands();
    ASSERT_GE(commands.size(), cycles * perCycle.size()) << sim->Log();
    ASSERT_EQ(commands.size() % perCycle.size(), 0u) << sim->Log();
    for (std::size_t i = 0; i < commands.size(); ++i) {
      ASSERT_EQ(commands[i], perCycle[i % perCycle.size()]) << "frame " << i << "\n" << sim->Log();
    }
  }

  // Null until Start; set again by every Start, so multi-case tests read the simulator started for
  // their own case.
  SimulatorProcess* sim = nullptr;
};

// Three cycles of node 0, the default section, against a simulator with a fixed IMEI.
TEST_F(VkmcfgWatchTest, PrintsOneJsonLinePerCycleWithTheIdentityAndTheDashboard) {
  ASSERT_TRUE(Start({"--imei", "123456789012345"}));
  const RunResult run = Watch({"--cycles", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<Json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (const Json& line : lines) {
    const JsonValue& cycle = *line;
    // Exactly the seven members: the common ones and the dashboard, nothing more.
    EXPECT_EQ(Keys(cycle), CycleKeysAnd({"dashboard"})) << run.out;
    EXPECT_EQ(cycle["node"].Number(), 0);
    EXPECT_EQ(cycle["identification"].Text(), "supported");
    EXPECT_TRUE(cycle["connected"].Bool());
    EXPECT_EQ(cycle["port"].Text(), sim->Port());
    EXPECT_EQ(cycle["status"].Text(), kIdentifiedStatus);

    const JsonValue& identity = cycle["identity"];
    EXPECT_EQ(Keys(identity), (std::set<std::string>{"iDeviceNameLabel", "iModificationLabel", "iHardVerLabel",
                                                     "iSoftVerLabel", "iBLLabel", "iDateLabel", "iLabelCountryCode",
                                                     "iLabelDevSNLocked", "iGSMIMEILabel", "iLabelDevSN"}));
    // These values come from the simulator's defaults and its --imei option.
    EXPECT_EQ(identity["iDeviceNameLabel"].Text(), "VKM410");
    EXPECT_EQ(identity["iModificationLabel"].Text(), "G");
    EXPECT_EQ(identity["iSoftVerLabel"].Text(), "01.00");
    EXPECT_EQ(identity["iGSMIMEILabel"].Text(), "123456789012345");
    // As `identify` prints it: the identifier the window wraps is one line.
    EXPECT_TRUE(std::regex_match(identity["iLabelDevSN"].Text(), std::regex(R"(\d{10} \d{10} \d{10} \d{10})")))
        << identity["iLabelDevSN"].Text();

    const JsonValue& dashboard = cycle["dashboard"];
    EXPECT_EQ(dashboard["LabelGSMState"].Text(), "Зарегистрирован в домашней сети\r\nИспользуется SIM1");
    EXPECT_EQ(dashboard["PanelArmDisarmStatus"]["text"].Text(), "НАБЛЮДЕНИЕ");
    EXPECT_EQ(dashboard["PanelArmDisarmStatus"]["colour"].Text(), "face");
    const double signal = dashboard["ProgressBarSignalQuality"].Number();
    // Signal quality varies between runs, so only its range of 1 to 31 is checked.
    EXPECT_TRUE(signal >= 1 && signal <= 31) << signal;
    // Seven LED panels and six output panels, each in the colour of an inactive line.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(dashboard["PanelLed" + std::to_string(i)].Text(), "dark-green");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(dashboard["PanelOut" + std::to_string(i)].Text(), "dark-green");
    EXPECT_TRUE(dashboard["LabelBalans"].Text().starts_with("Баланс лицевого счета: ")) << run.out;
    EXPECT_EQ(dashboard["LabelTemperature"].Text(), "Текущее значение");
    EXPECT_TRUE(dashboard["LabelTempCurVal"].Text().ends_with("° C")) << run.out;
    EXPECT_TRUE(Has(dashboard, "ProgressBarModemTemperature")) << "the bar shows while a temperature is reported";
  }
  // Each of the three cycles sent the identity request and then the state request, and nothing
  // else reached the simulator.
  ExpectCycles({kIdentity, kState}, 3);
}

// Every section asks for what its panel shows, and only that; a section
// without live data only identifies the controller.
TEST_F(VkmcfgWatchTest, EachSectionIsServedWithItsOwnRequestsAndView) {
  // node is the --node value, views the members that are added to the common ones, and perCycle
  // the commands one cycle must send.
  struct Case {
    int node;
    std::set<std::string> views;
    std::vector<int> perCycle;
  };
  // Nodes 23 and 29 share one view; nodes 1 and 38 have no live data and send only the identity
  // request.
  const Case cases[] = {
      {0, {"dashboard"}, {kIdentity, kState}},
      {1, {}, {kIdentity}},
      {17, {"pcClock", "controllerClock"}, {kIdentity, kState}},
      {18, {"power"}, {kIdentity, kState}},
      {20, {"gps"}, {kIdentity, kGps}},
      {21, {"keyReader"}, {kIdentity, kPasswordCommand, kKeyReader}},
      {23, {"inputLevel"}, {kIdentity, kState}},
      {29, {"inputLevel"}, {kIdentity, kState}},
      {38, {}, {kIdentity}},
  };
  // Each case starts a simulator before its watch, and ExpectCycles reads the commands of that
  // simulator.
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(c.node));
    ASSERT_TRUE(Start({}));
    const RunResult run = Watch({"--node", std::to_string(c.node), "--cycles", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const Json& line : lines) {
      // The expected keys are the common ones plus the section's views, so a section with an empty
      // views set must print the common members alone.
      std::set<std::string> expected = kCycleKeys;
      expected.insert(c.views.begin(), c.views.end());
      EXPECT_EQ(Keys(*line), expected) << run.out;
      EXPECT_EQ((*line)["node"].Number(), c.node);
      EXPECT_EQ((*line)["identification"].Text(), "supported");
    }
    ExpectCycles(c.perCycle, 2);
  }
}

// The simulator's receiver reports a valid fix: 8 satellites, 150 m altitude, and a position whose
// latitude starts with 55 and longitude with 37.
TEST_F(VkmcfgWatchTest, TheGpsSectionShowsTheReceiversFix) {
  ASSERT_TRUE(Start({}));
  const RunResult run = Watch({"--node", "20", "--cycles", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<Json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  const JsonValue& gps = (*lines[0])["gps"];
  EXPECT_EQ(gps["PanelValidate"].Text(), "bright-green");
  EXPECT_EQ(gps["LabelValidate"].Text(), "Данные достоверны");
  EXPECT_EQ(gps["LabelSatellitesUsed"].Text(), "8");
  EXPECT_EQ(gps["LabelAltitude"].Text(), "150 м.");
  EXPECT_TRUE(gps["LabelLat"].Text().starts_with("55")) << run.out;
  EXPECT_TRUE(gps["LabelLong"].Text().starts_with("37")) << run.out;
  // A dash is what is shown when there is no date and time, so the fix must carry one.
  EXPECT_NE(gps["LabelDateTime"].Text(), "-");
  EXPECT_TRUE(gps["ButtonShowOnMap"].Bool());
}

// Both watches run one after the other on the same simulator; only their output is checked, not
// the frames.
TEST_F(VkmcfgWatchTest, TheInputAndClockSectionsShowTheStateRecord) {
  ASSERT_TRUE(Start({}));
  const RunResult input = Watch({"--node", "23", "--cycles", "1"});
  const std::vector<Json> inputLines = Lines(input.out);
  ASSERT_EQ(inputLines.size(), 1u) << input.out;
  // The simulator reports valid levels: the bar shows one.
  const double level = (*inputLines[0])["inputLevel"].Number();
  // A valid level is drawn on the bar as a value from 1 to 4095.
  EXPECT_TRUE(level >= 1 && level <= 4095) << level;

  const RunResult clock = Watch({"--node", "17", "--cycles", "1"});
  const std::vector<Json> clockLines = Lines(clock.out);
  ASSERT_EQ(clockLines.size(), 1u) << clock.out;
  // Two digits each for day, month, year, hours, minutes and seconds.
  const std::regex dateTime(R"(\d\d\.\d\d\.\d\d \d\d.\d\d.\d\d)");
  EXPECT_TRUE(std::regex_match((*clockLines[0])["pcClock"].Text(), dateTime)) << clock.out;
  EXPECT_TRUE(std::regex_match((*clockLines[0])["controllerClock"].Text(), dateTime)) << clock.out;
}

// The key reader is read only after the administrative password, which
// comes from the usual sources.
TEST_F(VkmcfgWatchTest, TheKeyReaderNeedsTheAdministrativePassword) {
  // The simulator serves an image protected with kPassword, so the key reader answers only after
  // the right password is given.
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  struct Case {
    std::vector<std::string> args;
    std::string environment;
    bool refused;
  };
  // No password and a wrong one are both refused; the right one is accepted whether it comes from
  // --password or from VKM_PASSWORD.
  const Case cases[] = {
      {{}, "", true},
      {{"--password", "nope"}, "", true},
      {{"--password", kPassword}, "", false},
      {{}, std::string("VKM_PASSWORD=") + kPassword, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.environment);
    std::vector<std::string> args = {"--node", "21", "--cycles", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = Watch(args, c.environment);
    // A refused password still ends the watch with status 0: it is shown in the cycle, not treated
    // as an error.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const JsonValue& keys = (*lines[0])["keyReader"];
    EXPECT_EQ(keys["passwordRefused"].Bool(), c.refused);
    EXPECT_FALSE(keys["readFailed"].Bool());
    // The simulator has no key on its reader, so key is JSON null even when the password is
    // accepted.
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(keys["key"].value)) << "no key on the reader";
    // The explanation appears only in cycles where the password was refused.
    EXPECT_EQ(Has(keys, "LabelTouchActionDiscription"), c.refused);
    if (c.refused) {
      EXPECT_EQ(keys["LabelTouchActionDiscription"].Text(),
                "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа");
    }
    EXPECT_FALSE(Contains(run.out + run.err, kPassword));
  }
}

// The identity is shown and the message is red; nothing is asked of such a
// controller but its identity.
TEST_F(VkmcfgWatchTest, AnUnsupportedControllerIsToldInRedWithoutStateRequests) {
  // simulator holds the options that make the controller unsupported; device is the name its
  // identity must still show.
  struct Case {
    std::vector<std::string> simulator;
    std::string identification;
    std::string message;
    std::string device;
  };
  const Case cases[] = {
      {{"--device-name", "VKM999"}, "device-unsupported", "Устройство VKM999 не поддерживается", "VKM999"},
      {{"--firmware", "0101"}, "version-unsupported", "Версия G.01.01 не поддерживается", "VKM410"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(Start(c.simulator));
    const RunResult run = Watch({"--cycles", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const Json& line : lines) {
      // The message replaces the section's view: actionName is present and the dashboard is not.
      EXPECT_EQ(Keys(*line), CycleKeysAnd({"actionName"})) << "no dashboard: " << run.out;
      EXPECT_EQ((*line)["identification"].Text(), c.identification);
      EXPECT_TRUE((*line)["connected"].Bool());
      EXPECT_EQ((*line)["port"].Text(), sim->Port());
      EXPECT_EQ((*line)["actionName"]["text"].Text(), c.message);
      EXPECT_EQ((*line)["actionName"]["colour"].Text(), "red");
    }
    // Only the first cycle's identity is checked for the device name.
    EXPECT_EQ((*lines[0])["identity"]["iDeviceNameLabel"].Text(), c.device);
    // Two cycles that each sent only the identity request, so no state was asked of the
    // controller.
    ExpectCycles({kIdentity}, 2);
  }
}

// Logging is the watch's job: while nothing answers it goes on printing
// failed cycles, and still ends after the cycles asked for.
TEST_F(VkmcfgWatchTest, WithoutAControllerItPrintsFailedCycles) {
  // The simulator is running but never answers; the missing port is a path in the test directory
  // that does not exist.
  ASSERT_TRUE(Start({"--fault", "noreply"}));
  const std::string missing = Path("no-such-port").string();
  struct Case {
    std::string port;
    std::string status;
  };
  const Case cases[] = {
      {missing, "Невозможно открыть " + missing},
      {sim->Port(), "Нет ответа от устройства"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    // RunVkmcfg is called directly because the port differs between cases, while Watch always uses
    // the simulator's port.
    const RunResult run = RunVkmcfg({"--port", c.port, "watch", "--cycles", "3"}, dir_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (const Json& line : lines) {
      EXPECT_EQ(Keys(*line), CycleKeysAnd({"actionName"})) << run.out;
      EXPECT_EQ((*line)["identification"].Text(), "failed");
      EXPECT_FALSE((*line)["connected"].Bool());
      // The port reads NC whenever the cycle did not connect, whichever port was asked for.
      EXPECT_EQ((*line)["port"].Text(), "NC");
      // Only the start of the status is fixed, since more text may follow it.
      EXPECT_TRUE((*line)["status"].Text().starts_with(c.status)) << run.out;
      // The identity keeps its members, filled with dashes, so every line has the same shape.
      EXPECT_EQ((*line)["identity"]["iDeviceNameLabel"].Text(), "--------");
      EXPECT_EQ((*line)["identity"]["iSoftVerLabel"].Text(), "--.--");
      EXPECT_EQ((*line)["actionName"]["text"].Text(), "");
      EXPECT_EQ((*line)["actionName"]["colour"].Text(), "black");
    }
  }
}

// Fourteen columns: the time, seven input levels, supply, battery, temperature, signal, and the
// input and output words.
constexpr char kCsvHeader[] =
    "time,input1,input2,input3,input4,input5,input6,input7,supply_v,battery,temperature_c,signal,inputs,outputs";

// Same check for a cut last line as Lines, but keeps the lines as text, for CSV output.
std::vector<std::string> TextLines(const std::string& out) {
  EXPECT_TRUE(out.empty() || out.ends_with('\n')) << "a cut line: " << out;
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// With every field pinned in the simulator each row is known but for its
// time; the rows come in the order the records arrived.
TEST_F(VkmcfgWatchTest, CsvPrintsTheHeaderThenARowPerStateRecord) {
  ASSERT_TRUE(Start({}));
  // Every field of the state record is pinned, so each row is fixed except for its time.
  for (const char* command : {"state input1 101", "state input2 202", "state input3 4000", "state input4 0",
                              "state input5 505", "state input6 606", "state input7 4095", "state supply 124",
                              "state battery 254", "state temperature -7", "state signal 7", "state inputs 3",
                              "state outputs 5"}) {
    ASSERT_EQ(sim->Command(command), "ok") << command;
  }
  const RunResult run = Watch({"--cycles", "3", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = TextLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], kCsvHeader);
  // The time is an ISO date and time with milliseconds; the second group is the rest of the row.
  const std::regex row(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}),(.*))");
  std::string previous;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, row)) << lines[i];
    // The supply set to 124 is printed as 12.4, in tenths; the temperature of -7 keeps its sign.
    EXPECT_EQ(match[2], "101,202,4000,0,505,606,4095,12.4,254,-7,7,3,5");
    // Fixed-width ISO timestamps sort as strings in time order; the first row compares with an
    // empty string, which never fails.
    EXPECT_GE(match[1].str(), previous) << "rows in order of arrival";
    previous = match[1];
  }
  // Three rows come from three cycles of identity and state requests.
  ExpectCycles({kIdentity, kState}, 3);

  // Without a temperature the cell stays empty.
  ASSERT_EQ(sim->Command("state temperature-present 0"), "ok");
  const RunResult withoutTemperature = Watch({"--cycles", "1", "--csv"});
  const std::vector<std::string> lastLines = TextLines(withoutTemperature.out);
  ASSERT_EQ(lastLines.size(), 2u) << withoutTemperature.out;
  EXPECT_TRUE(lastLines[1].ends_with(",4095,12.4,254,,7,3,5")) << lastLines[1];
}

// The cycles are counted whatever they read: sections without a state
// record give the header alone.
TEST_F(VkmcfgWatchTest, CsvOfASectionWithoutTheStateRecordIsTheHeaderAlone) {
  // Node 20 reads the GPS and node 1 reads nothing, so neither yields a state record.
  for (const int node : {20, 1}) {
    SCOPED_TRACE("node " + std::to_string(node));
    ASSERT_TRUE(Start({}));
    const RunResult run = Watch({"--node", std::to_string(node), "--cycles", "2", "--csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Two cycles were still run, as ExpectCycles shows, yet the output is the header and its
    // newline alone.
    EXPECT_EQ(run.out, std::string(kCsvHeader) + "\n");
    ExpectCycles(node == 20 ? std::vector<int>{kIdentity, kGps} : std::vector<int>{kIdentity}, 2);
  }
}

// With no --cycles the watch runs until interrupted; Lines also fails the test if the interrupt
// leaves a cut last line.
TEST_F(VkmcfgWatchTest, CtrlCEndsAWatchWithoutACountAfterWholeLines) {
  ASSERT_TRUE(Start({}));
  const RunResult run = Watch({"--node", "18"}, kCtrlCAfterASecond);
  // timeout passes vkmcfg's own status on, so 0 means vkmcfg handled the interrupt and exited
  // normally.
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<Json> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 1u) << run.out;
  // Node 18 is the power section, and every whole line printed before the interrupt carries it.
  for (const Json& line : lines) EXPECT_EQ(Keys(*line), CycleKeysAnd({"power"}));
}

TEST_F(VkmcfgWatchTest, UsageErrorsEndWithStatusTwoBeforeTouchingThePort) {
  ASSERT_TRUE(Start({}));
  const std::string port = sim->Port();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Only the first case also checks that the usage text follows the message; the others check the
  // message line alone.
  const Case cases[] = {
      {{"--port", port, "watch", "--node", "39"}, "vkmcfg: --node \"39\" is not a section from 0 to 38\nusage:"},
      {{"--port", port, "watch", "--node", "-1"}, "vkmcfg: --node \"-1\" is not a section from 0 to 38\n"},
      {{"--port", port, "watch", "--node", "GPS"}, "vkmcfg: --node \"GPS\" is not a section from 0 to 38\n"},
      {{"--port", port, "watch", "--node", "2x"}, "vkmcfg: --node \"2x\" is not a section from 0 to 38\n"},
      {{"--port", port, "watch", "--cycles", "0"}, "vkmcfg: --cycles \"0\" is not a number of cycles of 1 or more\n"},
      {{"--port", port, "watch", "--cycles", "2.5"},
       "vkmcfg: --cycles \"2.5\" is not a number of cycles of 1 or more\n"},
      {{"--port", port, "watch", "--cycles", "99999999999"},
       "vkmcfg: --cycles \"99999999999\" is not a number of cycles of 1 or more\n"},
      {{"--port", port, "watch", "--cycles"}, "vkmcfg: option --cycles needs a value\n"},
      {{"--port", port, "watch", "--node", "1", "--node", "2"}, "vkmcfg: option --node is given twice\n"},
      {{"--port", port, "watch", "--node=1"}, "vkmcfg: option --node takes its value as the next argument\n"},
      {{"--port", port, "watch", "0"}, "vkmcfg: wrong number of operands for \"watch\"\n"},
      {{"--port", port, "watch", "--json"}, "vkmcfg: \"watch\" takes no --json\n"},
      {{"--port", port, "watch", "--countdown", "3"}, "vkmcfg: \"watch\" takes no --countdown\n"},
      {{"--port", port, "identify", "--node", "0"}, "vkmcfg: \"identify\" takes no --node\n"},
      {{"--port", port, "factory-reset", "--cycles", "1"}, "vkmcfg: \"factory-reset\" takes no --cycles\n"},
      {{"--port", port, "identify", "--csv"}, "vkmcfg: \"identify\" takes no --csv\n"},
      {{"show", "x.cnt", "--csv"}, "vkmcfg: \"show\" takes no --csv\n"},
      {{"watch", "--cycles", "1"}, "vkmcfg: \"watch\" needs --port PORT\n"},
  };
  // Each case runs vkmcfg directly, because some have no port or are not a watch.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = RunVkmcfg(c.args, dir_);
    EXPECT_TRUE(IsUsageError(run, c.message));
  }
  // After all the cases, the simulator has received no frame, so every error was found before the
  // port was opened.
  EXPECT_TRUE(sim->Frames().empty()) << sim->Log();
  EXPECT_TRUE(
      Contains(RunVkmcfg({"--help"}, dir_).out, "vkmcfg --port PORT watch [--node N] [--cycles K] [--csv]\n"));
}

// The countdown holds while the monitor keeps identifying the controller;
// the first cycle that finds no answer ends the reset before anything is
// programmed.
TEST_F(VkmcfgWatchTest, TheFactoryResetCountdownEndsWhenTheControllerStopsAnswering) {
  // The action's own identification is the first; the monitor's second
  // cycle finds no answer to any of its three tries.
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword)), "--fault",
                     "noreply@cmd:5:3", "--fault", "noreply@cmd:5:4", "--fault", "noreply@cmd:5:5"}));
  // The countdown runs for 60 seconds while the monitor keeps polling the controller.
  const RunResult run = RunVkmcfg({"--port", sim->Port(), "factory-reset", "--countdown", "60"}, dir_);
  // The reset fails with status 1 and its messages go to the error stream.
  EXPECT_EQ(run.status, 1) << run.err;
  // The first countdown line shows that the countdown had begun before the connection was lost.
  EXPECT_TRUE(Contains(run.err, "60 Сек.\n")) << run.err;
  EXPECT_TRUE(run.err.ends_with("Связь с контроллером прервана\n")) << run.err;
  EXPECT_EQ(sim->CountFrames(kSetData), 0) << sim->Log();
  // One identification for the action, one for the monitor's first cycle, and three unanswered
  // tries in its second cycle make at least five identity frames.
  EXPECT_GE(sim->CountFrames(kIdentity), 5) << sim->Log();
}

// The same countdown cancelled by an interrupt after a second, long before its 60 seconds are up.
TEST_F(VkmcfgWatchTest, CtrlCCancelsTheFactoryResetCountdown) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  const RunResult run = RunVkmcfg({"--port", sim->Port(), "factory-reset", "--countdown", "60"}, dir_,
                                  kCtrlCAfterASecond);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(run.err.ends_with("Сброс отменен\n")) << run.err;
  EXPECT_EQ(sim->CountFrames(kSetData), 0) << sim->Log();
  // At least two identity frames: the action's own identification and at least one from the
  // monitor during the countdown.
  EXPECT_GE(sim->CountFrames(kIdentity), 2) << "the monitor polled during the countdown\n" << sim->Log();
}

}  // namespace
}  // namespace vkm::test
