// The monitor's backup to and restore from the drive's backup sets: what a
// check compares and queues, one copied file per step, the status texts,
// and drives whose contents try to lead reads or writes out of their folder.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapping/recording/field_file_monitor.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

// The serial number names the set's folder on the drive, so it must agree with the last part of
// kBackupTestSet.
constexpr int kBackupTestSerial = 42;
constexpr char kBackupTestSet[] = "usb/VTTrelix/42";
// Passed to statusText() as a transfer under way: the text then says "remaining", whereas 0 gives
// the verdict on the backup as a whole.
constexpr int kBackupRunning = 10;

// Creates missing parent folders, then writes the file. The time is set last because writing would
// move it to the present.
void backup_test_write(const std::string& path, const std::string& text, time_t modified) {
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0777);
  g_free(folder);
  write_file_text(path, text);
  struct timeval times[2]{};
  times[0].tv_sec = modified;
  times[1].tv_sec = modified;
  utimes(path.c_str(), times);
}

// A missing file gives -1, which matches none of the times used here, so an absent copy fails the
// comparison.
time_t backup_test_mtime(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mtime : -1;
}

}  // namespace

class FieldFileMonitorBackupTest : public ::testing::Test {
 protected:
  // The relative folder "usb" plays the drive; it lands in the temporary folder because working_
  // is already set up when this body runs.
  FieldFileMonitorBackupTest() : working_(dir_.path()) { g_mkdir_with_parents("usb", 0777); }

  // Copy steps until the queue is empty (or a step fails); the steps taken.
  int copyAll() {
    int steps = 0;
    // The limit ends the loop if steps keep succeeding without shortening the queue, as happens
    // when a file is only moved to its end.
    while (monitor_.queuedCopies() > 0 && steps < 100) {
      ++steps;
      // The failed step has already been counted.
      if (!monitor_.copyStep()) break;
    }
    return steps;
  }

  // The order matters: working_ needs the path of dir_, and members are destroyed in reverse, so
  // the working folder is left before it is deleted.
  TempDir dir_;
  ScopedWorkingDir working_;
  FieldFileMonitor monitor_{[] {}};
};

TEST_F(FieldFileMonitorBackupTest, ACheckQueuesWhatDiffersAndCopiesOneFileAStepWithItsTime) {
  const time_t t = 1500000000;
  backup_test_write("config/Config.cfg", "cfg", t);
  backup_test_write("config/pointercal", "never", t);  // excluded
  backup_test_write("data/f1/a.dat", "aaaa", t);       // same on the drive, 1 s apart: complete
  backup_test_write(std::string(kBackupTestSet) + "/data/f1/a.dat", "aaaa", t + 1);
  backup_test_write("data/f1/b.dat", "bb", t);  // 2 s apart: queued
  backup_test_write(std::string(kBackupTestSet) + "/data/f1/b.dat", "bb", t + 2);
  backup_test_write("data/counters.txt", "1", t);  // outdated: copied, not reported
  backup_test_write(std::string(kBackupTestSet) + "/data/counters.txt", "0", t - 5);
  // An empty folder adds nothing to the queue, yet it has to appear in the set.
  g_mkdir_with_parents("demo/empty", 0777);

  // Interval 0 forces a fresh comparison with the drive.
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
  EXPECT_EQ(monitor_.transferMode(), FieldFileMonitor::kBackup);
  // Config.cfg, b.dat and counters.txt. The counter file is queued but left out of the reported
  // number of files.
  EXPECT_EQ(monitor_.queuedCopies(), 3U);
  // Two reported files; 3 + 2 + 1 of 10 bytes left (pointercal not counted).
  EXPECT_EQ(monitor_.statusText(kBackupRunning, nullptr), "2 files (6B of 10B) remaining");
  EXPECT_EQ(monitor_.statusText(0, nullptr),
            "Backup is out of date date. Backup All is recommended.\n2 files (6B of 10B) are not backed up");

  ASSERT_TRUE(monitor_.copyStep());
  EXPECT_EQ(monitor_.queuedCopies(), 2U);
  // Config.cfg went first, so 2 bytes of b.dat and 1 of counters.txt are left.
  EXPECT_EQ(monitor_.statusText(0, nullptr),
            "Backup is out of date date. Backup All is recommended.\n1 file (3B of 10B) is not backed up");
  EXPECT_EQ(copyAll(), 2);
  EXPECT_EQ(monitor_.statusText(0, nullptr), "Backup is up to date. No action is required at this time.");
  EXPECT_EQ(read_file_text(std::string(kBackupTestSet) + "/config/Config.cfg"), "cfg");
  // The copy takes over the source's time. With the time of copying instead, the next check would
  // find it different and queue it again.
  EXPECT_EQ(backup_test_mtime(std::string(kBackupTestSet) + "/config/Config.cfg"), t);
  EXPECT_EQ(read_file_text(std::string(kBackupTestSet) + "/data/counters.txt"), "1");
  EXPECT_FALSE(g_file_test((std::string(kBackupTestSet) + "/config/pointercal").c_str(), G_FILE_TEST_EXISTS));
  EXPECT_TRUE(g_file_test((std::string(kBackupTestSet) + "/demo/empty").c_str(), G_FILE_TEST_IS_DIR));
  // Data is first written to a ".tmp" file beside the target; none may remain after a finished
  // copy.
  EXPECT_FALSE(g_file_test((std::string(kBackupTestSet) + "/data/f1/b.dat.tmp").c_str(), G_FILE_TEST_EXISTS));

  // A second check right after the copies must find nothing to do.
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
  EXPECT_EQ(monitor_.queuedCopies(), 0U);
}

TEST_F(FieldFileMonitorBackupTest, AMissingCounterFileIsCountedAndAnOutdatedOneIsNot) {
  backup_test_write("data/counters.txt", "1", 1000);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
  // Absent from the drive, the counter file is reported like any other file.
  EXPECT_EQ(monitor_.statusText(0, nullptr),
            "Backup is out of date date. Backup All is recommended.\n1 file (1B of 1B) is not backed up");
  ASSERT_EQ(copyAll(), 1);
  backup_test_write("data/counters.txt", "2", 2000);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
  // Now it is merely outdated: still queued for copying, but the status text calls the backup up
  // to date.
  EXPECT_EQ(monitor_.queuedCopies(), 1U);
  EXPECT_EQ(monitor_.statusText(0, nullptr), "Backup is up to date. No action is required at this time.");
}

TEST_F(FieldFileMonitorBackupTest, SizesAreWrittenInBytesKilobytesAndMegabytes) {
  struct Case {
    std::size_t bytes;
    const char* text;
  };
  // Each limit belongs to the smaller unit: 1024 bytes stay in bytes and 1025 turn into 1.0KB;
  // 1048576 is still 1024.0KB, and one byte more gives 1.0MB.
  for (const Case& c : {Case{1024, "1024B"}, Case{1025, "1.0KB"}, Case{1048576, "1024.0KB"}, Case{1048577, "1.0MB"}}) {
    // The same file is rewritten each time, so its size is both the remaining and the total
    // amount.
    backup_test_write("system_log.txt", std::string(c.bytes, 'x'), 1000);
    ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
    EXPECT_EQ(monitor_.statusText(kBackupRunning, nullptr),
              std::string("1 file (") + c.text + " of " + c.text + ") remaining")
        << c.bytes;
  }
}

TEST_F(FieldFileMonitorBackupTest, ACheckWithAnIntervalIsReusedUntilAFileIsDeleted) {
  backup_test_write("data/f1/a.dat", "a", 1000);
  backup_test_write("data/f1/b.dat", "b", 1000);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 60));
  ASSERT_EQ(monitor_.queuedCopies(), 2U);
  // Created after the first check, c.dat shows whether the drive and folders are compared again.
  backup_test_write("data/f1/c.dat", "c", 1000);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 60));
  EXPECT_EQ(monitor_.queuedCopies(), 2U);  // the drive was not read again
  ASSERT_TRUE(monitor_.deleteFile("./data/f1/a.dat"));
  // Deleting a.dat drops the whole queue, not just its own entry, and makes the next check start
  // afresh despite the interval.
  EXPECT_EQ(monitor_.queuedCopies(), 0U);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 60));
  EXPECT_EQ(monitor_.queuedCopies(), 2U);  // b and c
}

TEST_F(FieldFileMonitorBackupTest, TheFileInProgressIsTriedLastAndFailsWhenItIsTheOnlyOne) {
  // "data" is compared before "mapping": a.dat is queued first.
  backup_test_write("data/f1/a.dat", "a", 1000);
  backup_test_write("mapping/b.shp", "b", 1000);
  ASSERT_TRUE(monitor_.checkBackup(kBackupTestSerial, 0));
  // Marks a.dat as the file being written, which the queue holds back while others are waiting.
  monitor_.setFileInProgress("./data/f1/a.dat", 1);
  // The active file's copy fails: a folder stands where its part file
  // belongs.
  g_mkdir_with_parents((std::string(kBackupTestSet) + "/data/f1/a.dat.tmp/x").c_str(), 0777);
  EXPECT_TRUE(monitor_.copyStep());  // a.dat moved to the end
  // This step succeeded without copying anything, so the queue is no shorter.
  EXPECT_EQ(monitor_.queuedCopies(), 2U);
  EXPECT_TRUE(monitor_.copyStep());  // b.shp copied
  EXPECT_EQ(monitor_.queuedCopies(), 1U);
  // With nothing else left to put ahead of it, the active file is tried; the failure leaves it
  // queued for another attempt.
  EXPECT_FALSE(monitor_.copyStep());
  EXPECT_EQ(monitor_.queuedCopies(), 1U);
  ASSERT_FALSE(monitor_.transferErrors().empty());
  EXPECT_EQ(monitor_.transferErrors().front().rfind("Error copying ./data/f1/a.dat\n", 0), 0U);
  // The status text puts the first error under its own heading, in place of the verdict on the
  // backup.
  EXPECT_EQ(monitor_.statusText(0, nullptr).rfind("Backup error.\nError copying ./data/f1/a.dat\n", 0), 0U);
}

TEST_F(FieldFileMonitorBackupTest, ABackupNeverWritesThroughALinkOnTheDrive) {
  TempDir outside;
  backup_test_write("data/f1/a.dat", "a", 1000);
  backup_test_write("config/Config.cfg", "cfg", 1000);
  backup_test_write(outside.file("victim.cfg"), "keep", 1000);
  g_mkdir_with_parents(kBackupTestSet, 0777);
  // The set's data folder leads out of the drive; its config file is a
  // link to a file outside.
  ASSERT_EQ(symlink(outside.path().c_str(), (std::string(kBackupTestSet) + "/data").c_str()), 0);
  // Here the folder is real and only the file in it is a link, so both kinds of link are covered.
  g_mkdir_with_parents((std::string(kBackupTestSet) + "/config").c_str(), 0777);
  ASSERT_EQ(symlink(outside.file("victim.cfg").c_str(), (std::string(kBackupTestSet) + "/config/Config.cfg").c_str()),
            0);

  EXPECT_FALSE(monitor_.checkBackup(kBackupTestSerial, 0));
  EXPECT_EQ(monitor_.transferErrors().front().rfind("Destination directory conflict:\n", 0), 0U);
  // Copying goes on despite the failed check, so whatever was still queued gets its chance to
  // write through a link.
  copyAll();
  // A listing of the whole outside folder would also reveal a newly created file such as f1/a.dat;
  // the next line covers an overwritten one.
  EXPECT_EQ(folder_tree(outside.path()), std::vector<std::string>{"victim.cfg"});
  EXPECT_EQ(read_file_text(outside.file("victim.cfg")), "keep");
}

TEST_F(FieldFileMonitorBackupTest, AFullDriveLeavesNoPartFileAndCountsNothing) {
  backup_test_write("data/f1/big.dat", std::string(64 * 1024, 'x'), 1000);
  // 64 KB cannot fit into 16 KB. The body returns the number of the first check that failed, or 0,
  // and the last line prints it.
  const SmallFolderResult result = run_over_small_folder("usb", 16 * 1024, [this] {
    if (!monitor_.checkBackup(kBackupTestSerial, 0) || monitor_.queuedCopies() != 1) return 1;
    if (monitor_.copyStep()) return 2;
    // The file that did not fit stays queued, so it is not counted as backed up.
    if (monitor_.queuedCopies() != 1) return 3;
    if (monitor_.transferErrors().front().find("Error: USB drive is full.") == std::string::npos) return 4;
    const std::string copied = std::string(kBackupTestSet) + "/data/f1/big.dat";
    if (g_file_test(copied.c_str(), G_FILE_TEST_EXISTS)) return 5;
    // A part file left behind would go on using up the full drive.
    if (g_file_test((copied + ".tmp").c_str(), G_FILE_TEST_EXISTS)) return 6;
    if (monitor_.statusText(0, nullptr).rfind("Backup error.\n", 0) != 0) return 7;
    return 0;
  });
  // Where no small file system can be set up, the test is skipped rather than failed.
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "check " << result.code;
}

TEST_F(FieldFileMonitorBackupTest, ARestoreStagesTheSetOrItsConfigurationOnly) {
  backup_test_write(std::string(kBackupTestSet) + "/config/Config.cfg", "cfg", 1000);
  backup_test_write(std::string(kBackupTestSet) + "/data/f1/a.dat", "a", 1000);
  backup_test_write("restore/stale.txt", "old", 1000);

  monitor_.selectRestoreSource("42");
  // true limits the restore to the set's configuration, hence one copy although the set holds two
  // files.
  ASSERT_TRUE(monitor_.startRestore(true));
  // Starting clears the staging folder at once, before any copy, so remains of an earlier restore
  // cannot mix with this one.
  EXPECT_FALSE(g_file_test("restore/stale.txt", G_FILE_TEST_EXISTS));
  EXPECT_EQ(copyAll(), 1);
  EXPECT_TRUE(monitor_.isRestoreComplete());
  EXPECT_EQ(monitor_.statusText(0, nullptr), "Restore is complete.");
  EXPECT_EQ(folder_tree("restore"), (std::vector<std::string>{"config", "config/Config.cfg"}));

  // The second start stages the whole set anew: Config.cfg is copied again along with a.dat, which
  // makes two steps.
  ASSERT_TRUE(monitor_.startRestore(false));
  // Starting again withdraws the earlier completion until the new queue is worked off.
  EXPECT_FALSE(monitor_.isRestoreComplete());
  EXPECT_EQ(monitor_.statusText(0, nullptr), "Restore is incomplete.");
  EXPECT_EQ(copyAll(), 2);
  EXPECT_EQ(read_file_text("restore/data/f1/a.dat"), "a");
  EXPECT_EQ(backup_test_mtime("restore/data/f1/a.dat"), 1000);

  monitor_.discardRestore();
  EXPECT_FALSE(g_file_test("restore", G_FILE_TEST_EXISTS));
}

TEST_F(FieldFileMonitorBackupTest, ARestoreReadsNothingOutsideTheDrive) {
  TempDir outside;
  backup_test_write(outside.file("secret.txt"), "secret", 1000);
  backup_test_write(std::string(kBackupTestSet) + "/config/Config.cfg", "cfg", 1000);
  // Three links lead outside: a file within a real folder, the data folder, and a whole set named
  // "linked".
  ASSERT_EQ(symlink(outside.file("secret.txt").c_str(), (std::string(kBackupTestSet) + "/config/secret.txt").c_str()),
            0);
  ASSERT_EQ(symlink(outside.path().c_str(), (std::string(kBackupTestSet) + "/data").c_str()), 0);
  ASSERT_EQ(symlink(outside.path().c_str(), "usb/VTTrelix/linked"), 0);

  monitor_.selectRestoreSource("42");
  // Links inside a set do not stop the restore; they are passed over and the regular files are
  // staged.
  ASSERT_TRUE(monitor_.startRestore(false));
  copyAll();
  EXPECT_EQ(folder_tree("restore"), (std::vector<std::string>{"config", "config/Config.cfg"}));

  // All but the last are not plain names of a folder in VTTrelix; "linked" is one, but refused
  // because it is a link.
  for (const char* name : {"../..", "..", "", ".hidden", "a/b", "linked"}) {
    monitor_.selectRestoreSource(name);
    EXPECT_FALSE(monitor_.startRestore(false)) << name;
    // Stepping on after a refused start must not bring anything in either.
    copyAll();
    EXPECT_FALSE(g_file_test("restore/secret.txt", G_FILE_TEST_EXISTS)) << name;
    EXPECT_EQ(monitor_.statusText(0, nullptr).rfind("Restore error.\n", 0), 0U) << name;
  }
}

TEST_F(FieldFileMonitorBackupTest, TheSetsOnTheDriveAreListedWithTheirFilesAndFieldFolders) {
  EXPECT_TRUE(monitor_.listBackupSets().empty());  // no VTTrelix folder
  // Listing sets is not a transfer, so the mode stays as it was.
  EXPECT_EQ(monitor_.transferMode(), FieldFileMonitor::kNoTransfer);

  backup_test_write("usb/VTTrelix/42/data/f1/a.dat", "aa", 1000);
  backup_test_write("usb/VTTrelix/42/data/f2/b.dat", "b", 3000);
  backup_test_write("usb/VTTrelix/42/config/Config.cfg", "ccc", 2000);
  // A set without files is still listed, with a count of 0.
  g_mkdir_with_parents("usb/VTTrelix/7", 0777);
  write_file_text("usb/VTTrelix/stray.txt", "x");
  TempDir outside;
  backup_test_write(outside.file("data/f9/z.dat"), "zzzz", 5000);
  ASSERT_EQ(symlink(outside.path().c_str(), "usb/VTTrelix/linked"), 0);

  std::vector<BackupSetInfo> sets = monitor_.listBackupSets();
  // The test fixes the order itself. Names compare as text, so "42" comes before "7".
  std::sort(sets.begin(), sets.end(), [](const BackupSetInfo& a, const BackupSetInfo& b) { return a.name < b.name; });
  // Neither the stray file nor the linked folder counts as a set.
  ASSERT_EQ(sets.size(), 2U);
  EXPECT_EQ(sets[0].name, "42");
  EXPECT_EQ(sets[0].file_count, 3);
  // f1 and f2 under data; the config folder is not a field folder.
  EXPECT_EQ(sets[0].field_folder_count, 2);
  // 2 + 1 + 3 bytes; the newest time, 3000, comes from b.dat.
  EXPECT_EQ(sets[0].total_bytes, 6);
  EXPECT_EQ(sets[0].newest_modified_time, 3000);
  EXPECT_EQ(sets[1].name, "7");
  EXPECT_EQ(sets[1].file_count, 0);
}
