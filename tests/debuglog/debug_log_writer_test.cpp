#include "debuglog/debug_log_writer.h"

#include <gtest/gtest.h>
#include <log4cplus/logger.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options/options.h"
#include "platform/manual_reset_event.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/packet_header.h"

namespace {

// The changes the writer told its listener of, oldest first.
std::vector<DetailedLogChange> told_changes;

void record_change(DetailedLogChange change) { told_changes.push_back(change); }

// Runs records through a writer in a temporary working folder, as the
// writer thread would.
class DebugLogWriterTest : public testing::Test {
 protected:
  DebugLogWriterTest() : cwd_(dir_.path()) {
    // Only what the test queues reaches the writer.
    take_log_lines();
    saved_ = Options{opt::d_logfile, opt::d_clear_logfile, opt::d_flush_log, opt::d_detailed_log};
    opt::d_logfile = nullptr;
    opt::d_clear_logfile = 0;
    opt::d_flush_log = 1;
    opt::d_detailed_log = 0;
    told_changes.clear();
    set_detailed_log_listener(&record_change);
  }
  ~DebugLogWriterTest() override {
    set_detailed_log_listener(nullptr);
    opt::d_logfile = saved_.logfile;
    opt::d_clear_logfile = saved_.clear;
    opt::d_flush_log = saved_.flush;
    opt::d_detailed_log = saved_.detailed;
  }

  void write_line(const char* text, int64_t now) {
    debug_printf(DLOG_TS "%s\n", int64_t{1}, text);
    write_next(now);
  }
  void write_control(DebugLogType type, int64_t now) {
    debug_log_post_control(type);
    write_next(now);
  }
  void write_next(int64_t now) {
    DebugLogRecord* record = debug_log_pop();
    writer_.debug_log_write(record, now);
    release_packet(record);
  }

  struct Options {
    char* logfile;
    int clear;
    int flush;
    int detailed;
  };
  TempDir dir_;
  ScopedWorkingDir cwd_;
  Options saved_{};
  DebugLogWriter writer_;
  std::string logfile_ = dir_.file("sub/debug.log");
};

using Changes = std::vector<DetailedLogChange>;

TEST_F(DebugLogWriterTest, LinesGoToTheLogFileInItsNewFolder) {
  opt::d_logfile = logfile_.data();
  write_line("first", 0);
  write_line("second", 0);
  EXPECT_EQ(read_file_text(logfile_), "1: first\n1: second\n");
}

// A full drive refuses the lines: the writer keeps them and writes them,
// in order and before the next one, once the output takes them again (here:
// the log file named anew, opened after the closing record).
TEST_F(DebugLogWriterTest, LinesTheOutputRefusesAreWrittenOnceItTakesThemAgain) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  char full[] = "/dev/full";
  opt::d_logfile = full;
  write_line("one", 0);
  write_line("two", 0);
  EXPECT_EQ(writer_.unwritten(), "1: one\n1: two\n");
  opt::d_logfile = logfile_.data();
  write_control(DEBUG_LOG_DETAILED_CLOSED, 0);
  write_line("three", 0);
  EXPECT_EQ(read_file_text(logfile_), "1: one\n1: two\n1: three\n");
  EXPECT_TRUE(writer_.unwritten().empty());
}

// Past the limit the refused lines are dropped; the first line written
// afterwards says how many.
TEST_F(DebugLogWriterTest, RefusedLinesPastTheLimitAreCountedWhenWritingWorksAgain) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  char full[] = "/dev/full";
  opt::d_logfile = full;
  const std::string long_text(1000, 'x');
  int refused = 0;
  do {
    write_line(long_text.c_str(), 0);
    ++refused;
  } while (!writer_.unwritten().empty());
  EXPECT_GT(refused * (long_text.size() + 4), DebugLogWriter::kUnwrittenLimit);
  opt::d_logfile = logfile_.data();
  write_control(DEBUG_LOG_DETAILED_CLOSED, 0);
  write_line("after", 0);
  const std::string text = read_file_text(logfile_);
  const std::string note = "Debug log: " + std::to_string(refused) + " lines could not be written\n";
  EXPECT_NE(text.find(note), std::string::npos) << text;
  EXPECT_EQ(text.find(long_text), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), "1: after\n");
}

TEST_F(DebugLogWriterTest, ClearLogfileEmptiesTheFileOnlyAtTheFirstOpening) {
  std::filesystem::create_directories(dir_.file("sub"));
  write_file_text(logfile_, "old run\n");
  opt::d_logfile = logfile_.data();
  opt::d_clear_logfile = 1;
  write_line("new run", 0);
  EXPECT_EQ(read_file_text(logfile_), "1: new run\n");
  EXPECT_EQ(opt::d_clear_logfile, 0);

  // A detailed-log period closes the file; reopening it afterwards appends.
  write_control(DEBUG_LOG_DETAILED_ON, 1000);
  write_control(DEBUG_LOG_DETAILED_OFF, 2000);
  write_next(3000);  // the closing record queued by the switch-off
  write_next(3000);  // and its "disabled" line
  write_line("after detailed", 4000);
  EXPECT_EQ(read_file_text(logfile_).rfind("1: new run\n", 0), 0u);
  EXPECT_NE(read_file_text(logfile_).find("1: after detailed\n"), std::string::npos);
}

TEST_F(DebugLogWriterTest, DetailedLogSwitchesOnAndOffWithItsSideEffects) {
  log4cplus::Logger root = log4cplus::Logger::getRoot();
  root.setLogLevel(log4cplus::FATAL_LOG_LEVEL);

  write_control(DEBUG_LOG_DETAILED_ON, 5000000);
  EXPECT_TRUE(writer_.detailed_log_on());
  EXPECT_EQ(opt::d_detailed_log, 1);
  EXPECT_EQ(root.getLogLevel(), log4cplus::INFO_LOG_LEVEL);
  EXPECT_EQ(told_changes, Changes{DetailedLogChange::switched_on});

  write_line("detailed line", 5000001);
  const std::string detailed = read_file_text("log/Orvane_DetailedSystemLog.txt");
  EXPECT_EQ(detailed.rfind("---- Log Started - Version 2017.1.3 - ", 0), 0u) << detailed;
  EXPECT_NE(detailed.find("\n1: detailed line\n"), std::string::npos) << detailed;

  // A second switch-on changes nothing and does not extend the period.
  write_control(DEBUG_LOG_DETAILED_ON, 6000000);
  EXPECT_EQ(told_changes.size(), 1u);

  // Exactly 60 s after the switch-on the log is still on; one microsecond later it closes.
  write_line("at the limit", 5000000 + DebugLogWriter::kDetailedLogPeriodUs);
  EXPECT_TRUE(writer_.detailed_log_on());
  write_line("past the limit", 5000001 + DebugLogWriter::kDetailedLogPeriodUs);
  EXPECT_FALSE(writer_.detailed_log_on());
  EXPECT_EQ(opt::d_detailed_log, 0);
  EXPECT_EQ(root.getLogLevel(), log4cplus::FATAL_LOG_LEVEL);
  EXPECT_EQ(told_changes, (Changes{DetailedLogChange::switched_on, DetailedLogChange::switched_off}));
  EXPECT_NE(read_file_text("log/Orvane_DetailedSystemLog.txt").find("1: past the limit\n"), std::string::npos);

  // The switch-off queued a closing record and its own line.
  DebugLogRecord* closing = debug_log_pop();
  EXPECT_EQ(closing->type, DEBUG_LOG_DETAILED_CLOSED);
  writer_.debug_log_write(closing, 5000002 + DebugLogWriter::kDetailedLogPeriodUs);
  release_packet(closing);
  EXPECT_EQ(told_changes.back(), DetailedLogChange::closed);
  EXPECT_NE(pop_line_text().find("Detailed system log disabled"), std::string::npos);

  // Switching off while off changes nothing.
  write_control(DEBUG_LOG_DETAILED_OFF, 70000000);
  EXPECT_EQ(told_changes.size(), 3u);
}

TEST_F(DebugLogWriterTest, CloseEndsTheWriterOnceEarlierLinesAreWrittenAndAStartResumes) {
  opt::d_logfile = logfile_.data();
  opt::d_flush_log = 0;  // only the close brings the lines to the file
  debug_log_close();     // no writer runs: returns at once
  ASSERT_TRUE(debug_log_start_writer(nullptr));
  ASSERT_TRUE(debug_log_start_writer(nullptr));  // still the one writer
  debug_printf(DLOG_TS "%s\n", int64_t{1}, "before close");
  debug_log_close();
  EXPECT_NE(read_file_text(logfile_).find("1: before close\n"), std::string::npos);

  // Once closed nothing writes: a line waits for the next writer.
  debug_printf(DLOG_TS "%s\n", int64_t{2}, "after close");
  debug_log_close();
  EXPECT_EQ(read_file_text(logfile_).find("after close"), std::string::npos);
  ASSERT_TRUE(debug_log_start_writer(nullptr));
  debug_log_close();
  const std::string text = read_file_text(logfile_);
  const std::size_t later = text.find("2: after close\n");
  ASSERT_NE(later, std::string::npos) << text;
  EXPECT_LT(text.find("1: before close\n"), later) << text;
}

}  // namespace
