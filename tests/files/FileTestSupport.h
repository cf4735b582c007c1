/*
 * Test helpers for file tests. TempDirTest gives each test an empty directory under the system
 * temporary directory, named from the suite and test. Path names files inside that directory, and
 * ReadAll and WriteAll move bytes in binary mode. WriteProtectedDirectory removes a directory's
 * write permission for its lifetime. When the effective user id is 0, it also switches the
 * effective user to kNobody until it is destroyed.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vkm::test {

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("vkm-") + info->test_suite_name() + "-" + info->name());
    // Removes whatever a run that never reached TearDown left under the same name.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path dir_;
};

// Takes the write permission away from a directory while it lives. Root
// writes anywhere, so a test running as root also gives up that privilege
// for as long.
class WriteProtectedDirectory {
 public:
  explicit WriteProtectedDirectory(const std::filesystem::path& directory) : directory_(directory) {
    std::filesystem::permissions(directory_, kWrite, std::filesystem::perm_options::remove);
    // droppedRoot_ is set only if seteuid succeeded, so the destructor switches back only when it
    // actually switched away.
    if (::geteuid() == 0) droppedRoot_ = ::seteuid(kNobody) == 0;
  }
  ~WriteProtectedDirectory() {
    // The effective user returns to 0 before the permission is re-added, because the switched user
    // does not own a directory the root test created and so could not change its mode.
    if (droppedRoot_) static_cast<void>(::seteuid(0));
    // Only the owner's write bit comes back; group and others stay without write permission.
    std::filesystem::permissions(directory_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
  WriteProtectedDirectory(const WriteProtectedDirectory&) = delete;
  WriteProtectedDirectory& operator=(const WriteProtectedDirectory&) = delete;

 private:
  static constexpr std::filesystem::perms kWrite = std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_write |
                                                   std::filesystem::perms::others_write;
  static constexpr uid_t kNobody = 65534;
  std::filesystem::path directory_;
  bool droppedRoot_ = false;
};

}  // namespace vkm::test
