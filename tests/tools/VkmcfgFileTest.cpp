/*
 * Exercises the vkmcfg tool's file verbs (new, check, show, set, diff), its help and its usage
 * errors by running the real tool in a per-test temporary directory, then inspecting the exit
 * status, standard output, standard error and the bytes of the file. The fixture's helpers build
 * on each other: Vkmcfg runs the tool in dir_, NewFile uses it to write a factory file, and Show
 * parses the JSON a show prints. Most tests start from a fresh factory file, so the byte offsets
 * and values they expect hold. The exit status follows the outcome: for example 2 for a refused
 * request and 1 for a file that cannot be opened, loaded or written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../files/FileTestSupport.h"
#include "JsonCheck.h"
#include "RunVkmcfg.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

using test::RunResult;

// TempDirTest supplies dir_, Path, ReadAll and WriteAll; every test here works only inside that
// directory.
class VkmcfgFileTest : public test::TempDirTest {
 protected:
  // Every run of the tool is given the fixture's dir_, so relative paths and anything the tool
  // keeps stay inside the test's directory.
  RunResult Vkmcfg(const std::vector<std::string>& args) { return test::RunVkmcfg(args, dir_); }

  // Returns the path even when "new" fails: the failure is recorded as a non-fatal expectation,
  // and the test goes on to fail on what follows.
  std::string NewFile(const std::string& name) {
    const std::string path = Path(name).string();
    EXPECT_EQ(Vkmcfg({"new", path}).status, 0);
    return path;
  }

  // With no nodes the tool shows every section stored in the file; otherwise only the listed ones,
  // each given by its decimal number.
  test::JsonValue Show(const std::string& file, const std::vector<std::string>& nodes) {
    std::vector<std::string> args = {"show", file};
    args.insert(args.end(), nodes.begin(), nodes.end());
    const RunResult run = Vkmcfg(args);
    EXPECT_EQ(run.status, 0) << run.err;
    auto value = test::JsonReader(run.out).Read();
    // Output that does not parse is reported in full, and a default value is returned so the
    // caller's lookups still run.
    if (!value) {
      ADD_FAILURE() << "not valid JSON:\n" << run.out;
      return {};
    }
    return *value;
  }
};

TEST_F(VkmcfgFileTest, NewWritesTheFactoryFileThatChecksClean) {
  const std::string file = NewFile("f.cnt");
  // A factory file is 3556 bytes, and check prints its loader result 0 on a line of its own.
  EXPECT_EQ(ReadAll(file).size(), 3556u);
  const RunResult check = Vkmcfg({"check", file});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "0\n");

  // The directory is never created, so the file cannot be written: status 1 and a message on
  // standard error.
  const RunResult unwritable = Vkmcfg({"new", Path("missing-dir/x.cnt").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_FALSE(unwritable.err.empty());
}

// Each broken file must give its own loader code, both as the exit status and as the first output
// line, followed by the loader's message on a second line.
TEST_F(VkmcfgFileTest, CheckPrintsTheLoaderResult) {
  const std::string good = ReadAll(NewFile("good.cnt"));
  std::string corrupt = good;
  // Flipping the lowest bit of byte 100 is enough for the loader to reject the format (code 2),
  // while an empty file gives code 3.
  corrupt[100] ^= 1;
  WriteAll(Path("corrupt.cnt"), corrupt);
  WriteAll(Path("empty.cnt"), "");
  struct Case {
    std::string file;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {Path("missing.cnt").string(), 1, "Невозможно открыть файл"},
      {Path("corrupt.cnt").string(), 2, "Неизвестный формат файла"},
      {Path("empty.cnt").string(), 3,
       "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства."},
  };
  for (const Case& c : cases) {
    const RunResult run = Vkmcfg({"check", c.file});
    EXPECT_EQ(run.status, c.code) << c.file;
    EXPECT_EQ(run.out, std::to_string(c.code) + "\n" + c.message + "\n");
  }
}

TEST_F(VkmcfgFileTest, ShowGivesValidJsonForEveryNodeOfTheFactoryFile) {
  const std::string file = NewFile("f.cnt");
  const test::JsonValue all = Show(file, {});
  EXPECT_EQ(all["file"].Text(), file);
  std::size_t count = 0;
  // Only nodes that NodeStoredInFile accepts are expected; each must appear under its decimal
  // number with the caption NodeCaption gives and at least one control.
  for (int node = 0; node < kNodeCount; ++node) {
    if (!NodeStoredInFile(node)) continue;
    ++count;
    const test::JsonValue& section = all["nodes"][std::to_string(node)];
    EXPECT_EQ(section["caption"].Text(), NodeCaption(node));
    EXPECT_GT(section["controls"].Size(), 0u) << node;
    // Each node alone gives the same object.
    const test::JsonValue single = Show(file, {std::to_string(node)});
    // Asking for one node gives a "nodes" object holding just that node.
    EXPECT_EQ(single["nodes"].Size(), 1u);
  }
  // The "nodes" object holds exactly the stored nodes, no more; the factory layout has 34 of them.
  EXPECT_EQ(all["nodes"].Size(), count);
  EXPECT_EQ(count, 34u);
}

// The JSON type follows the control: edits and labels as text, plain checkboxes as booleans,
// three-state checkboxes as "unchecked"/"checked"/"grayed" text, combo boxes as numbers, grids as
// arrays of rows of cells.
TEST_F(VkmcfgFileTest, ShowPrintsValuesAsTheControlsHoldThem) {
  const std::string file = NewFile("f.cnt");
  const test::JsonValue shown = Show(file, {"2", "5", "17", "23", "37"});
  const test::JsonValue& sim = shown["nodes"]["2"]["controls"];
  EXPECT_EQ(sim["Label34"].Text(), "SIM1");
  EXPECT_EQ(sim["EditBalansMinVal"].Text(), "0");
  const test::JsonValue& connection = shown["nodes"]["5"]["controls"];
  EXPECT_EQ(connection["Label74"].Text(), "Соединение 1");
  EXPECT_FALSE(connection["CheckBoxCallEn"].Bool());
  EXPECT_EQ(connection["CheckBoxMaskDInput1"].Text(), "unchecked");
  EXPECT_EQ(connection["ComboBoxLang"].Number(), 1);
  const test::JsonValue& scheduler = shown["nodes"]["17"]["controls"]["StringGrid3"];
  // In show's output grid rows are counted from 0, so scheduler[0] is the first of its 8 rows.
  EXPECT_EQ(scheduler.Size(), 8u);
  EXPECT_EQ(scheduler[0][2].Text(), "00:00");
  EXPECT_FALSE(scheduler[0][1].Bool());
  EXPECT_EQ(scheduler[0][12].Number(), 0);
  const test::JsonValue& input = shown["nodes"]["23"]["controls"];
  EXPECT_EQ(input["ComboBoxSensName"].Text(), "ВХОД1");
  EXPECT_EQ(input["MaskEditMaxVal"].Text(), "3");
  const test::JsonValue& scenarios = shown["nodes"]["37"]["controls"]["StringGrid2"];
  EXPECT_EQ(scenarios[0][0].Text(), "Сценарий № 1");
  EXPECT_EQ(scenarios[0][1].Text(), "ЦИКЛ");
  EXPECT_EQ(scenarios[0][3].Text(), "ВЫС");
}

TEST_F(VkmcfgFileTest, ShowRefusesSectionsWithoutFileValues) {
  const std::string file = NewFile("f.cnt");
  // Sections 0, 1, 20, 30, 38 and 39 hold no file values, while -1 and x are not section numbers
  // at all; every one is refused with status 2, nothing on standard output and a message on
  // standard error.
  for (const char* node : {"0", "1", "20", "30", "38", "39", "-1", "x"}) {
    const RunResult run = Vkmcfg({"show", file, node});
    EXPECT_EQ(run.status, 2) << node;
    EXPECT_TRUE(run.out.empty()) << node;
    EXPECT_FALSE(run.err.empty()) << node;
  }
}

TEST_F(VkmcfgFileTest, SetStoresThroughThePanelAndShowsBack) {
  const std::string file = NewFile("f.cnt");
  const RunResult run = Vkmcfg({"set", file, "3", "MaskEditPIN=1234", "EditBalansMinVal=70000",
                                "MaskEditBalansIdWord=Баланс "});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = ReadAll(file);
  // The PIN is stored as its digits followed by a NUL, at offset 76 past byte 35.
  EXPECT_EQ(bytes.substr(35 + 76, 5), std::string("1234\0", 5));
  const test::JsonValue shown = Show(file, {"3"});
  const test::JsonValue& sim = shown["nodes"]["3"]["controls"];
  EXPECT_EQ(sim["MaskEditPIN"].Text(), "1234");
  // 70000 is accepted but held as the control holds it, so it shows back as 65535.
  EXPECT_EQ(sim["EditBalansMinVal"].Text(), "65535");
  // The trailing space of the assignment is kept in the stored word.
  EXPECT_EQ(sim["MaskEditBalansIdWord"].Text(), "Баланс ");
  // After a set the file still checks clean, so set keeps the file loadable.
  EXPECT_EQ(Vkmcfg({"check", file}).status, 0);
}

TEST_F(VkmcfgFileTest, SetAddressesGridCellsAndEveryValueKind) {
  const std::string file = NewFile("f.cnt");
  // Grid cells are addressed NAME[row][column], with rows counted from 1, unlike show's arrays;
  // all five cells are set in one call.
  ASSERT_EQ(Vkmcfg({"set", file, "17", "StringGrid3[1][1]=true", "StringGrid3[1][2]=07:30", "StringGrid3[1][3]=true",
                    "StringGrid3[1][12]=4", "StringGrid3[1][13]=3"})
                .status,
            0);
  const std::string bytes = ReadAll(file);
  const std::string row1 = bytes.substr(35 + 1908, 16);
  // The sixteen bytes of that row are compared whole, so a stray write to any other byte of the
  // row also fails.
  EXPECT_EQ(row1, std::string("\x01\0\0\0\x01\x07\x1E\0\0\0\0\0\x0C\x01\x03\0", 16));

  // Each value kind in one call: a three-state checkbox by its state name, a plain checkbox by
  // true, a combo box by its number.
  ASSERT_EQ(Vkmcfg({"set", file, "5", "CheckBoxMaskDInput2=grayed", "CheckBoxCallEn=true", "ComboBoxGroupNum=7"}).status,
            0);
  const test::JsonValue shown = Show(file, {"5"});
  const test::JsonValue& connection = shown["nodes"]["5"]["controls"];
  EXPECT_EQ(connection["CheckBoxMaskDInput2"].Text(), "grayed");
  EXPECT_TRUE(connection["CheckBoxCallEn"].Bool());
  EXPECT_EQ(connection["ComboBoxGroupNum"].Number(), 7);
}

TEST_F(VkmcfgFileTest, SetRunsTheReactionsAUserChangeWould) {
  const std::string file = NewFile("f.cnt");
  // The first battery border cannot go above 90 %.
  ASSERT_EQ(Vkmcfg({"set", file, "18", "TrackBarDischargeWarn=5"}).status, 0);
  // The delay edit drives its spin button, which is what is stored.
  ASSERT_EQ(Vkmcfg({"set", file, "21", "EditDelayARM=30"}).status, 0);
  // A scheduler row whose action is no output drops its reaction.
  ASSERT_EQ(Vkmcfg({"set", file, "17", "StringGrid3[2][12]=5", "StringGrid3[2][13]=4", "StringGrid3[2][12]=1"}).status,
            0);

  const std::string bytes = ReadAll(file);
  // Position 5 is stored as 0x80 | 90, that is 0xDA or 218, and shown back below as position 10
  // with the label "90%".
  EXPECT_EQ(static_cast<uint8_t>(bytes[35 + 2041]), 0x80 | 90);
  EXPECT_EQ(static_cast<uint8_t>(bytes[35 + 2040]), 0x94);  // the second border, 20 %, stays below it
  // The value typed into the delay edit, 30, is the byte stored.
  EXPECT_EQ(static_cast<uint8_t>(bytes[35 + 2320]), 30);
  const test::JsonValue shown = Show(file, {"17", "18"});
  const test::JsonValue& power = shown["nodes"]["18"]["controls"];
  EXPECT_EQ(power["TrackBarDischargeWarn"].Number(), 10);
  EXPECT_EQ(power["Label4"].Text(), "90%");
  // set's row 2 is show's index 1. In that call the assignments apply in order, so column 12 ends
  // at 1, and that choice resets column 13 from 4 back to 0.
  const test::JsonValue& row2 = shown["nodes"]["17"]["controls"]["StringGrid3"][1];
  EXPECT_EQ(row2[12].Number(), 1);
  EXPECT_EQ(row2[13].Number(), 0);
}

TEST_F(VkmcfgFileTest, SetRejectsBadRequestsAndLeavesTheFileUntouched) {
  const std::string file = NewFile("f.cnt");
  const std::string before = ReadAll(file);
  // Each request has one fault: unknown control, section without file values, bad boolean, combo
  // index out of range or not a number, unknown checkbox state, missing '=', a label that cannot
  // be set, grid row out of range, bad cell value, a grid without a cell, a cell index on a
  // non-grid, a value out of range, and a good assignment followed by a bad one.
  const std::vector<std::vector<std::string>> requests = {
      {"set", file, "2", "NoSuchControl=1"},
      {"set", file, "38", "EditCALVAL=5"},
      {"set", file, "20", "x=1"},
      {"set", file, "5", "CheckBoxCallEn=yes"},
      {"set", file, "5", "ComboBoxGroupNum=8"},
      {"set", file, "5", "ComboBoxGroupNum=two"},
      {"set", file, "5", "CheckBoxMaskDInput1=half"},
      {"set", file, "2", "MaskEditPIN"},
      {"set", file, "2", "Label34=x"},
      {"set", file, "17", "StringGrid3[9][1]=true"},
      {"set", file, "17", "StringGrid3[1][1]=maybe"},
      {"set", file, "17", "StringGrid3=1"},
      {"set", file, "2", "MaskEditPIN[1][1]=1"},
      {"set", file, "21", "UpDownDelayARM=241"},
      {"set", file, "2", "MaskEditPIN=1", "EditReqPeriodH"},
  };
  for (const auto& request : requests) {
    const RunResult run = Vkmcfg(request);
    EXPECT_EQ(run.status, 2) << request.back();
    EXPECT_NE(run.err.find("vkmcfg: "), std::string::npos) << request.back();
    // Comparing the whole file after each request proves set is all-or-nothing: even the valid
    // MaskEditPIN=1 of the last request is not written.
    EXPECT_EQ(ReadAll(file), before) << request.back();
  }
  WriteAll(Path("bad.cnt"), "junk");
  // A file the loader refuses gives status 1, unlike a bad request's 2, and is not rewritten.
  EXPECT_EQ(Vkmcfg({"set", Path("bad.cnt").string(), "2", "MaskEditPIN=1"}).status, 1);
  EXPECT_EQ(ReadAll(Path("bad.cnt")), "junk");
}

// Each line gives the object name and raw values for scripts, then the
// caption and the values as the panels show them; bytes no control shows
// follow, named by their place.
TEST_F(VkmcfgFileTest, DiffListsShownValuesThenOtherBytesByTheirPlace) {
  const std::string a = NewFile("a.cnt");
  const std::string b = NewFile("b.cnt");
  const RunResult same = Vkmcfg({"diff", a, b});
  // Two fresh factory files are identical: status 0 and no output at all.
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "");

  ASSERT_EQ(Vkmcfg({"set", b, "2", "MaskEditPIN=77"}).status, 0);
  ASSERT_EQ(Vkmcfg({"set", b, "7", "ComboBoxDialTranspWaitTime=3"}).status, 0);
  ASSERT_EQ(Vkmcfg({"set", b, "21", "StringGrid1[2][1]=00000000000000AB", "StringGrid1[2][2]=Иванов"}).status, 0);
  // These bytes are changed directly, behind set's back, to reach places no control writes.
  std::string bytes = ReadAll(b);
  bytes[35 + 9] = 0x5A;   // reserved after the signature
  bytes[35 + 37] = 0x01;  // SIM 1 +9: in a record, shown by no control
  bytes[35 + 125] = static_cast<char>(bytes[35 + 125] | 0x80);  // an unwritten bit of a shown byte
  bytes[35 + 1024 + 3] = 0x33;  // input record 8, which no section shows
  bytes[35 + 2495] = 0x44;      // reserved between the perimeter and the touch keys
  // The check byte covers the 3520 bytes from offset 35, which end at 3554; it is the last byte,
  // at 3555, and is set to the negated XOR of that span so the edited file still loads.
  std::string image = bytes.substr(35, 3520);
  uint8_t x = 0;
  for (char c : image) x ^= static_cast<uint8_t>(c);
  bytes[3555] = static_cast<char>(-x);
  WriteAll(b, bytes);

  const RunResult run = Vkmcfg({"diff", a, b});
  EXPECT_EQ(run.status, 1);
  // Control lines come first, then raw byte lines in offset order; a byte outside any section is
  // marked "- —", and the raw value stands before the bar, the panel's text after it.
  EXPECT_EQ(run.out,
            "2 SIM1 MaskEditPIN: \"\" -> \"77\" | PIN код: \"\" -> \"77\"\n"
            "7 Соединение 3 ComboBoxDialTranspWaitTime: 9 -> 3 | Голосовое оповещение или вызов типа DATA: "
            "Снять данные с передачи, если не переданны за: \"10 Min.\" -> \"4 Min.\"\n"
            "21 Вход [Arm In] StringGrid1[2][1]: \"                \" -> \"00000000000000AB\" | "
            "Код ключа TOUCH, строка 2: \"                \" -> \"00000000000000AB\"\n"
            "21 Вход [Arm In] StringGrid1[2][2]: \"\" -> \"Иванов\" | Имя пользователя, строка 2: \"\" -> \"Иванов\"\n"
            "- — byte 9: 00 -> 5A | байт 9 (резерв)\n"
            "2 SIM1 byte 37: 00 -> 01 | байт 37 (SIM1 +9)\n"
            "4 Общие параметры соединений byte 125: 1F -> 9F | байт 125 (Общие параметры соединений +1)\n"
            "22 Входы byte 1027: C4 -> 33 | байт 1027 (Входы запись 8 +3)\n"
            "- — byte 2495: 00 -> 44 | байт 2495 (резерв)\n");
  EXPECT_EQ(run.err, "");
}

// Standard output carries the verb's data and nothing else; messages go to
// standard error.
TEST_F(VkmcfgFileTest, DataOnStandardOutputMessagesOnStandardErrorAndTheExitStatus) {
  const std::string good = NewFile("good.cnt");
  const std::string other = NewFile("other.cnt");
  ASSERT_EQ(Vkmcfg({"set", other, "2", "MaskEditPIN=1"}).status, 0);
  const std::string missing = Path("missing.cnt").string();
  WriteAll(Path("junk.cnt"), "junk");
  const std::string junk = Path("junk.cnt").string();
  const std::string unwritable = Path("no-dir/x.cnt").string();

  // Nothing means empty standard output, Json means output that parses, and Given means output
  // equal to given.
  enum class Out { Nothing, Json, Given };
  struct Case {
    std::vector<std::string> args;
    int status;
    Out out;
    std::string given;      // the whole output, for Out::Given
    std::string errHolds;   // empty: nothing on standard error
  };
  // Order matters: the first case creates new.cnt, which a later set writes. check reports a junk
  // file with its loader code 2, while show and diff report a file they cannot use with status 1
  // and name it on standard error.
  const Case cases[] = {
      {{"new", Path("new.cnt").string()}, 0, Out::Nothing, "", ""},
      {{"new", unwritable}, 1, Out::Nothing, "", unwritable},
      {{"check", good}, 0, Out::Given, "0\n", ""},
      {{"check", missing}, 1, Out::Given, "1\nНевозможно открыть файл\n", ""},
      {{"check", junk}, 2, Out::Given, "2\nНеизвестный формат файла\n", ""},
      {{"show", good}, 0, Out::Json, "", ""},
      {{"show", good, "2", "37"}, 0, Out::Json, "", ""},
      {{"show", missing}, 1, Out::Nothing, "", missing},
      {{"show", junk, "2"}, 1, Out::Nothing, "", junk},
      {{"show", good, "0"}, 2, Out::Nothing, "", "section 0"},
      {{"set", Path("new.cnt").string(), "2", "MaskEditPIN=5"}, 0, Out::Nothing, "", ""},
      {{"set", missing, "2", "MaskEditPIN=5"}, 1, Out::Nothing, "", missing},
      {{"set", good, "2", "NoSuchControl=5"}, 2, Out::Nothing, "", "NoSuchControl"},
      {{"set", good, "99", "MaskEditPIN=5"}, 2, Out::Nothing, "", "\"99\""},
      {{"diff", good, good}, 0, Out::Nothing, "", ""},
      {{"diff", good, other}, 1, Out::Given, "2 SIM1 MaskEditPIN: \"\" -> \"1\" | PIN код: \"\" -> \"1\"\n", ""},
      {{"diff", good, missing}, 1, Out::Nothing, "", missing},
      {{"diff", junk, good}, 1, Out::Nothing, "", junk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = Vkmcfg(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    switch (c.out) {
      case Out::Nothing: EXPECT_EQ(run.out, ""); break;
      case Out::Json: EXPECT_NE(test::JsonReader(run.out).Read(), nullptr) << run.out; break;
      case Out::Given: EXPECT_EQ(run.out, c.given); break;
    }
    if (c.errHolds.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.errHolds), std::string::npos) << run.err;
    }
  }
}

TEST_F(VkmcfgFileTest, HelpPrintsTheUsageOnStandardOutput) {
  // Help wins wherever it appears, after a verb's operands or after --port and a verb, and always
  // gives status 0 with nothing on standard error.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"show", "f.cnt", "--help"}, {"--port", "ttyUSB0", "identify", "-h"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult run = Vkmcfg(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("usage:\n")) << run.out;
    EXPECT_NE(run.out.find("vkmcfg --port PORT identify [--json]\n"), std::string::npos);
    EXPECT_NE(run.out.find("--password-file FILE"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
}

// Each says what is wrong, then gives the usage, on standard error only.
TEST_F(VkmcfgFileTest, UsageErrorsSayWhatIsWrong) {
  const std::string file = NewFile("f.cnt");
  const std::string before = ReadAll(file);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The cases cover a missing or unknown verb, an unknown option before or after the verb, --port
  // written with '=', wrong operand counts, options a verb does not take, a port verb without
  // --port, an option missing its value, and two --port for a one-port verb.
  const Case cases[] = {
      {{}, "vkmcfg: no verb given\n"},
      {{"frobnicate", "x"}, "vkmcfg: unknown verb \"frobnicate\"\n"},
      {{"xyz"}, "vkmcfg: unknown verb \"xyz\"\n"},
      {{"show", file, "--frob"}, "vkmcfg: unknown option \"--frob\"\n"},
      {{"--verbose", "show", file}, "vkmcfg: unknown option \"--verbose\"\n"},
      {{"--port=ttyUSB0", "identify"}, "vkmcfg: option --port takes its value as the next argument\n"},
      {{"new"}, "vkmcfg: wrong number of operands for \"new\"\n"},
      {{"diff", file}, "vkmcfg: wrong number of operands for \"diff\"\n"},
      {{"set", file, "2"}, "vkmcfg: wrong number of operands for \"set\"\n"},
      {{"show", file, "--json"}, "vkmcfg: \"show\" takes no --json\n"},
      {{"set", file, "2", "MaskEditPIN=1", "--clear-modes"}, "vkmcfg: \"set\" takes no --clear-modes\n"},
      {{"show", file, "--port", "ttyUSB0"}, "vkmcfg: \"show\" takes no --port\n"},
      {{"show", file, "--password-file", file}, "vkmcfg: \"show\" takes no --password-file\n"},
      {{"identify"}, "vkmcfg: \"identify\" needs --port PORT\n"},
      {{"show", file, "--port"}, "vkmcfg: option --port needs a value\n"},
      {{"--port", "a", "--port", "b", "sysparams"}, "vkmcfg: \"sysparams\" takes one --port\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult run = Vkmcfg(c.args);
    EXPECT_TRUE(IsUsageError(run, c.message));
    EXPECT_NE(run.err.find("usage:\n"), std::string::npos);
  }
  // No usage error touched the file.
  EXPECT_EQ(ReadAll(file), before);
}

TEST_F(VkmcfgFileTest, AMistypedPasswordOptionIsNotEchoed) {
  // The mistyped option carries its value after '='; the message names only the option before '=',
  // and the value appears on neither stream.
  const RunResult run = Vkmcfg({"--port", "ttyUSB0", "--pasword=hunter2", "identify"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("vkmcfg: unknown option \"--pasword\"\n")) << run.err;
  EXPECT_EQ(run.err.find("hunter2"), std::string::npos);
  EXPECT_EQ(run.out.find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace vkm
