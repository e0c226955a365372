// File size and file copy, including the failures a user sees on a full or
// read-only drive and the debug-log lines each failure leaves.
#include "util/file_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"

namespace {

class CopyFileTest : public ::testing::Test {
 protected:
  // Taking the lines also clears them, so whatever an earlier test logged cannot show up in the
  // comparisons of this one.
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  // Both paths are built from dir_, which must therefore stay declared before them.
  std::string source_ = dir_.file("source.bin");
  std::string destination_ = dir_.file("destination.bin");
};

TEST_F(CopyFileTest, CopiesWholeFilesOfEverySize) {
  // The sizes cover an empty file, the bytes on either side of 16384, and a length many times
  // that.
  for (const std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 100000u}) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    // i * 7 alone would repeat every 256 bytes. Adding i / 251 shifts the pattern, so byte 0 is 0
    // but byte 256 is 1, and a block that is lost, doubled or swapped changes the content.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    write_file_text(source_, content);
    // The old text is longer than the first two sizes, so a destination that was not truncated
    // would keep its tail.
    write_file_text(destination_, "old content that is longer than a few bytes");
    // A successful copy must clear the caller's error text, not just leave it alone.
    std::string error = "stale";
    EXPECT_TRUE(copy_file(source_, destination_, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(read_file_text(destination_), content);
  }
  EXPECT_TRUE(copy_file(source_, destination_));  // no error text wanted
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(CopyFileTest, AMissingSourceLeavesTheDestinationAlone) {
  std::string error;
  EXPECT_FALSE(copy_file(source_, destination_, &error));
  EXPECT_EQ(error, "Error reading source file.");
  // The source has to be opened before the destination is created, or a failed copy would leave an
  // empty file behind.
  EXPECT_FALSE(std::filesystem::exists(destination_));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error opening source file " + source_ + " for copying.\n"});
  EXPECT_FALSE(copy_file(source_, destination_));
}

TEST_F(CopyFileTest, ADestinationThatCannotBeCreated) {
  write_file_text(source_, "data");
  const std::string destination = dir_.file("no/such/folder/file.bin");
  std::string error;
  EXPECT_FALSE(copy_file(source_, destination, &error));
  EXPECT_EQ(error, "Error copying file.");
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"Error opening destination file " + destination + " for copying.\n"});
}

TEST_F(CopyFileTest, AFullDriveIsReportedWhateverTheSize) {
  // Small files fail only when the buffered bytes are flushed on close,
  // large ones already while writing.
  for (const std::size_t size : {10u, 100000u}) {
    SCOPED_TRACE(size);
    write_file_text(source_, std::string(size, 'x'));
    std::string error;
    // On Linux /dev/full opens normally and fails each write with ENOSPC, which stands in for a
    // full drive.
    EXPECT_FALSE(copy_file(source_, "/dev/full", &error)) << "a full drive reported as success";
    EXPECT_EQ(error, "Error:  USB drive is full");
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error writing destination file /dev/full.\n"});
  }
}

TEST_F(CopyFileTest, AReadOnlyDestinationIsPermissionDenied) {
  // sysfs refuses new files even to root (EACCES, or EROFS when mounted
  // read-only).
  const std::string destination = "/sys/orvane-copy-test";
  const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // errno is saved at once because the close below may change it. It means something only when the
  // open failed.
  const int probe = errno;
  if (fd >= 0) ::close(fd);
  // The test needs an open that fails for lack of permission. Where /sys is absent, for example,
  // the error is ENOENT and copy_file would report something else.
  if (fd >= 0 || (probe != EACCES && probe != EROFS && probe != EPERM)) {
    GTEST_SKIP() << "no destination here that refuses writes with a permission error";
  }
  write_file_text(source_, "data");
  std::string error;
  EXPECT_FALSE(copy_file(source_, destination, &error));
  EXPECT_EQ(error, "Error:  USB permission denied.");
}

TEST_F(CopyFileTest, TheSourceFileIsNeverItsOwnDestination) {
  const std::string content = "the only copy of the data";
  write_file_text(source_, content);
  const std::string hard_link = dir_.file("hard-link.bin");
  const std::string symbolic_link = dir_.file("symbolic-link.bin");
  std::filesystem::create_hard_link(source_, hard_link);
  std::filesystem::create_symlink(source_, symbolic_link);
  struct Case {
    const char* name;
    std::string source;
    std::string destination;
  };
  // Comparing the path texts would catch only the first row. A hard link shares nothing with the
  // source but the file itself, so the identity of the file has to decide.
  const Case cases[] = {
      {"the same path", source_, source_},
      {"another path", source_, dir_.path() + "/./source.bin"},
      {"a hard link", source_, hard_link},
      {"a symbolic link", source_, symbolic_link},
      {"from a hard link", hard_link, source_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(copy_file(c.source, c.destination, &error));
    EXPECT_EQ(error, "Error:  cannot copy a file onto itself.");
    // Opening the destination with truncation would already have emptied the source, so the check
    // must come before that open.
    EXPECT_EQ(read_file_text(source_), content);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Destination file " + c.destination + " is the source file " +
                                                         c.source + "; nothing copied.\n"});
  }
  EXPECT_FALSE(copy_file(source_, hard_link));  // no error text wanted
  EXPECT_EQ(read_file_text(source_), content);
}

TEST_F(CopyFileTest, AReadErrorIsAFailureNotTheEndOfTheFile) {
  // A folder opens for reading but every read fails.
  std::string error;
  EXPECT_FALSE(copy_file(dir_.path(), destination_, &error));
  EXPECT_EQ(error, "Error copying file.");
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"Error reading source file " + dir_.path() + " for copying.\n"});
}

TEST(IsWithinFolderTest, RealPathsDecideWhateverThePathLooksLike) {
  namespace fs = std::filesystem;
  TempDir dir;
  // The paths below are relative and need dir as the working folder. Being declared after dir, cwd
  // is destroyed before it.
  ScopedWorkingDir cwd(dir.path());
  fs::create_directories("data/sub");
  fs::create_directories("data2");
  fs::create_symlink("data", "alias");
  // A relative link target is resolved from the folder that holds the link, so data/out leads to
  // the data2 next to data.
  fs::create_symlink("../data2", "data/out");
  struct Case {
    std::string path;
    bool within;
  };
  // The text of a path misleads both ways: alias/x lies inside although its name does not say so,
  // and data/out/x lies outside although it starts with data/. data2/x guards against a bare
  // prefix comparison. The folder itself counts as within, and the last parts of a path need not
  // exist yet.
  const Case cases[] = {
      {"data/x", true},
      {"./data/x", true},
      {".//data//sub/x", true},
      {"data/sub/../x", true},
      {"data", true},
      {dir.path() + "/data/x", true},
      {"alias/x", true},
      {"data/not yet/made/x", true},
      {"data2/x", false},
      {"data/../data2/x", false},
      {"data/out/x", false},
      {"x", false},
      {"/data/x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(is_within_folder(c.path, "./data"), c.within);
  }
  // A folder that does not exist contains nothing, even when the path starts with its name.
  EXPECT_FALSE(is_within_folder("missing/x", "missing"));
}

TEST(PlainFileNameTest, RefusesWhatCouldLeaveTheFolder) {
  struct Case {
    std::string name;
    bool plain;
  };
  // The limit of 16 is inclusive. Two dots in a row are refused even in the middle of a name,
  // while a single leading dot passes.
  const Case cases[] = {
      {"North 40", true},
      {"Feld Süd-2", true},
      {std::string(16, 'x'), true},
      {std::string(17, 'x'), false},  // over the limit
      {"", false},
      {"../x", false},
      {"..", false},
      {"a..b", false},
      {".hidden", true},
      {"a/b", false},
      {"/etc", false},
      {"a\\b", false},
      {"tab\there", false},
      {"bell\a", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_plain_file_name(c.name, 16), c.plain);
  }
}

TEST(GetFileSizeTest, SizesAndFilesWithoutOne) {
  TempDir dir;
  write_file_text(dir.file("five"), "12345");
  write_file_text(dir.file("empty"), "");
  EXPECT_EQ(get_file_size(dir.file("five")), 5u);
  EXPECT_EQ(get_file_size(dir.file("empty")), 0u);
  // Zero stands for an empty file, a missing one and a folder alike, so callers cannot tell these
  // apart by the size.
  EXPECT_EQ(get_file_size(dir.file("missing")), 0u);
  EXPECT_EQ(get_file_size(dir.path()), 0u);
}

TEST(GetFileSizeTest, ReturnsTheLow32BitsOfALargeSize) {
  TempDir dir;
  const std::string path = dir.file("sparse");
  write_file_text(path, "");
  std::error_code error;
  // The size is 4294967303, whose low 32 bits are 7. The uint64_t is needed because shifting a
  // 32-bit int by 32 is undefined. The error_code form reports a file system that cannot do this
  // without throwing, so the test can skip.
  std::filesystem::resize_file(path, (uint64_t{1} << 32) + 7, error);
  if (error) GTEST_SKIP() << "no sparse files here: " << error.message();
  EXPECT_EQ(get_file_size(path), 7u);
}

}  // namespace
