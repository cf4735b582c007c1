// Where the history and its settings live, and how the settings are read
// back; always under a temporary data directory, never the user's.

#include "link/HistorySettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vkm {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory, with XDG_DATA_HOME pointed at its "data"
// subdirectory and the application name set to kApplicationName. TearDown puts back both, which
// are process-wide, so later tests do not inherit them.
class HistorySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the trailing XXXXXX in place, so it needs the writable buffer from
    // pattern.data(); on failure it returns null and the ASSERT ends SetUp.
    std::string pattern = (fs::temp_directory_path() / "vkm-history-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // An optional, so that TearDown can unset a variable that was never set instead of leaving it
    // set to an empty string.
    if (const char* previous = getenv("XDG_DATA_HOME")) previousDataHome_ = previous;
    // Only the environment changes; "data" itself is not created, which NoSettingsGiveTheDefaults
    // relies on.
    UseDataHome(dir_ / "data");
    previousName_ = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(kApplicationName);
  }

  void TearDown() override {
    QCoreApplication::setApplicationName(previousName_);
    if (previousDataHome_) {
      setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    // The error_code overload reports a failed removal there instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Overwrites any value, since SettingsThatCannotBeWrittenSaySo switches it in the middle of a
  // test.
  static void UseDataHome(const fs::path& path) { setenv("XDG_DATA_HOME", path.c_str(), 1); }

  // The expected layout is <XDG_DATA_HOME>/<application name>.
  fs::path DataDirectory() const { return dir_ / "data" / kApplicationName; }

  // Writes INI text directly, bypassing SaveHistorySettings, so that values it would never store
  // can be tried. The parents are created first because ofstream does not create directories. The
  // temporary stream closes at the end of the statement, before anything reads the file.
  void WriteSettings(const std::string& text) const {
    fs::create_directories(DataDirectory());
    std::ofstream(DataDirectory() / "history.ini") << text;
  }

  fs::path dir_;

 private:
  std::optional<std::string> previousDataHome_;
  QString previousName_;
};

TEST_F(HistorySettingsTest, TheHistoryLivesInTheApplicationsDataDirectory) {
  EXPECT_EQ(HistoryDirectory(), DataDirectory() / "history");
  // Another program name would be another history.
  QCoreApplication::setApplicationName("other");
  EXPECT_EQ(HistoryDirectory(), dir_ / "data" / "other" / "history");
}

TEST_F(HistorySettingsTest, NoSettingsGiveTheDefaults) {
  const HistorySettings settings = LoadHistorySettings();
  EXPECT_EQ(settings.limit, 100);
  EXPECT_FALSE(settings.readBeforeProgramming);
  EXPECT_FALSE(fs::exists(DataDirectory())) << "reading creates nothing";
}

TEST_F(HistorySettingsTest, SavedSettingsAreReadBack) {
  ASSERT_TRUE(SaveHistorySettings({250, true}));
  ASSERT_TRUE(fs::is_regular_file(DataDirectory() / "history.ini"));
  // Reading the file with QSettings directly pins the key names stored in it, not only the round
  // trip.
  const QSettings file(QString::fromStdString((DataDirectory() / "history.ini").string()), QSettings::IniFormat);
  EXPECT_EQ(file.value("limit").toInt(), 250);
  EXPECT_TRUE(file.value("readBeforeProgramming").toBool());

  const HistorySettings settings = LoadHistorySettings();
  EXPECT_EQ(settings.limit, 250);
  EXPECT_TRUE(settings.readBeforeProgramming);

  // A second save overwrites both values, including turning the flag off again.
  ASSERT_TRUE(SaveHistorySettings({7, false}));
  EXPECT_EQ(LoadHistorySettings().limit, 7);
  EXPECT_FALSE(LoadHistorySettings().readBeforeProgramming);
}

// The limit is kept within 1..10000 and defaults to 100. For example, 0 and -5 read as 1, 10001
// reads as 10000, and a non-number, an empty value or a missing key read as 100.
TEST_F(HistorySettingsTest, TheLimitIsKeptWithinItsBounds) {
  struct Case {
    const char* stored;
    int limit;
  };
  const Case cases[] = {
      {"limit=1", 1},       {"limit=10000", 10000}, {"limit=0", 1},  {"limit=-5", 1},
      {"limit=10001", 10000}, {"limit=abc", 100},   {"limit=", 100}, {"other=5", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // In INI files QSettings keeps ungrouped keys under [General]; each iteration truncates and
    // rewrites the file.
    WriteSettings(std::string("[General]\n") + c.stored + "\n");
    EXPECT_EQ(LoadHistorySettings().limit, c.limit);
  }

  // Out-of-range values passed to SaveHistorySettings are also read back clamped: 0 reads as 1 and
  // 1000000 reads as 10000.
  ASSERT_TRUE(SaveHistorySettings({0, false}));
  EXPECT_EQ(LoadHistorySettings().limit, 1);
  ASSERT_TRUE(SaveHistorySettings({1000000, false}));
  EXPECT_EQ(LoadHistorySettings().limit, 10000);
}

TEST_F(HistorySettingsTest, SettingsThatCannotBeWrittenSaySo) {
  // A regular file used as XDG_DATA_HOME leaves no way to create the data directory under it.
  std::ofstream(dir_ / "file") << "not a directory";
  UseDataHome(dir_ / "file");
  EXPECT_FALSE(SaveHistorySettings({5, true}));
  // After the failed save, loading still gives the default limit.
  EXPECT_EQ(LoadHistorySettings().limit, 100);
}

}  // namespace
}  // namespace vkm
