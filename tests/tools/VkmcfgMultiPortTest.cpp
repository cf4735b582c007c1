// vkmcfg on several controllers at once, with values for particular
// controllers and a log of what each action did: the real tool against
// simulators on pseudo-terminals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "JsonCheck.h"
#include "RunVkmcfg.h"
#include "link/SimulatorFixture.h"
#include "model/FactoryImage.h"

namespace vkm::test {
namespace {

// Counted with CountFrames to prove a refusing controller was never written.
constexpr int kWriteConfiguration = 6;  // the command that writes area 1
// The last status line, colour word first, printed when the controller refuses without a password;
// the log keeps the same text without "red ".
constexpr char kPasswordNeeded[] =
    "red Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд не могут быть "
    "выполнены";

// The status lines of a program that succeeds, as one port prints them.
const std::vector<std::string> kProgrammed = {
    "black Идентификация...",
    "blue Версия устройства считана",
    "black Идентификация...",
    "blue Данные переданы",
    "black Идентификация...",
    "black Передача данных в память контроллера...",
    "black Чтение данных из памяти контроллера...",
    "blue Программирование завершено успешно",
    "black Идентификация...",
    "blue Перезагрузка устройства инициированна",
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Splits on '\n' with getline: a trailing newline adds no empty last line, an empty text gives no
// lines, and a CR before the newline stays in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that start with one of the ports, by port, without the prefix;
// the lines that start with none under "".
std::map<std::string, std::vector<std::string>> LinesByPort(const std::string& text,
                                                            const std::vector<std::string>& ports) {
  // Any line under the key "" lacked a port prefix, so tests expect no such key. The prefix is the
  // port plus ": ", which is why two more characters are cut.
  std::map<std::string, std::vector<std::string>> byPort;
  for (const std::string& line : Lines(text)) {
    const auto port = std::find_if(ports.begin(), ports.end(),
                                   [&](const std::string& candidate) { return line.starts_with(candidate + ": "); });
    if (port == ports.end()) {
      byPort[""].push_back(line);
    } else {
      byPort[*port].push_back(line.substr(port->size() + 2));
    }
  }
  return byPort;
}

// -1 when no bytes are read, so it can never equal a real check byte from 0 to 255.
int LastByte(const std::filesystem::path& file) {
  const std::string bytes = ReadWholeFile(file);
  return bytes.empty() ? -1 : static_cast<uint8_t>(bytes.back());
}

class VkmcfgMultiPortTest : public SimulatorTest {
 protected:
  RunResult Vkmcfg(const std::vector<std::string>& args) { return RunVkmcfg(args, dir_); }

  // `args` after a --port for each simulator, in order.
  RunResult OnPorts(const std::vector<SimulatorProcess*>& sims, const std::vector<std::string>& args) {
    std::vector<std::string> all;
    for (const SimulatorProcess* sim : sims) all.insert(all.end(), {"--port", sim->Port()});
    all.insert(all.end(), args.begin(), args.end());
    return Vkmcfg(all);
  }

  static std::vector<std::string> PortsOf(const std::vector<SimulatorProcess*>& sims) {
    std::vector<std::string> ports;
    for (const SimulatorProcess* sim : sims) ports.push_back(sim->Port());
    return ports;
  }

  std::string TextFile(const std::string& name, const std::string& content) {
    // Binary mode writes the CRLF line ends as given. The temporary stream is closed at the end of
    // this statement, before the tool runs.
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << content;
    return Path(name).string();
  }

  // A control of section 2 as `vkmcfg show` prints it.
  std::string Sim1Control(const std::filesystem::path& file, const std::string& control) {
    const RunResult show = Vkmcfg({"show", file.string(), "2"});
    const auto json = JsonReader(show.out).Read();
    // A failed show becomes a text that cannot match any value, so the comparison that uses it
    // fails and prints the tool's output.
    if (json == nullptr) return "(not JSON: " + show.out + show.err + ")";
    return (*json)["nodes"]["2"]["controls"][control].Text();
  }

  std::unique_ptr<JsonValue> Json(const RunResult& run) {
    auto json = JsonReader(run.out).Read();
    // A null result is recorded here but still returned, so callers decide whether to stop with
    // ASSERT_NE.
    EXPECT_NE(json, nullptr) << run.out << run.err;
    return json;
  }
};

// Four controllers programmed at once from one file, each with its own
// values; the fourth refuses the password and is left as it was.
TEST_F(VkmcfgMultiPortTest, ProgramsEveryControllerAtOnceWithItsOwnValues) {
  std::vector<SimulatorProcess*> sims;
  for (const char* imei : {"356000000000011", "356000000000022", "356000000000033"}) {
    sims.push_back(StartSimulator({"--imei", imei}));
  }
  // The fourth simulator is told to refuse over the password at command 17, before anything is
  // written.
  sims.push_back(StartSimulator({"--imei", "356000000000044", "--fault", "password@cmd:17"}));
  for (SimulatorProcess* sim : sims) ASSERT_NE(sim, nullptr);
  const std::vector<std::string> ports = PortsOf(sims);

  const std::string file = Path("base.cnt").string();
  ASSERT_EQ(Vkmcfg({"new", file}).status, 0);
  // A header, CRLF line ends, a quoted field with a comma and a quote in
  // it, a port row and an IMEI row for the same controller, and a row for
  // a controller that is not on the line.
  const std::string values = TextFile("values.csv",
                                      "controller,node,values\r\n" +
                                      ports[0] + ",2,MaskEditPIN=1111,MaskEditBalansReqCMD=*100#\r\n"
                                      "356000000000011,2,MaskEditPIN=12\r\n"
                                      "\r\n" +
                                      ports[1] + ",2,\"MaskEditBalansReqCMD=*1\"\"0#,1\"\r\n"
                                      "356000000000033,2,MaskEditPIN=345,MaskEditBalansReqCMD=*102#\r\n"
                                      "356000000000044,2,MaskEditPIN=9\r\n"
                                      "356999999999999,2,MaskEditPIN=7\r\n");
  const std::string log = Path("actions.log").string();
  TextFile("actions.log", "an earlier line\n");

  // One run programs every port from the same base file, each with its rows of values applied, and
  // appends to the log.
  const RunResult run = OnPorts(sims, {"program", file, "--values", values, "--log", log});
  EXPECT_EQ(run.status, 1) << "one controller failed";
  // Status lines go to standard error; program prints nothing on standard output.
  EXPECT_EQ(run.out, "");

  const auto lines = LinesByPort(run.err, ports);
  EXPECT_EQ(lines.count(""), 0u) << "every line carries its port:\n" << run.err;
  // Each of the first three ports must print exactly kProgrammed, line for line.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines.at(ports[i]), kProgrammed) << ports[i] << "\n" << run.err;
  const std::vector<std::string>& refused = lines.at(ports[3]);
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused.back(), kPasswordNeeded);
  EXPECT_EQ(sims[3]->CountFrames(kWriteConfiguration), 0) << "nothing written";
  // At once: each controller waits for its restart at the end, and every
  // port had begun before the first of them ended.
  const std::vector<std::string> all = Lines(run.err);
  // The first restart line of any port marks when the first controller ended; every port must have
  // a line before it.
  const auto firstEnd = std::find_if(all.begin(), all.end(), [](const std::string& line) {
    return line.ends_with(": blue Перезагрузка устройства инициированна");
  });
  for (const std::string& port : ports) {
    EXPECT_NE(std::find_if(all.begin(), firstEnd,
                           [&](const std::string& line) { return line.starts_with(port + ": "); }),
              firstEnd)
        << port << " began after another port had ended:\n"
        << run.err;
  }

  // What each controller holds, read back from all three at once.
  const std::filesystem::path read = Path("read");
  // Only the three programmed controllers are read back; the refusing one would fail the read.
  const std::vector<SimulatorProcess*> programmed(sims.begin(), sims.begin() + 3);
  const RunResult readBack = OnPorts(programmed, {"read", read.string()});
  ASSERT_EQ(readBack.status, 0) << readBack.err;
  struct Expected {
    std::string imei;
    std::string pin;
    std::string request;
  };
  // The second controller's PIN stays as the base file has it, empty, since no row sets it.
  const Expected expected[] = {
      {"356000000000011", "12", "*100#"},
      {"356000000000022", "", "*1\"0#,1"},
      {"356000000000033", "345", "*102#"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.imei);
    EXPECT_EQ(Sim1Control(read / (e.imei + ".cnt"), "MaskEditPIN"), e.pin);
    EXPECT_EQ(Sim1Control(read / (e.imei + ".cnt"), "MaskEditBalansReqCMD"), e.request);
  }

  // The log: the earlier line kept, then a line per controller.
  const std::vector<std::string> logged = Lines(ReadWholeFile(log));
  // The log is appended to: the earlier line, then one line per controller, 1 + 4 = 5.
  ASSERT_EQ(logged.size(), 5u) << ReadWholeFile(log);
  EXPECT_EQ(logged[0], "an earlier line");
  // The image the refused controller would have got: the file with its row.
  const std::string refusedImage = Path("refused.cnt").string();
  // The refused controller's expected check byte comes from the base file with its own row applied
  // by set.
  std::filesystem::copy_file(file, refusedImage);
  ASSERT_EQ(Vkmcfg({"set", refusedImage, "2", "MaskEditPIN=9"}).status, 0);
  std::map<std::string, int> seen;
  for (std::size_t i = 1; i < logged.size(); ++i) {
    const auto line = JsonReader(logged[i]).Read();
    ASSERT_NE(line, nullptr) << logged[i];
    // Eight fields: port, action, time, duration_ms, imei, result, check_byte, message.
    EXPECT_EQ(line->Size(), 8u) << logged[i];
    const std::string port = (*line)["port"].Text();
    // A port that is none of the four gives index 4, so the ASSERT_LT stops on it.
    const auto index = std::find(ports.begin(), ports.end(), port) - ports.begin();
    ASSERT_LT(index, 4) << logged[i];
    ++seen[port];
    EXPECT_EQ((*line)["action"].Text(), "program");
    // Local time to the millisecond, with no zone.
    EXPECT_TRUE(std::regex_match((*line)["time"].Text(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})")));
    EXPECT_GE((*line)["duration_ms"].Number(), 0);
    if (index < 3) {
      EXPECT_EQ((*line)["imei"].Text(), expected[index].imei);
      EXPECT_EQ((*line)["result"].Text(), "ok");
      // For a controller that took the program, check_byte equals the last byte of the image read
      // back from it.
      EXPECT_EQ((*line)["check_byte"].Number(), LastByte(read / (expected[index].imei + ".cnt")));
      EXPECT_EQ((*line)["message"].Text(), "Перезагрузка устройства инициированна");
    } else {
      EXPECT_EQ((*line)["imei"].Text(), "356000000000044");
      EXPECT_EQ((*line)["result"].Text(), "failed");
      EXPECT_EQ((*line)["check_byte"].Number(), LastByte(refusedImage));
      // The logged message drops the colour word the status line starts with.
      EXPECT_EQ("red " + (*line)["message"].Text(), kPasswordNeeded);
    }
  }
  EXPECT_EQ(seen.size(), 4u) << "one line per controller";
}

TEST_F(VkmcfgMultiPortTest, ReadsEachControllerIntoAFileNamedByItsImei) {
  // The second image differs at byte 400, so the two files cannot be confused.
  ConfigurationImage second = MarkedImage();
  second[400] ^= 0x5A;
  const std::string firstImage = ImageFile("first.cnt", MarkedImage());
  const std::string secondImage = ImageFile("second.cnt", second);
  std::vector<SimulatorProcess*> sims = {
      StartSimulator({"--imei", "356000000000101", "--image", firstImage}),
      StartSimulator({"--imei", "356000000000202", "--image", secondImage}),
      StartSimulator({"--imei", "356000000000303", "--fault", "password@cmd:17"}),
  };
  for (SimulatorProcess* sim : sims) ASSERT_NE(sim, nullptr);

  // The directory is nested and the test does not create it.
  const std::filesystem::path directory = Path("new/read");
  const std::string log = Path("read.log").string();
  const RunResult run = OnPorts(sims, {"read", directory.string(), "--log", log});
  EXPECT_EQ(run.status, 1) << "the third controller refuses the read";
  EXPECT_EQ(ReadWholeFile(directory / "356000000000101.cnt"), ReadWholeFile(firstImage));
  EXPECT_EQ(ReadWholeFile(directory / "356000000000202.cnt"), ReadWholeFile(secondImage));
  // A refused read leaves no file behind for that IMEI.
  EXPECT_FALSE(std::filesystem::exists(directory / "356000000000303.cnt"));
  const auto lines = LinesByPort(run.err, PortsOf(sims));
  EXPECT_EQ(lines.count(""), 0u) << run.err;
  EXPECT_EQ(lines.at(sims[0]->Port()).back(), "blue Данные считаны");
  EXPECT_EQ(lines.at(sims[2]->Port()).back(), kPasswordNeeded) << run.err;

  const std::vector<std::string> logged = Lines(ReadWholeFile(log));
  ASSERT_EQ(logged.size(), 3u);
  for (const std::string& text : logged) {
    const auto line = JsonReader(text).Read();
    ASSERT_NE(line, nullptr) << text;
    EXPECT_EQ((*line)["action"].Text(), "read");
    const bool answered = (*line)["port"].Text() != sims[2]->Port();
    EXPECT_EQ((*line)["result"].Text(), answered ? "ok" : "failed") << text;
    if (answered) {
      EXPECT_EQ((*line)["check_byte"].Number(), LastByte(directory / ((*line)["imei"].Text() + ".cnt"))) << text;
    } else {
      // For a failed read check_byte is JSON null, not a number.
      EXPECT_TRUE(std::holds_alternative<std::nullptr_t>((*line)["check_byte"].value)) << "nothing was read";
    }
  }
}

// Standard output of several ports comes port by port once all have ended.
TEST_F(VkmcfgMultiPortTest, DataOfSeveralPortsFollowsPortByPort) {
  // The first simulator is started without --image and must match the factory file in the compare
  // below; the second differs at byte 400.
  ConfigurationImage changed = FactoryImage();
  changed[400] ^= 0x01;
  std::vector<SimulatorProcess*> sims = {
      StartSimulator({"--imei", "356000000000505"}),
      StartSimulator({"--imei", "356000000000606", "--image", ImageFile("changed.cnt", changed)}),
  };
  for (SimulatorProcess* sim : sims) ASSERT_NE(sim, nullptr);
  const std::string first = sims[0]->Port();
  const std::string second = sims[1]->Port();

  const RunResult identify = OnPorts(sims, {"identify"});
  EXPECT_EQ(identify.status, 0) << identify.err;
  const auto rows = LinesByPort(identify.out, {first, second});
  EXPECT_EQ(rows.count(""), 0u) << identify.out;
  EXPECT_EQ(rows.at(first).front(), "Устройство: VKM410");
  EXPECT_TRUE(Contains(identify.out, first + ": GSM IMEI: 356000000000505\n")) << identify.out;
  EXPECT_TRUE(Contains(identify.out, second + ": GSM IMEI: 356000000000606\n")) << identify.out;
  EXPECT_LT(identify.out.find(second + ": "), std::string::npos);
  // Port by port: the first line of the second port follows the last line of the first.
  EXPECT_GT(identify.out.find(second + ": "), identify.out.rfind(first + ": ")) << "port by port";

  const RunResult json = OnPorts(sims, {"identify", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  const auto object = Json(json);
  ASSERT_NE(object, nullptr);
  // With --json the output is one object keyed by port name, not one line per port.
  EXPECT_EQ(object->Size(), 2u);
  EXPECT_EQ((*object)[first]["iGSMIMEILabel"].Text(), "356000000000505");
  EXPECT_EQ((*object)[second]["iGSMIMEILabel"].Text(), "356000000000606");

  const RunResult compare = OnPorts(sims, {"compare", ImageFile("factory.cnt", FactoryImage())});
  EXPECT_EQ(compare.status, 1) << "the second controller differs";
  const auto differences = LinesByPort(compare.out, {first, second});
  EXPECT_EQ(differences.count(""), 0u) << compare.out;
  // A controller that holds the file prints no difference lines at all.
  EXPECT_EQ(differences.count(first), 0u) << "the first holds the file";
  EXPECT_FALSE(differences.at(second).empty());
  // Status lines of compare go to standard error, each with its port prefix.
  const auto status = LinesByPort(compare.err, {first, second});
  EXPECT_EQ(status.at(first).back(), "blue Данные в памяти контроллера аналогичны текущим");
  EXPECT_EQ(status.at(second).back(), "red Данные в памяти контроллера отличаются от текущих");
}

TEST_F(VkmcfgMultiPortTest, HistoryListsWhatAReadKeptAndRestoresAnEntry) {
  ConfigurationImage second = MarkedImage();
  second[500] ^= 0x33;
  const std::string firstImage = ImageFile("first.cnt", MarkedImage());
  const std::string secondImage = ImageFile("second.cnt", second);
  std::vector<SimulatorProcess*> sims = {
      StartSimulator({"--imei", "356000000000707", "--image", firstImage}),
      StartSimulator({"--imei", "356000000000808", "--image", secondImage}),
  };
  for (SimulatorProcess* sim : sims) ASSERT_NE(sim, nullptr);

  const RunResult before = Vkmcfg({"history", "--json"});
  EXPECT_EQ(before.status, 0) << before.err;
  // No read has been made in this test's directory yet, so the list is an empty JSON array.
  EXPECT_EQ(before.out, "[]\n");
  ASSERT_EQ(OnPorts(sims, {"read", Path("read").string()}).status, 0);

  const RunResult controllers = Vkmcfg({"history", "--json"});
  EXPECT_EQ(controllers.status, 0) << controllers.err;
  const auto listed = Json(controllers);
  ASSERT_NE(listed, nullptr);
  std::map<std::string, const JsonValue*> byImei;
  for (std::size_t i = 0; i < listed->Size(); ++i) {
    // Four fields per controller: imei, device, last_seen and entries.
    EXPECT_EQ((*listed)[i].Size(), 4u);
    byImei[(*listed)[i]["imei"].Text()] = &(*listed)[i];
  }
  for (const std::string imei : {"356000000000707", "356000000000808"}) {
    SCOPED_TRACE(imei);
    ASSERT_EQ(byImei.count(imei), 1u) << controllers.out;
    EXPECT_EQ((*byImei[imei])["device"].Text(), "VKM410 G");
    EXPECT_EQ((*byImei[imei])["entries"].Number(), 1);
  }
  EXPECT_EQ(listed->Size(), 2u) << "vkmcfg has no editor whose content a read replaces: " << controllers.out;
  const RunResult table = Vkmcfg({"history"});
  EXPECT_TRUE(std::regex_search(table.out, std::regex("^IMEI +DEVICE +LAST SEEN +ENTRIES\n"))) << table.out;
  EXPECT_TRUE(std::regex_search(table.out, std::regex("\n356000000000707 +VKM410 G +[-0-9: ]+ +1\n"))) << table.out;

  const RunResult entries = Vkmcfg({"history", "356000000000808", "--json"});
  EXPECT_EQ(entries.status, 0) << entries.err;
  const auto entry = Json(entries);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->Size(), 1u) << entries.out;
  EXPECT_EQ((*entry)[0].Size(), 3u);
  EXPECT_EQ((*entry)[0]["action"].Text(), "read");
  // The entry's time is the controller's last_seen, as its only entry.
  EXPECT_EQ((*entry)[0]["time"].Text(), (*byImei["356000000000808"])["last_seen"].Text());
  const std::string id = (*entry)[0]["id"].Text();
  // An entry's id starts with the IMEI and a slash.
  EXPECT_TRUE(id.starts_with("356000000000808/")) << id;
  const RunResult entryTable = Vkmcfg({"history", "356000000000808"});
  // The table is a header plus one row for the single entry.
  EXPECT_EQ(Lines(entryTable.out).size(), 2u) << entryTable.out;
  EXPECT_TRUE(std::regex_search(entryTable.out, std::regex("^ID +TIME +ACTION\n"))) << entryTable.out;
  EXPECT_TRUE(Contains(entryTable.out, "\n" + id + " ")) << entryTable.out;

  const std::string restored = Path("restored.cnt").string();
  const RunResult restore = Vkmcfg({"history", "--restore", id, restored});
  EXPECT_EQ(restore.status, 0) << restore.err;
  // Restoring writes exactly what the controller held when it was read.
  EXPECT_EQ(ReadWholeFile(restored), ReadWholeFile(secondImage));

  // A well-formed id that was never kept fails with status 1 and this exact message.
  const RunResult unknown = Vkmcfg({"history", "--restore", "356000000000808/20000101-000000-read", restored});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "vkmcfg: no history entry \"356000000000808/20000101-000000-read\"\n");
  // An IMEI never seen is not an error: an empty list with status 0.
  const RunResult unseen = Vkmcfg({"history", "356000000000999", "--json"});
  EXPECT_EQ(unseen.status, 0);
  EXPECT_EQ(unseen.out, "[]\n");
}

// With --backup-first, or the setting the window saves, what a controller
// held before it is programmed is kept too.
TEST_F(VkmcfgMultiPortTest, BackupFirstKeepsTheImageAProgramReplaces) {
  const std::string marked = ImageFile("marked.cnt", MarkedImage());
  SimulatorProcess* sim = StartSimulator({"--imei", "356000000000909", "--image", marked});
  ASSERT_NE(sim, nullptr);
  const std::string factory = ImageFile("factory.cnt", FactoryImage());
  // Action names of the controller's entries, newest first; a missing JSON result gives an empty
  // list, so the comparison fails instead of the test crashing.
  const auto actions = [&] {
    std::vector<std::string> listed;
    const auto entries = Json(Vkmcfg({"history", "356000000000909", "--json"}));
    for (std::size_t i = 0; entries != nullptr && i < entries->Size(); ++i) {
      listed.push_back((*entries)[i]["action"].Text());
    }
    return listed;
  };

  const RunResult first = OnPorts({sim}, {"program", factory, "--backup-first"});
  EXPECT_EQ(first.status, 0) << first.err;
  // The backup entry lists after the program entry, so it was kept first, before the controller
  // was overwritten.
  ASSERT_EQ(actions(), (std::vector<std::string>{"program", "backup"}));
  const auto entries = Json(Vkmcfg({"history", "356000000000909", "--json"}));
  ASSERT_NE(entries, nullptr);
  const std::string kept = Path("kept.cnt").string();
  ASSERT_EQ(Vkmcfg({"history", "--restore", (*entries)[1]["id"].Text(), kept}).status, 0);
  EXPECT_EQ(ReadWholeFile(kept), ReadWholeFile(marked)) << "what the controller held before";
  ASSERT_EQ(Vkmcfg({"history", "--restore", (*entries)[0]["id"].Text(), kept}).status, 0);
  EXPECT_EQ(ReadWholeFile(kept), ReadWholeFile(factory)) << "what it holds now";

  const RunResult without = OnPorts({sim}, {"reconfigure", marked});
  EXPECT_EQ(without.status, 0) << without.err;
  // Without --backup-first or the setting, a reconfigure adds only its own entry.
  EXPECT_EQ(actions(), (std::vector<std::string>{"reconfigure", "program", "backup"}));

  // The setting file lives beside the history root; its directory must exist before the stream can
  // create the file.
  std::filesystem::create_directories(HistoryRoot(dir_).parent_path());
  std::ofstream(HistoryRoot(dir_).parent_path() / "history.ini") << "[General]\nreadBeforeProgramming=true\n";
  const RunResult bySetting = OnPorts({sim}, {"reconfigure", factory});
  EXPECT_EQ(bySetting.status, 0) << bySetting.err;
  EXPECT_EQ(actions(), (std::vector<std::string>{"reconfigure", "backup", "reconfigure", "program", "backup"}));
}

TEST_F(VkmcfgMultiPortTest, PortsListsWhatTheSystemKnowsOfEachPort) {
  const RunResult json = Vkmcfg({"ports", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  const auto ports = Json(json);
  ASSERT_NE(ports, nullptr);
  // The JSON must be an array even when the system has no ports.
  ASSERT_TRUE(std::holds_alternative<std::vector<JsonValue>>(ports->value)) << json.out;

  const RunResult table = Vkmcfg({"ports"});
  EXPECT_EQ(table.status, 0) << table.err;
  const std::vector<std::string> lines = Lines(table.out);
  // The table is a header plus one line per port, in the JSON's order.
  ASSERT_EQ(lines.size(), ports->Size() + 1) << table.out;
  const std::regex header("PORT +DESCRIPTION +MANUFACTURER +SERIAL NUMBER +VENDOR ID +PRODUCT ID");
  EXPECT_TRUE(std::regex_match(lines[0], header)) << lines[0];

  // A USB id is either empty or four lowercase hex digits.
  const std::regex usbId("([0-9a-f]{4})?");
  for (std::size_t i = 0; i < ports->Size(); ++i) {
    const JsonValue& port = (*ports)[i];
    SCOPED_TRACE(json.out);
    EXPECT_EQ(port.Size(), 6u);
    for (const char* field : {"name", "description", "manufacturer", "serial_number", "vendor_id", "product_id"}) {
      // Every field must exist and hold text, even when empty.
      EXPECT_NO_THROW(port[field].Text()) << field;
    }
    EXPECT_FALSE(port["name"].Text().empty());
    EXPECT_TRUE(std::regex_match(port["vendor_id"].Text(), usbId));
    EXPECT_TRUE(std::regex_match(port["product_id"].Text(), usbId));
    // The table has the same ports in the same order; "-" stands for an
    // empty field.
    std::string row = port["name"].Text();
    for (const char* field : {"description", "manufacturer", "serial_number", "vendor_id", "product_id"}) {
      // Each field is escaped for the regular expression by putting a backslash before each
      // special character ("$&" is the match), and " +" stands for the column padding.
      row += " +" + std::regex_replace(port[field].Text().empty() ? "-" : port[field].Text(),
                                       std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    }
    EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(row))) << lines[i + 1];
  }
}

TEST_F(VkmcfgMultiPortTest, UsageErrorsOfTheNewOptionsTouchNoController) {
  std::vector<SimulatorProcess*> sims = {StartSimulator({"--imei", "356000000000111"}),
                                         StartSimulator({"--imei", "356000000000222"})};
  for (SimulatorProcess* sim : sims) ASSERT_NE(sim, nullptr);
  const std::string a = sims[0]->Port();
  const std::string b = sims[1]->Port();
  const std::string file = Path("base.cnt").string();
  ASSERT_EQ(Vkmcfg({"new", file}).status, 0);
  const auto csv = [&](const std::string& name, const std::string& content) { return TextFile(name, content); };
  // A good row first: nothing is set until every row is.
  const std::string good = "356000000000111,2,MaskEditPIN=1\n";
  const std::string badValue = csv("bad-value.csv", good + "356000000000222,2,MaskEditPIN=abc\n");
  const std::string unknownControl = csv("unknown-control.csv", good + b + ",2,NoSuch=1\n");
  const std::string unknownPort = csv("unknown-port.csv", good + "/dev/no-such-port,2,MaskEditPIN=1\n");
  const std::string badSection = csv("bad-section.csv", good + "356000000000222,99,MaskEditPIN=1\n");
  const std::string noAssignment = csv("no-assignment.csv", good + "356000000000222,2\n");
  const std::string openQuote = csv("open-quote.csv", good + "356000000000222,2,\"MaskEditPIN=1\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--port", a, "--port", a, "identify"}, "vkmcfg: port \"" + a + "\" is given twice\nusage:"},
      {{"--port", a, "--port", b, "factory-reset"}, "vkmcfg: \"factory-reset\" takes one --port\n"},
      {{"--port", a, "--port", b, "sysparams"}, "vkmcfg: \"sysparams\" takes one --port\n"},
      {{"--port", a, "--port", b, "watch"}, "vkmcfg: \"watch\" takes one --port\n"},
      {{"--port", a, "read", Path("x").string(), "--values", badValue}, "vkmcfg: \"read\" takes no --values\n"},
      {{"--port", a, "sysparams", "--log", Path("log").string()}, "vkmcfg: \"sysparams\" takes no --log\n"},
      {{"--port", a, "restart", "--backup-first"}, "vkmcfg: \"restart\" takes no --backup-first\n"},
      {{"--port", a, "identify", "--restore", "x"}, "vkmcfg: \"identify\" takes no --restore\n"},
      {{"--port", a, "--port", b, "program", file, "--values", badValue},
       "vkmcfg: " + badValue + " line 2: section 2 (SIM1): MaskEditPIN "},
      {{"--port", a, "--port", b, "program", file, "--values", unknownControl},
       "vkmcfg: " + unknownControl + " line 2: section 2 (SIM1): no control NoSuch\n"},
      {{"--port", a, "reconfigure", file, "--values", unknownPort},
       "vkmcfg: " + unknownPort + " line 2: \"/dev/no-such-port\" is neither an IMEI nor a port given with --port\n"},
      {{"--port", a, "program", file, "--values", badSection},
       "vkmcfg: " + badSection + " line 2: \"99\" is not a section"},
      {{"--port", a, "program", file, "--values", noAssignment},
       "vkmcfg: " + noAssignment + " line 2: expected CONTROLLER,NODE,NAME=VALUE[,NAME=VALUE...]\n"},
      {{"--port", a, "program", file, "--values", openQuote}, "vkmcfg: " + openQuote + " line 2: a quoted field"},
      {{"--port", a, "program", file, "--values", Path("missing.csv").string()},
       "vkmcfg: " + Path("missing.csv").string() + ": cannot read the file\n"},
      {{"ports", "--port", a}, "vkmcfg: \"ports\" takes no --port\n"},
      {{"ports", "extra"}, "vkmcfg: wrong number of operands for \"ports\"\n"},
      {{"history", "--port", a}, "vkmcfg: \"history\" takes no --port\n"},
      {{"history", "not-an-imei"}, "vkmcfg: \"not-an-imei\" is neither an IMEI (digits only) nor \"editor\"\n"},
      {{"history", "--restore", "x"}, "vkmcfg: wrong number of operands for \"history\"\n"},
      {{"history", "--restore", "x", "y", "z"}, "vkmcfg: wrong number of operands for \"history\"\n"},
      {{"history", "--restore", "x", "y", "--json"}, "vkmcfg: \"history --restore\" takes no --json\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = Vkmcfg(c.args);
    EXPECT_TRUE(IsUsageError(run, c.message));
  }

  // A log that cannot be opened fails the run before it starts.
  const std::string noLog = Path("no-dir/actions.log").string();
  const RunResult unlogged = Vkmcfg({"--port", a, "--port", b, "restart", "--log", noLog});
  EXPECT_EQ(unlogged.status, 1);
  // The log is opened before any controller is contacted; failing that gives status 1 and only
  // this message.
  EXPECT_EQ(unlogged.err, "vkmcfg: " + noLog + ": cannot open the log\n");

  // No case sent a single frame to either simulator.
  for (SimulatorProcess* sim : sims) EXPECT_TRUE(sim->Frames().empty()) << sim->Log();
}

}  // namespace
}  // namespace vkm::test
