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

// Creates the missing parent folders first, so a test can name a nested path such as
// restore/data/f1/a.dat in one call. g_path_get_dirname hands back a newly allocated string, which
// has to be given back with g_free.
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
  // Sealing comes after the last staged file is written: a staging without a seal is discarded
  // whole, as a later test shows.
  ASSERT_TRUE(seal_staged_restore("restore"));

  // Three files count: config/Config.cfg, data/f1/a.dat and system_log.txt. The file under other/
  // is not counted, and it disappears along with the staging folder.
  EXPECT_EQ(apply_staged_restore(), 3);
  EXPECT_EQ(read_file_text("config/Config.cfg"), "new");
  // The restore works file by file. A live file without a staged counterpart stays, so a restored
  // folder is merged into the live one and does not replace it.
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
  // Three places for a link: a file inside a backed up folder, a whole backed up folder, and the
  // log file that sits directly in the staging folder.
  ASSERT_EQ(symlink(outside.file("secret.cfg").c_str(), "restore/config/secret.cfg"), 0);
  ASSERT_EQ(symlink(outside.file("mapping").c_str(), "restore/mapping"), 0);
  ASSERT_EQ(symlink(outside.file("secret.cfg").c_str(), "restore/system_log.txt"), 0);
  ASSERT_TRUE(seal_staged_restore("restore"));

  // Just the regular config/Config.cfg is placed. The three links add nothing to the count, and
  // they do not make the restore fail either.
  EXPECT_EQ(apply_staged_restore(), 1);
  EXPECT_EQ(folder_tree("."), (std::vector<std::string>{"config", "config/Config.cfg"}));
  // The linked folder keeps its content, so removing the staging folder must delete the link
  // restore/mapping itself and not descend into what it points to.
  EXPECT_EQ(folder_tree(outside.path()), (std::vector<std::string>{"mapping", "mapping/m.shp", "secret.cfg"}));
}

TEST(StagedRestoreTest, AStagingLinkIsRemovedWithoutTouchingWhatItNames) {
  TempDir dir;
  TempDir outside;
  ScopedWorkingDir working(dir.path());
  staged_restore_write(outside.file("config/Config.cfg"), "theirs");
  // Here the staging folder itself is the link, and its target holds a config/Config.cfg that
  // would look like a staged file if the link were followed.
  ASSERT_EQ(symlink(outside.path().c_str(), "restore"), 0);
  EXPECT_EQ(apply_staged_restore(), 0);
  // G_FILE_TEST_EXISTS follows links. The target folder still exists, as the last check shows, so
  // a false result here means that the link itself is gone.
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(g_file_test("config", G_FILE_TEST_EXISTS));
  EXPECT_EQ(read_file_text(outside.file("config/Config.cfg")), "theirs");
}

TEST(StagedRestoreTest, AStagingNeverSealedIsDiscardedWithNothingPutInPlace) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  staged_restore_write("config/Config.cfg", "live");
  staged_restore_write("restore/config/Config.cfg", "half of a set");
  // Empties the GUI inbox beforehand, so the popup count at the end covers this test's refusal
  // alone.
  take_gui_inbox();
  EXPECT_EQ(apply_staged_restore(), 0);
  EXPECT_EQ(read_file_text("config/Config.cfg"), "live");
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(seal_staged_restore("restore"));  // no staging folder to seal
  // The operator is told; taking the popup leaves no packet behind the test.
  EXPECT_EQ(take_gui_inbox().popups.size(), 1u);
}

TEST(StagedRestoreTest, AStagingCutShortOrWithADamagedConfigurationIsRefusedAndTheOperatorTold) {
  // The manifest holds the digest of the whole, undamaged text. The same manifest serves each
  // case, so a staged text that differs from this one no longer matches it.
  const std::string manifest = ThreadComm::format_set_record(
      ThreadComm::SetRecordKind::kManifest, {{"", "config.txt", ThreadComm::digest_of("[Planter]\nrows=24\n")}});
  // One staging and its outcome: placed is the number of files the restore reports, and 0 stands
  // for a refusal.
  struct Case {
    const char* name;
    std::string staged_text;
    bool sealed;
    bool with_manifest;
    int placed;
  };
  // With a manifest the whole set counts 2, config.txt and the manifest itself; without one it
  // counts 1. A missing manifest is accepted, but a missing seal is refused even when the text
  // matches its manifest.
  const Case cases[] = {
      {"whole", "[Planter]\nrows=24\n", true, true, 2},
      {"a set backed up before manifests", "[Planter]\nrows=24\n", true, false, 1},
      {"bytes spliced into the text", "[Planter]\nrows=2X4\n", true, true, 0},
      {"the text cut", "[Plan", true, true, 0},
      {"never sealed", "[Planter]\nrows=24\n", false, true, 0},
  };
  // Each case gets its own folder and event log, so files and events of one case cannot reach the
  // next.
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
    // A restore that goes through is silent: no system event and no popup.
    if (c.placed > 0) {
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(inbox.popups.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    // rfind with position 0 matches at the start of the text only, which makes this a prefix test.
    // The reason after the colon is left open and is printed when the check fails.
    EXPECT_EQ(events[0].details.rfind("The restore staged in ./restore was refused, nothing was put in place: ", 0), 0u)
        << events[0].details;
    EXPECT_EQ(inbox.popups.size(), 1u);
  }
}

// The live folders hold a working set and a day's backup, each with its
// manifest; the staging holds what each case restores.
TEST(StagedRestoreTest, ALiveManifestOfRestoredFilesGoesUnlessTheRestoreBringsItsOwn) {
  using ThreadComm::SetRecordKind;
  // Builds manifest text from pairs of file name and content, with the digest taken from the
  // content given here. A manifest can thus be made before its files are written.
  const auto manifest_of = [](const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<ThreadComm::SetFileEntry> entries;
    for (const auto& [name, text] : files) entries.push_back({"", name, ThreadComm::digest_of(text)});
    return ThreadComm::format_set_record(SetRecordKind::kManifest, entries);
  };
  const std::string live_manifest = manifest_of({{"config.txt", "rows=16"}, {"planter_config.dat", "16"}});
  const std::string live_backup_manifest = manifest_of({{"2024-05-01.config", "rows=16"}});
  const std::string staged_manifest = manifest_of({{"config.txt", "rows=24"}, {"planter_config.dat", "24"}});
  // The staged files of one case and the two manifests expected afterwards, one for the working
  // set and one for the day's backup.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> staged;
    const char* live_manifest;  // its bytes before the restore
    // The manifests afterwards, "" for gone.
    std::string working_manifest;
    std::string backup_manifest;
  };
  // A live manifest goes once a file it lists is replaced and the restore brings no manifest for
  // that set. Replacing planter_config.dat alone is enough. The two sets are independent:
  // restoring the backup leaves the working manifest in place, and notes.txt is listed in neither,
  // so both stay. A live manifest that cannot be read goes as well.
  const Case cases[] = {
      {"a working set without its manifest",
       {{"config/config.txt", "rows=24"}, {"config/planter_config.dat", "24"}},
       live_manifest.c_str(),
       "",
       live_backup_manifest},
      {"a working set with its manifest",
       {{"config/config.txt", "rows=24"}, {"config/planter_config.dat", "24"}, {"config/config.manifest", staged_manifest}},
       live_manifest.c_str(),
       staged_manifest,
       live_backup_manifest},
      {"one file of the working set",
       {{"config/planter_config.dat", "24"}},
       live_manifest.c_str(),
       "",
       live_backup_manifest},
      {"a day's backup without its manifest",
       {{"config/backup/2024-05-01.config", "rows=24"}},
       live_manifest.c_str(),
       live_manifest,
       ""},
      {"other files of the folders", {{"config/notes.txt", "n"}, {"data/f1/a.dat", "a"}}, live_manifest.c_str(),
       live_manifest, live_backup_manifest},
      {"over a live manifest that cannot be read", {{"config/config.txt", "rows=24"}}, "orvane-config-manifest 1\ncut",
       "", live_backup_manifest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScopedWorkingDir working(dir.path());
    staged_restore_write("config/config.txt", "rows=16");
    staged_restore_write("config/planter_config.dat", "16");
    staged_restore_write("config/config.manifest", c.live_manifest);
    staged_restore_write("config/backup/2024-05-01.config", "rows=16");
    staged_restore_write("config/backup/2024-05-01.manifest", live_backup_manifest);
    for (const auto& [path, text] : c.staged) staged_restore_write("restore/" + path, text);
    ASSERT_TRUE(seal_staged_restore("restore"));

    // Staged manifests count as placed files, so the second case returns 3. A live manifest that
    // is removed does not change the count.
    EXPECT_EQ(apply_staged_restore(), static_cast<int>(c.staged.size()));
    // Turns a missing file into "", the value with which the cases mark a manifest that is gone.
    const auto bytes = [](const char* path) { return g_file_test(path, G_FILE_TEST_EXISTS) ? read_file_text(path) : ""; };
    EXPECT_EQ(bytes("config/config.manifest"), c.working_manifest);
    EXPECT_EQ(bytes("config/backup/2024-05-01.manifest"), c.backup_manifest);
  }
}
