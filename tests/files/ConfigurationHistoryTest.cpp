/*
 * Tests ConfigurationHistory over a temporary root. It covers where each kept image is filed and
 * what the file holds, and how names stay unique within one second. It also covers how the
 * per-controller limit drops the oldest names and how controllers and entries are listed and
 * found. Finally it checks what Keep reports when it cannot write. Images come from FactoryImage
 * with two bytes set to a mark, so a loaded file shows which keep wrote it. Times are built in
 * local time, because the names and display strings show local time.
 */
#include "files/ConfigurationHistory.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "files/ConfigurationFile.h"
#include "model/FactoryImage.h"

namespace vkm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr char kImei[] = "356938035643809";

// A moment of local time, as the names show it.
Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // With -1, mktime works out daylight saving itself, so the hour given is the hour that appears
  // in the names.
  local.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&local));
}

// Every expected name's time part, 194005, is this moment's 19:40:05.
const Clock::time_point kMoment = LocalTime(2026, 12, 12, 19, 40, 5);

// For example, SecondsLater(5) is 19:40:10, which shows as 194010 in a name.
Clock::time_point SecondsLater(int seconds) { return kMoment + std::chrono::seconds(seconds); }

// A valid image that differs from the others by `mark`.
ConfigurationImage Marked(uint8_t mark) {
  ConfigurationImage image = FactoryImage();
  // Only these two bytes differ from the factory image, so images with different marks differ.
  image[300] = mark;
  image[kImageSize - 1] = mark;
  return image;
}

std::vector<std::string> Names(const std::vector<HistoryEntry>& entries) {
  std::vector<std::string> names;
  for (const HistoryEntry& entry : entries) names.push_back(entry.file.filename().string());
  return names;
}

class ConfigurationHistoryTest : public test::TempDirTest {
 protected:
  fs::path Root() const { return dir_ / "history"; }

  // ASSERT inside a helper returns only from the helper. The message after << is built only when
  // the assertion fails, so *failure is read only when it holds a value.
  void KeepOk(ConfigurationHistory& history, HistoryAction action, const ConfigurationImage& image,
              Clock::time_point when, const std::string& imei = kImei) {
    const std::optional<std::string> failure = history.Keep(imei, "VKM410 G", action, image, when);
    ASSERT_FALSE(failure.has_value()) << *failure;
  }

  static ConfigurationImage Loaded(const fs::path& file) {
    ConfigurationDocument document;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(LoadConfigurationFile(document, file), kLoaded) << file;
    return document.image;
  }
};

TEST_F(ConfigurationHistoryTest, EachActionIsKeptUnderItsControllerByTimeAndName) {
  struct Case {
    HistoryAction action;
    const char* file;
  };
  // The file suffix is not always the action's name: FactoryRestore gives "factory" and
  // BeforeWrite gives "backup".
  const Case cases[] = {
      {HistoryAction::Read, "356938035643809/20261212-194005-read.cnt"},
      {HistoryAction::Program, "356938035643809/20261212-194005-program.cnt"},
      {HistoryAction::Reconfigure, "356938035643809/20261212-194005-reconfigure.cnt"},
      {HistoryAction::FactoryRestore, "356938035643809/20261212-194005-factory.cnt"},
      {HistoryAction::BeforeWrite, "356938035643809/20261212-194005-backup.cnt"},
      // The editor's configuration belongs to no controller.
      {HistoryAction::EditorReplaced, "editor/20261212-194005-editor.cnt"},
  };
  ConfigurationHistory history(Root());
  uint8_t mark = 1;
  // Each action gets its own mark, so loading each file back shows it holds its own image.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    KeepOk(history, c.action, Marked(mark), kMoment);
    ASSERT_TRUE(fs::is_regular_file(Root() / c.file));
    EXPECT_EQ(Loaded(Root() / c.file), Marked(mark));
    ++mark;
  }
  // The IMEI folder's controller.txt holds the device name and a newline; the editor folder gets
  // none.
  EXPECT_EQ(ReadAll(Root() / kImei / "controller.txt"), "VKM410 G\n");
  EXPECT_FALSE(fs::exists(Root() / "editor" / "controller.txt"));
}

TEST_F(ConfigurationHistoryTest, TheKeptFileHoldsNoPassword) {
  ConfigurationImage image = Marked(7);
  const std::string password = "secret12";
  // The password is written at the admin password's place in the image.
  std::copy(password.begin(), password.end(), image.begin() + kAdminPasswordOffset);
  ConfigurationHistory history(Root());
  KeepOk(history, HistoryAction::Read, image, kMoment);

  const std::string bytes = ReadAll(Root() / kImei / "20261212-194005-read.cnt");
  // The file keeps its full size: the password is zeroed, not removed.
  EXPECT_EQ(bytes.size(), kConfigurationFileSize);
  EXPECT_EQ(bytes.find(password), std::string::npos);
  ConfigurationImage expected = image;
  // Only the kAdminPasswordSize password bytes are zeroed; the rest of the image comes back
  // unchanged.
  std::fill_n(expected.begin() + kAdminPasswordOffset, kAdminPasswordSize, uint8_t{0});
  EXPECT_EQ(Loaded(Root() / kImei / "20261212-194005-read.cnt"), expected);
}

TEST(HistoryFolderOf, TakesOnlyTheDigitsOfAnImei) {
  struct Case {
    const char* imei;
    const char* folder;
  };
  // Only digits are kept, so "12ab34" gives "1234". No digits, or sixteen digits, gives "unknown",
  // and a path such as "../../etc" cannot become a folder.
  const Case cases[] = {
      {"356938035643809", "356938035643809"},
      {" 3569-3803 5643809\n", "356938035643809"},
      {"12ab34", "1234"},
      {"---------------", "unknown"},
      {"", "unknown"},
      {"3569380356438091", "unknown"},  // sixteen digits: not an IMEI
      {"../../etc", "unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imei);
    EXPECT_EQ(HistoryFolderOf(c.imei), c.folder);
  }
}

TEST_F(ConfigurationHistoryTest, AnEntryOfTheSameSecondGetsTheNextSuffixAndNothingIsOverwritten) {
  fs::create_directories(Root() / kImei);
  // Whatever has the first free name, even a dangling link, is stepped over.
  fs::create_symlink(dir_ / "nowhere", Root() / kImei / "20261212-194005-read-3.cnt");
  ConfigurationHistory history(Root());
  // Three keeps in one second produce the bare name, then -2, then -4.
  for (uint8_t mark = 1; mark <= 3; ++mark) KeepOk(history, HistoryAction::Read, Marked(mark), kMoment);

  EXPECT_EQ(Loaded(Root() / kImei / "20261212-194005-read.cnt"), Marked(1));
  EXPECT_EQ(Loaded(Root() / kImei / "20261212-194005-read-2.cnt"), Marked(2));
  EXPECT_EQ(Loaded(Root() / kImei / "20261212-194005-read-4.cnt"), Marked(3));
  EXPECT_TRUE(fs::is_symlink(Root() / kImei / "20261212-194005-read-3.cnt"));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  // The suffix orders them, whenever the files were last written.
  fs::last_write_time(Root() / kImei / "20261212-194005-read-4.cnt",
                      fs::last_write_time(Root() / kImei / "20261212-194005-read.cnt") - std::chrono::hours(1));
  EXPECT_EQ(Names(history.Entries(kImei)),
            (std::vector<std::string>{"20261212-194005-read-4.cnt", "20261212-194005-read-2.cnt",
                                      "20261212-194005-read.cnt"}));
}

TEST_F(ConfigurationHistoryTest, TheOldestEntriesByTheirNamesGoBeyondTheLimit) {
  // This history keeps three entries per controller.
  ConfigurationHistory history(Root(), 3);
  // Kept out of order: the time in the name decides, not the order of keeping.
  for (const int second : {5, 1, 3, 2, 4}) {
    KeepOk(history, HistoryAction::Program, Marked(static_cast<uint8_t>(second)), SecondsLater(second));
  }
  // An older keep for another IMEI neither trims kImei's entries nor is trimmed by them.
  KeepOk(history, HistoryAction::Read, Marked(9), SecondsLater(1), "111111111111111");

  EXPECT_EQ(Names(history.Entries(kImei)),
            (std::vector<std::string>{"20261212-194010-program.cnt", "20261212-194009-program.cnt",
                                      "20261212-194008-program.cnt"}));
  EXPECT_EQ(history.Entries("111111111111111").size(), 1u) << "another controller's entries are its own";

  // Within one second the suffix decides.
  ConfigurationHistory two(Root(), 2);
  for (uint8_t mark = 1; mark <= 3; ++mark) KeepOk(two, HistoryAction::Read, Marked(mark), SecondsLater(60));
  const std::vector<HistoryEntry> entries = two.Entries(kImei);
  ASSERT_EQ(Names(entries), (std::vector<std::string>{"20261212-194105-read-3.cnt", "20261212-194105-read-2.cnt"}));
  // entries[1] is -2 and still holds mark 2, so trimming does not rename the remaining files.
  EXPECT_EQ(Loaded(entries[1].file), Marked(2));
}

TEST_F(ConfigurationHistoryTest, ALimitBelowOneKeepsOne) {
  // A limit of 0 is raised to 1.
  ConfigurationHistory history(Root(), 0);
  EXPECT_EQ(history.Limit(), 1);
  KeepOk(history, HistoryAction::Read, Marked(1), SecondsLater(1));
  KeepOk(history, HistoryAction::Read, Marked(2), SecondsLater(2));
  // Only the second keep, at 19:40:07, remains.
  EXPECT_EQ(Names(history.Entries(kImei)), std::vector<std::string>{"20261212-194007-read.cnt"});
}

TEST_F(ConfigurationHistoryTest, ControllersAndEntriesAreListedNewestFirst) {
  ConfigurationHistory history(Root());
  // The setup is: "111111111111111" at +0 and +3, the editor at +1, kImei at +2 twice, and "222"
  // an hour earlier.
  KeepOk(history, HistoryAction::Read, Marked(1), SecondsLater(0), "111111111111111");
  KeepOk(history, HistoryAction::EditorReplaced, Marked(2), SecondsLater(1));
  KeepOk(history, HistoryAction::Program, Marked(3), SecondsLater(2));
  KeepOk(history, HistoryAction::BeforeWrite, Marked(4), SecondsLater(2));
  KeepOk(history, HistoryAction::Read, Marked(5), SecondsLater(3), "111111111111111");
  // Keep is called directly because this controller has its own device name. A three-digit IMEI is
  // still accepted.
  ASSERT_FALSE(history.Keep("222", "VKM410 H", HistoryAction::Read, Marked(6), SecondsLater(-3600)).has_value());

  const std::vector<HistoryController> controllers = history.Controllers();
  // Controllers are ordered by last seen: "111111111111111" at 19:40:08, kImei at 19:40:07, the
  // editor at 19:40:06, and "222" at 18:40:05.
  ASSERT_EQ(controllers.size(), 4u);
  EXPECT_EQ(controllers[0].controller, "111111111111111");
  EXPECT_EQ(controllers[0].lastSeen, "2026-12-12 19:40:08");
  EXPECT_EQ(controllers[0].entries, 2u);
  EXPECT_EQ(controllers[1].controller, kImei);
  EXPECT_EQ(controllers[1].device, "VKM410 G");
  EXPECT_EQ(controllers[1].lastSeen, "2026-12-12 19:40:07");
  EXPECT_EQ(controllers[1].entries, 2u);
  EXPECT_EQ(controllers[2].controller, "editor");
  // The editor has no controller.txt, so its device is empty.
  EXPECT_EQ(controllers[2].device, "");
  EXPECT_EQ(controllers[3].controller, "222");
  EXPECT_EQ(controllers[3].device, "VKM410 H");
  EXPECT_EQ(controllers[3].lastSeen, "2026-12-12 18:40:05");

  // Two actions in one second: the later written is the newer.
  const std::vector<HistoryEntry> entries = history.Entries(kImei);
  ASSERT_EQ(entries.size(), 2u);
  // Program and backup share 19:40:07 without suffixes, because their action names differ. Backup,
  // written later, comes first. An id is the folder and the file name without ".cnt".
  EXPECT_EQ(entries[0].id, "356938035643809/20261212-194007-backup");
  EXPECT_EQ(entries[0].action, "backup");
  EXPECT_EQ(entries[0].controller, kImei);
  EXPECT_EQ(entries[0].time, "2026-12-12 19:40:07");
  EXPECT_EQ(entries[1].id, "356938035643809/20261212-194007-program");
  // The file is the full path under the root.
  EXPECT_EQ(entries[1].file, Root() / kImei / "20261212-194007-program.cnt");
}

TEST_F(ConfigurationHistoryTest, TheDeviceNameFollowsTheController) {
  ConfigurationHistory history(Root());
  ASSERT_FALSE(history.Keep(kImei, "VKM410 G", HistoryAction::Read, Marked(1), SecondsLater(1)).has_value());
  // An empty device name leaves controller.txt as it was.
  ASSERT_FALSE(history.Keep(kImei, "", HistoryAction::Read, Marked(1), SecondsLater(2)).has_value());
  EXPECT_EQ(ReadAll(Root() / kImei / "controller.txt"), "VKM410 G\n") << "no name keeps the last one";
  // A newline in the device name is read back as a space.
  ASSERT_FALSE(history.Keep(kImei, "VKM\n411", HistoryAction::Read, Marked(1), SecondsLater(3)).has_value());
  EXPECT_EQ(history.Controllers().at(0).device, "VKM 411");
}

TEST_F(ConfigurationHistoryTest, JunkInTheFoldersIsSkipped) {
  ConfigurationHistory history(Root());
  KeepOk(history, HistoryAction::Read, Marked(1), kMoment);
  const fs::path folder = Root() / kImei;
  const std::string configuration = ReadAll(folder / "20261212-194005-read.cnt");
  // Names we never write, each holding a whole configuration.
  for (const char* name :
       {"notes.cnt", "20261212-194005-read.txt", "20261212-194005-flash.cnt", "2026121-194005-read.cnt",
        "20261212_194005-read.cnt", "20261212-194005-read-1.cnt", "20261212-194005-read-02.cnt",
        "20261212-194005-read-x.cnt", "20261212-19400a-read.cnt", "20261212-194005-.cnt", ".cnt"}) {
    WriteAll(folder / name, configuration);
  }
  // A well-formed name whose content is not a whole configuration.
  WriteAll(folder / "20261212-194006-read.cnt", "cut short");
  // A dangling link, a link to a valid entry, and a folder with an entry's name are all skipped.
  // This leaves only the one real file.
  fs::create_symlink(dir_ / "nowhere", folder / "20261212-194007-read.cnt");
  fs::create_symlink(folder / "20261212-194005-read.cnt", folder / "20261212-194008-read.cnt");
  fs::create_directory(folder / "20261212-194009-read.cnt");
  // Folders that are not ours, or not folders.
  WriteAll(Root() / "111111111111111", configuration);
  fs::create_directories(Root() / "notes");
  WriteAll(Root() / "notes" / "20261212-194005-read.cnt", configuration);
  fs::create_symlink(dir_ / "nowhere", Root() / "222222222222222");
  fs::create_symlink(folder, Root() / "333333333333333");
  // The device name is read back cut to 64 characters.
  WriteAll(folder / "controller.txt", std::string(200, 'x'));

  const std::vector<HistoryController> controllers = history.Controllers();
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0].controller, kImei);
  EXPECT_EQ(controllers[0].device, std::string(64, 'x'));
  EXPECT_EQ(Names(history.Entries(kImei)), std::vector<std::string>{"20261212-194005-read.cnt"});
  // Listing by these names, including ".." and the empty name, finds nothing.
  for (const char* controller : {"111111111111111", "notes", "222222222222222", "333333333333333", "..", ""}) {
    EXPECT_TRUE(history.Entries(controller).empty()) << controller;
  }

  // Keeping beside the junk neither counts it nor removes it.
  ConfigurationHistory one(Root(), 1);
  // The limit of 1 removes the older real entry, while the junk beside it stays.
  KeepOk(one, HistoryAction::Read, Marked(2), SecondsLater(60));
  EXPECT_EQ(Names(one.Entries(kImei)), std::vector<std::string>{"20261212-194105-read.cnt"});
  EXPECT_TRUE(fs::exists(folder / "notes.cnt"));
  EXPECT_TRUE(fs::is_symlink(folder / "20261212-194007-read.cnt"));

  // A controller whose folder is a file cannot be kept, and says so.
  const std::optional<std::string> failure =
      history.Keep("111111111111111", "VKM410 G", HistoryAction::Read, Marked(3), kMoment);
  ASSERT_TRUE(failure.has_value());
  // rfind from position 0 checks only that the message starts with this text.
  EXPECT_EQ(failure->rfind("история не сохранена: ", 0), 0u) << *failure;
  // The file in the way is left as it was.
  EXPECT_EQ(ReadAll(Root() / "111111111111111"), configuration);
}

TEST_F(ConfigurationHistoryTest, FindTakesOnlyTheIdsItGives) {
  ConfigurationHistory history(Root());
  KeepOk(history, HistoryAction::Read, Marked(1), kMoment);
  KeepOk(history, HistoryAction::EditorReplaced, Marked(2), kMoment);
  // Every id that Entries gives is found again, with the same file and time.
  for (const HistoryEntry& entry : history.Entries(kImei)) {
    const std::optional<HistoryEntry> found = history.Find(entry.id);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->file, entry.file);
    EXPECT_EQ(found->time, "2026-12-12 19:40:05");
  }
  // An id written by hand in the same form finds the editor's entry.
  const std::optional<HistoryEntry> editor = history.Find("editor/20261212-194005-editor");
  ASSERT_TRUE(editor.has_value());
  EXPECT_EQ(Loaded(editor->file), Marked(2));

  // Real configuration files that a crafted id could reach.
  fs::create_directories(dir_ / "outside");
  fs::copy_file(Root() / kImei / "20261212-194005-read.cnt", dir_ / "outside" / "20261212-194005-read.cnt");
  fs::create_directories(Root() / kImei / "sub");
  fs::copy_file(Root() / kImei / "20261212-194005-read.cnt", Root() / kImei / "sub" / "20261212-194005-read.cnt");
  const std::string absolute = (Root() / kImei / "20261212-194005-read").string();
  // Rejected ids: empty, a separator, a bare folder or name, a name with ".cnt", a doubled slash,
  // a subfolder, a backslash, parent steps, a trailing "..", a second with no entry, a leading
  // slash, and an absolute path.
  for (const std::string& id : std::vector<std::string>{
           "",
           "/",
           "..",
           "356938035643809",
           "20261212-194005-read",
           "356938035643809/20261212-194005-read.cnt",
           "356938035643809//20261212-194005-read",
           "356938035643809/sub/20261212-194005-read",
           "356938035643809\\20261212-194005-read",
           "../outside/20261212-194005-read",
           "outside/20261212-194005-read",
           "356938035643809/../../outside/20261212-194005-read",
           "editor/../356938035643809/20261212-194005-read",
           "356938035643809/20261212-194005-read/..",
           "356938035643809/20261212-194006-read",
           "/356938035643809/20261212-194005-read",
           absolute,
       }) {
    EXPECT_FALSE(history.Find(id).has_value()) << '"' << id << '"';
  }
}

TEST_F(ConfigurationHistoryTest, AnUnwritableRootFailsWithAMessageAndLeavesNothing) {
  // A root that is a file.
  WriteAll(Root(), "not a folder");
  ConfigurationHistory blocked(Root());
  const std::optional<std::string> failure = blocked.Keep(kImei, "VKM410 G", HistoryAction::Read, Marked(1), kMoment);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(*failure, "история не сохранена: нет доступа к папке " + (Root() / kImei).string());
  EXPECT_EQ(ReadAll(Root()), "not a folder");
  // Nothing can be listed either.
  EXPECT_TRUE(blocked.Controllers().empty());
  EXPECT_TRUE(blocked.Entries(kImei).empty());

  // A controller folder that may not be written to.
  fs::create_directories(dir_ / "protected" / kImei);
  ConfigurationHistory history(dir_ / "protected");
  {
    // A controller folder that cannot be written gives a different message, naming the folder.
    const test::WriteProtectedDirectory protectedFolder(dir_ / "protected" / kImei);
    const std::optional<std::string> refused =
        history.Keep(kImei, "VKM410 G", HistoryAction::Program, Marked(1), kMoment);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, "история не сохранена: не удалось записать файл в папку " +
                            (dir_ / "protected" / kImei).string());
  }
  // After the guard's scope, the folder holds no temporary or partial file.
  EXPECT_TRUE(fs::is_empty(dir_ / "protected" / kImei));

  // No root at all.
  ConfigurationHistory nowhere{fs::path()};
  EXPECT_EQ(nowhere.Keep(kImei, "VKM410 G", HistoryAction::Read, Marked(1), kMoment),
            std::optional<std::string>("история не сохранена: папка истории не задана"));
}

}  // namespace
}  // namespace vkm
