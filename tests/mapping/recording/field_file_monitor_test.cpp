// The writer's file monitor: its step-wise scan, the file list, the active
// file that is never deleted and is copied only up to its size at opening,
// and the changes listed for the companion application.
#include "mapping/recording/field_file_monitor.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace ft = veltrin::filetransfer::protobuf;

namespace {

// Flattens the folders into "folder/file" names. As a set, the result does not depend on the order
// in which the scan met them.
std::set<std::string> monitor_test_listed(const google::protobuf::RepeatedPtrField<ft::FileTransferFolder>& folders) {
  std::set<std::string> out;
  for (const ft::FileTransferFolder& folder : folders) {
    for (const ft::FileTransferFile& file : folder.file()) out.insert(folder.path() + "/" + file.name());
  }
  return out;
}

}  // namespace

class FieldFileMonitorTest : public ::testing::Test {
 protected:
  // Besides three field files there is one that must not be listed (notes.txt) and a watched
  // folder that does not exist, which must not stop the scan.
  FieldFileMonitorTest() : working_(dir_.path()) {
    g_mkdir_with_parents("data/f1/sub", 0777);
    g_mkdir_with_parents("mapping", 0777);
    write_file_text("data/f1/a.dat", "aaaa");
    write_file_text("data/f1/sub/b.dat", "bb");
    write_file_text("mapping/c.SHP", "c");
    write_file_text("mapping/notes.txt", "not a field file");
    monitor_.addWatchedFolder("./data");
    monitor_.addWatchedFolder("./mapping");
    monitor_.addWatchedFolder("./missing");
  }

  // Steps until the scan is done; the number of steps taken.
  int scan() {
    // The limit keeps a scan that does not finish from hanging the test.
    int steps = 0;
    while (monitor_.state() != FieldFileMonitor::kDone && steps < 100) {
      monitor_.scanStep();
      ++steps;
    }
    return steps;
  }

  TempDir dir_;
  ScopedWorkingDir working_;
  // Declared before the monitor, whose callback appends to it, so it exists for the monitor's
  // whole life.
  std::vector<ft::FileTransferList> sent_;
  FieldFileMonitor monitor_{[] {}, [this](const ft::FileTransferList& list) { sent_.push_back(list); }};
};

TEST_F(FieldFileMonitorTest, ScanReadsOneEntryAStepAndListsEveryFile) {
  EXPECT_EQ(monitor_.state(), FieldFileMonitor::kNotStarted);
  monitor_.scanStep();
  EXPECT_EQ(monitor_.state(), FieldFileMonitor::kScanning);
  // data: f1; f1: a.dat, sub; sub: b.dat; mapping: c.SHP, notes.txt; then
  // the step that finds nothing left.
  EXPECT_EQ(scan(), 6);
  const std::set<std::string> files{"./data/f1/a.dat", "./data/f1/sub/b.dat", "./mapping/c.SHP"};
  EXPECT_EQ(monitor_test_listed(monitor_.fullList().list()), files);
  // The whole list went to the companion once, when the scan ended.
  ASSERT_EQ(sent_.size(), 1U);
  EXPECT_EQ(monitor_test_listed(sent_[0].list()), files);
  // A step after the end sends nothing; the second list comes from the explicit request that
  // follows.
  monitor_.scanStep();
  monitor_.sendFullListIfReady();
  EXPECT_EQ(sent_.size(), 2U);
  monitor_.addWatchedFolder("./late");  // ignored once started
  // Three folders hold listed files: ./data/f1, ./data/f1/sub and ./mapping.
  EXPECT_EQ(monitor_.fullList().list_size(), 3);
}

TEST_F(FieldFileMonitorTest, TheActiveFileIsCopiedUpToItsOpeningSizeAndNeverDeleted) {
  scan();
  // Drops the list sent at the end of the scan, so the later count covers only what the finished
  // file causes.
  sent_.clear();
  // The file holds four bytes but is registered with a size of 2, so the copy must end after "aa".
  monitor_.setFileInProgress("./data/f1/a.dat", 2);
  std::string error;
  EXPECT_TRUE(monitor_.copyFile("./data/f1/a.dat", "copy.dat", &error, true));
  EXPECT_EQ(read_file_text("copy.dat"), "aa");
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/a.dat"));
  // Comparing the path text alone would miss this spelling and delete the file being written.
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/../f1/a.dat"));  // the same file by another name
  EXPECT_EQ(read_file_text("data/f1/a.dat"), "aaaa");
  monitor_.finishFileInProgress();
  EXPECT_TRUE(monitor_.activeFile().empty());
  // Sent at once.
  ASSERT_EQ(sent_.size(), 1U);
  EXPECT_EQ(monitor_test_listed(sent_[0].updated()), std::set<std::string>{"./data/f1/a.dat"});
  // A size of 0 means that no field is set: what was just sent is no longer pending.
  EXPECT_EQ(monitor_.changes().ByteSizeLong(), 0U);
  // Once finished, the file can be deleted like any other.
  EXPECT_TRUE(monitor_.deleteFile("./data/f1/a.dat"));
}

TEST_F(FieldFileMonitorTest, DeletionsOfIndexedFilesAreListedOnceTheScanIsDone) {
  scan();
  EXPECT_TRUE(monitor_.deleteFile("./data/f1/sub/b.dat"));
  // The file is already gone, so this call fails and must not list the deletion a second time.
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/sub/b.dat"));
  EXPECT_EQ(monitor_test_listed(monitor_.changes().deleted()), std::set<std::string>{"./data/f1/sub/b.dat"});
  EXPECT_FALSE(monitor_.isIndexed("./data/f1/sub/b.dat"));

  std::string error;
  EXPECT_TRUE(monitor_.copyFile("./mapping/c.SHP", "./data/f1/c.shp", &error, true));
  // A copy that lands in a watched folder enters the index without another scan; one outside does
  // not.
  EXPECT_TRUE(monitor_.isIndexed("./data/f1/c.shp"));
  EXPECT_TRUE(monitor_.copyFile("./mapping/c.SHP", "outside.shp", &error, true));
  EXPECT_FALSE(monitor_.isIndexed("outside.shp"));
  EXPECT_FALSE(monitor_.copyFile("./mapping/none", "./data/f1/d.shp", &error, true));
  // A copy without a source leaves no part file and explains itself in the error text.
  EXPECT_FALSE(g_file_test("./data/f1/d.shp.tmp", G_FILE_TEST_EXISTS));
  EXPECT_FALSE(error.empty());
}

TEST_F(FieldFileMonitorTest, PendingChangesAreSentOnceAndOnlyWhenThereAreAny) {
  scan();
  // The scan has already sent its list, so the checks count from here.
  const std::size_t after_scan = sent_.size();
  monitor_.sendPendingChanges();
  EXPECT_EQ(sent_.size(), after_scan);
  ASSERT_TRUE(monitor_.deleteFile("./data/f1/a.dat"));
  monitor_.sendPendingChanges();
  ASSERT_EQ(sent_.size(), after_scan + 1);
  EXPECT_EQ(monitor_test_listed(sent_.back().deleted()), std::set<std::string>{"./data/f1/a.dat"});
  // Sending empties the pending changes, so a repeat has nothing to report.
  monitor_.sendPendingChanges();
  EXPECT_EQ(sent_.size(), after_scan + 1);
}

TEST_F(FieldFileMonitorTest, OnlyFieldFilesOfTheWatchFoldersAreIndexedWithTheirTimesInSeconds) {
  struct Case {
    const char* path;
    bool indexed;
  };
  g_mkdir_with_parents("log", 0777);
  scan();
  // Extensions match in any case, and a name that is only an extension still counts. A .txt file
  // fails by type, ./log/l.dat by its folder.
  for (const Case& c : {Case{"./data/f1/X.DAT", true}, Case{"./data/f1/y.Dbf", true}, Case{"./data/f1/z.shx", true},
                        Case{"./mapping/m.xml", true}, Case{"./data/f1/t.txt", false}, Case{"./data/.dat", true},
                        Case{"./log/l.dat", false}}) {
    write_file_text(c.path, "x");
    monitor_.fileCreated(c.path);
    EXPECT_EQ(monitor_.isIndexed(c.path), c.indexed) << c.path;
  }
  // A path without any folder part belongs to no watched folder.
  write_file_text(".dat", "x");
  monitor_.fileCreated(".dat");
  EXPECT_FALSE(monitor_.isIndexed(".dat"));
  struct stat status {};
  ASSERT_EQ(stat("data/f1/a.dat", &status), 0);
  const ft::FileTransferList list = monitor_.fullList();
  for (const ft::FileTransferFolder& folder : list.list()) {
    for (const ft::FileTransferFile& file : folder.file()) {
      if (folder.path() == "./data/f1" && file.name() == "a.dat") {
        // The list carries whole seconds, as stat() reports them.
        EXPECT_EQ(file.modified_time(), static_cast<int64_t>(status.st_mtime));
      }
    }
  }
}

TEST_F(FieldFileMonitorTest, FilesCreatedOrDeletedDuringTheScanShowInTheFirstList) {
  monitor_.scanStep();  // data: f1
  // The scan is now inside f1, so the directory read may or may not meet late.dat by itself; the
  // notification has to make sure it is listed.
  monitor_.scanStep();  // f1: a.dat (or sub)
  write_file_text("data/f1/late.dat", "l");
  monitor_.fileCreated("./data/f1/late.dat");
  // During the scan a new file is only noted; nothing is sent before the whole list is ready.
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(monitor_.deleteFile("./data/f1/sub/b.dat"));
  scan();
  ASSERT_EQ(sent_.size(), 1U);
  EXPECT_EQ(monitor_test_listed(sent_[0].list()),
            (std::set<std::string>{"./data/f1/a.dat", "./data/f1/late.dat", "./mapping/c.SHP"}));
  // Changes made during the scan are already part of the whole list, so they must not be repeated
  // as updates or deletions.
  EXPECT_EQ(sent_[0].updated_size() + sent_[0].deleted_size(), 0);
}

TEST(FieldFileMonitorCompressorTest, TheCompressorStartsOnceTheScanIsDone) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  g_mkdir_with_parents("data/f1", 0777);
  write_file_text("data/f1/a.dat", "a");
  int started = 0;
  FieldFileMonitor monitor([&started] { ++started; });
  monitor.addWatchedFolder("./data");
  // Two requests before the end of the scan are remembered as one, so the compressor starts once.
  monitor.requestCompressor();
  monitor.requestCompressor();
  EXPECT_EQ(started, 0);
  monitor.scanStep();  // f1
  monitor.scanStep();  // a.dat
  EXPECT_EQ(started, 0);
  monitor.scanStep();  // nothing left: done
  EXPECT_EQ(monitor.state(), FieldFileMonitor::kDone);
  EXPECT_EQ(started, 1);
  // A further step must not repeat the start.
  monitor.scanStep();
  EXPECT_EQ(started, 1);
  // With the scan done, a request takes effect at once.
  monitor.requestCompressor();
  EXPECT_EQ(started, 2);
}
