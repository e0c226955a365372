// A staged restore put in place at start: only regular files of the backed
// up folders, never through links, and the staging folder gone afterwards.
#include "fieldmap/staged_restore.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

void staged_restore_write(const std::string& path, const std::string& text) {
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0777);
  g_free(folder);
  write_file_text(path, text);
}

}  // namespace

TEST(StagedRestoreTest, StagedFilesReplaceTheLiveOnesAndTheStagingFolderGoes) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  staged_restore_write("config/Config.cfg", "old");
  staged_restore_write("config/keep.cfg", "kept");
  staged_restore_write("restore/config/Config.cfg", "new");
  staged_restore_write("restore/data/f1/a.dat", "a");
  staged_restore_write("restore/system_log.txt", "log");
  staged_restore_write("restore/other/x.txt", "not a backed up folder");
  ASSERT_TRUE(seal_staged_restore("restore"));

  EXPECT_EQ(apply_staged_restore(), 3);
  EXPECT_EQ(read_file_text("config/Config.cfg"), "new");
  EXPECT_EQ(read_file_text("config/keep.cfg"), "kept");
  EXPECT_EQ(read_file_text("data/f1/a.dat"), "a");
  EXPECT_EQ(read_file_text("system_log.txt"), "log");
  EXPECT_FALSE(g_file_test("other", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
  EXPECT_EQ(apply_staged_restore(), 0);  // nothing staged
}

TEST(StagedRestoreTest, LinksInTheStagingFolderAreNeverFollowedNorMoved) {
  TempDir dir;
  TempDir outside;
  ScopedWorkingDir working(dir.path());
  staged_restore_write(outside.file("secret.cfg"), "secret");
  staged_restore_write(outside.file("mapping/m.shp"), "m");
  staged_restore_write("restore/config/Config.cfg", "new");
  ASSERT_EQ(symlink(outside.file("secret.cfg").c_str(), "restore/config/secret.cfg"), 0);
  ASSERT_EQ(symlink(outside.file("mapping").c_str(), "restore/mapping"), 0);
  ASSERT_EQ(symlink(outside.file("secret.cfg").c_str(), "restore/system_log.txt"), 0);
  ASSERT_TRUE(seal_staged_restore("restore"));

  EXPECT_EQ(apply_staged_restore(), 1);
  EXPECT_EQ(folder_tree("."), (std::vector<std::string>{"config", "config/Config.cfg"}));
  EXPECT_EQ(folder_tree(outside.path()), (std::vector<std::string>{"mapping", "mapping/m.shp", "secret.cfg"}));
}

TEST(StagedRestoreTest, AStagingLinkIsRemovedWithoutTouchingWhatItNames) {
  TempDir dir;
  TempDir outside;
  ScopedWorkingDir working(dir.path());
  staged_restore_write(outside.file("config/Config.cfg"), "theirs");
  ASSERT_EQ(symlink(outside.path().c_str(), "restore"), 0);
  EXPECT_EQ(apply_staged_restore(), 0);
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(g_file_test("config", G_FILE_TEST_EXISTS));
  EXPECT_EQ(read_file_text(outside.file("config/Config.cfg")), "theirs");
}

TEST(StagedRestoreTest, AStagingNeverSealedIsDiscardedWithNothingPutInPlace) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  staged_restore_write("config/Config.cfg", "live");
  staged_restore_write("restore/config/Config.cfg", "half of a set");
  EXPECT_EQ(apply_staged_restore(), 0);
  EXPECT_EQ(read_file_text("config/Config.cfg"), "live");
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(seal_staged_restore("restore"));  // no staging folder to seal
}
