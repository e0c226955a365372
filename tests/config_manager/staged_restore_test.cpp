// A staged restore put in place at start: only regular files of the backed
// up folders, never through links, and the staging folder gone afterwards;
// a staging cut short or with a damaged configuration set is refused and
// the operator told.
#include "config_manager/staged_restore.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config_manager/config_set_record.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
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

TEST(StagedRestoreTest, AStagingCutShortOrWithADamagedConfigurationIsRefusedAndTheOperatorTold) {
  const std::string manifest = ThreadComm::format_set_record(
      ThreadComm::SetRecordKind::kManifest, {{"", "config.txt", ThreadComm::digest_of("[Planter]\nrows=24\n")}});
  struct Case {
    const char* name;
    std::string staged_text;
    bool sealed;
    bool with_manifest;
    int placed;
  };
  const Case cases[] = {
      {"whole", "[Planter]\nrows=24\n", true, true, 2},
      {"a set backed up before manifests", "[Planter]\nrows=24\n", true, false, 1},
      {"bytes spliced into the text", "[Planter]\nrows=2X4\n", true, true, 0},
      {"the text cut", "[Plan", true, true, 0},
      {"never sealed", "[Planter]\nrows=24\n", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScopedWorkingDir working(dir.path());
    RunningSystemEventLog log;
    staged_restore_write("config/config.txt", "live");
    staged_restore_write("restore/config/config.txt", c.staged_text);
    if (c.with_manifest) staged_restore_write("restore/config/config.manifest", manifest);
    if (c.sealed) {
      ASSERT_TRUE(seal_staged_restore("restore"));
    }
    take_gui_inbox();

    EXPECT_EQ(apply_staged_restore(), c.placed);
    EXPECT_EQ(read_file_text("config/config.txt"), c.placed > 0 ? c.staged_text : "live");
    EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
    const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
    const GuiInboxContent inbox = take_gui_inbox();
    if (c.placed > 0) {
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(inbox.popups.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].details.rfind("The restore staged in ./restore was refused, nothing was put in place: ", 0), 0u)
        << events[0].details;
    EXPECT_EQ(inbox.popups.size(), 1u);
  }
}
