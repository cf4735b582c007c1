/*
 * Checks WriteNewFile, which creates a file only when nothing has the name yet. Each test works in
 * the empty directory that TempDirTest provides. It compares the NewFileResult with what is left
 * on disk: the bytes and type of a new file, the untouched state of a file or link already at the
 * name and of that link's target, and the absence of a missing parent directory.
 */
#include "files/ExclusiveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileTestSupport.h"

namespace vkm {
namespace {

namespace fs = std::filesystem;

using ExclusiveFileTest = test::TempDirTest;

TEST_F(ExclusiveFileTest, NewFileHoldsTheBytesAndIsAnOrdinaryFile) {
  std::string content(100000, '\0');
  // The cast keeps i * 7 modulo 256, and 7 is odd, so each run of 256 bytes holds every byte value
  // including zero; for example, i = 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  ASSERT_EQ(WriteNewFile(Path("new"), content), NewFileResult::Written);
  EXPECT_EQ(ReadAll(Path("new")), content);

  // Any file the user creates gets the same permissions.
  WriteAll(Path("reference"), "x");
  // symlink_status does not follow links, so this checks that the name is itself a regular file
  // and not a link to one.
  EXPECT_EQ(fs::symlink_status(Path("new")).type(), fs::file_type::regular);
  // The reference file is made by an ordinary ofstream, so equal permissions mean the new file
  // gets the default mode after the umask.
  EXPECT_EQ(fs::status(Path("new")).permissions(), fs::status(Path("reference")).permissions());
}

TEST_F(ExclusiveFileTest, NeverOpensOrFollowsWhatHasTheName) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& name, const fs::path& victim)> plant;
    bool victimExists;
  };
  const Case cases[] = {
      {"an existing file", [](const fs::path& name, const fs::path&) { WriteAll(name, "theirs"); }, true},
      {"a link to a file", [](const fs::path& name, const fs::path& victim) { fs::create_symlink(victim, name); },
       true},
      {"a dangling link", [](const fs::path& name, const fs::path& victim) { fs::create_symlink(victim, name); },
       false},
      {"a link to a link", [this](const fs::path& name, const fs::path& victim) {
         fs::create_symlink(victim, Path("middle"));
         fs::create_symlink(Path("middle"), name);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty directory, so names and links planted by earlier cases cannot
    // affect it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path name = Path("name");
    const fs::path victim = Path("victim");
    if (c.victimExists) WriteAll(victim, "precious");
    c.plant(name, victim);
    // Recorded without following the link, so the check after the write can tell whether the name
    // itself was replaced.
    const fs::file_type planted = fs::symlink_status(name).type();

    EXPECT_EQ(WriteNewFile(name, "attack"), NewFileResult::NameTaken);

    EXPECT_EQ(fs::symlink_status(name).type(), planted);
    if (c.victimExists) {
      EXPECT_EQ(ReadAll(victim), "precious");
    } else {
      // A write that followed the dangling link would have created the victim here.
      EXPECT_FALSE(fs::exists(fs::symlink_status(victim))) << "a dangling link must not bring its target to life";
    }
    if (planted == fs::file_type::regular) {
      EXPECT_EQ(ReadAll(name), "theirs");
    }
  }
}

TEST_F(ExclusiveFileTest, NameInAMissingDirectoryFails) {
  // The missing parent is not created either.
  EXPECT_EQ(WriteNewFile(Path("missing") / "name", "x"), NewFileResult::Failed);
  EXPECT_FALSE(fs::exists(Path("missing")));
}

}  // namespace
}  // namespace vkm
