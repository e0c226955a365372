// The location snapshot of a fix: presence and scale of the GPS reading,
// status flags, radar and tractor speeds, new seeds, turn rate and masks.
#include "dataproc/planter_location/location_message.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/planter_location/motion_peak_hold.h"
#include "dataproc/planter_location/row_new_seeds.h"

using veltrin::protobuf::SystemLocationData;

// Builds the location message of one fix and checks which fields it carries and at what scale. The
// constructor sets up a quiet baseline from a fix record, the planter control state, the new
// seeds, two peak holds and the control input; a test changes a few of these and calls build. Each
// build starts from an empty message, but the members keep their values between builds, so later
// steps in a test rest on earlier ones. An absent field reads as its default, which is why
// presence and value are checked separately.
class LocationMessageTest : public testing::Test {
 protected:
  static constexpr int64_t kFixTime = 100'000'000;

  LocationMessageTest() {
    fix_.monotonic_time_usec = kFixTime;
    fix_.gps_time_usec = 1'600'000'000'000'000;
    fix_.flags = kFixFlagNewValidPosition;
    state_.radar_last_status = 1;
    state_.radar_time_usec = kFixTime;
    state_.planter_pixel_x = kMiddle;
    state_.planter_pixel_y = kMiddle;
    control_.num_rows = 4;
    new_seeds_.set_row_count(4);
    // One seed per row is added and then cleared again, so no count is pending and the baseline
    // has no row_new_seeds.
    const std::array<uint8_t, kMaxPlanterRows> counts{1, 1, 1, 1};
    new_seeds_.add_new_seeds(counts, true);
    new_seeds_.set_spacing(0, 0, 1);
    new_seeds_.clear_new_seeds();
  }

  SystemLocationData build() {
    SystemLocationData message;
    build_location_message({fix_, state_, new_seeds_, gyro_, accel_, control_}, message);
    return message;
  }

  // Pixel x 0 is longitude -180 and this value, 2^30, is longitude 0, so the map is 2^31 pixels
  // wide.
  static constexpr uint32_t kMiddle = 0x40000000;  // longitude 0, latitude a hair above 0
  GpsFixRecord fix_;
  PlanterControlState state_;
  RowNewSeeds new_seeds_;
  MotionPeakHold gyro_;
  MotionPeakHold accel_;
  LocationControlInput control_;
};

TEST_F(LocationMessageTest, QuietFixCarriesOnlyItsAlwaysFields) {
  const SystemLocationData message = build();
  EXPECT_EQ(message.monotonic_time_usec(), static_cast<uint64_t>(kFixTime));
  EXPECT_EQ(message.gps().gps_time_usec(), fix_.gps_time_usec);
  // Comparing the bytes with a reading that holds only the time catches any further field,
  // including ones the test does not name.
  SystemLocationData::GpsReading only_time;
  only_time.set_gps_time_usec(fix_.gps_time_usec);
  EXPECT_EQ(message.gps().SerializeAsString(), only_time.SerializeAsString());
  EXPECT_FALSE(message.gps().has_speed_x1000());
  EXPECT_EQ(message.gps().speed_x1000(), -1);
  EXPECT_FALSE(message.gps().has_location());
  EXPECT_TRUE(message.has_status());
  // The status is present but empty: in the quiet state each of its fields is left out.
  EXPECT_EQ(message.status().ByteSizeLong(), 0u);
  EXPECT_TRUE(message.has_gps_element());
  // The maps' literal pi puts the middle pixel a hair north of the equator.
  EXPECT_FALSE(message.planter_location().has_longitude());
  EXPECT_GT(message.planter_location().latitude(), 0.0);
  EXPECT_LT(message.planter_location().latitude(), 1e-9);
  EXPECT_EQ(message.row_new_seeds_size(), 0);
  EXPECT_TRUE(message.gyro_data_invalid());
  EXPECT_EQ(message.turn_rate_deg_per_sec_x100(), 32767);  // a known radius of 0
}

TEST_F(LocationMessageTest, GpsReadingScalesAndPresence) {
  // Where a field is expected to be absent, the value beside it is the default a reader then gets,
  // such as -1 for the speed.
  struct Case {
    const char* name;
    double speed, heading, hdop, altitude;
    bool has_speed;
    int32_t speed_x1000;
    bool has_heading;
    int32_t heading_x10;
    bool has_hdop;
    uint32_t hdop_x10;
    bool has_altitude;
    int32_t altitude_x10;
  };
  // Heading is cut, not rounded: 359.99 gives 3599. Heading 0 is written because it is a real
  // direction, while -1 is left out. For speed and altitude the unscaled value decides presence,
  // so 0.0004 is written as 0. An hdop of 0.05 comes to less than one tenth and is left out.
  const Case cases[] = {
      {"zeros", 0.0, 0.0, 0.0, 0.0, false, -1, true, 0, false, 0, false, -1},
      {"unknown", -1.0, -1.0, -1.0, 0.0, false, -1, false, -1, false, 0, false, -1},
      {"values", 5.5004, 123.45, 0.1, -12.34, true, 5500, true, 1234, true, 1, true, -123},
      {"small", 0.0004, 359.99, 0.05, 0.01, true, 0, true, 3599, false, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fix_.speed_mph = c.speed;
    fix_.heading_deg = c.heading;
    fix_.hdop = c.hdop;
    fix_.altitude = c.altitude;
    const SystemLocationData::GpsReading gps = build().gps();
    EXPECT_EQ(gps.has_speed_x1000(), c.has_speed);
    EXPECT_EQ(gps.speed_x1000(), c.speed_x1000);
    EXPECT_EQ(gps.has_heading_x10(), c.has_heading);
    EXPECT_EQ(gps.heading_x10(), c.heading_x10);
    EXPECT_EQ(gps.has_hdop_x10(), c.has_hdop);
    EXPECT_EQ(gps.hdop_x10(), c.hdop_x10);
    EXPECT_EQ(gps.has_altitude_x10(), c.has_altitude);
    EXPECT_EQ(gps.altitude_x10(), c.altitude_x10);
  }
}

TEST_F(LocationMessageTest, FixRecordFlagsModeAndPositions) {
  // 0x83 is 128 + 3; the high bit does not reach data_mode, which is 3.
  fix_.mode_byte = 0x83;
  // The valid position flag is missing, so gps_new_valid_reading is written as an explicit false.
  // In the quiet fix, which has the flag, that field is absent.
  fix_.flags = kFixFlagResetModules | kFixFlagNewSecond;
  fix_.latitude = 41.5;
  // Pixel 0, 0 is the north-west corner of the Mercator map, at longitude -180 and latitude
  // 85.0511.
  state_.planter_pixel_x = 0;
  state_.planter_pixel_y = 0;
  const SystemLocationData message = build();
  EXPECT_EQ(message.gps().data_mode(), 3u);
  EXPECT_TRUE(message.status().reset_modules());
  EXPECT_TRUE(message.status().has_gps_new_valid_reading());
  EXPECT_FALSE(message.status().gps_new_valid_reading());
  EXPECT_TRUE(fix_starts_new_second(fix_));
  EXPECT_DOUBLE_EQ(message.gps().location().latitude(), 41.5);
  EXPECT_FALSE(message.gps().location().has_longitude());
  EXPECT_DOUBLE_EQ(message.planter_location().longitude(), -180.0);
  EXPECT_NEAR(message.planter_location().latitude(), 85.0511, 1e-4);
}

TEST_F(LocationMessageTest, RadarHoldsForFourSeconds) {
  // 10 ft/s is 6.818 mph, written as 6818.
  state_.radar_speed_fps = 10.0;
  struct Case {
    int64_t age;
    int32_t status;
    bool speed_written;
    bool stable;
  };
  // The two limits differ by one microsecond: the speed needs an age below 4 s, while stability
  // still holds at exactly 4 s. Stability also needs status 1, but the speed is written with
  // status 0 too.
  const Case cases[] = {
      {3'999'999, 1, true, true}, {4'000'000, 1, false, true}, {4'000'001, 1, false, false}, {0, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    state_.radar_time_usec = kFixTime - c.age;
    state_.radar_last_status = c.status;
    const SystemLocationData message = build();
    EXPECT_EQ(message.has_radar_speed_x1000(), c.speed_written);
    if (c.speed_written) {
      EXPECT_EQ(message.radar_speed_x1000(), 6818u);
    }
    EXPECT_EQ(message.status().radar_stable(), c.stable);
  }
}

TEST_F(LocationMessageTest, NewSeedsAndSpacingUntilTheSpacingIsReset) {
  // The array is longer than the list, so the remaining rows are 0. The message carries four
  // entries, as many as the configured row count, and the fourth is 0.
  const std::array<uint8_t, kMaxPlanterRows> counts{3, 0, 7};
  new_seeds_.add_new_seeds(counts, true);
  // Counts add up until they are cleared: 3 and 7 added twice give 6 and 14.
  new_seeds_.add_new_seeds(counts, true);
  new_seeds_.set_spacing(1200, 88, 1);
  SystemLocationData message = build();
  EXPECT_EQ(std::vector<uint32_t>(message.row_new_seeds().begin(), message.row_new_seeds().end()),
            (std::vector<uint32_t>{6, 0, 14, 0}));
  EXPECT_EQ(message.planter_nominal_spacing(), 1200u);
  EXPECT_EQ(message.planter_spacing_quality(), 88u);
  EXPECT_FALSE(message.status().has_system_planting());

  new_seeds_.clear_new_seeds();
  new_seeds_.reset_spacing();  // the spacing news grew old
  message = build();
  EXPECT_EQ(message.row_new_seeds_size(), 0);
  EXPECT_EQ(message.planter_nominal_spacing(), 1500u);
  EXPECT_FALSE(message.has_planter_spacing_quality());
  EXPECT_FALSE(message.status().system_planting());

  // The spacing is still reset here, so own_planting alone is enough to take system_planting out
  // of the status again.
  state_.system_mode = 2;  // the planter control's own flag
  state_.own_planting = true;
  message = build();
  EXPECT_FALSE(message.status().has_system_planting());
  EXPECT_EQ(message.status().system_mode(), 2u);
}

TEST_F(LocationMessageTest, TurnRateFromSpeedAndRadius) {
  // A known radius of 0 allows no division; the result is the largest 16-bit value instead.
  EXPECT_EQ(turn_rate_x100(true, 10.0, 0.0), 32767);
  EXPECT_EQ(turn_rate_x100(false, 10.0, 50.0), 0);
  // 10 mph is 14.667 ft/s; over a radius of 100 ft that is 0.14667 rad/s or 8.40 degrees per
  // second, so 840. The sign is opposite to that of the radius.
  EXPECT_EQ(turn_rate_x100(true, 10.0, 100.0), -840);
  EXPECT_EQ(turn_rate_x100(true, 10.0, -100.0), 840);
  state_.average_speed_mph = 10.0;
  state_.radius_ft = -100.0;
  SystemLocationData message = build();
  EXPECT_EQ(message.turn_rate_deg_per_sec_x100(), 840);
  EXPECT_EQ(message.gps_element().radius_x100(), -10000);
  // With an unknown radius the turn rate is left out of the message, although turn_rate_x100
  // itself returns 0.
  state_.radius_known = false;
  message = build();
  EXPECT_FALSE(message.has_turn_rate_deg_per_sec_x100());
  EXPECT_FALSE(message.status().radius_known_flag());
}

TEST_F(LocationMessageTest, ElementRoundingAndSwathMasks) {
  // These values are rounded to the nearest unit: 2.9336 gives 2934 and 12.346 gives 1235. A
  // heading of 0.004 rounds to 0 and is left out, while 0.006 rounds to 1 and is written.
  state_.elapsed_seconds = 0.2;
  state_.distance_ft = 2.9336;
  state_.heading_deg = 0.004;
  state_.radius_ft = 12.346;
  // Only the lower 54 bits of a swath mask reach the message. With all 64 bits set, the low 54
  // remain; bit 60 alone leaves 0, and the field is absent.
  state_.swath_commanded = ~uint64_t{0};
  state_.swath_planting = uint64_t{1} << 60;
  SystemLocationData message = build();
  EXPECT_EQ(message.gps_element().elapsed_time_msec(), 200u);
  EXPECT_EQ(message.gps_element().distance_x1000(), 2934u);
  EXPECT_FALSE(message.gps_element().has_heading_x100());
  EXPECT_EQ(message.gps_element().radius_x100(), 1235);
  EXPECT_EQ(message.swath_physical_commanded(), (uint64_t{1} << 54) - 1);
  EXPECT_FALSE(message.has_swath_physical_planting());
  state_.heading_deg = 0.006;
  EXPECT_EQ(build().gps_element().heading_x100(), 1u);
}

TEST_F(LocationMessageTest, PeakHoldsAndTractorSpeed) {
  // -300 has the largest magnitude, so the later 200 does not replace it.
  gyro_.add(kFixTime, true, 100, 1);
  gyro_.add(kFixTime, true, -300, 2);
  gyro_.add(kFixTime, true, 200, 3);
  accel_.add(kFixTime, true, 50, 0);
  accel_.add(kFixTime, false, 0, 0);
  // 1000 mm/s is 2.2369 mph, written as 2237.
  state_.oem_speed_mm_per_s = 1000;
  SystemLocationData message = build();
  EXPECT_EQ(message.gyro_deg_per_sec_x100(), -300);
  // The held status is 2, which writes an explicit false. With status 3, further down, the field
  // is absent, and in the quiet fix without reports it is true.
  EXPECT_TRUE(message.has_gyro_data_invalid());
  EXPECT_FALSE(message.gyro_data_invalid());
  EXPECT_FALSE(message.has_forward_accel_x30000());  // the latest report had no reading
  EXPECT_EQ(message.oem_speed_x1000(), 2237u);

  // Without the restart the held -300 would win over the reading of 5.
  gyro_.restart();
  gyro_.add(kFixTime, true, 5, 3);
  // A negative tractor speed leaves the field out.
  state_.oem_speed_mm_per_s = -1;
  message = build();
  EXPECT_EQ(message.gyro_deg_per_sec_x100(), 5);  // a new interval starts afresh
  EXPECT_FALSE(message.has_gyro_data_invalid());
  EXPECT_FALSE(message.has_oem_speed_x1000());
}
