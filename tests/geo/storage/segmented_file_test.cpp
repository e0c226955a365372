// Tests of the segmented files: exact reads, the sticky failed state and a
// fresh clone, writes past the end, a full storage reported, the read-only
// and pass-through wrappers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/logging_segmented_file.h"
#include "geo/storage/read_only_segmented_file.h"
#include "io/storage_full.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Writes known text to a file in a temporary directory, runs reads and writes on it through the
// segmented file classes, and compares the answers and the bytes left behind. The two helpers turn
// text into a segment to write and a read back into text, so the tests can compare strings. The
// wrapper tests put a real stream file underneath, so what a wrapper lets through shows on the
// disk. Failure sticks to a file object, so within a test the reads that should succeed come
// before the one that fails.
Segment segmented_text(const std::string& text, uint32_t offset) {
  Segment segment = make_segment(static_cast<uint32_t>(text.size()));
  std::memcpy(segment.data, text.data(), text.size());
  segment.offset = offset;
  return segment;
}

// A failed read gives the marker "<failed>", which keeps it apart from a successful read of length
// 0, which gives "".
std::string segmented_read_text(SegmentedFile& file, uint32_t offset, uint32_t length) {
  Segment out;
  if (!file.read(offset, length, out)) return "<failed>";
  EXPECT_EQ(out.offset, offset);
  EXPECT_EQ(out.length, length);
  return std::string(reinterpret_cast<const char*>(out.data), out.length);
}

TEST(SegmentedFileTest, ReadsExactRangesAndStaysFailedAfterAShortRead) {
  TempDir dir;
  write_file_text(dir.file("f"), "0123456789");
  FStreamSegmentedFile file(dir.file("f"), false);
  EXPECT_EQ(segmented_read_text(file, 2, 3), "234");
  EXPECT_EQ(segmented_read_text(file, 4, 0), "");
  // Offset 77 and "keep" could not come from this file, so they show that a failed read leaves the
  // caller's segment alone.
  Segment untouched = segmented_text("keep", 77);
  // The range 8 to 12 runs past the 10 bytes. The two bytes that do exist are not handed over as a
  // partial result.
  EXPECT_FALSE(file.read(8, 4, untouched));
  EXPECT_EQ(untouched.offset, 77u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(untouched.data), 4), "keep");
  // Sticky: a range inside the file fails too, and so do writes and flushes.
  EXPECT_EQ(segmented_read_text(file, 0, 2), "<failed>");
  EXPECT_FALSE(file.write(segmented_text("x", 0)));
  EXPECT_FALSE(file.flush());
  std::shared_ptr<SegmentedFile> fresh = file.clone();
  EXPECT_EQ(segmented_read_text(*fresh, 0, 2), "01");
}

TEST(SegmentedFileTest, EmptyFileFailsAnEightByteRead) {
  TempDir dir;
  FStreamSegmentedFile file(dir.file("empty"), true);
  EXPECT_EQ(segmented_read_text(file, 0, 8), "<failed>");
}

TEST(SegmentedFileTest, CreateEmptiesAndWritesPastTheEndExtend) {
  TempDir dir;
  write_file_text(dir.file("f"), "old content");
  FStreamSegmentedFile file(dir.file("f"), true);
  EXPECT_EQ(std::filesystem::file_size(dir.file("f")), 0u);
  ASSERT_TRUE(file.write(segmented_text("abc", 100)));
  ASSERT_TRUE(file.flush());
  // Three bytes written at offset 100 end at 103, and the gap before them reads back as zeros.
  EXPECT_EQ(std::filesystem::file_size(dir.file("f")), 103u);
  EXPECT_EQ(segmented_read_text(file, 100, 3), "abc");
  EXPECT_EQ(segmented_read_text(file, 0, 2), std::string(2, '\0'));
}

TEST(SegmentedFileTest, MissingFileWithoutCreateFailsEveryOperation) {
  TempDir dir;
  FStreamSegmentedFile file(dir.file("missing"), false);
  Segment out;
  // Even a read of no bytes fails here, while the same read succeeds on a file that opened.
  EXPECT_FALSE(file.read(0, 0, out));
  EXPECT_FALSE(file.write(segmented_text("a", 0)));
  EXPECT_FALSE(file.flush());
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(SegmentedFileTest, ReadSegmentOutlivesTheFile) {
  TempDir dir;
  write_file_text(dir.file("f"), "survivor");
  // Declared outside the inner block so that the file object is gone before the bytes are
  // compared.
  Segment out;
  {
    FStreamSegmentedFile file(dir.file("f"), false);
    ASSERT_TRUE(file.read(0, 8, out));
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data), out.length), "survivor");
}

class CountingStorageNotice : public io::StorageFullNotice {
 public:
  void storage_full() override { ++raised; }
  int raised = 0;
};

// The file is the full device /dev/full: every write finds no space.
TEST(SegmentedFileTest, AWriteThatFindsTheStorageFullRaisesTheNoticeOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TempDir dir;
  std::filesystem::create_symlink("/dev/full", dir.file("planted.tm"));
  CountingStorageNotice notice;
  io::set_storage_full_notice(&notice);
  FStreamSegmentedFile file(dir.file("planted.tm"), true);
  EXPECT_FALSE(file.write(segmented_text("tile", 0)));
  EXPECT_EQ(notice.raised, 1);
  // A second file object has no failure of its own yet, but its failing write must not raise the
  // notice again.
  FStreamSegmentedFile again(dir.file("planted.tm"), false);
  EXPECT_FALSE(again.write(segmented_text("tile", 8)));
  EXPECT_EQ(notice.raised, 1);
  // The notice lives on this test's stack, so its pointer has to be taken back before the test
  // returns.
  io::set_storage_full_notice(nullptr);
}

TEST(SegmentedFileTest, ReadOnlyWritesNothingAndItsCloneIsReadOnly) {
  TempDir dir;
  write_file_text(dir.file("f"), "unchanged");
  auto read_only =
      std::make_shared<ReadOnlySegmentedFile>(std::make_shared<FStreamSegmentedFile>(dir.file("f"), false));
  // The write is dropped but still answers true, so a caller does not take it for a failure.
  EXPECT_TRUE(read_only->write(segmented_text("XX", 0)));
  EXPECT_TRUE(read_only->flush());
  std::shared_ptr<SegmentedFile> clone = read_only->clone();
  ASSERT_NE(clone, nullptr);
  // A clone that lost the wrapper would leave "unchYYged" in the file.
  EXPECT_TRUE(clone->write(segmented_text("YY", 4)));
  EXPECT_EQ(segmented_read_text(*clone, 0, 9), "unchanged");
  EXPECT_EQ(read_file_text(dir.file("f")), "unchanged");
}

TEST(SegmentedFileTest, LoggingFilePassesEveryCallThrough) {
  TempDir dir;
  write_file_text(dir.file("f"), "abcdef");
  LoggingSegmentedFile file(std::make_shared<FStreamSegmentedFile>(dir.file("f"), false));
  EXPECT_EQ(file.getLoggerName(), "");
  ASSERT_TRUE(file.write(segmented_text("Z", 1)));
  ASSERT_TRUE(file.flush());
  EXPECT_EQ(segmented_read_text(file, 0, 3), "aZc");
  EXPECT_EQ(segmented_read_text(*file.clone(), 0, 6), "aZcdef");
  // Offset 5 plus 2 bytes passes the end at 6, so the inner file's failure must come through the
  // wrapper too.
  EXPECT_EQ(segmented_read_text(file, 5, 2), "<failed>");
}

}  // namespace
}  // namespace veltrin::mapping
