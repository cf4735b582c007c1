/*
 * Tests WriteFileAtomically and RandomTemporaryName inside TempDirTest's directory. After each
 * save, Entries checks that the directory holds exactly the expected names, so any leftover
 * temporary file fails the test. The link test passes its own name generator, CountedName with a
 * rising counter, so the names a save will try are known beforehand. It can then occupy them with
 * links.
 */
#include "files/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "FileTestSupport.h"

namespace vkm {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public test::TempDirTest {
 protected:
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    // The iterator does not descend into folders and does not follow links; a link is listed under
    // its own name.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }
};

// The old, foreseeable temporary names: a counter after ".saving-".
fs::path CountedName(const fs::path& target, int counter) {
  fs::path name = target;
  name += ".saving-" + std::to_string(counter);
  return name;
}

TEST_F(AtomicFileTest, SaveCreatesOrReplacesTheFileAndLeavesNothingElse) {
  ASSERT_TRUE(WriteFileAtomically(Path("new.cnt"), "first"));
  EXPECT_EQ(ReadAll(Path("new.cnt")), "first");

  // A long file is replaced by three bytes that include a zero. The save must leave only the new
  // bytes, with binary content kept as given.
  WriteAll(Path("old.cnt"), std::string(10000, 'x'));
  ASSERT_TRUE(WriteFileAtomically(Path("old.cnt"), std::string("a\0b", 3)));
  EXPECT_EQ(ReadAll(Path("old.cnt")), std::string("a\0b", 3));

  EXPECT_EQ(Entries(), (std::set<std::string>{"new.cnt", "old.cnt"}));
  WriteAll(Path("reference"), "x");
  // Permissions are compared with a file written plainly by WriteAll, so the saved file must not
  // keep a mode peculiar to temporary files.
  EXPECT_EQ(fs::status(Path("new.cnt")).permissions(), fs::status(Path("reference")).permissions())
      << "a saved file is an ordinary file of its user";
}

// Someone who can write to the directory plants links at the names a save
// will try (made foreseeable here on purpose), each pointing at a file of the
// victim's or at a file still to be made.
TEST_F(AtomicFileTest, SaveNeverWritesThroughLinksPlantedAtItsTemporaryNames) {
  struct Case {
    int planted;
    bool saved;
  };
  // Links fill the first `planted` names the generator gives. With kTemporaryNameAttempts - 1
  // links one name is still free and the save succeeds. With kTemporaryNameAttempts links every
  // attempt is taken and the save fails, leaving "previous".
  for (const Case c : {Case{1, true}, Case{kTemporaryNameAttempts - 1, true}, Case{kTemporaryNameAttempts, false}}) {
    SCOPED_TRACE(c.planted);
    // Each case starts from an empty directory, so links from an earlier case do not count.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path target = Path("default.cnt");
    WriteAll(target, "previous");
    WriteAll(Path("precious"), "precious");
    // The counter restarts at 0 in each case, in step with the planted names.
    auto predictable = [i = 0](const fs::path& path) mutable { return CountedName(path, i++); };
    for (int i = 0; i < c.planted; ++i) {
      // Even names link to an existing file and odd names to a file that does not exist yet. This
      // covers both writing through a link and creating through one.
      fs::create_symlink(i % 2 == 0 ? Path("precious") : Path("not-yet"), CountedName(target, i));
    }
    const std::set<std::string> before = Entries();

    EXPECT_EQ(WriteFileAtomically(target, "saved", predictable), c.saved);

    EXPECT_EQ(ReadAll(Path("precious")), "precious");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("not-yet"))));
    EXPECT_EQ(ReadAll(target), c.saved ? "saved" : "previous");
    // The target must stay a regular file, not become one of the links.
    EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
    EXPECT_EQ(Entries(), before) << "the planted links stay, and no temporary file is left";
  }
}

TEST_F(AtomicFileTest, TemporaryNamesLieBesideTheFileAndCarry64RandomBits) {
  const fs::path target = Path("default.cnt");
  const std::string prefix = "default.cnt.saving-";
  constexpr int kDraws = 1000;
  std::set<std::string> names;
  std::set<char> digitsAt[16];
  for (int draw = 0; draw < kDraws; ++draw) {
    const fs::path name = RandomTemporaryName(target);
    ASSERT_EQ(name.parent_path(), dir_);
    const std::string file = name.filename();
    // Sixteen hexadecimal digits hold 64 bits.
    ASSERT_EQ(file.size(), prefix.size() + 16) << file;
    ASSERT_EQ(file.substr(0, prefix.size()), prefix);
    for (std::size_t i = 0; i < 16; ++i) {
      const char digit = file[prefix.size() + i];
      ASSERT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')) << file;
      digitsAt[i].insert(digit);
    }
    names.insert(file);
  }
  // All thousand names must differ.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kDraws));
  // A digit fixed across a thousand draws would mean fewer random bits.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_GT(digitsAt[i].size(), 8u) << "hex digit " << i;
}

TEST_F(AtomicFileTest, FailedSaveKeepsThePreviousFileAndLeavesNoTemporary) {
  WriteAll(Path("default.cnt"), "previous");
  {
    // The guard's scope ends before the checks below, so the directory can be written again.
    const test::WriteProtectedDirectory protectedDirectory(dir_);
    EXPECT_FALSE(WriteFileAtomically(Path("default.cnt"), "new"));
  }
  EXPECT_EQ(ReadAll(Path("default.cnt")), "previous");
  EXPECT_EQ(Entries(), std::set<std::string>{"default.cnt"});

  // The temporary file is written, but cannot take the name of a directory.
  fs::create_directories(Path("taken") / "inside");
  // The target already exists as a non-empty directory, so the final rename fails.
  EXPECT_FALSE(WriteFileAtomically(Path("taken"), "new"));
  EXPECT_TRUE(fs::is_directory(Path("taken") / "inside"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"default.cnt", "taken"}));
}

}  // namespace
}  // namespace vkm
