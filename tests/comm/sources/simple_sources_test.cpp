// The dummy, combined and capture sources.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/sources/combine_data_source.h"
#include "comm/sources/dummy_data_source.h"
#include "comm/sources/scripted_data_source.h"
#include "comm/sources/tee_to_file_data_source.h"
#include "datalog/data_log_packets.h"
#include "support/manual_clock.h"

namespace {

using SourceBytes = std::vector<uint8_t>;

TEST(DummyDataSourceTest, ReadsNothingAcceptsNothingAndHasNoHandle) {
  Comm::DummyDataSource dummy;
  std::array<uint8_t, 74> buffer{};
  buffer.fill(0x5A);
  EXPECT_EQ(dummy.read(buffer), 0);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(dummy.write(buffer), 0);
  int handle = -1;
  EXPECT_FALSE(dummy.get_handle(handle));
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(dummy.describe(), "");
}

TEST(CombineDataSourceTest, ReadsTheFirstSourceAndWritesTheSecond) {
  ScriptedDataSource reader, writer;
  reader.add_read({0xD4, 0x01});
  writer.add_read({0xEE});
  Comm::CombineDataSource line(reader, writer);

  const SourceBytes sent{0xA6, 0x02, 0x03};
  EXPECT_EQ(line.write(sent), 3);
  EXPECT_EQ(writer.written, std::vector<SourceBytes>{sent});
  EXPECT_TRUE(reader.written.empty());

  // What was written does not come back; the read source's bytes do.
  std::array<uint8_t, 8> buffer{};
  ASSERT_EQ(line.read(buffer), 2);
  EXPECT_EQ(buffer[0], 0xD4);
  EXPECT_EQ(buffer[1], 0x01);
  EXPECT_EQ(line.read(buffer), 0);

  int handle = -1;
  EXPECT_FALSE(line.get_handle(handle));
  EXPECT_EQ(line.describe(), "");
}

class TeeToFileDataSourceTest : public ::testing::Test {
 protected:
  TeeToFileDataSourceTest() { take_data_log_packets(); }
  ~TeeToFileDataSourceTest() override { take_data_log_packets(); }

  ManualClock clock_;
  ScriptedDataSource inner_;
};

TEST_F(TeeToFileDataSourceTest, PassesEveryCallThroughUnchanged) {
  inner_.add_read({0xD4, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2D, 0x01});
  inner_.add_result(0);
  inner_.add_result(-1);
  inner_.accept_at_most(2);
  Comm::TeeToFileDataSource tee(inner_, "capture.txt", clock_);

  std::array<uint8_t, 74> buffer{};
  ASSERT_EQ(tee.read(buffer), 8);
  EXPECT_EQ(SourceBytes(buffer.begin(), buffer.begin() + 8), (SourceBytes{0xD4, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2D, 0x01}));
  EXPECT_EQ(tee.read(buffer), 0);
  EXPECT_EQ(tee.read(buffer), -1);
  EXPECT_EQ(tee.write(SourceBytes{1, 2, 3}), 2);
  EXPECT_EQ(inner_.written, std::vector<SourceBytes>{(SourceBytes{1, 2})});
  int handle = 0, rate = 0;
  EXPECT_TRUE(tee.get_handle(handle));
  EXPECT_EQ(handle, 7);
  EXPECT_TRUE(tee.get_baud_rate(rate));
  EXPECT_EQ(rate, 4800);
  EXPECT_EQ(tee.describe(), "");
}

TEST_F(TeeToFileDataSourceTest, CapturesEachPacketReadOrWrittenAsAReplayLine) {
  inner_.add_result(0);
  inner_.add_read({0xD4, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2D, 0x01});
  inner_.add_result(-1);
  inner_.accept_at_most(3);
  {
    Comm::TeeToFileDataSource tee(inner_, "run/capture.txt", clock_);
    std::array<uint8_t, 74> buffer{};
    clock_.advance_us(250);
    tee.read(buffer);
    // Nothing read yet: the file is not even opened.
    EXPECT_EQ(take_data_log_packets(), std::vector<LogPacket>{});
    tee.read(buffer);
    clock_.advance_us(12'000'000 - 250 + 1);
    tee.read(buffer);
    tee.write(SourceBytes{0x0A, 0xFF, 0x00, 0x99});
    tee.write(SourceBytes{});
  }
  const std::string name = "run/capture.txt";
  const std::vector<LogPacket> expected{
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, name, ""},
      {LOGGING_IN_WRITE, 0, name, "incab-rs422 at 0.000250 read 0xd400000000012d01\n"},
      {LOGGING_IN_WRITE, 0, name, "incab-rs422 at 12.000001 write 0x0aff00\n"},
      {LOGGING_IN_CLOSE, 0, name, ""},
  };
  EXPECT_EQ(take_data_log_packets(), expected);
}

TEST(CaptureLineTest, FormatsTimeAndEveryByte) {
  struct Case {
    int64_t elapsed_us;
    SourceBytes bytes;
    const char* line;
  };
  const Case cases[] = {
      {0, {0x00}, "incab-rs422 at 0.000000 read 0x00"},
      {999'999, {0xD4, 0xA6}, "incab-rs422 at 0.999999 read 0xd4a6"},
      {1'000'000, {}, "incab-rs422 at 1.000000 read 0x"},
      {3'723'000'042, {0x0F, 0xF0}, "incab-rs422 at 3723.000042 read 0x0ff0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Comm::capture_line("incab-rs422", c.elapsed_us, "read", c.bytes), c.line);
  }
}

}  // namespace
