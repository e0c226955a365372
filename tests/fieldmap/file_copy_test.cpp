// The locked file copy: limits, append, the caller's stop, the one-copy-at-a-time
// lock, and the user's texts with the debug-log lines of every failure.
#include "fieldmap/file_copy.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Bytes that differ from their neighbours, so a shifted copy shows.
std::string pattern(std::size_t size) {
  // Byte i is i * 13 + i / 256, cut to eight bits. Neighbours differ by 13 or 14, and the i / 256
  // part keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256 is 3328 +
  // 1, which gives 1. A 16 KiB block written twice would show as well, since its bytes lie 64 away
  // from those of the next block.
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + i / 256);
  return bytes;
}

std::string failed_line(int file_error) { return "CopyFile failed (" + std::to_string(file_error) + ")\n"; }

class FileCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

using FileCopyDeathTest = FileCopyTest;

TEST_F(FileCopyTest, TheLimitCopiesOnlyTheFirstBytes) {
  const std::string source = pattern(50000);
  write_file_text("source.bin", source);
  // 0 is a real limit that copies nothing and still succeeds, -1 means no limit, and a limit
  // beyond the 50000 bytes copies them all. 16384 ends exactly on a block, 20000 within the second
  // one.
  const struct {
    int64_t limit;
    std::size_t copied;
  } cases[] = {{0, 0},         {1, 1},         {16384, 16384}, {20000, 20000},
               {49999, 49999}, {50000, 50000}, {90000, 50000}, {-1, 50000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    // With the limits 0 and 1 this text is longer than the copy, so bytes left over from it would
    // show if the destination were not emptied first.
    write_file_text("copy.bin", "older and longer content than nothing");
    std::string error;
    EXPECT_EQ(copy_file_locked("source.bin", "copy.bin", 0, &error, c.limit), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(read_file_text("copy.bin"), source.substr(0, c.copied));
  }
  EXPECT_EQ(take_log_lines(), Lines{});
}

// The check is asked before each 16 KiB block; a stop is no failure and
// leaves the blocks copied so far.
TEST_F(FileCopyTest, TheCallersCheckStopsTheCopyBeforeABlock) {
  const std::string source = pattern(50000);
  write_file_text("source.bin", source);
  // Example: with 16385 the check is asked at 0 and 16384, goes on both times, and stops at 32768,
  // so two blocks remain. With 60000 it never says stop and the copy finishes with 1.
  const struct {
    int64_t stop_from;  // the check says stop once this many bytes are copied
    int result;
    std::size_t copied;
  } cases[] = {{0, 0, 0}, {1, 0, 16384}, {16384, 0, 16384}, {16385, 0, 32768}, {60000, 1, 50000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop_from);
    std::vector<int64_t> asked;
    const auto go_on = [&](int64_t copied) {
      asked.push_back(copied);
      return copied < c.stop_from;
    };
    std::string error;
    EXPECT_EQ(copy_file_locked("source.bin", "copy.bin", 0, &error, -1, go_on), c.result);
    // A stop also returns 0; the empty text is what tells it from a failure.
    EXPECT_EQ(error, "");
    EXPECT_EQ(read_file_text("copy.bin"), source.substr(0, c.copied));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 0);
    // Only a stopped copy fixes the last count asked about; whether a finished one is asked again
    // at its end is left open.
    if (c.result == 0) {
      EXPECT_EQ(asked.back(), static_cast<int64_t>(c.copied));
    }
  }
  EXPECT_EQ(take_log_lines(), Lines{});
}

TEST_F(FileCopyTest, AppendKeepsWhatTheDestinationHeld) {
  write_file_text("source.bin", "tail");
  write_file_text("copy.bin", "head ");
  ASSERT_EQ(copy_file_locked("source.bin", "copy.bin", 1, nullptr, -1), 1);
  // The limit counts the bytes taken from the source, not the size of the destination: this second
  // call adds "ta" to the nine bytes already there.
  ASSERT_EQ(copy_file_locked("source.bin", "copy.bin", 1, nullptr, 2), 1);
  EXPECT_EQ(read_file_text("copy.bin"), "head tailta");
}

TEST_F(FileCopyTest, TheTraceLineNeedsOneOfItsOptions) {
  write_file_text("source.bin", "x");
  ASSERT_EQ(copy_file_locked("source.bin", "copy.bin", 0, nullptr, -1), 1);
  EXPECT_EQ(take_log_lines(), Lines{});
  for (int* option : {&opt::d_file_monitor, &opt::d_field_map_transfer, &opt::d_detailed_log}) {
    // Set back at the end of each round, so every option is shown to be enough alone.
    ScopedOption on(*option, 1);
    ASSERT_EQ(copy_file_locked("source.bin", "copy.bin", 0, nullptr, -1), 1);
    EXPECT_EQ(take_log_lines(), Lines{"CopyFile:    Copying file from source.bin to copy.bin\n"});
  }
}

TEST_F(FileCopyTest, AMissingSourceKeepsItsOwnText) {
  std::string error = "older text";
  EXPECT_EQ(copy_file_locked("missing.bin", "copy.bin", 0, &error, -1), 0);
  EXPECT_EQ(error, "Error reading source file.");
  // The source is opened before the destination is created, so a failed open leaves no empty copy
  // behind.
  EXPECT_FALSE(fs::exists("copy.bin"));
  EXPECT_EQ(take_log_lines(),
            (Lines{"Error opening source file missing.bin for copying.\n", failed_line(G_FILE_ERROR_NOENT)}));
  EXPECT_EQ(copy_file_locked("missing.bin", "copy.bin", 0, nullptr, -1), 0);
}

TEST(FileCopyErrorTextTest, TheTextDependsOnTheErrorAndWhereTheCopyGoes) {
  // Four of these errors count as permission denied and one as full; the other two get the general
  // text. The place is USB only if the path begins with ./usb, so usb/a.csv counts as internal
  // storage.
  const struct {
    int file_error;
    const char* usb;
    const char* internal;
  } cases[] = {
      {G_FILE_ERROR_EXIST, "Error: USB drive permission denied.", "Error: internal storage permission denied."},
      {G_FILE_ERROR_ACCES, "Error: USB drive permission denied.", "Error: internal storage permission denied."},
      {G_FILE_ERROR_ROFS, "Error: USB drive permission denied.", "Error: internal storage permission denied."},
      {G_FILE_ERROR_PERM, "Error: USB drive permission denied.", "Error: internal storage permission denied."},
      {G_FILE_ERROR_NOSPC, "Error: USB drive is full.", "Error: internal storage is full."},
      {G_FILE_ERROR_ISDIR, "Error copying file to USB drive.", "Error copying file to internal storage."},
      {G_FILE_ERROR_FAILED, "Error copying file to USB drive.", "Error copying file to internal storage."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_error);
    EXPECT_STREQ(file_copy_error_text(c.file_error, "./usb/DisplayUnit_0000001/a.csv"), c.usb);
    EXPECT_STREQ(file_copy_error_text(c.file_error, "./usbstick"), c.usb);  // by the text's beginning only
    EXPECT_STREQ(file_copy_error_text(c.file_error, "./data/a.dat"), c.internal);
    EXPECT_STREQ(file_copy_error_text(c.file_error, "usb/a.csv"), c.internal);
  }
}

TEST_F(FileCopyTest, AFullDriveGivesTheTextOfWhereTheCopyWent) {
  fs::create_directories("usb");
  // Every write to /dev/full fails with ENOSPC. Reaching it through links lets the path choose the
  // text while the error stays the same.
  fs::create_symlink("/dev/full", "usb/full.bin");
  fs::create_directories("data");
  fs::create_symlink("/dev/full", "data/full.bin");
  const struct {
    const char* destination;
    const char* text;
  } cases[] = {{"./usb/full.bin", "Error: USB drive is full."},
               {"./data/full.bin", "Error: internal storage is full."}};
  // A small file fails only when its buffered bytes are flushed.
  for (const std::size_t size : {10u, 100000u}) {
    write_file_text("source.bin", pattern(size));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.destination) + ", " + std::to_string(size) + " bytes");
      std::string error;
      EXPECT_EQ(copy_file_locked("source.bin", c.destination, 0, &error, -1), 0);
      EXPECT_EQ(error, c.text);
      EXPECT_EQ(take_log_lines(),
                (Lines{std::string("Error writing destination file ") + c.destination + ".\n",
                       "CopyFile failed (" + std::to_string(G_FILE_ERROR_NOSPC) + "): " + c.text + "\n"}));
    }
  }
}

TEST_F(FileCopyTest, AReadErrorIsAFailureNotTheEndOfTheFile) {
  // A folder opens for reading, but every read fails.
  fs::create_directories("folder");
  std::string error;
  // A failed read returns no bytes, just as the end of the file does. Taken for the end, it would
  // give an empty copy and a success.
  EXPECT_EQ(copy_file_locked("folder", "copy.bin", 0, &error, -1), 0);
  EXPECT_EQ(error, "Error copying file to internal storage.");
  EXPECT_EQ(take_log_lines(), (Lines{"Error reading source file folder for copying.\n",
                                     "CopyFile failed (" + std::to_string(G_FILE_ERROR_ISDIR) +
                                         "): Error copying file to internal storage.\n"}));
}

TEST_F(FileCopyTest, TheSourceIsNeverItsOwnDestination) {
  write_file_text("source.bin", "the only copy");
  // The names differ but lead to one file, so comparing the paths would not be enough. Opening the
  // destination for writing would empty the source before it is read, and appending would make it
  // grow from its own bytes.
  fs::create_symlink("source.bin", "alias.bin");
  for (const int append : {0, 1}) {
    SCOPED_TRACE(append);
    std::string error;
    EXPECT_EQ(copy_file_locked("source.bin", "alias.bin", append, &error, -1), 0);
    EXPECT_EQ(error, "Error:  cannot copy a file onto itself.");
    EXPECT_EQ(read_file_text("source.bin"), "the only copy");
  }
}

// Writes the child's complaint to stderr and ends it with 1, or with 0.
[[noreturn]] void end_child(bool ok, const std::string& complaint) {
  // _Exit skips destructors and exit handlers, so the child ends here with the code that
  // EXPECT_EXIT checks and its complaint on stderr.
  if (!ok) std::fprintf(stderr, "%s\n", complaint.c_str());
  std::_Exit(ok ? 0 : 1);
}

TEST_F(FileCopyDeathTest, AWriteStoppedByTheFileSizeLimitFails) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write_file_text("source.bin", pattern(50000));
  const auto copy_over_the_limit = [] {
    // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit fail with
    // EFBIG, which GLib has no code of its own for, hence G_FILE_ERROR_FAILED below.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the rest of the process and would hit later tests, hence the child. The
    // 50000 bytes cannot fit into 20000.
    const rlimit limit{20000, 20000};
    setrlimit(RLIMIT_FSIZE, &limit);
    take_log_lines();
    std::string error;
    const int result = copy_file_locked("source.bin", "./data.bin", 0, &error, -1);
    const Lines lines = take_log_lines();
    end_child(result == 0 && error == "Error copying file to internal storage." && lines.size() == 2 &&
                  lines[0] == "Error writing destination file ./data.bin.\n" &&
                  lines[1] == "CopyFile failed (" + std::to_string(G_FILE_ERROR_FAILED) +
                                  "): Error copying file to internal storage.\n",
              "result " + std::to_string(result) + ", text " + error);
  };
  EXPECT_EXIT(copy_over_the_limit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileCopyDeathTest, ACopyAfterTheCloseFailsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write_file_text("source.bin", "x");
  const auto copy_after_close = [] {
    // The close holds for the whole process, so it too is done in a child. Afterwards the lock
    // cannot be had, and the copy fails before the destination is created.
    close_file_copy();
    take_log_lines();
    std::string error;
    const int result = copy_file_locked("source.bin", "copy.bin", 0, &error, -1);
    end_child(result == 0 && error == "Error:  Another file transfer operation is in progress." &&
                  take_log_lines() == Lines{"Error acquiring lock to copy a file.\n"} && !fs::exists("copy.bin"),
              "result " + std::to_string(result) + ", text " + error);
  };
  EXPECT_EXIT(copy_after_close(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileCopyDeathTest, CopiesWorkAgainOnceOpened) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write_file_text("source.bin", "x");
  const auto copy_after_reopening = [] {
    // Closed first, so that the successful copy shows the opening undoes a close.
    close_file_copy();
    open_file_copy();
    std::string error;
    const int result = copy_file_locked("source.bin", "copy.bin", 0, &error, -1);
    end_child(result == 1 && fs::exists("copy.bin"), "result " + std::to_string(result) + ", text " + error);
  };
  EXPECT_EXIT(copy_after_reopening(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
