// The GPS monitor's handlers of the GPS, speed, radar and statistics
// packets: what each writes into the status block and that each posts it.
#include <gtest/gtest.h>

#include <string>

#include "dataproc/gps_monitor/gps_monitor_fixture.h"

namespace {

// The cases share one monitor, so a packet must also overwrite what the one before it left: the
// simulated flag set by the third case has to be 0 again in the fourth.
TEST_F(GpsMonitorTest, ASpeedPacketFillsTheBlockPostsItAndReturnsTheCurrentSpeed) {
  struct Case {
    const char* name;
    uint8_t state;
    uint8_t flags;
    int8_t indicator;
    int8_t source;
    int8_t simulated;
    int8_t gps_usable;
  };
  // In the flags, 0x04 marks a simulated speed, 0x40 selects radar, 0x80 selects the automatic
  // source and 0x10 makes GPS unusable. A state other than 3 gives a fault here unless the speed
  // is simulated or comes from a source other than GPS.
  const Case cases[] = {
      {"good GPS", 3, 0x00, kGpsIndicatorAcceptable, kSpeedSourceGps, 0, 1},
      {"unstable GPS", 4, 0x00, kGpsIndicatorFault, kSpeedSourceGps, 0, 1},
      {"unstable GPS, simulated speed", 4, 0x04, kGpsIndicatorAcceptable, kSpeedSourceGps, 1, 1},
      {"lost fix, radar source", 6, 0x40, kGpsIndicatorAcceptable, kSpeedSourceRadar, 0, 1},
      {"lost fix, average source", 6, 0x80, kGpsIndicatorAcceptable, kSpeedSourceAutomatic, 0, 1},
      {"lost fix, GPS not usable", 6, 0x10, kGpsIndicatorFault, kSpeedSourceGps, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outputs_.statuses.clear();
    EXPECT_FLOAT_EQ(gps_monitor_on_speed_data(monitor_, speed_packet(c.state, 5.5f, c.flags)), 5.5f);
    ASSERT_EQ(outputs_.statuses.size(), 1u);
    const gps_status& posted = outputs_.statuses.back();
    EXPECT_EQ(posted.state, c.state);
    EXPECT_EQ(posted.indicator, c.indicator);
    EXPECT_EQ(posted.speed_source, c.source);
    EXPECT_EQ(posted.simulated_speed, c.simulated);
    EXPECT_EQ(posted.gps_usable, c.gps_usable);
    // With 5.5 mph given, the current speed is the filtered speed, the ground speed is the raw
    // average of 5.75, the GPS speed is the receiver's 6.0 and the tractor speed is the external
    // -1.0.
    EXPECT_FLOAT_EQ(posted.current_speed, 5.5f);
    EXPECT_FLOAT_EQ(posted.ground_speed, 5.75f);
    EXPECT_FLOAT_EQ(posted.gps_speed, 6.0f);
    EXPECT_FLOAT_EQ(posted.tractor_speed, -1.0f);
  }
}

// The window holds the filtered speeds, so 4 and 6 average to 5. The simulated packet of 8 must
// then stand alone; had the older speeds stayed, the mean would be (4 + 6 + 8) / 3 = 6.
TEST_F(GpsMonitorTest, AChangeOfTheSimulatedBitEmptiesTheGpsSpeedWindow) {
  gps_monitor_on_speed_data(monitor_, speed_packet(3, 4.0f));
  clock_.advance_us(100'000);
  gps_monitor_on_speed_data(monitor_, speed_packet(3, 6.0f));
  EXPECT_FLOAT_EQ(monitor_.gps_speeds.mean(clock_.monotonic_us()), 5.0f);
  clock_.advance_us(100'000);
  gps_monitor_on_speed_data(monitor_, speed_packet(3, 8.0f, 0x04));
  EXPECT_FLOAT_EQ(monitor_.gps_speeds.mean(clock_.monotonic_us()), 8.0f);
}

TEST_F(GpsMonitorTest, AGpsRecordWithAValidPositionFillsTheBlockAndTheLastPositionCopy) {
  Comm::GpsFix record = gps_record(1'700'000'000);
  record.altitude = 301.5f;
  record.hdop = 0.9f;
  record.quality_score = 11;
  gps_monitor_on_speed_data(monitor_, speed_packet(3, 5.0f));
  // The speed packet has posted a block of its own, which must go before the posts of the GPS
  // record are counted.
  outputs_.statuses.clear();
  // The result is 1 because this first record also sets the date, not because the position was
  // valid.
  EXPECT_EQ(gps_monitor_on_gps_data(monitor_, record, inputs_), 1);
  ASSERT_EQ(outputs_.statuses.size(), 1u);
  const gps_status& posted = outputs_.statuses.back();
  EXPECT_EQ(posted.gps_time_s, 1'700'000'000);
  EXPECT_DOUBLE_EQ(posted.latitude, 41.5);
  EXPECT_DOUBLE_EQ(posted.longitude, -93.6);
  EXPECT_FLOAT_EQ(posted.gps_heading, 90.0f);
  EXPECT_FLOAT_EQ(posted.altitude, 301.5f);
  EXPECT_FLOAT_EQ(posted.hdop, 0.9f);
  EXPECT_EQ(posted.fix_quality, 2);
  EXPECT_EQ(posted.satellites, 9);
  EXPECT_FLOAT_EQ(posted.average_satellites, 9.0f);
  EXPECT_FLOAT_EQ(posted.position_rate_hz, 5.0f);
  EXPECT_EQ(posted.quality_score, 11);
  EXPECT_FLOAT_EQ(posted.comm_quality, 100.0f);
  EXPECT_STREQ(posted.baud_text.data(), "38400");
  // The position is also kept outside the monitor as a latitude and longitude pair, which must
  // match the block.
  EXPECT_EQ(gps_monitor_last_position().first, 41.5);
  EXPECT_EQ(gps_monitor_last_position().second, -93.6);

  // Without the valid-position bit the position stays.
  record.events = 0;
  // Differs from the 41.5 already stored, so a latitude taken without the bit would be noticed.
  record.latitude = 10.0;
  gps_monitor_on_gps_data(monitor_, record, inputs_);
  EXPECT_DOUBLE_EQ(monitor_.block.latitude, 41.5);
}

// Index 0 gives an empty text as well, so an empty text does not by itself mean that the index was
// out of range.
TEST_F(GpsMonitorTest, TheBaudTextFollowsTheRecordsIndexAndIsEmptyAboveSeven) {
  const char* const texts[] = {"", "Demo", "2400", "4800", "9600", "19200", "38400", "115200", "", ""};
  for (uint8_t index = 0; index < 10; ++index) {
    Comm::GpsFix record = gps_record(100);
    // The last round sends 255, the largest value the field can hold, in place of 9. Together with
    // 8 it covers both ends of the range past the table.
    record.baud_rate_index = index == 9 ? 255 : index;
    gps_monitor_on_gps_data(monitor_, record, inputs_);
    EXPECT_STREQ(monitor_.block.baud_text.data(), texts[index]) << int{index};
  }
}

TEST_F(GpsMonitorTest, TheDateIsSetOnceFromAGpsTimePastTheStartOf2014) {
  struct Case {
    const char* name;
    int64_t gps_s;
    uint8_t status;
    std::vector<int64_t> dates;
  };
  // The limit tried is 1'388'793'600 s, three days into 2014, and it is exclusive: that second
  // itself sets nothing and the next one does. A simulated position sets no date however late its
  // time is.
  const Case cases[] = {
      {"exactly 2014-01-04 00:00:00", 1'388'793'600, 0, {}},
      {"one second later", 1'388'793'601, 0, {1'388'793'601}},
      {"a simulated position", 1'700'000'000, Comm::kGpsStatusSimulated, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The date is set once per monitor, so each case needs a new one. With a shared monitor, a
    // case after the one that sets the date would find it already set.
    RecordingGpsOutputs outputs;
    GpsMonitor monitor(clock_, outputs);
    Comm::GpsFix record = gps_record(c.gps_s);
    record.status = c.status;
    // Drops earlier lines so that the count below covers this record alone.
    take_log_lines();
    const int set = gps_monitor_on_gps_data(monitor, record, inputs_);
    EXPECT_EQ(set, c.dates.empty() ? 0 : 1);
    EXPECT_EQ(outputs.dates, c.dates);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "System date/time set from GPS time:  "), c.dates.empty() ? 0 : 1);
    if (set == 1) {
      // A second later the time is still past the limit, so the 0 returned comes from the date
      // having been set already.
      record.gps_time += 1'000'000;
      EXPECT_EQ(gps_monitor_on_gps_data(monitor, record, inputs_), 0) << "once per run";
      EXPECT_EQ(outputs.dates, c.dates);
    }
  }
}

TEST_F(GpsMonitorTest, TheTestStandClockFollowsTheGpsDateInTestStandMode) {
  // Mode 4 is what makes the monitor pass true for the test stand. The recorded flag starts as
  // false, so true can only come from this call.
  inputs_.system_mode = 4;
  gps_monitor_on_gps_data(monitor_, gps_record(1'700'000'000), inputs_);
  EXPECT_TRUE(outputs_.date_to_test_stand);
}

// The stable readings of 4 and 6 average to 5. The unstable one is not just left out but empties
// the window, so the mean becomes kGpsAveragerEmpty instead of staying at 5. All three readings
// post the block, whether stable or not.
TEST_F(GpsMonitorTest, RadarReadingsFillTheBlockAndOnlyStableOnesTheRadarWindow) {
  gps_monitor_on_radar_data(monitor_, radar_packet(4.0f));
  clock_.advance_us(100'000);
  gps_monitor_on_radar_data(monitor_, radar_packet(6.0f));
  EXPECT_NEAR(monitor_.block.radar_speed, 6.0f, 1e-4);
  EXPECT_EQ(monitor_.block.radar_present, 1);
  EXPECT_EQ(monitor_.block.radar_stable, 1);
  EXPECT_NEAR(monitor_.radar_speeds.mean(clock_.monotonic_us()), 5.0f, 1e-4);
  gps_monitor_on_radar_data(monitor_, radar_packet(6.0f, false));
  EXPECT_EQ(monitor_.block.radar_stable, 0);
  EXPECT_FLOAT_EQ(monitor_.radar_speeds.mean(clock_.monotonic_us()), kGpsAveragerEmpty);
  EXPECT_EQ(outputs_.statuses.size(), 3u);
}

// The figures are written into the block and nothing is sent, unlike the speed, GPS and radar
// handlers, which post on each packet.
TEST_F(GpsMonitorTest, StatisticsFillTheBlockWithoutAPost) {
  comm_stats(87, 5, 1, 2);
  EXPECT_EQ(monitor_.block.port_utilisation, 87);
  EXPECT_EQ(monitor_.block.sentence_rates[kGpsRateGga], 5);
  EXPECT_EQ(monitor_.block.sentence_rates[kGpsRateRmc], 1);
  EXPECT_EQ(monitor_.block.sentence_rates[kGpsRateVtg], 2);
  EXPECT_TRUE(outputs_.statuses.empty());
}

// A time jump is a fault while the speed comes from GPS. After a speed packet with flag 0x40 the
// source is radar, and the same jump leaves the indicator acceptable. The four posts are the
// state, the first jump, the speed packet and the second jump.
TEST_F(GpsMonitorTest, AGpsStateAndATimeJumpPostTheBlock) {
  gps_monitor_on_gps_state(monitor_, 2);
  EXPECT_EQ(outputs_.statuses.back().state, kGpsStateWaitingFix);
  gps_monitor_on_time_jump(monitor_);
  EXPECT_EQ(outputs_.statuses.back().state, kGpsStateTimeJump);
  EXPECT_EQ(outputs_.statuses.back().indicator, kGpsIndicatorFault);
  gps_monitor_on_speed_data(monitor_, speed_packet(3, 5.0f, 0x40));
  gps_monitor_on_time_jump(monitor_);
  EXPECT_EQ(outputs_.statuses.back().indicator, kGpsIndicatorAcceptable) << "radar speed";
  EXPECT_EQ(outputs_.statuses.size(), 4u);
}

}  // namespace
