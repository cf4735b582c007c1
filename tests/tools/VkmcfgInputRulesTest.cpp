// vkmcfg set takes exactly what the window's edits take: a value the
// window would refuse is a usage error that names the control and what it
// accepts, and leaves the file as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/FileTestSupport.h"
#include "RunVkmcfg.h"

namespace vkm {
namespace {

using test::RunResult;

class VkmcfgInputRulesTest : public test::TempDirTest {
 protected:
  RunResult Vkmcfg(const std::vector<std::string>& args) { return test::RunVkmcfg(args, dir_); }
};

struct Refusal {
  const char* node;
  const char* assignment;
  const char* message;  // what the message says the control accepts
};

TEST_F(VkmcfgInputRulesTest, ValuesTheWindowRefusesAreRefusedAndTheFileKept) {
  const std::string file = Path("f.cnt").string();
  ASSERT_EQ(Vkmcfg({"new", file}).status, 0);
  const std::string before = ReadAll(file);
  const Refusal refusals[] = {
      {"2", "MaskEditPIN=12ab", "MaskEditPIN accepts up to 8 digits, not \"12ab\""},
      {"2", "MaskEditPIN=123456789", "MaskEditPIN accepts up to 8 digits"},
      {"2", "MaskEditBalansReqCMD=*100#12345", "MaskEditBalansReqCMD accepts at most 8 characters"},
      {"4", "MaskEditDTMFPass=70a9", "MaskEditDTMFPass accepts up to 4 digits"},
      {"4", "MaskEditPassword=pass word", "MaskEditPassword accepts up to 8 letters or digits"},
      {"5", "MaskEditPhone=8(900)1234567", "MaskEditPhone accepts"},
      {"13", "MaskEditDNS1=dns.example", "MaskEditDNS1 accepts up to 3 digits"},
      {"14", "MaskEditServerPort=80a", "MaskEditServerPort accepts up to 5 digits"},
      {"17", "StringGrid3[1][2]=25:99", "StringGrid3 accepts up to 2 digits (at most 23)"},
      {"17", "StringGrid3[1][0]=9", "StringGrid3 accepts nothing: it is only shown"},
      {"19", "MaskEditGPSAndSpeed_Km_H=1000", "MaskEditGPSAndSpeed_Km_H accepts up to 3 digits, then \" Км.-ч.\""},
      {"21", "StringGrid1[1][1]=XYZ", "StringGrid1 accepts up to 16 of the characters \"0123456789ABCDEF\""},
      {"21", "EditDelayARM=241", "EditDelayARM accepts a whole number from 0 to 240"},
      {"23", "ComboBoxSensName=12345678901234567", "ComboBoxSensName accepts at most 16 characters"},
      {"37", "StringGrid2[1][1]=CYCLE", "StringGrid2 accepts one of \"\" or \"ЦИКЛ\""},
      {"37", "StringGrid2[1][5]=-10", "StringGrid2 accepts up to 5 digits"},
  };
  for (const Refusal& refusal : refusals) {
    const RunResult run = Vkmcfg({"set", file, refusal.node, refusal.assignment});
    EXPECT_EQ(run.status, 2) << refusal.assignment;
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << refusal.assignment << "\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << refusal.assignment;
    EXPECT_EQ(ReadAll(file), before) << refusal.assignment;
  }
}

TEST_F(VkmcfgInputRulesTest, AcceptedValuesAreStoredAsTheWindowWouldHoldThem) {
  const std::string file = Path("f.cnt").string();
  ASSERT_EQ(Vkmcfg({"new", file}).status, 0);
  // A key code typed in lower case is shown in upper case, as the cell's mask
  // turns it; the name of the row stays with its code.
  ASSERT_EQ(Vkmcfg({"set", file, "21", "StringGrid1[1][1]=00000a1b2c3d4e5f", "StringGrid1[1][2]=Иван"}).status, 0);
  ASSERT_EQ(Vkmcfg({"set", file, "14", "ComboBoxDestType=1", "MaskEditServerIPAddr=vkm.example.org"}).status, 0);
  ASSERT_EQ(Vkmcfg({"set", file, "13", "MaskEditBlockTimeAtConnFault_min=60"}).status, 0);
  const std::string bytes = ReadAll(file);
  EXPECT_EQ(bytes.substr(35 + 2496, 8), std::string("\x00\x00\x0A\x1B\x2C\x3D\x4E\x5F", 8));
  EXPECT_EQ(bytes.substr(35 + 2496 + 8, 5), std::string("\xC8\xE2\xE0\xED\0", 5));  // "Иван" in code page 1251
  EXPECT_EQ(bytes.substr(35 + 2156, 16), std::string("vkm.example.org\0", 16));
  EXPECT_EQ(static_cast<uint8_t>(bytes[35 + 2154]), 12);  // 60 minutes in 5-minute units
}

}  // namespace
}  // namespace vkm
