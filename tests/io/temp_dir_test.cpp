// Work folders for delivered files: fresh under their base, gone with
// everything in them at the end, none where the base cannot be a folder.
#include "io/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

TEST(TempDirTest, EachIsAFreshNumberedFolderRemovedWithItsContent) {
  ::TempDir dir;
  const std::string base = dir.file("temp/deeper");
  std::string first_path;
  {
    const TempDir first(base);
    const TempDir second(base);
    ASSERT_TRUE(first.is_directory());
    ASSERT_TRUE(second.is_directory());
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(fs::path(first.path()).parent_path(), fs::path(base));
    EXPECT_EQ(fs::path(first.path()).filename().string().find_first_not_of("0123456789"), std::string::npos);
    fs::create_directories(first.path() + "/sub");
    write_file_text(first.path() + "/sub/file", "x");
    first_path = first.path();
  }
  EXPECT_FALSE(fs::exists(first_path));
  EXPECT_TRUE(fs::is_empty(base));
}

TEST(TempDirTest, ABaseThatIsAFileGivesNoFolder) {
  ::TempDir dir;
  write_file_text(dir.file("temp"), "a file where the folder belongs");
  const TempDir work(dir.file("temp"));
  EXPECT_FALSE(work.is_directory());
  EXPECT_EQ(work.path(), "");
}

}  // namespace
}  // namespace veltrin::io
