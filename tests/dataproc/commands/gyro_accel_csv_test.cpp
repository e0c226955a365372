// The gyro and acceleration test's CSV goes to the data logging thread as
// one open (replacing the file), one write and one close.
#include "dataproc/commands/gyro_accel_csv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datalog/data_log_packet.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

struct CsvRequest {
  int32_t type;
  int32_t flags;
  std::string name;
  std::string text;
};

std::vector<CsvRequest> csv_requests() {
  std::vector<CsvRequest> requests;
  while (void* packet = ThreadComm::logging_in_pop()) {
    const auto* request = static_cast<const DataLogPacket*>(packet);
    requests.push_back({request->type, request->flags, std::string(request->name()), std::string(request->text())});
    release_packet(packet);
  }
  return requests;
}

const char kCsvHeader[] = "time_s, accel_x, accel_y, accel_z, gyro_x, gyro_y, gyro_z\n";

TEST(GyroAccelCsvTest, WritesTheHeaderAndOneLinePerSample) {
  csv_requests();
  auto data = std::make_unique<GyroAccelTestData>();
  data->count = 2;
  data->samples[0] = {0.0f, {0.5f, -1.25f, 9.81f}, {0.001f, 2.0f, -3.0f}};
  data->samples[1] = {0.02f, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
  write_gyro_accel_csv(*data);
  const std::vector<CsvRequest> requests = csv_requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].type, LOGGING_IN_OPEN);
  EXPECT_EQ(requests[0].flags, DATA_LOG_TRUNCATE);
  EXPECT_EQ(requests[0].name, "./data/Orvane_Gyro_Acceleration_Test.csv");
  EXPECT_EQ(requests[1].type, LOGGING_IN_WRITE);
  EXPECT_EQ(requests[1].text, std::string(kCsvHeader) +
                                  "0.000, 0.500, -1.250, 9.810, 0.001, 2.000, -3.000\n"
                                  "0.020, 1.000, 2.000, 3.000, 4.000, 5.000, 6.000\n");
  EXPECT_EQ(requests[2].type, LOGGING_IN_CLOSE);
}

TEST(GyroAccelCsvTest, CountIsHeldToTheSamplesTheRecordHolds) {
  struct CountCase {
    int32_t count;
    std::size_t lines;
  };
  for (const CountCase c : {CountCase{-1, 0}, CountCase{0, 0}, CountCase{600, 600}, CountCase{100000, 600}}) {
    SCOPED_TRACE(c.count);
    csv_requests();
    auto data = std::make_unique<GyroAccelTestData>();
    data->count = c.count;
    write_gyro_accel_csv(*data);
    const std::vector<CsvRequest> requests = csv_requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string& text = requests[1].text;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines + 1);
  }
}

}  // namespace
