// The writer's file monitor: its step-wise scan, the file list, the active
// file that is never deleted and is copied only up to its size at opening,
// and the changes listed for the companion application.
#include "mapping/recording/field_file_monitor.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "support/temp_dir.h"

namespace ft = veltrin::filetransfer::protobuf;

namespace {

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
  FieldFileMonitorTest() : working_(dir_.path()) {
    g_mkdir_with_parents("data/f1/sub", 0777);
    g_mkdir_with_parents("mapping", 0777);
    write_file_text("data/f1/a.dat", "aaaa");
    write_file_text("data/f1/sub/b.dat", "bb");
    write_file_text("mapping/c.tif", "c");
    monitor_.addWatchFolder("./data");
    monitor_.addWatchFolder("./mapping");
    monitor_.addWatchFolder("./missing");
  }

  // Steps until the scan is done; the number of steps taken.
  int scan() {
    int steps = 0;
    while (monitor_.state() != FieldFileMonitor::kDone && steps < 100) {
      monitor_.step();
      ++steps;
    }
    return steps;
  }

  TempDir dir_;
  ScopedWorkingDir working_;
  FieldFileMonitor monitor_;
};

TEST_F(FieldFileMonitorTest, ScanReadsOneEntryAStepAndListsEveryFile) {
  EXPECT_EQ(monitor_.state(), FieldFileMonitor::kNotStarted);
  monitor_.step();
  EXPECT_EQ(monitor_.state(), FieldFileMonitor::kScanning);
  // data: f1; f1: a.dat, sub; sub: b.dat; mapping: c.tif; then the step
  // that finds nothing left.
  EXPECT_EQ(scan(), 5);
  EXPECT_EQ(monitor_test_listed(monitor_.fullList().list()),
            (std::set<std::string>{"./data/f1/a.dat", "./data/f1/sub/b.dat", "./mapping/c.tif"}));
  monitor_.addWatchFolder("./late");  // ignored once started
  EXPECT_EQ(monitor_.fullList().list_size(), 3);
}

TEST_F(FieldFileMonitorTest, TheActiveFileIsCopiedUpToItsOpeningSizeAndNeverDeleted) {
  monitor_.setActiveFile("./data/f1/a.dat", 2);
  std::string error;
  EXPECT_TRUE(monitor_.copyFile("./data/f1/a.dat", "copy.dat", &error, true));
  EXPECT_EQ(read_file_text("copy.dat"), "aa");
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/a.dat"));
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/../f1/a.dat"));  // the same file by another name
  EXPECT_EQ(read_file_text("data/f1/a.dat"), "aaaa");
  monitor_.finishActiveFile();
  EXPECT_TRUE(monitor_.activeFile().empty());
  EXPECT_EQ(monitor_test_listed(monitor_.changes().updated()), std::set<std::string>{"./data/f1/a.dat"});
  EXPECT_TRUE(monitor_.deleteFile("./data/f1/a.dat"));
}

TEST_F(FieldFileMonitorTest, DeletionsOfIndexedFilesAreListedOnceTheScanIsDone) {
  scan();
  EXPECT_TRUE(monitor_.deleteFile("./data/f1/sub/b.dat"));
  EXPECT_FALSE(monitor_.deleteFile("./data/f1/sub/b.dat"));
  EXPECT_EQ(monitor_test_listed(monitor_.changes().deleted()), std::set<std::string>{"./data/f1/sub/b.dat"});
  EXPECT_FALSE(monitor_.isIndexed("./data/f1/sub/b.dat"));

  std::string error;
  EXPECT_TRUE(monitor_.copyFile("./mapping/c.tif", "./data/f1/c.tif", &error, true));
  EXPECT_TRUE(monitor_.isIndexed("./data/f1/c.tif"));
  EXPECT_TRUE(monitor_.copyFile("./mapping/c.tif", "outside.tif", &error, true));
  EXPECT_FALSE(monitor_.isIndexed("outside.tif"));
  EXPECT_FALSE(monitor_.copyFile("./mapping/none", "./data/f1/d.tif", &error, true));
  EXPECT_FALSE(error.empty());
}

TEST(FieldFileMonitorCompressorTest, TheCompressorStartsOnceTheScanIsDone) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  g_mkdir_with_parents("data/f1", 0777);
  write_file_text("data/f1/a.dat", "a");
  int started = 0;
  FieldFileMonitor monitor([&started] { ++started; });
  monitor.addWatchFolder("./data");
  monitor.requestCompressor();
  monitor.requestCompressor();
  EXPECT_EQ(started, 0);
  monitor.step();  // f1
  monitor.step();  // a.dat
  EXPECT_EQ(started, 0);
  monitor.step();  // nothing left: done
  EXPECT_EQ(monitor.state(), FieldFileMonitor::kDone);
  EXPECT_EQ(started, 1);
  monitor.step();
  EXPECT_EQ(started, 1);
  monitor.requestCompressor();
  EXPECT_EQ(started, 2);
}
