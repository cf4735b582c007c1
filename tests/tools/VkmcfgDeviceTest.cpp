// vkmcfg's device verbs end to end: the real tool against the simulator on a
// pseudo-terminal.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "JsonCheck.h"
#include "RunVkmcfg.h"
#include "link/SimulatorFixture.h"
#include "model/FactoryImage.h"

namespace vkm::test {
namespace {

// The password placed on the simulated images; test 740 also checks it never appears in vkmcfg's
// output.
constexpr char kPassword[] = "s3cret";
// The exact standard error line vkmcfg prints when the controller refuses to work without a
// password; each status line starts with its colour word.
constexpr char kPasswordNeeded[] =
    "red Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд не могут быть "
    "выполнены\n";

// The two status lines every successful identification prints to standard error.
constexpr char kIdentified[] = "black Идентификация...\nblue Версия устройства считана\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each test a scratch directory and a running simulator; `sim` stays null until Start
// succeeds.
class VkmcfgDeviceTest : public SimulatorTest {
 protected:
  // Runs vkmcfg on the port; `environment` is put before the command (the
  // password variable is never inherited); standard input holds `input`.
  RunResult Vkmcfg(const std::vector<std::string>& args, const std::string& environment = "",
                   const std::string& input = "") {
    // `dir_` is the scratch directory, so each test has its own configuration history.
    return RunVkmcfg(args, dir_, environment, input);
  }

  RunResult OnPort(std::vector<std::string> args, const std::string& environment = "",
                   const std::string& input = "") {
    // --port is placed ahead of the caller's arguments, which are taken by value so this insertion
    // does not touch the caller's vector.
    args.insert(args.begin(), {"--port", sim->Port()});
    return Vkmcfg(args, environment, input);
  }

  std::string TextFile(const std::string& name, const std::string& content) {
    // The file is written in binary so that line endings such as "\r\n" reach vkmcfg exactly as
    // given.
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << content;
    return Path(name).string();
  }

  bool Start(const std::vector<std::string>& args) {
    // Each call starts a new simulator and repoints `sim`, which lets a test run one simulator per
    // case.
    sim = StartSimulator(args);
    return sim != nullptr;
  }

  SimulatorProcess* sim = nullptr;
};

TEST_F(VkmcfgDeviceTest, IdentifyPrintsTheRowsAsTheControllerPanelLabelsThem) {
  ASSERT_TRUE(Start({"--imei", "123456789012345"}));
  const RunResult run = OnPort({"identify"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, kIdentified);
  const std::string expectedStart =
      "Устройство: VKM410\n"
      "Модификация: G\n"
      "Аппаратная вер.: 01.00\n"
      "Микропрограмма: 01.00\n"
      "Версия загрузчика: 01.00\n"
      "Дата: 2026-01-15\n"
      "Код страны: 7\n"
      "Привязка к идентификатору: " +
      std::string(48, ' ') +
      "-\n"
      "GSM IMEI: 123456789012345\n"
      "Уникальный идентификатор: ";
  EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart) << run.out;
  // The identifier the window wraps onto two lines stays on one.
  const std::string identifier = run.out.substr(std::min(expectedStart.size(), run.out.size()));
  EXPECT_TRUE(std::regex_match(identifier, std::regex(R"(\d{10} \d{10} \d{10} \d{10}\n)"))) << identifier;

  const RunResult json = OnPort({"identify", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, kIdentified);
  const auto fields = JsonReader(json.out).Read();
  ASSERT_NE(fields, nullptr) << json.out;
  // Exactly ten fields, keyed by the controller panel's label names.
  EXPECT_EQ(fields->Size(), 10u);
  EXPECT_EQ((*fields)["iDeviceNameLabel"].Text(), "VKM410");
  EXPECT_EQ((*fields)["iModificationLabel"].Text(), "G");
  EXPECT_EQ((*fields)["iSoftVerLabel"].Text(), "01.00");
  EXPECT_EQ((*fields)["iDateLabel"].Text(), "2026-01-15");
  EXPECT_EQ((*fields)["iLabelDevSNLocked"].Text(), std::string(48, ' ') + "-");
  EXPECT_EQ((*fields)["iGSMIMEILabel"].Text(), "123456789012345");
  // The JSON identifier matches the text row, which also shows the text output kept it on one
  // line.
  EXPECT_EQ((*fields)["iLabelDevSN"].Text() + "\n", identifier);
}

// A controller this program does not support is told in red, and its
// identity is printed all the same.
TEST_F(VkmcfgDeviceTest, AnUnsupportedControllerIsRefusedInRed) {
  struct Case {
    std::vector<std::string> simulator;
    std::string message;
    std::string row;
  };
  // Each case changes exactly one identity field from what vkmcfg accepts.
  const Case cases[] = {
      {{"--device-name", "VKM999"}, "red Устройство VKM999 не поддерживается\n", "Устройство: VKM999\n"},
      {{"--modification", "H"}, "red Версия H.01.00 не поддерживается\n", "Модификация: H\n"},
      {{"--firmware", "0101"}, "red Версия G.01.01 не поддерживается\n", "Микропрограмма: 01.01\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(Start(c.simulator));
    const RunResult run = OnPort({"identify"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kIdentified + c.message);
    EXPECT_TRUE(Contains(run.out, c.row)) << run.out;

    const RunResult read = OnPort({"read", Path("out.cnt").string()});
    EXPECT_EQ(read.status, 1);
    // The read also identifies first, so its standard error ends with the same refusal.
    EXPECT_TRUE(read.err.ends_with(c.message)) << read.err;
    EXPECT_EQ(read.out, "");
    // Across the identify run and the read run, only two command-5 frames are sent, so the read
    // never asks for the controller's memory.
    EXPECT_EQ(sim->Commands(), (std::vector<int>{5, 5})) << "nothing but two identifications";
  }
  // No case may leave a saved image behind.
  EXPECT_FALSE(std::filesystem::exists(Path("out.cnt")));
}

TEST_F(VkmcfgDeviceTest, AMissingPortFailsOnOpening) {
  const std::string port = Path("no-such-port").string();
  const RunResult run = Vkmcfg({"--port", port, "identify"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "red Невозможно открыть " + port + "\n");
  // Even when the port fails to open, the identity rows are printed, filled with dashes.
  EXPECT_TRUE(run.out.starts_with("Устройство: --------\nМодификация: --------\n")) << run.out;
  const RunResult read = Vkmcfg({"--port", port, "read", Path("out.cnt").string()});
  EXPECT_EQ(read.status, 1);
  EXPECT_EQ(read.err, "red Невозможно открыть " + port + "\n");
  EXPECT_EQ(read.out, "");
}

TEST_F(VkmcfgDeviceTest, ReadSavesTheControllersImage) {
  const std::string image = ImageFile("marked.cnt", MarkedImage());
  ASSERT_TRUE(Start({"--image", image}));
  const std::string out = Path("out.cnt").string();
  const RunResult run = OnPort({"read", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The read identifies the controller three times before the read message.
  EXPECT_EQ(run.err,
            "black Идентификация...\n"
            "blue Версия устройства считана\n"
            "black Идентификация...\n"
            "blue Данные переданы\n"
            "black Идентификация...\n"
            "black Чтение данных из памяти контроллера...\n"
            "blue Данные считаны\n");
  // The saved file is byte for byte the image the simulator was started with.
  EXPECT_EQ(ReadWholeFile(out), ReadWholeFile(image));
}

TEST_F(VkmcfgDeviceTest, ReadOfAnInvalidImageSavesTheFactoryImageAndFails) {
  ASSERT_TRUE(Start({"--image", ImageFile("invalid.cnt", InvalidImage())}));
  const std::string out = Path("out.cnt").string();
  const RunResult run = OnPort({"read", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err,
                       "blue Данные считаны\n"
                       "red Контроллер не содержит достоверную конфигурацию.\n"
                       "Настройте параметры как необходимо и запрограммируйте конфигурацию.\n"))
      << run.err;
  // The factory image is still written to the output file even though the run exits with status 1.
  EXPECT_EQ(ReadWholeFile(out), ConfigurationFileBytes(FactoryImage()));
}

TEST_F(VkmcfgDeviceTest, ThePasswordComesFromTheOptionOrTheEnvironment) {
  const ConfigurationImage image = WithPassword(MarkedImage(), kPassword);
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", image)}));
  const std::string out = Path("out.cnt").string();

  const RunResult refused = OnPort({"read", out});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, kPasswordNeeded)) << refused.err;
  // A refused read creates no file.
  EXPECT_FALSE(std::filesystem::exists(out));

  // Saved files never hold the password.
  const RunResult byOption = OnPort({"--password", kPassword, "read", out});
  EXPECT_EQ(byOption.status, 0) << byOption.err;
  // The saved file equals the unprotected image, so the password was removed from it.
  EXPECT_EQ(ReadWholeFile(out), ConfigurationFileBytes(MarkedImage()));

  std::filesystem::remove(out);
  const RunResult byEnvironment = OnPort({"read", out}, std::string("VKM_PASSWORD=") + kPassword);
  EXPECT_EQ(byEnvironment.status, 0) << byEnvironment.err;
  EXPECT_EQ(ReadWholeFile(out), ConfigurationFileBytes(MarkedImage()));
}

// The file comes first, then the option, then the environment; a password
// is never printed.
TEST_F(VkmcfgDeviceTest, ThePasswordFileComesFirst) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  const std::string right = TextFile("right.txt", std::string(kPassword) + "\nnot the password\n");
  const std::string rightCrLf = TextFile("right-crlf.txt", std::string(kPassword) + "\r\n");
  const std::string rightNoEnd = TextFile("right-no-end.txt", kPassword);
  const std::string wrong = TextFile("wrong.txt", "nope\n");
  const std::string rightEnvironment = std::string("VKM_PASSWORD=") + kPassword;
  struct Case {
    std::vector<std::string> args;
    std::string environment;
    std::string input;
    bool accepted;
  };
  // From the cases: only the first line of a password file counts, with "\r\n" or no line end
  // allowed, and "-" reads it from standard input. The file beats the option, which beats the
  // environment, and a wrong file wins even against a right option and environment.
  const Case cases[] = {
      {{"--password-file", right}, "", "", true},
      {{"--password-file", rightCrLf}, "", "", true},
      {{"--password-file", rightNoEnd}, "", "", true},
      {{"--password-file", "-"}, "", std::string(kPassword) + "\n", true},
      {{"--password-file", "-"}, "", "nope\n" + std::string(kPassword) + "\n", false},
      {{"--password-file", right, "--password", "nope"}, "VKM_PASSWORD=nope", "", true},
      {{"--password-file", wrong, "--password", kPassword}, rightEnvironment, "", false},
      {{"--password", kPassword}, "VKM_PASSWORD=nope", "", true},
      {{"--password", "nope"}, rightEnvironment, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.environment);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"read", Path("out.cnt").string()});
    const RunResult run = OnPort(args, c.environment, c.input);
    EXPECT_EQ(run.status, c.accepted ? 0 : 1) << run.err;
    EXPECT_EQ(Contains(run.err, kPasswordNeeded), !c.accepted) << run.err;
    // The password must not appear on either output stream in any case.
    EXPECT_FALSE(Contains(run.out + run.err, kPassword));
  }
}

TEST_F(VkmcfgDeviceTest, ProgramThenCompare) {
  ASSERT_TRUE(Start({}));
  const std::string marked = ImageFile("marked.cnt", MarkedImage());
  const std::string factory = ImageFile("factory.cnt", FactoryImage());

  const RunResult program = OnPort({"program", marked, "--clear-modes"});
  EXPECT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(program.out, "");
  EXPECT_TRUE(Contains(program.err,
                       "black Передача данных в память контроллера...\n"
                       "black Чтение данных из памяти контроллера...\n"
                       "blue Программирование завершено успешно\n"))
      << program.err;
  EXPECT_TRUE(program.err.ends_with("blue Перезагрузка устройства инициированна\n")) << program.err;
  // The mode memory is written once and read back once during the programming run.
  EXPECT_EQ(sim->CountFrames(8), 1) << "the mode memory written";
  EXPECT_EQ(sim->CountFrames(9), 1) << "and read back";

  const RunResult same = OnPort({"compare", marked});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_TRUE(same.err.ends_with("blue Данные в памяти контроллера аналогичны текущим\n")) << same.err;

  const RunResult different = OnPort({"compare", factory});
  EXPECT_EQ(different.status, 1);
  EXPECT_TRUE(different.err.ends_with("red Данные в памяти контроллера отличаются от текущих\n")) << different.err;
  // The list is the one between the file and what the controller holds.
  const RunResult diff = Vkmcfg({"diff", factory, marked});
  EXPECT_FALSE(diff.out.empty());
  // compare prints the same difference list as diff, with the file first and the controller's
  // contents second.
  EXPECT_EQ(different.out, diff.out);
}

TEST_F(VkmcfgDeviceTest, RestartNeedsThePassword) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(FactoryImage(), kPassword))}));
  const RunResult refused = OnPort({"restart"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.ends_with(kPasswordNeeded)) << refused.err;

  const RunResult run = OnPort({"restart", "--password", kPassword});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.ends_with("black Идентификация...\nblue Перезагрузка устройства инициированна\n")) << run.err;
  // The simulator's log confirms that the restart request arrived.
  EXPECT_TRUE(Contains(sim->Log(), "restart: done"));
}

TEST_F(VkmcfgDeviceTest, FactoryResetCountsDownUntilTheControllerDropsItsPassword) {
  ASSERT_TRUE(
      Start({"--image", ImageFile("protected.cnt", WithPassword(MarkedImage(), kPassword)), "--reset-delay", "2"}));
  const RunResult run = OnPort({"factory-reset", "--countdown", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Contains(run.err, "3 Сек.\n2 Сек.\n1 Сек.\n0 Сек.\n")) << run.err;
  EXPECT_TRUE(Contains(run.err, kPasswordNeeded)) << run.err;
  EXPECT_TRUE(run.err.ends_with("blue Программирование завершено успешно\n")) << run.err;
  EXPECT_TRUE(Contains(sim->Log(), "administrative password cleared"));

  // After the reset, the controller holds exactly the factory image.
  const RunResult compare = OnPort({"compare", ImageFile("factory.cnt", FactoryImage())});
  EXPECT_EQ(compare.status, 0) << compare.err;
}

TEST_F(VkmcfgDeviceTest, SysparamsPrintsTheBlockAndProgramsNewValues) {
  ASSERT_TRUE(Start({}));
  const RunResult read = OnPort({"sysparams"});
  EXPECT_EQ(read.status, 0) << read.err;
  const auto before = JsonReader(read.out).Read();
  ASSERT_NE(before, nullptr) << read.out;
  EXPECT_EQ((*before)["port"].Text(), sim->Port());
  // EditCALVAL in section 38 starts at "0" on a fresh simulator.
  EXPECT_EQ((*before)["nodes"]["38"]["controls"]["EditCALVAL"].Text(), "0");

  const RunResult set = OnPort({"sysparams", "EditCALVAL=1000"});
  EXPECT_EQ(set.status, 0) << set.err;
  // The run that sets a value still prints the block, as it was read, on standard output.
  EXPECT_NE(JsonReader(set.out).Read(), nullptr) << "the block as read: " << set.out;
  EXPECT_TRUE(set.err.ends_with("blue Программирование завершено успешно\n")) << set.err;

  // A fresh read confirms that the new value was programmed into the controller.
  const auto after = JsonReader(OnPort({"sysparams"}).out).Read();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ((*after)["nodes"]["38"]["controls"]["EditCALVAL"].Text(), "1000");
}

// Standard output carries the verb's data and nothing else; the status
// texts go to standard error.
TEST_F(VkmcfgDeviceTest, DataOnStandardOutputStatusOnStandardErrorAndTheExitStatus) {
  ASSERT_TRUE(Start({"--image", ImageFile("marked.cnt", MarkedImage())}));
  const std::string marked = Path("marked.cnt").string();
  const std::string factory = ImageFile("factory.cnt", FactoryImage());
  const std::string missing = Path("missing.cnt").string();
  const std::string unwritable = Path("no-dir/out.cnt").string();

  // Classifies what standard output must hold: nothing, parseable JSON, identity rows, or a
  // difference list.
  enum class Out { Nothing, Json, Rows, Differences };
  struct Case {
    std::vector<std::string> args;
    int status;
    Out out;
    std::string errEnd;
  };
  // File errors are reported after the verb's earlier status lines, so only the end of standard
  // error is checked.
  const Case cases[] = {
      {{"identify"}, 0, Out::Rows, "blue Версия устройства считана\n"},
      {{"identify", "--json"}, 0, Out::Json, "blue Версия устройства считана\n"},
      {{"read", Path("read.cnt").string()}, 0, Out::Nothing, "blue Данные считаны\n"},
      {{"read", unwritable}, 1, Out::Nothing, unwritable + ": cannot write the file\n"},
      {{"compare", marked}, 0, Out::Nothing, "blue Данные в памяти контроллера аналогичны текущим\n"},
      {{"compare", factory}, 1, Out::Differences, "red Данные в памяти контроллера отличаются от текущих\n"},
      {{"compare", missing}, 1, Out::Nothing, missing + ": Невозможно открыть файл (1)\n"},
      {{"program", missing}, 1, Out::Nothing, missing + ": Невозможно открыть файл (1)\n"},
      {{"sysparams"}, 0, Out::Json, "blue Данные считаны\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = OnPort(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    switch (c.out) {
      case Out::Nothing: EXPECT_EQ(run.out, ""); break;
      case Out::Json: EXPECT_NE(JsonReader(run.out).Read(), nullptr) << run.out; break;
      case Out::Rows: EXPECT_TRUE(run.out.starts_with("Устройство: VKM410\n")) << run.out; break;
      // A difference list is recognised by its " -> " separators.
      case Out::Differences: EXPECT_TRUE(Contains(run.out, " -> ")) << run.out; break;
    }
    EXPECT_TRUE(run.err.ends_with(c.errEnd)) << run.err;
  }
}

TEST_F(VkmcfgDeviceTest, UsageErrorsEndWithStatusTwoBeforeTouchingThePort) {
  ASSERT_TRUE(Start({}));
  const std::string directory = Path("a-directory").string();
  std::filesystem::create_directory(directory);
  const std::string missing = Path("no-such-password").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each case fails during argument or file checking, so none of them may send anything to the
  // simulator.
  const Case cases[] = {
      {{"--port", sim->Port()}, "vkmcfg: no verb given\nusage:"},
      {{"--port", sim->Port(), "read"}, "vkmcfg: wrong number of operands for \"read\"\nusage:"},
      {{"--port", sim->Port(), "identify", "extra"}, "vkmcfg: wrong number of operands for \"identify\"\nusage:"},
      {{"--port", sim->Port(), "compare", "a.cnt", "--clear-modes"}, "vkmcfg: \"compare\" takes no --clear-modes\n"},
      {{"--port", sim->Port(), "restart", "--countdown", "3"}, "vkmcfg: \"restart\" takes no --countdown\n"},
      {{"--port", sim->Port(), "restart", "--json"}, "vkmcfg: \"restart\" takes no --json\n"},
      {{"--port", sim->Port(), "factory-reset", "--countdown", "soon"},
       "vkmcfg: --countdown \"soon\" is not a number of seconds from 0 to 86400\n"},
      {{"--port", sim->Port(), "factory-reset", "--countdown", "86401"},
       "vkmcfg: --countdown \"86401\" is not a number of seconds from 0 to 86400\n"},
      {{"--port", sim->Port(), "factory-reset", "--countdown"}, "vkmcfg: option --countdown needs a value\n"},
      {{"--port", sim->Port(), "erase"}, "vkmcfg: unknown verb \"erase\"\nusage:"},
      {{"--port", sim->Port(), "identify", "--force"}, "vkmcfg: unknown option \"--force\"\nusage:"},
      {{"--password", "x", "identify"}, "vkmcfg: \"identify\" needs --port PORT\nusage:"},
      {{"--port", sim->Port(), "--password-file", missing, "identify"},
       "vkmcfg: cannot read the password file \"" + missing + "\"\n"},
      {{"--port", sim->Port(), "--password-file", directory, "identify"},
       "vkmcfg: cannot read the password file \"" + directory + "\"\n"},
      {{"--port", sim->Port(), "sysparams", "NoSuch=1"}, "vkmcfg: section 38 (Системные параметры): "},
      // A good assignment before a bad one changes nothing either.
      {{"--port", sim->Port(), "sysparams", "EditCALVAL=1000", "NoSuch=1"},
       "vkmcfg: section 38 (Системные параметры): "},
      {{"--port", sim->Port(), "sysparams", "ComboBoxCALDIR=7"}, "vkmcfg: section 38 (Системные параметры): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = Vkmcfg(c.args);
    EXPECT_TRUE(IsUsageError(run, c.message));
  }
  // Not one frame reached the simulator in any of the runs.
  EXPECT_TRUE(sim->Frames().empty()) << sim->Log();
}

}  // namespace
}  // namespace vkm::test
