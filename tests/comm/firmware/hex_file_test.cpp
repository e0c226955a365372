// The record-at-a-time HEX reader: records of up to 32 data bytes, and
// every way a file fails to give an image.
#include "comm/firmware/hex_file.h"

#include <gtest/gtest.h>
#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <mutex>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "support/temp_dir.h"

namespace {

using veltrin::bootloader::flash::HexFile;
using veltrin::bootloader::flash::HexRecord;
using veltrin::bootloader::flash::HexRecordResult;

// The messages logged through the library's "root" logger.
class RootCapture : public log4cplus::Appender {
 public:
  ~RootCapture() override { destructorImpl(); }
  void close() override {}
  std::vector<std::string> messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

 protected:
  void append(const log4cplus::spi::InternalLoggingEvent& event) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(event.getMessage());
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> messages_;
};

class HexFileTest : public testing::Test {
 protected:
  // The results of next_record over text until it stops, with the records read.
  std::vector<HexRecordResult> read_all(const std::string& text) {
    write_file_text(path_, text);
    HexFile file(path_);
    std::vector<HexRecordResult> results;
    records_.clear();
    for (;;) {
      HexRecord record;
      results.push_back(file.next_record(record));
      if (results.back() != HexRecordResult::kRecord) break;
      records_.push_back(record);
    }
    return results;
  }

  TempDir dir_;
  std::string path_ = dir_.file("image.hex");
  std::vector<HexRecord> records_;
};

constexpr HexRecordResult kHexRecord = HexRecordResult::kRecord;
constexpr HexRecordResult kHexEnd = HexRecordResult::kEnd;
constexpr HexRecordResult kHexError = HexRecordResult::kError;

TEST_F(HexFileTest, ReadsRecordsOfUpToThirtyTwoBytes) {
  std::vector<uint8_t> data(32);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xC0 + i);
  EXPECT_EQ(read_all("junk before the colon" + hex_line(0, 0x1234, data) + hex_line(0, 2, {7}) + hex_end_line()),
            (std::vector<HexRecordResult>{kHexRecord, kHexRecord, kHexRecord, kHexEnd}));
  ASSERT_EQ(records_.size(), 3u);
  EXPECT_EQ(records_[0].count, 32);
  EXPECT_EQ(records_[0].address, 0x1234);
  EXPECT_EQ(records_[0].type, 0);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), records_[0].data.begin()));
  EXPECT_EQ(records_[1].data[0], 7);
  EXPECT_EQ(records_[1].data[1], 0) << "bytes past the count are zeroed";
  EXPECT_EQ(records_[2].type, 1);
}

TEST_F(HexFileTest, EveryFaultMeansNoImage) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<HexRecordResult> results;
  };
  const Case cases[] = {
      {"wrong checksum", hex_line(0, 0, {1}) + hex_line(0, 1, {2}, 1) + hex_end_line(), {kHexRecord, kHexError}},
      {"33 data bytes", hex_line(0, 0, std::vector<uint8_t>(33, 0x11)) + hex_end_line(), {kHexError}},
      {"no end record", hex_line(0, 0, {1}), {kHexRecord, kHexError}},
      {"cut inside a record", hex_line(0, 0, {1, 2, 3}).substr(0, 9), {kHexError}},
      {"empty file", "", {kHexError}},
      {"NUL before the end record", hex_line(0, 0, {1}) + std::string(1, '\0') + hex_end_line(), {kHexRecord, kHexError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_all(c.text), c.results);
  }
}

TEST_F(HexFileTest, MissingFileIsAnErrorAndStaysOne) {
  HexFile file(dir_.file("absent.hex"));
  HexRecord record;
  EXPECT_EQ(file.next_record(record), kHexError);
  EXPECT_EQ(file.next_record(record), kHexError);
}

TEST_F(HexFileTest, AfterTheEndNothingMoreIsRead) {
  write_file_text(path_, hex_end_line());
  HexFile file(path_);
  HexRecord record;
  EXPECT_EQ(file.next_record(record), kHexRecord);
  EXPECT_EQ(file.next_record(record), kHexEnd);
  EXPECT_EQ(file.next_record(record), kHexEnd);
}

TEST_F(HexFileTest, LogsTheOpeningAtDebugLevel) {
  veltrin::logging::Logger root("root");
  const unsigned level = root.getLogLevel();
  log4cplus::Logger library_root = log4cplus::Logger::getInstance("root");
  auto* capture = new RootCapture;
  const log4cplus::SharedAppenderPtr appender(capture);
  library_root.addAppender(appender);
  root.setLogLevel(5);
  { HexFile file(path_); }
  root.setLogLevel(4);
  { HexFile file(path_); }
  library_root.removeAppender(appender);
  root.setLogLevel(level);
  EXPECT_EQ(capture->messages(), std::vector<std::string>{"Opening firmware: " + path_});
}

}  // namespace
