// A test process's temporary folder: it is TMPDIR while it lasts and goes
// with what it holds; what a test left (a child's folder among it) goes at
// the test's end; a sanitizer's end of the process removes it too.
#include "support/test_temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string tmpdir_value() {
  const char* value = std::getenv("TMPDIR");
  return value != nullptr ? value : "(unset)";
}

std::vector<std::string> entry_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Runs the death tests of the scope in the given style, then gives the old one back.
class DeathTestStyle {
 public:
  explicit DeathTestStyle(const char* style) : previous_(GTEST_FLAG_GET(death_test_style)) {
    GTEST_FLAG_SET(death_test_style, style);
  }
  ~DeathTestStyle() { GTEST_FLAG_SET(death_test_style, previous_); }

 private:
  std::string previous_;
};

TEST(TestTempFolderTest, IsTmpdirWhileItLastsAndGoesWithWhatItHolds) {
  const std::string tmpdir_before = tmpdir_value();
  const fs::path base = fs::temp_directory_path();
  std::string path;
  {
    TestTempFolder folder("own");
    path = folder.path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), base);
    EXPECT_EQ(fs::path(path).filename().string().rfind("orvane-test-own-", 0), 0U) << path;
    EXPECT_EQ(tmpdir_value(), path);
    EXPECT_EQ(fs::temp_directory_path(), path);
    TempDir inner;
    EXPECT_EQ(fs::path(inner.path()).parent_path(), path);
    fs::create_directories(path + "/deep/er");
    write_file_text(path + "/deep/er/file", "kept until the end");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(tmpdir_value(), tmpdir_before);
}

TEST(TestTempFolderTest, WhatATestLeftGoesAndWhatWasThereBeforeStays) {
  TestTempFolder folder("sweep");
  ASSERT_FALSE(folder.path().empty());
  write_file_text(folder.path() + "/before", "there at the start");
  folder.note_entries();
  fs::create_directories(folder.path() + "/made/deep");
  write_file_text(folder.path() + "/made/deep/file", "left");
  {
    // A child that ends without its destructors leaves its temporary folder.
    DeathTestStyle style("threadsafe");
    EXPECT_EXIT(
        {
          TempDir left;
          write_file_text(left.file("data"), "the child's");
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
  EXPECT_EQ(entry_names(folder.path()).size(), 3U);
  EXPECT_EQ(folder.remove_new_entries(), 2);
  EXPECT_EQ(entry_names(folder.path()), std::vector<std::string>{"before"});
  EXPECT_EQ(folder.remove_new_entries(), 0);
}

TEST(TestTempFolderTest, ASanitizerEndingTheProcessRemovesIt) {
  if (!sanitizer_built_in()) GTEST_SKIP() << "built without AddressSanitizer";
  TestTempFolder folder("parent");
  ASSERT_FALSE(folder.path().empty());
  // Forked at the statement, the child makes its folder in the parent's.
  DeathTestStyle style("fast");
  EXPECT_EXIT(
      {
        TestTempFolder dying("dying");
        write_file_text(dying.path() + "/data", "the dying process's");
        dying.remove_at_sanitizer_death();
        volatile int past_the_end = 4;
        char* bytes = new char[4];
        bytes[past_the_end] = 1;
        delete[] bytes;
        std::_Exit(0);
      },
      testing::ExitedWithCode(1), "heap-buffer-overflow");
  EXPECT_EQ(entry_names(folder.path()), std::vector<std::string>{});
}

}  // namespace
