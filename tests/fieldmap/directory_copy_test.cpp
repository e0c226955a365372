// Folder trees copied file by file and removed, links never followed.
#include "fieldmap/directory_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DirectoryCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(DirectoryCopyTest, CopiesTheWholeTreeOverwritingFiles) {
  fs::create_directories("from/a/b");
  fs::create_directories("from/empty");
  write_file_text("from/top.txt", "top");
  write_file_text("from/a/b/deep.txt", "deep");
  fs::create_directories("to/a/b");
  write_file_text("to/a/b/deep.txt", "older and longer");
  std::string error;
  ASSERT_EQ(copy_directory("from", "to/nested", &error), 1) << error;
  ASSERT_EQ(copy_directory("from", "to", &error), 1) << error;
  for (const std::string root : {"to/nested", "to"}) {
    EXPECT_EQ(read_file_text(root + "/top.txt"), "top");
    EXPECT_EQ(read_file_text(root + "/a/b/deep.txt"), "deep");
    EXPECT_TRUE(fs::is_directory(root + "/empty"));
  }
}

TEST_F(DirectoryCopyTest, FailuresNameWhatFailed) {
  fs::create_directories("from/sub");
  write_file_text("from/sub/a.txt", "a");
  write_file_text("blocked", "a file where a folder would go");
  const struct {
    const char* name;
    const char* source;
    const char* destination;
    const char* error;
  } cases[] = {
      {"no source", "missing", "to", "Could not open directory."},
      {"destination not creatable", "from", "blocked/to", "Error creating export directory."},
      {"a file not copied", "from", "to", "Error copying file a.txt"},
  };
  fs::create_directories("to/sub/a.txt");  // a folder where the file would go
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(copy_directory(c.source, c.destination, &error), 0);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(copy_directory(c.source, c.destination, nullptr), 0);
  }
}

TEST_F(DirectoryCopyTest, ALinkToAFolderIsNotFollowedSoALoopEnds) {
  fs::create_directories("from/sub");
  write_file_text("from/sub/a.txt", "a");
  write_file_text("outside.txt", "linked file");
  fs::create_directory_symlink("..", "from/sub/loop");
  fs::create_symlink("../../outside.txt", "from/sub/linked.txt");
  take_log_lines();
  std::string error;
  ASSERT_EQ(copy_directory("from", "to", &error), 1) << error;
  EXPECT_EQ(read_file_text("to/sub/a.txt"), "a");
  EXPECT_FALSE(fs::exists(fs::symlink_status("to/sub/loop")));
  EXPECT_FALSE(fs::is_symlink("to/sub/linked.txt"));
  EXPECT_EQ(read_file_text("to/sub/linked.txt"), "linked file");
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Not following the link from/sub/loop to a folder.\n"});
}

TEST_F(DirectoryCopyTest, RemovingATreeUnlinksLinksWithoutFollowingThem) {
  fs::create_directories("tree/a/b/c");
  write_file_text("tree/top.txt", "x");
  write_file_text("tree/a/b/c/deep.txt", "x");
  fs::create_directories("kept");
  write_file_text("kept/file.txt", "kept");
  fs::create_directory_symlink("../../kept", "tree/a/to_kept");
  fs::create_symlink("../kept/file.txt", "tree/to_file");
  std::string error;
  EXPECT_EQ(remove_directory_tree("tree", &error), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status("tree")));
  EXPECT_EQ(read_file_text("kept/file.txt"), "kept");
  EXPECT_EQ(error, "");
  EXPECT_EQ(remove_directory_tree("tree", &error), 0);
  EXPECT_EQ(error, "Could not open directory.");
  EXPECT_EQ(remove_directory_tree("tree", nullptr), 0);
}

}  // namespace
