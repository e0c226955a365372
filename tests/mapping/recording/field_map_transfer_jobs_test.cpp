// The transfer driver stepped by hand in a temporary working folder with a
// folder as the drive: the field list, copies of items to the drive, the
// busy refusal, deletions, backups and restores, and drives whose contents
// try to lead the copies elsewhere.
#include "mapping/recording/field_map_transfer_jobs.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config_manager/config_set_record.h"
#include "fieldmap/field_map_events.h"
#include "mapping/recording/field_file_monitor.h"
#include "platform/local_time.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

// Shows up in the drive's folder names in two forms: padded to five digits after the client and
// farm (_00042), and plain for a backup set (VTTrelix/42).
constexpr uint32_t kJobsSerial = 42;
constexpr int32_t kJobsYear = 2017;

using TransferCommand = veltrin::event::FieldMapTransferCommandEvent;

// Makes the parent folders first, so a test can name a deep path in one call. Folders that exist
// already are no error, and an existing file is replaced.
void jobs_write(const std::string& path, const std::string& text) {
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0777);
  g_free(folder);
  write_file_text(path, text);
}

}  // namespace

class FieldMapTransferJobsTest : public ::testing::Test {
 protected:
  // The working folder is changed before "usb" is made, so the relative paths used throughout the
  // tests land in the temporary folder.
  FieldMapTransferJobsTest() : working_(dir_.path()), jobs_(links()) { g_mkdir_with_parents("usb", 0777); }

  // Stands in for the application around the jobs. The callbacks record their calls in members of
  // the fixture or answer from them, so a test steers the jobs by setting a member between two
  // steps.
  FieldMapTransferLinks links() {
    FieldMapTransferLinks links;
    links.send_state = [this](const FieldMapTransferState& state) { sent_.push_back(state.state); };
    links.popup = [this](const std::string& text) { popups_.push_back(text); };
    // Recorded in both lists, so popups_ holds the full sequence of messages while restart_popups_
    // tells which of them lead to a restart.
    links.restart_popup = [this](const std::string& text) {
      popups_.push_back(text);
      restart_popups_.push_back(text);
    };
    links.clear_unarchived_counter = [this] { ++counter_clears_; };
    links.export_display_files = [this](uint32_t, int32_t, int32_t) { ++exports_; };
    // Leaves a file behind as well as recording the call, so a list built after the export has
    // something to find.
    links.export_test_stand_log = [this](int32_t year) {
      test_stand_exports_.push_back(year);
      jobs_write("data/CalvexUltra/calvex_ultra_test_data_" + std::to_string(year) + ".csv", "runs");
    };
    // A folder without an added field yields false and leaves the item untouched; such items have
    // no client or farm name.
    links.field_of_folder = [this](const std::string& folder, FieldTransferItem* item) {
      auto found = fields_.find(folder);
      if (found == fields_.end()) return false;
      *item = found->second;
      return true;
    };
    // A season beginning in January makes crop year and calendar year the same, so the years in
    // the file names can be used directly.
    links.season_start_month = [] { return 1U; };
    links.network_usable = [this] { return network_; };
    // A nonzero argument takes the network and fails if it is already held; zero releases it and
    // succeeds in either case.
    links.lock_network = [this](int lock) {
      if (lock != 0 && network_locked_) return false;
      network_locked_ = lock != 0;
      return true;
    };
    links.start_upload = [this](const std::string& archive) {
      uploads_.push_back(archive);
      // The names are read now because the archive is gone once the upload has ended.
      archive_names_.push_back(archive_names(archive));
      return true;
    };
    links.upload_status = [this](int* percent, std::string* text) {
      *percent = 50;
      *text = "";
      // With the default of 1 an upload is finished at the first query; a test sets -1 to make it
      // fail.
      return upload_result_;
    };
    // No pause between items, so the tests do not wait.
    links.item_pause_us = 0;
    return links;
  }

  // Keyed by the folder name under data/; adding the same folder again replaces the field. Empty
  // client and farm names are allowed and lead to the default folder on the drive.
  void addField(const std::string& folder, const std::string& client, const std::string& farm,
                const std::string& unique_name = {}) {
    FieldTransferItem item;
    item.uuid = folder;
    item.fieldName = "Field " + folder;
    item.clientName = client;
    item.farmName = farm;
    item.uniqueName = unique_name;
    fields_[folder] = item;
  }

  void rebuild() { jobs_.rebuildTransferList(kJobsSerial, kJobsYear, monitor_); }

  // Hands one command to the jobs without stepping them. The result is the state entered, which
  // equals the code when the command is accepted and TRANSFER_ERROR when it is refused.
  int32_t command(int32_t code, const std::vector<std::pair<int32_t, std::string>>& items = {},
                  const std::string& text = {}) {
    TransferCommand event(code, kJobsSerial, kJobsYear);
    for (const auto& [year, folder] : items) {
      FieldTransferItem item;
      item.year = year;
      item.folder = folder;
      event.items().push_back(item);
    }
    event.text() = text;
    return jobs_.start(event, monitor_);
  }

  // recorded names the field being recorded, which a deletion must spare; empty means none.
  int32_t step(const std::string& recorded = {}) { return jobs_.step(kJobsSerial, kJobsYear, recorded, monitor_); }

  // Steps until the state rests; the number of steps.
  int run(const std::string& recorded = {}) {
    int steps = 0;
    while (steps < 100) {
      ++steps;
      const int32_t state = step(recorded);
      if (state == TRANSFER_IDLE || state == TRANSFER_DONE) break;
    }
    return steps;
  }

  // The names stored in an archive, sorted.
  static std::vector<std::string> archive_names(const std::string& archive) {
    std::vector<std::string> names;
    gchar* out = nullptr;
    // -Z1 makes unzip print bare names, one to a line, with no header or totals to strip.
    const gchar* argv[] = {"unzip", "-Z1", archive.c_str(), nullptr};
    // If unzip cannot be started the result is an empty list, which then fails the comparison in
    // the test. The output pointer stays null in that case, and g_free accepts null.
    if (g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr,
                     nullptr, nullptr)) {
      gchar** lines = g_strsplit(out, "\n", -1);
      for (gchar** line = lines; *line != nullptr; ++line) {
        // The output ends in a line break, so the split yields an empty last piece.
        if (**line != '\0') names.emplace_back(*line);
      }
      g_strfreev(lines);
    }
    g_free(out);
    // Sorted so that the tests do not depend on the order in which files were packed.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters. The folder comes before the change into it, so on
  // destruction the working folder is restored before the temporary one is removed.
  TempDir dir_;
  ScopedWorkingDir working_;
  bool network_ = false;
  bool network_locked_ = false;
  int upload_result_ = 1;
  std::vector<std::string> uploads_;
  std::vector<std::vector<std::string>> archive_names_;
  std::map<std::string, FieldTransferItem> fields_;
  std::vector<int32_t> sent_;
  std::vector<std::string> popups_;
  std::vector<std::string> restart_popups_;  // also in popups_
  int counter_clears_ = 0;
  int exports_ = 0;
  std::vector<int32_t> test_stand_exports_;
  // Both callbacks do nothing; the tests use the monitor for its files and deletions and not for
  // its notifications.
  FieldFileMonitor monitor_{[] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {}};
  // Declared last, so what its callbacks and the monitor refer to is constructed before it and
  // destroyed after it.
  FieldMapTransferJobs jobs_;
};

TEST_F(FieldMapTransferJobsTest, TheListHasAnItemPerFolderAndCropYearWithoutTheFixedFiles) {
  addField("f1", "Smith Farms, Inc.", "North 40");
  jobs_write("data/f1/field_map_2016_05_01_001.dat", "aaaa");
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "bb");
  jobs_write("data/f1/field_summary_2017.dat", "ccc");
  jobs_write("data/f1/plantable.dat", "fixed, never listed");
  jobs_write("data/f1/upload_status_2016", "4");
  jobs_write("data/only_status/upload_status_2016", "1");
  // The same name and size as the local 2016 file, in the folder built from client, farm and
  // serial. Spaces and the comma become underscores and the full stop is gone, giving
  // Smith_Farms__Inc.
  jobs_write("usb/Smith_Farms__Inc_North_40_00042/2016/f1/field_map_2016_05_01_001.dat", "aaaa");
  rebuild();
  const FieldMapTransferState& state = jobs_.state();
  ASSERT_EQ(state.years.size(), 2U);
  EXPECT_EQ(state.years[0].year, 2016);
  ASSERT_EQ(state.years[0].items.size(), 1U);
  // The four bytes of the 2016 map alone; the upload status file beside it is not counted.
  EXPECT_EQ(state.years[0].items[0].totalBytes, 4);
  EXPECT_EQ(state.years[0].items[0].status, kFieldTransferOnUsb);
  EXPECT_EQ(state.years[0].items[0].fieldName, "Field f1");
  EXPECT_EQ(state.years[1].year, 2017);
  // 2 bytes of map and 3 of summary. The plantable file would have made the sum larger.
  EXPECT_EQ(state.years[1].totalBytes, 5);
  EXPECT_EQ(state.years[1].status, kFieldTransferNotTransferred);
  EXPECT_NE(state.listTime, 0);
  // A folder holding only upload status files goes.
  EXPECT_FALSE(g_file_test("data/only_status", G_FILE_TEST_EXISTS));
}

TEST_F(FieldMapTransferJobsTest, UpdatingTheListExportsTheTestStandLogOfTheCropYearSoItIsListed) {
  // No file exists at this point. The one item found below comes from the export, which therefore
  // has to run before the list is built.
  ASSERT_EQ(command(TRANSFER_UPDATE_LIST), TRANSFER_UPDATE_LIST);
  run();
  EXPECT_EQ(test_stand_exports_, std::vector<int32_t>{kJobsYear});
  const FieldMapTransferState& state = jobs_.state();
  ASSERT_EQ(state.years.size(), 1U);
  EXPECT_EQ(state.years[0].year, kJobsYear);
  ASSERT_EQ(state.years[0].items.size(), 1U);
  EXPECT_EQ(state.years[0].items[0].folder, "CalvexUltra");
}

TEST_F(FieldMapTransferJobsTest, AnOldSummaryFileIsRenamedOnlyWhenNoneHasItsName) {
  jobs_write("data/f1/field_summary.dat", "old");
  jobs_write("data/f2/field_summary.dat", "old");
  const time_t now = time(nullptr);
  // The old name carries no year, so the expected one comes from the present local date; tm_year
  // counts from 1900.
  struct tm local {};
  local_time(now, &local);
  const std::string year = std::to_string(local.tm_year + 1900);
  jobs_write("data/f2/field_summary_" + year + ".dat", "keep");
  rebuild();
  EXPECT_EQ(read_file_text("data/f1/field_summary_" + year + ".dat"), "old");
  // The existing file wins: f2 keeps both its files with their contents, and nothing is
  // overwritten.
  EXPECT_EQ(read_file_text("data/f2/field_summary_" + year + ".dat"), "keep");
  EXPECT_EQ(read_file_text("data/f2/field_summary.dat"), "old");
}

TEST_F(FieldMapTransferJobsTest, CopyingThreeItemsTakesThreeStepsAndClearsTheCounterOnce) {
  addField("f1", "Smith Farms, Inc.", "North 40");
  addField("f2", "", "");
  addField("f3", "Smith Farms, Inc.", "North 40", "North40");
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "one");
  jobs_write("data/f2/field_map_2017_05_01_001.dat", "two");
  jobs_write("data/f3/boundary.shp", "shape");
  jobs_write("data/f3/plantable.dat", "fixed");
  jobs_write("data/f3/field_map_2016_05_01_001.dat", "other year");
  rebuild();
  // The fourth item is not in the list. It neither fails the command nor takes a step of its own,
  // so three steps are enough.
  ASSERT_EQ(command(TRANSFER_COPY_USB, {{2017, "f1"}, {2017, "f2"}, {2017, "f3"}, {2017, "missing"}}),
            TRANSFER_COPY_USB);
  // One item is copied in each step. The third step also ends the job, which is when the message
  // appears and the counter is cleared.
  EXPECT_EQ(step(), TRANSFER_COPYING_USB);
  EXPECT_EQ(exports_, 1);
  EXPECT_EQ(step(), TRANSFER_COPYING_USB);
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(step(), TRANSFER_IDLE);
  EXPECT_EQ(popups_, std::vector<std::string>{"Field map data transfer complete."});
  EXPECT_EQ(counter_clears_, 1);

  EXPECT_EQ(read_file_text("usb/Smith_Farms__Inc_North_40_00042/2017/f1/field_map_2017_05_01_001.dat"), "one");
  // Without client and farm the folder is named Orvane.
  EXPECT_EQ(read_file_text("usb/Orvane_00042/2017/f2/field_map_2017_05_01_001.dat"), "two");
  // The unique name replaces the folder name f3 where a field has one.
  EXPECT_EQ(read_file_text("usb/Smith_Farms__Inc_North_40_00042/2017/North40/boundary.shp"), "shape");
  // The source folder has no such file: the copy makes the table that goes with the shapefile.
  EXPECT_EQ(read_file_text("usb/Smith_Farms__Inc_North_40_00042/2017/North40/boundary.DBF").size(), 79U);
  // Shapefiles are copied a second time into a common folder, together with their table.
  EXPECT_EQ(read_file_text("usb/SendToTrelix/boundary.shp"), "shape");
  EXPECT_EQ(read_file_text("usb/SendToTrelix/boundary.DBF").size(), 79U);
  EXPECT_FALSE(g_file_test("usb/Smith_Farms__Inc_North_40_00042/2017/North40/plantable.dat", G_FILE_TEST_EXISTS));
  // f3 also has a file of 2016, which was not selected.
  EXPECT_FALSE(g_file_test("usb/Smith_Farms__Inc_North_40_00042/2016", G_FILE_TEST_EXISTS));
  EXPECT_TRUE(g_file_test("usb/Orvane_00042/Orvane_FarmData.txt", G_FILE_TEST_EXISTS));
  // The rebuilt list finds them on the drive.
  EXPECT_EQ(jobs_.findItem(2017, "f1")->status, kFieldTransferOnUsb);
  EXPECT_EQ(jobs_.findItem(2017, "f3")->status, kFieldTransferOnUsb);
}

TEST_F(FieldMapTransferJobsTest, AHostileDriveOrFieldNameMakesTheItemFailWithoutWritingOutside) {
  TempDir outside;
  // A unique name becomes a folder name on the drive, so this one would climb out of it.
  addField("f1", "", "", "../../etc");
  addField("f2", "Linked", "");
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "one");
  jobs_write("data/f2/field_map_2017_05_01_001.dat", "two");
  // Here the name is harmless, but the folder it leads to is a link that points off the drive.
  ASSERT_EQ(symlink(outside.path().c_str(), "usb/Linked_00042"), 0);
  rebuild();
  EXPECT_EQ(jobs_.findItem(2017, "f1")->status, kFieldTransferNotTransferred);

  for (const char* folder : {"f1", "f2"}) {
    SCOPED_TRACE(folder);
    popups_.clear();
    ASSERT_EQ(command(TRANSFER_COPY_USB, {{2017, folder}}), TRANSFER_COPY_USB);
    // A failure lasts for one step: this one sets the error and rebuilds the list, the next one
    // shows the message and returns to idle.
    EXPECT_EQ(step(), TRANSFER_ERROR);
    EXPECT_EQ(jobs_.state().error, "Error building directory structure.");
    EXPECT_EQ(jobs_.findItem(2017, folder)->status, kFieldTransferNotTransferred);  // rebuilt
    EXPECT_EQ(step(), TRANSFER_IDLE);
    EXPECT_EQ(popups_, std::vector<std::string>{"Error building directory structure."});
  }
  // Shows that the link was not followed, not even to make the year's folder.
  EXPECT_TRUE(folder_tree(outside.path()).empty());
  EXPECT_EQ(counter_clears_, 0);
}

TEST_F(FieldMapTransferJobsTest, ACommandWhileAJobRunsIsRefusedAndStopsThatJob) {
  // Two files, so that the backup still has work left after its first step.
  jobs_write("data/f1/a.dat", "a");
  jobs_write("data/f1/b.dat", "b");
  ASSERT_EQ(command(TRANSFER_BACKUP), TRANSFER_BACKUP);
  EXPECT_EQ(step(), TRANSFER_BACKING_UP);
  // The refusal puts the jobs into the error state in place of the running one, so the backup does
  // not resume: the next step goes to idle with a single message and without clearing the counter.
  EXPECT_EQ(command(TRANSFER_COPY_USB), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error,
            "A transfer is already in progress. Please wait for this transfer to complete before attempting another "
            "transfer.");
  EXPECT_EQ(step(), TRANSFER_IDLE);
  EXPECT_EQ(popups_.size(), 1U);
  EXPECT_EQ(counter_clears_, 0);
  // A refresh ends in 19, which only command 0 acknowledges.
  ASSERT_EQ(command(TRANSFER_UPDATE_LIST), TRANSFER_UPDATE_LIST);
  EXPECT_EQ(step(), TRANSFER_DONE);
  EXPECT_EQ(command(TRANSFER_BACKUP_CHECK), TRANSFER_ERROR);
  EXPECT_EQ(step(), TRANSFER_IDLE);
  // From idle the command gets as far as its selection, so the error is about the empty list and
  // not about a running transfer.
  EXPECT_EQ(command(TRANSFER_COPY_USB), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error, "No fields were selected to transfer.");
}

TEST_F(FieldMapTransferJobsTest, ABackupCopiesOneFileAStepAndClearsTheCounter) {
  jobs_write("data/f1/a.dat", "a");
  jobs_write("data/f1/b.dat", "b");
  jobs_write("config/Config.cfg", "c");
  ASSERT_EQ(command(TRANSFER_BACKUP_CHECK), TRANSFER_BACKUP_CHECK);
  // The check compares and copies nothing, so one step is enough.
  EXPECT_EQ(run(), 1);
  // Three files of one byte each, none of them on the drive yet.
  EXPECT_EQ(jobs_.state().backup_status,
            "Backup is out of date date. Backup All is recommended.\n3 files (3B of 3B) are not backed up");
  ASSERT_EQ(command(TRANSFER_BACKUP), TRANSFER_BACKUP);
  // The counts of run() include the step that finds the queue empty and reports the end.
  EXPECT_EQ(run(), 4);  // check and first file, two more files, the end
  EXPECT_EQ(popups_, std::vector<std::string>{"Data backup complete."});
  EXPECT_EQ(counter_clears_, 1);
  // The set is a folder named after the serial, with config and data side by side in it.
  EXPECT_EQ(read_file_text("usb/VTTrelix/42/config/Config.cfg"), "c");
  EXPECT_EQ(jobs_.state().backup_status, "Backup is up to date. No action is required at this time.");
  ASSERT_EQ(command(TRANSFER_LIST_BACKUPS), TRANSFER_LIST_BACKUPS);
  run();
  ASSERT_EQ(jobs_.state().backupSets.size(), 1U);
  EXPECT_EQ(jobs_.state().backupSets[0].file_count, 3);
}

TEST_F(FieldMapTransferJobsTest, ARestoreStagesTheSetAndAFailedOneLeavesNothingStaged) {
  jobs_write("usb/VTTrelix/42/config/Config.cfg", "c");
  jobs_write("usb/VTTrelix/42/data/f1/a.dat", "a");
  // The text of the command names the set, which is the folder under usb/VTTrelix.
  ASSERT_EQ(command(TRANSFER_RESTORE_ALL, {}, "42"), TRANSFER_RESTORE_ALL);
  run();
  EXPECT_EQ(popups_, std::vector<std::string>{"Restarting system..."});
  EXPECT_EQ(restart_popups_, popups_) << "its OK restarts the application";
  EXPECT_EQ(read_file_text("restore/data/f1/a.dat"), "a");
  EXPECT_TRUE(g_file_test("restore/restore_complete", G_FILE_TEST_IS_REGULAR));  // whole: put in place at start

  // An empty name: no question, 18 and the failure.
  EXPECT_EQ(command(TRANSFER_RESTORE_CONFIG, {}, ""), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error, "Data restore failed.");
  EXPECT_EQ(step(), TRANSFER_IDLE);

  // A copy that fails half way (the drive's files went after the first)
  // discards what was staged.
  jobs_write("usb/VTTrelix/7/config/Config.cfg", "c");
  jobs_write("usb/VTTrelix/7/data/f1/a.dat", "a");
  ASSERT_EQ(command(TRANSFER_RESTORE_ALL, {}, "7"), TRANSFER_RESTORE_ALL);
  EXPECT_EQ(step(), TRANSFER_RESTORING_ALL);
  EXPECT_TRUE(g_file_test("restore", G_FILE_TEST_IS_DIR));
  // Both files are removed because the test does not rely on which one was copied in the first
  // step.
  unlink("usb/VTTrelix/7/config/Config.cfg");
  unlink("usb/VTTrelix/7/data/f1/a.dat");
  EXPECT_EQ(step(), TRANSFER_ERROR);
  EXPECT_EQ(step(), TRANSFER_IDLE);
  EXPECT_EQ(jobs_.state().error, "Data restore failed.");
  // Also covers the complete set staged at the start of this test: a failed restore does not leave
  // that one behind either.
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
}

TEST_F(FieldMapTransferJobsTest, ARestoreWhoseConfigurationFailsItsManifestFailsWithNothingStaged) {
  const std::string text = "[Planter]\nrows=24\n";
  // The manifest holds the digest of the full text, so a file with other bytes on the drive does
  // not match it.
  const std::string manifest = ThreadComm::format_set_record(ThreadComm::SetRecordKind::kManifest,
                                                             {{"", "config.txt", ThreadComm::digest_of(text)}});
  struct Case {
    const char* name;
    std::string on_the_drive;
    bool restored;
  };
  const Case cases[] = {
      {"whole", text, true},
      {"bytes spliced in", "[Planter]\nrows=2 garbage 4\n", false},
      {"cut", "[Planter]\nro", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both kinds of restore bring back the configuration, so both have to check it.
    for (const int32_t restore : {TRANSFER_RESTORE_CONFIG, TRANSFER_RESTORE_ALL}) {
      // Written anew for each run, replacing the file of the case before.
      jobs_write("usb/VTTrelix/9/config/config.txt", c.on_the_drive);
      jobs_write("usb/VTTrelix/9/config/config.manifest", manifest);
      popups_.clear();
      restart_popups_.clear();
      ASSERT_EQ(command(restore, {}, "9"), restore);
      run();
      EXPECT_EQ(popups_, std::vector<std::string>{c.restored ? "Restarting system..." : "Data restore failed."});
      EXPECT_EQ(restart_popups_.size(), c.restored ? 1u : 0u);
      EXPECT_EQ(g_file_test("restore/restore_complete", G_FILE_TEST_IS_REGULAR), c.restored);
      if (!c.restored) {
        // The first case left a complete staging folder, so this shows that the failing restore
        // removed it and did not just stop short of adding to it.
        EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
      }
    }
  }
}

// A deletion through the monitor drops the queued copies: a backup compares
// again and copies what is left, a restore fails and leaves nothing half
// staged to be put in place; neither ends as done with files left out.
TEST_F(FieldMapTransferJobsTest, ARunWhoseQueueADeletionDroppedIsNeverDoneWithFilesLeftOut) {
  jobs_write("data/f1/a.dat", "a");
  jobs_write("data/f1/b.dat", "b");
  jobs_write("data/f2/c.dat", "c");
  jobs_write("config/Config.cfg", "c");
  // Four files at this point; the first step copies one and leaves the rest queued.
  ASSERT_EQ(command(TRANSFER_BACKUP), TRANSFER_BACKUP);
  EXPECT_EQ(step(), TRANSFER_BACKING_UP);
  // This file was still queued, so it does not reach the drive. The other queued copies are
  // dropped along with it and have to be found again by a new comparison.
  ASSERT_TRUE(monitor_.deleteFile("data/f1/b.dat"));
  run();
  EXPECT_EQ(popups_, std::vector<std::string>{"Data backup complete."});
  EXPECT_EQ(read_file_text("usb/VTTrelix/42/config/Config.cfg"), "c");
  EXPECT_EQ(read_file_text("usb/VTTrelix/42/data/f1/a.dat"), "a");
  EXPECT_EQ(read_file_text("usb/VTTrelix/42/data/f2/c.dat"), "c");
  EXPECT_FALSE(g_file_test("usb/VTTrelix/42/data/f1/b.dat", G_FILE_TEST_EXISTS));
  // The state is judged against what is left locally, so the deleted file does not count as
  // missing from the backup.
  EXPECT_EQ(jobs_.state().backup_status, "Backup is up to date. No action is required at this time.");

  jobs_write("usb/VTTrelix/7/config/Config.cfg", "c");
  jobs_write("usb/VTTrelix/7/data/f1/a.dat", "a");
  jobs_write("usb/VTTrelix/7/data/f1/b.dat", "b");
  popups_.clear();
  ASSERT_EQ(command(TRANSFER_RESTORE_ALL, {}, "7"), TRANSFER_RESTORE_ALL);
  EXPECT_EQ(step(), TRANSFER_RESTORING_ALL);
  // The deleted file is the local one, not the set's on the drive. The restore fails all the same,
  // since its queue is gone and it cannot tell that everything was staged.
  ASSERT_TRUE(monitor_.deleteFile("data/f1/a.dat"));
  EXPECT_EQ(step(), TRANSFER_ERROR);
  EXPECT_EQ(step(), TRANSFER_IDLE);
  EXPECT_EQ(popups_, std::vector<std::string>{"Data restore failed."});
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));

  // Run again undisturbed, the restore is whole.
  popups_.clear();
  ASSERT_EQ(command(TRANSFER_RESTORE_ALL, {}, "7"), TRANSFER_RESTORE_ALL);
  run();
  EXPECT_EQ(popups_, std::vector<std::string>{"Restarting system..."});
  EXPECT_TRUE(g_file_test("restore/restore_complete", G_FILE_TEST_IS_REGULAR));
}

TEST_F(FieldMapTransferJobsTest, DeletingSkipsTheRecordedFieldsYearAndKeepsShapefilesAndOtherYears) {
  jobs_write("data/f1/field_map_2016_05_01_001.dat", "old");
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "new");
  jobs_write("data/f1/boundary.shp", "shape");
  jobs_write("data/f2/field_map_2016_05_01_001.dat", "old");
  rebuild();
  // Two spellings of the recorded field's folder are selected for 2017, and neither may lead to
  // its deletion. 2016 of the same field is not being recorded and does go.
  ASSERT_EQ(command(TRANSFER_DELETE, {{2016, "f1"}, {2017, "F1"}, {2017, "f1"}, {2016, "f2"}}), TRANSFER_DELETE);
  // The recorded name differs from the folder name in case alone and still has to match it.
  run("F1");
  EXPECT_EQ(popups_, std::vector<std::string>{"Field map data deletion complete."});
  EXPECT_FALSE(g_file_test("data/f1/field_map_2016_05_01_001.dat", G_FILE_TEST_EXISTS));
  EXPECT_EQ(read_file_text("data/f1/field_map_2017_05_01_001.dat"), "new");  // the recorded field's year
  // A shapefile carries no year in its name and stays, even though a year of its folder was
  // deleted.
  EXPECT_EQ(read_file_text("data/f1/boundary.shp"), "shape");
  EXPECT_FALSE(g_file_test("data/f2", G_FILE_TEST_EXISTS));  // its last year went
}

TEST_F(FieldMapTransferJobsTest, AnUploadSendsOneArchivePerFolderAndRecordsWhatWasUploaded) {
  network_ = true;
  jobs_write("data/f1/field_map_2016_05_01_001.dat", "old");
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "new!");
  jobs_write("data/f1/boundary.shp", "shape");
  jobs_write("data/f1/plantable.dat", "fixed");
  jobs_write("data/f2/field_map_2017_05_01_001.dat", "two");
  jobs_write("Orvane_SystemLog.csv", "log");
  rebuild();
  // What a rebuild of the list sets while the network is usable; the command below relies on it.
  ASSERT_EQ(jobs_.state().mode, 2);
  // A copy means upload while the network is there.
  ASSERT_EQ(command(TRANSFER_COPY_USB, {{2016, "f1"}, {2017, "f2"}, {2017, "f1"}}), TRANSFER_UPLOAD);
  EXPECT_EQ(step(), TRANSFER_UPLOADING);  // f1's two years packaged and started
  EXPECT_TRUE(network_locked_);
  EXPECT_EQ(step(), TRANSFER_PACKAGING);  // finished; f2 is next
  // The archive is removed and the network released after each folder, and both are set up again
  // for the next one.
  EXPECT_FALSE(g_file_test("upload", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(network_locked_);
  EXPECT_EQ(step(), TRANSFER_UPLOADING);
  EXPECT_EQ(step(), TRANSFER_IDLE);
  EXPECT_EQ(popups_, std::vector<std::string>{"Field map data upload complete."});
  EXPECT_EQ(counter_clears_, 1);
  ASSERT_EQ(uploads_, (std::vector<std::string>{"./upload/f1.zip", "./upload/f2.zip"}));
  // The archive has the system log and the table made for the shapefile, and leaves out the
  // plantable file.
  EXPECT_EQ(archive_names_[0],
            (std::vector<std::string>{"Orvane_SystemLog.csv", "boundary.DBF", "boundary.shp",
                                      "field_map_2016_05_01_001.dat", "field_map_2017_05_01_001.dat"}));
  // The year's bytes with the made dBASE file, no line end.
  EXPECT_EQ(read_file_text("data/f1/upload_status_2017"), "88");
  EXPECT_EQ(read_file_text("data/f1/upload_status_2016"), "3");
  EXPECT_EQ(jobs_.findItem(2017, "f1")->status, kFieldTransferUploaded);
  // A file added to an uploaded year makes it not uploaded again.
  jobs_write("data/f1/field_map_2017_06_01_001.dat", "more");
  rebuild();
  // The year now has 4 bytes more than its status file records, so it no longer counts as
  // uploaded; 2016 is unchanged and keeps its status.
  EXPECT_EQ(jobs_.findItem(2017, "f1")->status, kFieldTransferNotTransferred);
  EXPECT_EQ(jobs_.findItem(2016, "f1")->status, kFieldTransferUploaded);
}

TEST_F(FieldMapTransferJobsTest, AnUploadFailsWithoutTheNetworkOrWhileItIsTaken) {
  jobs_write("data/f1/field_map_2017_05_01_001.dat", "new");
  rebuild();
  ASSERT_EQ(command(TRANSFER_UPLOAD, {{2017, "f1"}}), TRANSFER_UPLOAD);
  EXPECT_EQ(step(), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error, "A USB cellular modem is not available to upload data.");
  EXPECT_EQ(step(), TRANSFER_IDLE);

  network_ = true;
  // As if another part of the application held the network: it is usable but cannot be taken.
  network_locked_ = true;
  rebuild();
  ASSERT_EQ(command(TRANSFER_UPLOAD, {{2017, "f1"}}), TRANSFER_UPLOAD);
  EXPECT_EQ(step(), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error, "Error, network resource not available.");

  network_locked_ = false;
  // Set while the jobs are still in the error of the run before; the next step just clears that
  // error.
  upload_result_ = -1;
  EXPECT_EQ(step(), TRANSFER_IDLE);
  ASSERT_EQ(command(TRANSFER_UPLOAD, {{2017, "f1"}}), TRANSFER_UPLOAD);
  // The upload starts normally and the failure shows up in the status query of the following step.
  EXPECT_EQ(step(), TRANSFER_UPLOADING);
  EXPECT_EQ(step(), TRANSFER_ERROR);
  EXPECT_EQ(jobs_.state().error, "Error uploading data.");
  // A failed upload has to release the network too, or no later one could start.
  EXPECT_FALSE(network_locked_);
  // Without a status file the year stays due for upload.
  EXPECT_FALSE(g_file_test("data/f1/upload_status_2017", G_FILE_TEST_EXISTS));
  EXPECT_EQ(counter_clears_, 0);
}

TEST_F(FieldMapTransferJobsTest, AFullDriveFailsTheCopyAndLeavesNoPartFile) {
  jobs_write("data/f1/field_map_2017_05_01_001.dat", std::string(64 * 1024, 'x'));
  rebuild();
  // The file is 64 KiB and the drive 16 KiB, so the copy runs out of space part way. Each check
  // returns its own number, which the final message prints to tell which one failed.
  const SmallFolderResult result = run_over_small_folder("usb", 16 * 1024, [this] {
    if (command(TRANSFER_COPY_USB, {{2017, "f1"}}) != TRANSFER_COPY_USB) return 1;
    if (step() != TRANSFER_ERROR) return 2;
    if (jobs_.state().error != "Error: USB drive is full.") return 3;
    // No field was added for f1, so the path has the default folder name.
    const std::string copied = "usb/Orvane_00042/2017/f1/field_map_2017_05_01_001.dat";
    if (g_file_test(copied.c_str(), G_FILE_TEST_EXISTS)) return 4;
    // The name of the part file is the target's with .tmp added; it must be gone, or it would keep
    // the drive full.
    if (g_file_test((copied + ".tmp").c_str(), G_FILE_TEST_EXISTS)) return 5;
    if (counter_clears_ != 0) return 6;
    if (jobs_.findItem(2017, "f1")->status != kFieldTransferNotTransferred) return 7;
    return 0;
  });
  // Not being able to set up a small file system says nothing about the copy, so the test is
  // skipped and not failed.
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "check " << result.code;
}
