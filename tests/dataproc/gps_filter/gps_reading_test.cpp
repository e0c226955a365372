// A GPS reading's speed samples and its selected distance, computed from
// the previous reading.
#include "dataproc/gps_filter/gps_reading.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "dataproc/gps_filter/timed_sample_window.h"

namespace {

// Checks how a GpsReading derives its speed samples and its selected distance from the reading
// before it. ReadingPair sets receiver time, program clock and position separately, so the
// resulting interval shows which clock was used. The tests preset the speeds that do not come from
// positions, call compute_deltas or compute_selected_distance on the current reading, and read the
// results from its fields. Each calculation is called without the other, so neither test relies on
// values left by the other call.
constexpr int64_t kReadingClockUs = 20'000'000;
constexpr int64_t kReadingGpsUs = 1'700'000'000'000'000;
// Feet per second to miles per hour, 3600 / 5280: 10 ft in 1 s is about 6.82 mph. Dividing by it
// turns mph back into feet per second.
constexpr float kReadingMphPerFtPerS = 0.6818182f;

// Both readings are placed from the same origin, so the distance between them is north_ft. The
// conversion to degrees and back is why distances are compared with a tolerance.
veltrin::mapping::LatLon reading_position(double north_ft) {
  veltrin::mapping::LatLon position;
  position.moved_by_ft(0.0, north_ft, veltrin::mapping::LatLon{41.5, -93.5});
  return position;
}

// The previous reading at the start times, the current one the given
// intervals later and north_ft further north.
struct ReadingPair {
  GpsReading previous;
  GpsReading current;

  // The receiver and clock intervals are separate arguments because the calculation picks one or
  // the other depending on the source and on whether both readings are valid.
  ReadingPair(bool previous_valid, bool current_valid, int64_t receiver_dt_us, int64_t clock_dt_us, double north_ft) {
    previous.clock_us = kReadingClockUs;
    previous.gps_time_us = kReadingGpsUs;
    previous.valid = previous_valid ? 1 : 0;
    previous.position = reading_position(0.0);
    current.clock_us = kReadingClockUs + clock_dt_us;
    current.gps_time_us = kReadingGpsUs + receiver_dt_us;
    current.valid = current_valid ? 1 : 0;
    current.position = reading_position(north_ft);
  }
};

// The copies must equal the final speed, after any limiting: 200 ft in 1 s would be about 136 mph,
// and the copies must hold the limited 50.
void expect_copies(const SpeedSample& sample) {
  for (float copy : sample.copies) EXPECT_FLOAT_EQ(copy, sample.speed_mph);
}

}  // namespace

TEST(GpsReadingTest, DeltasOfTheFiveSamples) {
  struct Case {
    const char* name;
    bool previous_valid;
    bool current_valid;
    int64_t receiver_dt_us;
    double north_ft;
    float position_distance;
    float position_speed;
    float source2_interval;  // the clock interval is always 1.2 s
    float source2_distance;  // at 5 mph
  };
  const Case cases[] = {
      {"both valid", true, true, 1'000'000, 10.0, 10.0f, 10.0f * kReadingMphPerFtPerS, 1.0f,
       5.0f / kReadingMphPerFtPerS},
      {"previous invalid", false, true, 1'000'000, 10.0, 0.0f, 0.0f, 1.2f, 6.0f / kReadingMphPerFtPerS},
      {"current invalid", true, false, 1'000'000, 10.0, 0.0f, 0.0f, 1.2f, 6.0f / kReadingMphPerFtPerS},
      {"same receiver time", true, true, 0, 10.0, 10.0f, 0.0f, 0.0f, 0.0f},
      {"five seconds", true, true, 5'000'000, 10.0, 10.0f, 0.0f, 5.0f, 0.0f},
      {"just under five seconds", true, true, 4'999'000, 10.0, 10.0f, 10.0f / 4.999f * kReadingMphPerFtPerS, 4.999f,
       5.0f * 4.999f / kReadingMphPerFtPerS},
      {"limited to 50 mph", true, true, 1'000'000, 200.0, 200.0f, 50.0f, 1.0f, 5.0f / kReadingMphPerFtPerS},
      {"receiver clock stepped back", true, true, -1'000'000, 10.0, 10.0f, 0.0f, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock interval of 1.2 s matches no receiver interval in the table, so a mix-up of the
    // two clocks shows.
    ReadingPair pair(c.previous_valid, c.current_valid, c.receiver_dt_us, 1'200'000, c.north_ft);
    GpsReading& reading = pair.current;
    // Samples 1 to 4 carry speeds given from outside, from which the call derives distances.
    // Sample 0 is left out because its speed is computed from the positions.
    reading.speeds[1].speed_mph = 7.0f;
    reading.speeds[2].speed_mph = 5.0f;
    reading.speeds[3].speed_mph = 3.0f;
    reading.speeds[4].speed_mph = 0.0f;
    reading.compute_deltas(pair.previous);

    const float receiver_interval = static_cast<float>(c.receiver_dt_us) / 1e6f;
    EXPECT_FLOAT_EQ(reading.speeds[0].interval_s, receiver_interval);
    // The distance is 0 when either reading is invalid. An unusable interval (0, negative, or 5 s
    // and more) keeps the distance and zeroes only the speed.
    EXPECT_NEAR(reading.speeds[0].distance_ft, c.position_distance, 1e-3);
    EXPECT_NEAR(reading.speeds[0].speed_mph, c.position_speed, 1e-3);
    EXPECT_FLOAT_EQ(reading.speeds[1].interval_s, receiver_interval);
    // Sample 1 takes over the position distance, although its own speed of 7 mph stays as given.
    EXPECT_FLOAT_EQ(reading.speeds[1].distance_ft, reading.speeds[0].distance_ft);
    EXPECT_FLOAT_EQ(reading.speeds[1].speed_mph, 7.0f);
    // Sample 2 uses receiver time only when both readings are valid, otherwise the program clock:
    // 5 mph over 1.2 s gives 8.8 ft. At 5 s or more, or at 0 or less, its distance is 0.
    EXPECT_FLOAT_EQ(reading.speeds[2].interval_s, c.source2_interval);
    EXPECT_NEAR(reading.speeds[2].distance_ft, c.source2_distance, 1e-3);
    EXPECT_FLOAT_EQ(reading.speeds[3].interval_s, 1.2f);
    // Sample 3 goes by the program clock in every case: 3 mph over 1.2 s is 5.28 ft.
    EXPECT_NEAR(reading.speeds[3].distance_ft, 3.0f * 1.2f / kReadingMphPerFtPerS, 1e-3);
    EXPECT_FLOAT_EQ(reading.speeds[4].distance_ft, 0.0f);
    for (const SpeedSample& sample : reading.speeds) {
      expect_copies(sample);
      // Expected even when a reading itself is invalid, so this flag does not follow the reading's
      // validity.
      EXPECT_EQ(sample.valid, 1);
    }
  }
}

TEST(GpsReadingTest, SelectedDistanceBySource) {
  // Placed around the 1 s span of the source 3 case. Only 4 and 8 mph fall inside it, so the mean
  // is 6 mph and the distance 8.8 ft; the outlying 50 and 90 would shift the mean plainly.
  TimedSampleWindow history;
  history.push(kReadingClockUs, 50.0f);              // at the previous reading: excluded
  history.push(kReadingClockUs + 500'000, 4.0f);     // counted
  history.push(kReadingClockUs + 1'000'000, 8.0f);   // at this reading: counted
  history.push(kReadingClockUs + 1'500'000, 90.0f);  // later: skipped
  struct Case {
    const char* name;
    int32_t source;
    bool previous_valid;
    int64_t receiver_dt_us;
    int64_t clock_dt_us;
    float interval;
    float distance;
  };
  const Case cases[] = {
      {"2, both valid: receiver time", 2, true, 1'000'000, 2'000'000, 1.0f, 10.0f},
      {"2, previous invalid: program clock", 2, false, 1'000'000, 2'000'000, 2.0f, 20.0f},
      {"2, five seconds", 2, true, 5'000'000, 2'000'000, 5.0f, 0.0f},
      {"3, mean of the history", 3, true, 3'000'000, 1'000'000, 1.0f, 6.0f / kReadingMphPerFtPerS},
      {"4, program clock", 4, true, 3'000'000, 1'000'000, 1.0f, 20.0f},
      {"4, five seconds", 4, true, 1'000'000, 5'000'000, 5.0f, 0.0f},
      {"GPS, both valid", 0, true, 1'000'000, 3'000'000, 1.0f, 12.0f},
      {"GPS, previous invalid", 0, false, 1'000'000, 3'000'000, 1.0f, 0.0f},
      {"GPS, five seconds", 1, true, 5'000'000, 3'000'000, 5.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadingPair pair(c.previous_valid, true, c.receiver_dt_us, c.clock_dt_us, 12.0);
    pair.current.selected_source = c.source;
    // Chosen to be exactly 10 ft per second, so for source 2 the expected distance is ten times
    // the interval: 10 ft by receiver time, 20 ft by the program clock.
    pair.current.speeds[2].speed_mph = 10.0f * kReadingMphPerFtPerS;
    // 20 ft per second, twice that of source 2, so the two sources cannot be confused.
    pair.current.speeds[4].speed_mph = 20.0f * kReadingMphPerFtPerS;
    pair.current.compute_selected_distance(pair.previous, history);
    // With an invalid previous reading, source 0 keeps the receiver interval and gets distance 0,
    // whereas source 2 changes to the program clock.
    EXPECT_FLOAT_EQ(pair.current.selected_interval_s, c.interval);
    EXPECT_NEAR(pair.current.selected_distance_ft, c.distance, 1e-3);
  }
}

TEST(GpsReadingTest, ChangeOfTheSelectedDistanceInPercent) {
  const TimedSampleWindow no_history;
  struct Case {
    float previous_distance;
    double north_ft;
    float change;
  };
  // The change is (new - old) / old: 8 to 10 ft gives 25 %, 10 to 5 ft gives -50 %. An old
  // distance of 0 or less cannot serve as divisor, so a positive new distance counts as 100 % and
  // 0 to 0 as no change.
  const Case cases[] = {
      {8.0f, 10.0, 25.0f}, {10.0f, 5.0, -50.0f}, {0.0f, 10.0, 100.0f}, {0.0f, 0.0, 0.0f}, {-4.0f, 10.0, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.previous_distance << " -> " << c.north_ft);
    ReadingPair pair(true, true, 1'000'000, 1'000'000, c.north_ft);
    // Set directly, because the previous reading has no predecessor from which to compute it.
    pair.previous.selected_distance_ft = c.previous_distance;
    pair.current.compute_selected_distance(pair.previous, no_history);
    EXPECT_NEAR(pair.current.distance_change_pct, c.change, 1e-3);
  }
}
