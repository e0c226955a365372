// The data logging thread, driven through ThreadComm::LoggingFile and the
// real thread in a fresh working folder, and the client's self-test.
#include "datalog/data_logging_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "datalog/logging_self_test.h"
#include "options/options.h"
#include "platform/clock.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"
#include "util/utc_time.h"

namespace {

using ThreadComm::logging_in_open;
using ThreadComm::LoggingFile;

// The data logging thread for one test: started by start(), stopped and
// joined by stop() or at the end.
class DataLoggingThread {
 public:
  // Joins the thread even when a failed ASSERT leaves the test before its own stop().
  ~DataLoggingThread() { stop(); }
  // The flag is cleared before the thread exists, because a stop() in an earlier test may have
  // left it set and the new thread could end on it.
  void start() {
    data_logging_stop_flag().clear();
    thread_ = g_thread_new("data-logging", data_logging_thread, nullptr);
  }
  // May be called repeatedly: tests call it to read finished files, and the destructor calls it
  // again. g_thread_join gives up the thread's reference, so the pointer is set to null to keep a
  // second call from joining it again.
  void stop() {
    if (thread_ == nullptr) return;
    data_logging_request_stop();
    g_thread_join(thread_);
    thread_ = nullptr;
  }

 private:
  GThread* thread_ = nullptr;
};

// Runs each test in its own folder with an empty inbox and an empty log record. The thread is not
// started here, since some tests post packets first or need no thread at all.
class DataLoggingThreadTest : public ::testing::Test {
 protected:
  DataLoggingThreadTest() {
    // What an earlier test posted after its thread had ended.
    while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
    // Several tests compare the complete list of log lines, so lines from earlier tests must be
    // gone.
    take_log_lines();
  }

  // Waits until the file holds text (the thread is still running).
  static bool eventually_holds(const std::string& path, const std::string& text) {
    // Polls up to 500 times with 10 ms between tries, about five seconds. The whole text must
    // match, so a file caught half written is simply read again.
    for (int i = 0; i < 500; ++i) {
      if (read_file_text(path) == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Returns once the running thread has handled what was posted before.
  static void sync_with_thread() {
    {
      // The packets pass through one inbox in order, so once this line is on disk everything
      // posted earlier has been handled. The flush flag is needed because the file is still open
      // when it is read.
      const std::unique_ptr<LoggingFile> sync = logging_in_open("sync.log", DATA_LOG_TRUNCATE | DATA_LOG_FLUSH);
      logging_in_write_line(*sync, "synced");
      ASSERT_TRUE(eventually_holds("sync.log", "synced\n"));
    }
    // The inner block has ended, so the handle's close was posted before the file is removed.
    std::remove("sync.log");
  }

  // The order of these members matters: the working folder needs the path of dir_, and destruction
  // runs backwards, so the thread is joined before the working folder is restored and dir_ goes
  // away.
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  DataLoggingThread thread_;
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(DataLoggingThreadTest, FlagsChooseModeAndPrefix) {
  struct Case {
    int32_t flags;
    const char* expected;  // a regular expression of the whole file
  };
  // Each file starts out holding "old", so the case with flags 0 shows appending and the others
  // show truncation. With both time flags set, the ISO prefix wins and no millisecond stamp is
  // written. The fraction of a second is optional in the patterns, so a stamp without one also
  // passes.
  const Case cases[] = {
      {DATA_LOG_TRUNCATE, "log entry #1\nlog entry #2\n"},
      {0, "old\nlog entry #1\nlog entry #2\n"},
      {DATA_LOG_TRUNCATE | DATA_LOG_ISO_TIME,
       "(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{6})?Z; log entry #\\d\n){2}"},
      {DATA_LOG_TRUNCATE | DATA_LOG_MONOTONIC_MS, "(\\d+,log entry #\\d\n){2}"},
      {DATA_LOG_TRUNCATE | DATA_LOG_ISO_TIME | DATA_LOG_MONOTONIC_MS,
       "(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{6})?Z; log entry #\\d\n){2}"},
      {DATA_LOG_TRUNCATE | DATA_LOG_FLUSH | 0x70, "log entry #1\nlog entry #2\n"},  // unused bits ignored
  };
  // Taken before the thread starts and again after it has ended, so the stamp written in between
  // must lie within the two. Both are cut down from microseconds to milliseconds.
  const int64_t before_ms = get_monotonic_time_us() / 1000;
  thread_.start();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "test" + std::to_string(i) + ".log";
    write_file_text(name, "old\n");
    const std::unique_ptr<LoggingFile> log = logging_in_open(name, cases[i].flags);
    logging_in_write_line(*log, "log entry #1");
    logging_in_write_line(*log, "log entry #2");
  }
  // Files without the flush flag may still sit in a buffer, so they are read only after the thread
  // has ended.
  thread_.stop();
  const int64_t after_ms = get_monotonic_time_us() / 1000;

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].flags);
    const std::string text = read_file_text("test" + std::to_string(i) + ".log");
    EXPECT_TRUE(std::regex_match(text, std::regex(cases[i].expected))) << text;
    if (cases[i].flags == (DATA_LOG_TRUNCATE | DATA_LOG_MONOTONIC_MS)) {
      // std::stoll stops at the comma, so this reads the stamp of the first line only.
      const int64_t stamp = std::stoll(text);
      EXPECT_GE(stamp, before_ms);
      EXPECT_LE(stamp, after_ms);
    }
  }
  // The ISO time is the wall clock of today, in UTC.
  const std::string iso = read_file_text("test2.log");
  // The first ten characters are the date, as in "2027-01-15". The file name test2.log is tied to
  // the position of the ISO case in the table, index 2.
  const std::string today = format_iso8601_utc(get_current_time_us()).substr(0, 10);
  EXPECT_EQ(iso.substr(0, 10), today);
}

TEST_F(DataLoggingThreadTest, OnlyAFlushedFileIsWrittenThroughWhileOpen) {
  thread_.start();
  // This file's line must be posted before the flushed one: inbox order is what proves it was
  // handled. Both handles stay open through the checks, since closing the file would write out its
  // buffer.
  const std::unique_ptr<LoggingFile> buffered = logging_in_open("buffered.log", DATA_LOG_TRUNCATE);
  const std::unique_ptr<LoggingFile> flushed = logging_in_open("flushed.log", DATA_LOG_TRUNCATE | DATA_LOG_FLUSH);
  logging_in_write_line(*buffered, "held in the buffer");
  logging_in_write_line(*flushed, "on disk");
  // The flushed line shows the thread has also handled the buffered one.
  EXPECT_TRUE(eventually_holds("flushed.log", "on disk\n"));
  EXPECT_EQ(read_file_text("buffered.log"), "");
}

TEST_F(DataLoggingThreadTest, WritesKeepTheirBytesAndNewlineChoice) {
  // The explicit length of 5 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "a".
  const std::string bytes("a\0b\xff\n", 5);
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("bytes.log", DATA_LOG_TRUNCATE);
    // The flag decides whether a newline is added, so the first two writes join into "no newline;"
    // and one line end. The raw bytes get nothing added, and the empty line adds a lone newline.
    logging_in_write_text(*log, "no newline", false);
    logging_in_write_text(*log, ";", true);
    logging_in_write_bytes(*log, bytes.data(), bytes.size());
    logging_in_write_line(*log, "");
  }
  thread_.stop();
  EXPECT_EQ(read_file_text("bytes.log"), "no newline;\n" + bytes + "\n");
}

// Covers a path relative to the working folder and an absolute one, each with more than one
// missing folder level. The second open has flags 0, which also creates a file that does not exist
// yet.
TEST_F(DataLoggingThreadTest, OpenCreatesMissingFolders) {
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("one/two/three/deep.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*log, "deep");
  }
  const std::string absolute = dir_.file("abs/olute/file.log");
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open(absolute, 0);
    logging_in_write_line(*log, "absolute");
  }
  thread_.stop();
  EXPECT_EQ(read_file_text("one/two/three/deep.log"), "deep\n");
  EXPECT_EQ(read_file_text(absolute), "absolute\n");
}

// Packets name their file, so both handles reach the one open entry. The second handle's line
// therefore lands in the first file without a time prefix, and its close ends the file for the
// first handle too.
TEST_F(DataLoggingThreadTest, SecondOpenOfAnOpenNameKeepsTheFirstFile) {
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> first = logging_in_open("same.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*first, "first");
    {
      // Truncation and the time prefix of the second open are not applied.
      const std::unique_ptr<LoggingFile> second = logging_in_open("same.log", DATA_LOG_TRUNCATE | DATA_LOG_ISO_TIME);
      logging_in_write_line(*second, "second");
    }
    logging_in_write_line(*first, "dropped: the second handle closed the file");
  }
  thread_.stop();
  EXPECT_EQ(read_file_text("same.log"), "first\nsecond\n");
  EXPECT_TRUE(contains(take_log_lines(), "Warning: same.log logging file already active\n"));
}

TEST_F(DataLoggingThreadTest, WritesToNamesNotOpenAreDropped) {
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("closed.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*log, "kept");
  }
  // Posted directly because a handle would open its name first. The block above has already posted
  // the close of closed.log, so this write arrives after it.
  post_data_log_packet(LOGGING_IN_WRITE, "closed.log", 0, "after close\n");
  post_data_log_packet(LOGGING_IN_WRITE, "never.log", 0, "never opened\n");
  post_data_log_packet(LOGGING_IN_CLOSE, "never.log");
  thread_.stop();
  EXPECT_EQ(read_file_text("closed.log"), "kept\n");
  EXPECT_FALSE(g_file_test("never.log", G_FILE_TEST_EXISTS));
  // The full list is compared: dropped writes and the close of an unknown name leave no log line.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Closing logging thread\n"});
}

TEST_F(DataLoggingThreadTest, FileThatCannotBeOpenedIsReportedOnceAndCanBeOpenedAfterClose) {
  // A plain file stands where the folder is needed, so neither the folder nor the log file in it
  // can be created.
  write_file_text("blocker", "a file, not a folder");
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("blocker/x.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*log, "dropped");
    const std::unique_ptr<LoggingFile> again = logging_in_open("blocker/x.log", DATA_LOG_TRUNCATE);  // still registered
  }
  // The thread must have handled the failed opens and the closes before "blocker" is removed;
  // otherwise the first open could run late and succeed.
  sync_with_thread();
  // The close removed the entry: this open tries again and works.
  std::remove("blocker");
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("blocker/x.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*log, "written");
  }
  thread_.stop();
  EXPECT_EQ(read_file_text("blocker/x.log"), "written\n");
  // The second open gives the "already active" warning instead of a second error, because a failed
  // open keeps its name registered until a close.
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Error opening log file blocker/x.log\n",
                                                        "Warning: blocker/x.log logging file already active\n",
                                                        "Closing logging thread\n"}));
}

TEST_F(DataLoggingThreadTest, InvalidTypeIsReportedAndTheThreadGoesOn) {
  // With this option on, the thread logs each packet it receives, which makes the order visible
  // below.
  ScopedOption trace(opt::d_logging, 1);
  thread_.start();
  post_data_log_packet(7, "x.log");
  {
    const std::unique_ptr<LoggingFile> log = logging_in_open("after.log", DATA_LOG_TRUNCATE);
    logging_in_write_line(*log, "still running");
  }
  thread_.stop();
  EXPECT_EQ(read_file_text("after.log"), "still running\n");
  // The unknown type 7 is traced and then reported; the handle's packets follow as open (1), write
  // (3) and close (2).
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "LOGGING: received cmd type 7\n",
                                  "LOGGING: received invalid command type 7\n",
                                  "LOGGING: received cmd type 1\n",
                                  "LOGGING: received cmd type 3\n",
                                  "LOGGING: received cmd type 2\n",
                                  "Closing logging thread\n",
                              }));
}

TEST_F(DataLoggingThreadTest, PostingNeverWaitsForTheThreadAndStopHandlesWhatWasPosted) {
  ScopedOption trace(opt::d_logging, 1);
  // No thread yet: the handles post and return.
  const std::unique_ptr<LoggingFile> b = logging_in_open("b.log", DATA_LOG_TRUNCATE);
  // Opened after b.log on purpose, so that closing a.log first at the end shows name order and not
  // the order of opening.
  const std::unique_ptr<LoggingFile> a = logging_in_open("a.log", DATA_LOG_TRUNCATE);
  for (int i = 0; i < 1000; ++i) logging_in_write_line(*a, std::to_string(i));
  logging_in_write_line(*b, "last words");
  // Leaves only lines logged from the start of the thread onward.
  take_log_lines();

  thread_.start();
  thread_.stop();  // asked at once: every packet posted before still lands
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(read_file_text("a.log"), expected);
  EXPECT_EQ(read_file_text("b.log"), "last words\n");
  std::vector<std::string> lines = take_log_lines();
  // The trace adds a line for each of the 1003 packets (two opens and 1001 writes), so only the
  // last three lines are compared. This check keeps the iterator arithmetic below within the list.
  ASSERT_GE(lines.size(), 3u);
  // The files still open are closed at the end, in name order.
  lines.erase(lines.begin(), lines.end() - 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"Closing logging thread\n", "LOGGING: close_all() closing a.log\n",
                                             "LOGGING: close_all() closing b.log\n"}));
}

// Lines of different senders may mix freely, but those of one sender must keep their order: "0 0",
// "2 0", "0 1" passes, while "0 1" ahead of "0 0" fails.
TEST_F(DataLoggingThreadTest, EachSendersWritesStayInTheirOrder) {
  constexpr int kSenders = 4;
  constexpr int kLines = 300;
  thread_.start();
  {
    const std::unique_ptr<LoggingFile> shared = logging_in_open("shared.log", DATA_LOG_TRUNCATE);
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
      // The number s is captured by value because the loop changes it while threads run; the
      // handle is shared by reference and must outlive them.
      senders.emplace_back([s, &shared] {
        for (int i = 0; i < kLines; ++i) logging_in_write_line(*shared, std::to_string(s) + " " + std::to_string(i));
      });
    }
    // Joining inside the block puts all writes in the inbox before the handle posts its close. A
    // later write would be dropped.
    for (std::thread& sender : senders) sender.join();
  }
  thread_.stop();

  int next[kSenders] = {};
  std::istringstream lines(read_file_text("shared.log"));
  int sender = 0;
  int index = 0;
  int count = 0;
  while (lines >> sender >> index) {
    // Checked before sender is used as an index into next; a garbled line must not reach outside
    // the array.
    ASSERT_TRUE(sender >= 0 && sender < kSenders);
    // next holds the index expected from each sender, so a lost, repeated or swapped line shows up
    // here.
    EXPECT_EQ(index, next[sender]++);
    ++count;
  }
  // Catches lines missing from the end of a sender's run, which the index check cannot see: 4
  // times 300 makes 1200.
  EXPECT_EQ(count, kSenders * kLines);
}

TEST_F(DataLoggingThreadTest, TheSelfTestReadsBackWhatTheThreadWrote) {
  // The old text must not survive into the result, so the self-test has to start from an emptied
  // file.
  write_file_text("test.log", "left by an earlier run\n");
  thread_.start();
  int pauses = 0;
  testing::internal::CaptureStdout();
  // The self-test calls this function when it has to wait for the file. Waiting for the thread
  // here, instead of sleeping, makes the outcome independent of timing.
  const int result = ThreadComm::test_logging([&pauses] {
    ++pauses;
    sync_with_thread();
  });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0);
  // Each entry is 13 bytes with its newline, so two make 26.
  EXPECT_EQ(out, "testing logging\nread 26 bytes from test file\n");
  EXPECT_EQ(read_file_text("test.log"), "log entry #1\nlog entry #2\n");
  // After one sync all earlier packets are handled, so a second pause is not needed. There may be
  // none if the thread was quick enough.
  EXPECT_LE(pauses, 1);
}

// Without the thread the file never comes; a file that does not hold the
// two lines fails the comparison. Either way the check is reported.
TEST_F(DataLoggingThreadTest, TheSelfTestReportsAFileThatDoesNotHoldTheTwoLines) {
  struct Case {
    const char* name;
    const char* written;  // what appears as "test.log" at the first pause; none when null
    int pauses;
    const char* read_line;
  };
  // With no file the self-test gives up after 20 pauses, while wrong text ends the wait after the
  // first. The last case starts in the folder where the second left its 26 bytes; reading 39 shows
  // that the old text was not taken.
  const std::array<Case, 3> cases{{
      {"no thread", nullptr, 20, "read 0 bytes from test file\n"},
      {"other lines", "log entry #1\nlog entry #3\n", 1, "read 26 bytes from test file\n"},
      {"more lines", "log entry #1\nlog entry #2\nlog entry #3\n", 1, "read 39 bytes from test file\n"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int pauses = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = ThreadComm::test_logging([&] {
      // The count goes up first, so pauses are also counted in the case that writes nothing.
      if (++pauses == 1 && c.written != nullptr) write_file_text("test.log", c.written);
    });
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(out, std::string("testing logging\n") + c.read_line);
    // The message is compared literally, including its path and line number, so a change to that
    // text in the self-test must be repeated here.
    EXPECT_EQ(err,
              "../src/thread_comm/logging_in:115:ThreadComm::test_logging: assertion failed: "
              "(g_strcmp0(buf, \"log entry #1\\nlog entry #2\\n\") == 0)\n");
    while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
  }
}

}  // namespace
