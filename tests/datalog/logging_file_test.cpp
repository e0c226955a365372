// What the data-logging file handle posts: one record per operation, in
// order, and nothing once it is closed. No data logging thread runs here.
#include "datalog/logging_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datalog/data_log_packet.h"
#include "datalog/data_log_packets.h"

namespace {

using ThreadComm::LoggingFile;

class LoggingFileTest : public ::testing::Test {
 protected:
  LoggingFileTest() { take_data_log_packets(); }
  ~LoggingFileTest() override { take_data_log_packets(); }
};

TEST_F(LoggingFileTest, EachOperationPostsOneRecordInOrder) {
  const std::string bytes("a\0b", 3);
  std::unique_ptr<LoggingFile> file = ThreadComm::logging_in_open("dir/a.log", DATA_LOG_TRUNCATE | DATA_LOG_FLUSH);
  EXPECT_EQ(file->path(), "dir/a.log");
  ThreadComm::logging_in_write_line(*file, "line");
  ThreadComm::logging_in_write_text(*file, "text", false);
  ThreadComm::logging_in_write_text(*file, "text", true);
  ThreadComm::logging_in_write_bytes(*file, bytes.data(), bytes.size());
  file.reset();

  const std::vector<LogPacket> expected{
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE | DATA_LOG_FLUSH, "dir/a.log", ""},
      {LOGGING_IN_WRITE, 0, "dir/a.log", "line\n"},
      {LOGGING_IN_WRITE, 0, "dir/a.log", "text"},
      {LOGGING_IN_WRITE, 0, "dir/a.log", "text\n"},
      {LOGGING_IN_WRITE, 0, "dir/a.log", bytes},
      {LOGGING_IN_CLOSE, 0, "dir/a.log", ""},
  };
  EXPECT_EQ(take_data_log_packets(), expected);
}

// The close comes once, from logging_in_close or else from the deletion,
// also when nothing was written; a closed handle posts nothing more.
TEST_F(LoggingFileTest, AHandleIsClosedOnceAndPostsNothingAfterwards) {
  for (const bool explicit_close : {true, false}) {
    SCOPED_TRACE(explicit_close);
    std::unique_ptr<LoggingFile> file = ThreadComm::logging_in_open("b.log", 0);
    if (explicit_close) {
      ThreadComm::logging_in_close(*file);
      EXPECT_TRUE(file->path().empty());
      EXPECT_FALSE(file->is_open());
      ThreadComm::logging_in_write_line(*file, "late");
      ThreadComm::logging_in_write_bytes(*file, "late", 4);
      ThreadComm::logging_in_close(*file);
    }
    file.reset();
    const std::vector<LogPacket> expected{{LOGGING_IN_OPEN, 0, "b.log", ""}, {LOGGING_IN_CLOSE, 0, "b.log", ""}};
    EXPECT_EQ(take_data_log_packets(), expected);
  }
}

}  // namespace
