// Zipping files for the companion: bare names, the tail copy of a large
// log, missing files left out, and paths a shell would read as commands.
#include "companion/file_archive_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "companion/transfer_bytes.h"
#include "support/named_log_capture.h"
#include "support/temp_dir.h"
#include "util/command_output.h"

namespace {

using transfer_test::path_exists;
using transfer_test::pattern_bytes;
using veltrin::filetransfer::FileArchiveUtils;

// FileArchiveUtils::zip writes archives in a temporary working folder, and unzip reads them back,
// so the checks cover the finished archive and not the call that made it. This helper returns the
// member names one per line in archive order, and member_of returns one member's bytes. Log files
// over kLogTailBytes are expected as a shortened copy under another name, while their originals
// stay as they were.
std::string listing_of(const std::string& archive) {
  std::string listing;
  EXPECT_EQ(read_command_output({"unzip", "-Z1", archive}, listing), 0);
  return listing;
}

// With -p unzip writes just the member's bytes to its output. It treats *, ? and [ in a name as a
// pattern, so names passed here should not contain them.
std::string member_of(const std::string& archive, const std::string& name) {
  std::string bytes;
  EXPECT_EQ(read_command_output({"unzip", "-p", archive, name}, bytes), 0);
  return bytes;
}

class FileArchiveUtilsTest : public ::testing::Test {
 protected:
  // working_ is initialised before the body runs, so "log" is made inside the temporary folder.
  FileArchiveUtilsTest() : working_(folder_.path()) { mkdir("log", 0755); }
  TempDir folder_;
  ScopedWorkingDir working_;
};

TEST_F(FileArchiveUtilsTest, OnlyLogsOverTheLimitGoInAsTheirTail) {
  // One byte over the limit, so the tail starts at byte 1, which is the substr(1) expected below.
  const std::string big = pattern_bytes(FileArchiveUtils::kLogTailBytes + 1);
  write_file_text("log/orv.log", big);
  // Exactly at the limit, so it goes in whole and under its own name.
  write_file_text("log/whole.log", pattern_bytes(FileArchiveUtils::kLogTailBytes));
  // As large as the first file but not a log, so the limit does not apply.
  write_file_text("log/big.csv", big);
  EXPECT_EQ(FileArchiveUtils::zip("a.zip", {"log/orv.log", "log/whole.log", "log/big.csv"}), 0);
  EXPECT_EQ(listing_of("a.zip"), "orv_tail.log\nwhole.log\nbig.csv\n");
  EXPECT_EQ(member_of("a.zip", "orv_tail.log"), big.substr(1));
  EXPECT_EQ(member_of("a.zip", "whole.log").size(), static_cast<std::size_t>(FileArchiveUtils::kLogTailBytes));
  EXPECT_EQ(member_of("a.zip", "big.csv"), big);
  // The tail copy is written beside the log for zipping and must be gone afterwards.
  EXPECT_FALSE(path_exists("log/orv_tail.log"));
  EXPECT_EQ(read_file_text("log/orv.log"), big);
}

TEST_F(FileArchiveUtilsTest, MissingFilesAreLoggedAndLeftOut) {
  NamedLogCapture log(FileArchiveUtils::kLoggerName, 2);
  write_file_text("log/a.txt", "a");
  // A missing file does not make the call fail; the archive is made from the rest.
  EXPECT_EQ(FileArchiveUtils::zip("a.zip", {"log/none.txt", "log/a.txt"}), 0);
  EXPECT_EQ(listing_of("a.zip"), "a.txt\n");
  EXPECT_EQ(log.take(), std::vector<std::string>{"zip, file not found:log/none.txt"});
}

TEST_F(FileArchiveUtilsTest, PathsWithBlanksAndShellCharactersAreArchivedAsTheyAre) {
  // If this name reached a shell unquoted, the part after the first semicolon would run and create
  // "pwned".
  const std::string odd = "log/a b;touch pwned;'q\".txt";
  write_file_text(odd, "odd");
  EXPECT_EQ(FileArchiveUtils::zip("out put;x.zip", {odd}), 0);
  EXPECT_EQ(member_of("out put;x.zip", "a b;touch pwned;'q\".txt"), "odd");
  EXPECT_FALSE(path_exists("pwned"));
}

TEST_F(FileArchiveUtilsTest, TheTailCopyIsNamedBeforeTheLastLog) {
  EXPECT_EQ(FileArchiveUtils::tail_copy_path("./log/orv.log"), "./log/orv_tail.log");
  // Just the last ".log" is replaced, so the earlier one stays in the name. In the next case it
  // stands before ".gz", which is kept.
  EXPECT_EQ(FileArchiveUtils::tail_copy_path("./log/a.log.1.log"), "./log/a.log.1_tail.log");
  EXPECT_EQ(FileArchiveUtils::tail_copy_path("./log/x.log.gz"), "./log/x_tail.log.gz");
}

}  // namespace
