// The gyro and acceleration test's CSV goes to the data logging thread as
// one open (replacing the file), one write and one close.
#include "dataproc/commands/gyro_accel_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datalog/data_log_packets.h"
#include "packets/data_proc_packets.h"

namespace {

const char kGyroCsvHeader[] = "time_s, accel_x, accel_y, accel_z, gyro_x, gyro_y, gyro_z\n";

TEST(GyroAccelCsvTest, WritesTheHeaderAndOneLinePerSample) {
  take_data_log_packets();
  auto data = std::make_unique<GyroAccelTestData>();
  data->count = 2;
  data->samples[0] = {0.0f, {0.5f, -1.25f, 9.81f}, {0.001f, 2.0f, -3.0f}};
  data->samples[1] = {0.02f, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
  write_gyro_accel_csv(*data);
  const std::string path = "./data/Orvane_Gyro_Acceleration_Test.csv";
  const std::string text = std::string(kGyroCsvHeader) +
                           "0.000, 0.500, -1.250, 9.810, 0.001, 2.000, -3.000\n"
                           "0.020, 1.000, 2.000, 3.000, 4.000, 5.000, 6.000\n";
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, path, ""},
                                                             {LOGGING_IN_WRITE, 0, path, text},
                                                             {LOGGING_IN_CLOSE, 0, path, ""}}));
}

TEST(GyroAccelCsvTest, CountIsHeldToTheSamplesTheRecordHolds) {
  struct CountCase {
    int32_t count;
    std::size_t lines;
  };
  for (const CountCase c : {CountCase{-1, 0}, CountCase{0, 0}, CountCase{600, 600}, CountCase{100000, 600}}) {
    SCOPED_TRACE(c.count);
    take_data_log_packets();
    auto data = std::make_unique<GyroAccelTestData>();
    data->count = c.count;
    write_gyro_accel_csv(*data);
    const std::vector<LogPacket> requests = take_data_log_packets();
    ASSERT_EQ(requests.size(), 3u);
    const std::string& text = requests[1].text;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines + 1);
  }
}

}  // namespace
