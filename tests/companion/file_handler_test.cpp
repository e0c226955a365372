// Transfer handles: chunks and the CRC from byte 0 in any read order, the
// ".clft" file of a new download with its resume and commit, deletion on
// close, and the table of handlers.
#include "companion/file_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "companion/file_manager.h"
#include "companion/transfer_bytes.h"
#include "support/temp_dir.h"

namespace file_handler_test {
namespace {

using veltrin::filetransfer::FileHandler;
using veltrin::filetransfer::FileManager;
using transfer_test::crc_of;
using transfer_test::path_exists;
using transfer_test::pattern_bytes;
using Chunk = std::array<uint8_t, FileHandler::kChunkSize>;

// A FileHandler reads or writes one file by offset and keeps a CRC over its bytes. A new download
// is written to a ".clft" file until commit renames it, and any deletion happens when the handler
// is destroyed, so the tests end its life by scope, reset or replacement before they look at the
// disk. FileManager holds handlers by number through shared pointers, so a handler lives as long
// as its last holder. bytes_of merely borrows the text, which must outlive the call that uses the
// span.
std::span<const uint8_t> bytes_of(const std::string& text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

class FileHandlerTest : public ::testing::Test {
 protected:
  FileHandlerTest() : working_(folder_.path()) {}
  // Declared before working_, which is built from its path and is destroyed first.
  TempDir folder_;
  ScopedWorkingDir working_;
};

TEST_F(FileHandlerTest, ReadsInAnyOrderEndWithTheCrcOfTheWholeFile) {
  // Two chunks of 16384 bytes and a rest of 7232.
  const std::string bytes = pattern_bytes(40000);
  write_file_text("f.dat", bytes);
  struct Case {
    const char* name;
    std::vector<int64_t> offsets;
    std::vector<int> lengths;
  };
  // The CRC has to take the bytes from 0 upwards. In the backwards case the first two reads come
  // too early to count, so the later reads of 16384 and 32768 complete it. A read at or past the
  // end returns 0, not an error.
  const Case cases[] = {
      {"in order", {0, 16384, 32768, 40000}, {16384, 16384, 7232, 0}},
      {"backwards", {32768, 16384, 0, 16384, 32768}, {7232, 16384, 16384, 16384, 7232}},
      {"past the end", {0, 16384, 32768, 50000, 40000}, {16384, 16384, 7232, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileHandler handler("f.dat", true, true, 7);
    Chunk chunk;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      const int n = handler.read(chunk, c.offsets[i]);
      ASSERT_EQ(n, c.lengths[i]) << i;
      // Offset 50000 would make substr throw, so offsets not inside the file become 0; the length
      // is 0 there and both sides are empty.
      EXPECT_EQ(std::string(reinterpret_cast<char*>(chunk.data()), static_cast<std::size_t>(n)),
                bytes.substr(static_cast<std::size_t>(c.offsets[i]) < bytes.size() ? c.offsets[i] : 0,
                             static_cast<std::size_t>(n)));
    }
    // A chunk read twice must count once, or the backwards case would end with another value.
    EXPECT_EQ(handler.checksum(), crc_of(bytes));
    EXPECT_TRUE(handler.eof());
    EXPECT_FALSE(handler.bad());
  }
}

TEST_F(FileHandlerTest, WithoutChecksumReadsLeaveTheInitialValue) {
  write_file_text("f.log", pattern_bytes(100));
  FileHandler handler("f.log", true, false, 1);
  Chunk chunk;
  EXPECT_EQ(handler.read(chunk, 0), 100);
  // 0xFFFF is the value the CRC starts from; it stays because checksums are switched off for this
  // handler.
  EXPECT_EQ(handler.checksum(), 0xFFFF);
  EXPECT_FALSE(handler.isChecksummed());
}

TEST_F(FileHandlerTest, ANewDownloadGoesToItsClftFileUntilCommitted) {
  // Neither a nor a/b exists yet; the handler makes the folders for its file.
  FileHandler handler("a/b/new.txt", false, true, 3);
  ASSERT_FALSE(handler.fail());
  EXPECT_TRUE(handler.isTemporary());
  EXPECT_EQ(handler.path(), "a/b/new.txt.clft");
  handler.write(bytes_of("hello"), 0);
  // Offset 5 is where "hello" ended, so the position afterwards is 5 + 6 = 11.
  handler.write(bytes_of(" world"), 5);
  EXPECT_FALSE(handler.fail());
  EXPECT_EQ(handler.position(), 11);
  EXPECT_EQ(handler.checksum(), crc_of("hello world"));
  // Until the commit nothing appears under the final name, so a half-written download cannot be
  // taken for a finished one.
  EXPECT_FALSE(path_exists("a/b/new.txt"));
  ASSERT_TRUE(handler.commit());
  EXPECT_EQ(handler.path(), "a/b/new.txt");
  EXPECT_EQ(read_file_text("a/b/new.txt"), "hello world");
  EXPECT_FALSE(path_exists("a/b/new.txt.clft"));
}

TEST_F(FileHandlerTest, APartialClftFileIsContinuedAndAnExistingFileWrittenInPlace) {
  write_file_text("part.dat.clft", pattern_bytes(1000));
  write_file_text("whole.dat", pattern_bytes(300));
  const FileHandler partial("part.dat", false, true, 1);
  // The position is the length of the partial file, which is where the download goes on.
  EXPECT_EQ(partial.position(), 1000);
  EXPECT_TRUE(partial.isTemporary());
  FileHandler whole("whole.dat", false, true, 2);
  EXPECT_EQ(whole.position(), 300);
  EXPECT_FALSE(whole.isTemporary());
  EXPECT_EQ(whole.path(), "whole.dat");
  // The CRC already covers the 300 bytes found on disk, so bytes added later continue it.
  EXPECT_EQ(whole.checksum(), crc_of(pattern_bytes(300)));
  EXPECT_FALSE(path_exists("whole.dat.clft"));
}

TEST_F(FileHandlerTest, AFailedRenameKeepsTheHandlerTemporary) {
  auto handler = std::make_unique<FileHandler>("x.dat", false, true, 1);
  handler->write(bytes_of("abc"), 0);
  // A file cannot be renamed over a folder, which makes the commit fail.
  mkdir("x.dat", 0755);  // a folder now holds the final name
  write_file_text("x.dat/inside", "keep");
  EXPECT_FALSE(handler->commit());
  EXPECT_TRUE(handler->isTemporary());
  EXPECT_EQ(handler->path(), "x.dat.clft");
  // Closing an uncommitted download that is not marked bad keeps its ".clft" file, so a later
  // handler can continue it.
  handler.reset();
  EXPECT_EQ(read_file_text("x.dat.clft"), "abc");
  EXPECT_EQ(read_file_text("x.dat/inside"), "keep");
}

TEST_F(FileHandlerTest, ClosingDeletesBadDownloadsAndFilesSetToGo) {
  struct Case {
    const char* name;
    bool read_only;
    bool bad;
    bool delete_on_close;
    bool kept;
  };
  // Being bad deletes a file that was being written but spares one that was just read. Delete on
  // close removes the file even when it was opened for reading.
  const Case cases[] = {
      {"good download", false, false, false, true},
      {"bad download", false, true, false, false},
      {"bad read", true, true, false, true},
      {"package", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, since the case before may have deleted it. As it exists, the
    // downloads write to it in place.
    write_file_text("f.bin", "data");
    {
      FileHandler handler("f.bin", c.read_only, true, 1);
      if (c.bad) handler.setBad();
      if (c.delete_on_close) handler.setDeleteOnClose();
    }
    EXPECT_EQ(path_exists("f.bin"), c.kept);
  }
}

TEST_F(FileHandlerTest, NewHandlesAreConsecutiveAndGivenOnesKept) {
  write_file_text("f", "x");
  const FileHandler first("f", true, true, FileHandler::kNextHandle);
  const FileHandler second("f", true, true, FileHandler::kNextHandle);
  const FileHandler given("f", true, true, 42);
  // Other tests in the process may have used up numbers, so the first handle is not fixed and the
  // second is checked relative to it.
  EXPECT_GE(first.handle(), 0);
  EXPECT_EQ(second.handle(), first.handle() + 1);
  EXPECT_EQ(given.handle(), 42);
}

TEST_F(FileHandlerTest, AMissingFileFailsToOpenAndReads) {
  FileHandler handler("none", true, true, 1);
  EXPECT_TRUE(handler.fail());
  Chunk chunk;
  // -1 sets a failed read apart from the 0 returned at the end of a file.
  EXPECT_EQ(handler.read(chunk, 0), -1);
}

TEST_F(FileHandlerTest, TheManagerReplacesFindsAndClosesItsHandlers) {
  write_file_text("one", "1");
  write_file_text("two", "2");
  FileManager manager;
  auto first = std::make_shared<FileHandler>("one", true, true, 5);
  first->setDeleteOnClose();
  manager.add(first);
  EXPECT_EQ(manager.find(5), first);
  EXPECT_EQ(manager.find(6), nullptr);
  // Drops the test's own reference, leaving the manager as the one holder.
  first.reset();
  // The same handle number replaces the old entry. Its last reference goes with it, so the handler
  // is destroyed and deletes "one".
  manager.add(std::make_shared<FileHandler>("two", true, true, 5));
  EXPECT_FALSE(path_exists("one"));  // replaced and closed
  EXPECT_EQ(manager.find(5)->path(), "two");
  // A second holder, as a transfer in progress would be.
  const std::shared_ptr<FileHandler> held = manager.find(5);
  held->setDeleteOnClose();
  // Empties the table but cannot destroy the handler that held still points to, so "two" stays
  // until held goes.
  manager.clear();
  EXPECT_EQ(manager.size(), 0u);
  EXPECT_TRUE(path_exists("two"));  // still held
  // Removing a handle that is no longer in the table does no harm and reports 0.
  EXPECT_EQ(manager.remove(5), 0);
}

}  // namespace
}  // namespace file_handler_test
