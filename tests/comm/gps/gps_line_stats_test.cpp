// The GPS line's utilisation over its recent chunks, and the unit's
// statistics report to the GPS screens.
#include "comm/gps/gps_line_stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/gps/gps_unit.h"
#include "comm/gps/gps_unit_fakes.h"
#include "comm/gps/nmea_sentences.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;

TEST(GpsLineStatsTest, UtilisationIsTheShareOfTheLinesCapacityOverTheRecentChunks) {
  struct Chunk {
    int64_t at_us;
    std::size_t length;
  };
  struct Case {
    const char* name;
    int line_rate;
    std::vector<Chunk> chunks;
    int utilisation;
    double byte_sum;
  };
  const Case cases[] = {
      {"3000 bytes in 3 s at 9600", 9600, {{0, 750}, {1'000'000, 750}, {2'000'000, 750}, {3'000'000, 750}}, 104, 3000},
      {"simulated data has no line rate", 0, {{0, 750}, {1'000'000, 750}, {3'000'000, 1500}}, 0, 3000},
      {"one chunk has no span", 9600, {{0, 960}}, 0, 960},
      {"chunks older than 5 s age out", 4800,
       {{0, 5000}, {1'000'000, 240}, {6'000'000, 240}, {6'500'000, 240}},
       200, 480},
      {"a chunk at the same time has no span", 9600, {{2'000'000, 10}, {2'000'000, 10}}, 0, 20},
  };
  for (const Case& c : cases) {
    GpsLineStats stats;
    for (const Chunk& chunk : c.chunks) stats.count_chunk(chunk.length, 10'000'000 + chunk.at_us, c.line_rate);
    EXPECT_EQ(stats.utilisation(), c.utilisation) << c.name;
    EXPECT_DOUBLE_EQ(stats.byte_sum(), c.byte_sum) << c.name;
  }
}

TEST(GpsLineStatsTest, AtMostFiftyChunksCountAndEveryTenthMeasurementIsLogged) {
  ScopedOption d_gps(opt::d_gps, 1);
  take_log_lines();
  GpsLineStats stats;
  for (int i = 0; i < 60; ++i) stats.count_chunk(10, 1'000'000 + i * 10'000, 115200);
  EXPECT_DOUBLE_EQ(stats.byte_sum(), 500.0);
  // 500 bytes over 0.49 s on a line of 11520 bytes a second.
  EXPECT_EQ(stats.utilisation(), 8);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 5u);  // measurements 10 to 50 of the 59 that had two chunks
  EXPECT_EQ(lines.back(), "GPS Comm Utilization = 8, Baud Rate = 115200, Sum = 500.000\n");
}

TEST(GpsLineStatsTest, UnitZeroReportsTheUtilisationAndRatesEveryFourSeconds) {
  ScopedOption sim_gps(opt::sim_gps, 0);
  ManualClock clock{100'000'000};
  RecordingGpsOutput output;
  auto source = std::make_unique<ScriptedGpsPort>(9600);
  ScriptedGpsPort& port = *source;
  Gps unit(std::move(source), 0, output, clock);
  std::vector<int64_t> report_times;
  for (int tenth = 0; tenth < 100; ++tenth) {
    if (tenth % 10 == 0) port.add(nmea("GPGGA,1235" + std::to_string(10 + tenth / 10) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n");
    unit.process();
    clock.advance_us(100'000);
  }
  std::vector<uint8_t> last;
  for (const auto& body : output.dc_packets) {
    if (ThreadComm::dc_body_type(body) != ThreadComm::DC_PACKET_TYPE_GPS_COMM_STATS) continue;
    ASSERT_EQ(body.size(), kDcGpsCommStatsBodySize);
    ThreadComm::DcBodyHeader header;
    std::memcpy(&header, body.data(), sizeof header);
    report_times.push_back(header.time);
    last = body;
  }
  EXPECT_EQ(report_times, (std::vector<int64_t>{100'000'000, 104'100'000, 108'200'000}));
  int32_t utilisation = 0;
  std::memcpy(&utilisation, last.data() + 16, sizeof utilisation);
  EXPECT_EQ(utilisation, 8);  // five 67-byte GGAs in 4 s on a 960 byte/s line
  EXPECT_EQ(last[16 + 4 + GPS_KIND_GGA], 1);
  EXPECT_EQ(last[16 + 4 + GPS_KIND_RMC], 0);

  RecordingGpsOutput other_output;
  Gps other(std::make_unique<ScriptedGpsPort>(9600), 1, other_output, clock);
  for (int i = 0; i < 50; ++i, clock.advance_us(100'000)) other.process();
  EXPECT_TRUE(other_output.dc_packets.empty());
}

}  // namespace
