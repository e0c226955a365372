// The GPS filter's 1-second averages and its filtered primary and secondary
// speeds over readings set up by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/gps_filter/gps_filter.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Passed to filter_speed as its stop speed: two neighbouring corrected speeds below it end the
// averaging.
constexpr float kSpeedStopMph = 0.8f;

// Readings 1 to count, oldest first: every estimate of reading i moves at
// i mph, corrected speed 10·i, raw average 5 mph; sources 0.
void speed_fill(GpsFilter& filter, int count) {
  filter.readings = std::make_unique<GpsReadingQueue>();
  for (int i = 1; i <= count; ++i) {
    GpsReading& reading = filter.readings->push_back();
    for (SpeedSample& sample : reading.speeds) {
      sample.speed_mph = static_cast<float>(i);
      // Ten times the raw speed, so a result shows which of the two was averaged and, from its
      // value, which readings took part.
      sample.corrected_mph() = 10.0f * static_cast<float>(i);
      // The same for every reading, so no step in the raw average stops the filter unless a case
      // makes one.
      sample.raw_average_mph() = 5.0f;
    }
    reading.selected = reading.gps = reading.secondary = &reading.speeds[0];
  }
  const std::size_t size = filter.readings->size();
  filter.newest = &(*filter.readings)[size - 1];
  filter.previous = size > 1 ? &(*filter.readings)[size - 2] : nullptr;
  filter.third = size > 2 ? &(*filter.readings)[size - 3] : nullptr;
}

GpsReading& speed_reading(GpsFilter& filter, int number) {
  // Numbers start at 1 as in speed_fill, the queue's index at 0.
  return (*filter.readings)[static_cast<std::size_t>(number - 1)];
}

using GpsSpeedTest = CleanOptionsTest;

}  // namespace

TEST_F(GpsSpeedTest, AveragesOverTheReadingAndOlderOnes) {
  struct Case {
    const char* name;
    int reading;
    SpeedAverage which;
    int f;
    float average;
  };
  // The average takes the reading itself and older ones, f in all. Corrected over 2 from reading 5
  // is (50 + 40) / 2 = 45. If fewer exist, the sum is divided by those found: six readings give 21
  // / 6 = 3.5. Frequency 0 uses the reading alone.
  const Case cases[] = {
      {"raw over 3", 6, SpeedAverage::kRaw, 3, (6.0f + 5.0f + 4.0f) / 3.0f},
      {"raw at 1 Hz", 6, SpeedAverage::kRaw, 1, 6.0f},
      {"raw over fewer than f", 6, SpeedAverage::kRaw, 10, 3.5f},
      {"no frequency", 6, SpeedAverage::kRaw, 0, 6.0f},
      {"corrected over 2 from the previous", 5, SpeedAverage::kCorrected, 2, 45.0f},
      {"the oldest alone", 1, SpeedAverage::kCorrected, 5, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    speed_fill(filter, 6);
    GpsReading& reading = speed_reading(filter, c.reading);
    filter.average_speeds(reading, c.which, c.f);
    for (const SpeedSample& sample : reading.speeds) {
      if (c.which == SpeedAverage::kRaw) {
        EXPECT_FLOAT_EQ(sample.raw_average_mph(), c.average);
        // The average that was not asked for keeps its value: 0 for the corrected one, which
        // speed_fill leaves unset, and 5 for the raw one.
        EXPECT_FLOAT_EQ(sample.corrected_average_mph(), 0.0f);
      } else {
        EXPECT_FLOAT_EQ(sample.corrected_average_mph(), c.average);
        EXPECT_FLOAT_EQ(sample.raw_average_mph(), 5.0f);
      }
      EXPECT_FLOAT_EQ(sample.corrected_mph(), 10.0f * static_cast<float>(c.reading));
    }
  }
}

// Twenty readings at 5 Hz: the previous reading (19) and up to 14 older ones.
TEST_F(GpsSpeedTest, FilteredSpeed) {
  struct Case {
    const char* name;
    int index;
    int f;
    std::function<void(GpsFilter&)> change;
    float speed;
    const char* stop_line;
  };
  // Corrected speeds rise evenly by 10, so the mean is that of the two ends: readings 5 to 19 give
  // 120.
  const auto mean_of = [](int from, int to) { return 10.0f * static_cast<float>(from + to) / 2.0f; };
  // The count is three times the frequency, 3 at 1 Hz and 15 at 5 Hz. Going back from reading 19,
  // the reading that triggers a stop is left out: a changed source at 15 leaves 16 to 19, or 175.
  // One slow speed does not stop it, so 0.7 at reading 17 is still averaged and 0.5 at 16 ends it.
  // A raw step must exceed 0.75. If the newest reading itself has a new source, its own raw speed
  // is taken unfiltered.
  const Case cases[] = {
      {"at most 15 readings", 0, 5, [](GpsFilter&) {}, mean_of(5, 19), nullptr},
      {"at 1 Hz 3", 0, 1, [](GpsFilter&) {}, mean_of(17, 19), nullptr},
      {"stops at a change of source", 0, 5, [](GpsFilter& f) { speed_reading(f, 15).selected_source = 2; },
       mean_of(16, 19), "Speed Filtering Stopped - source changed from 2 to 0"},
      {"the secondary source goes on", 1, 5, [](GpsFilter& f) { speed_reading(f, 15).selected_source = 2; },
       mean_of(5, 19), nullptr},
      {"stops at a raw step above 0.75", 0, 5,
       [](GpsFilter& f) { speed_reading(f, 16).speeds[0].raw_average_mph() = 5.8f; }, mean_of(17, 19),
       "Speed Filtering Stopped - speed changed from 5.80 to 5.00"},
      {"a step of 0.75 goes on", 0, 5, [](GpsFilter& f) { speed_reading(f, 16).speeds[0].raw_average_mph() = 5.75f; },
       mean_of(5, 19), nullptr},
      {"stops at two slow speeds", 0, 5,
       [](GpsFilter& f) {
         speed_reading(f, 17).speeds[0].corrected_mph() = 0.7f;
         speed_reading(f, 16).speeds[0].corrected_mph() = 0.5f;
       },
       (190.0f + 180.0f + 0.7f) / 3.0f, "Speed Filtering Stopped - 0.50 and 0.70 < 0.80"},
      {"the newest changed source", 0, 5,
       [](GpsFilter& f) {
         f.newest->selected_source = 1;
         f.newest->speeds[1].speed_mph = 7.5f;
       },
       7.5f, nullptr},
      {"the newest changed secondary source", 1, 5,
       [](GpsFilter& f) {
         f.newest->secondary_source = 2;
         f.newest->speeds[2].speed_mph = 6.5f;
       },
       6.5f, nullptr},
  };
  ScopedOption log(opt::d_gps_filtering, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    speed_fill(filter, 20);
    c.change(filter);
    float out = -1.0f;
    filter.filter_speed(c.index, out, c.f, kSpeedStopMph);
    EXPECT_FLOAT_EQ(out, c.speed);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "Speed Filtering Stopped"), c.stop_line != nullptr ? 1 : 0);
    if (c.stop_line != nullptr) {
      EXPECT_EQ(count_lines_containing(lines, c.stop_line), 1);
    }
    // The summary line appears once for each call, whether the averaging stopped early or not.
    EXPECT_EQ(count_lines_containing(lines, "Speed[" + std::to_string(c.index) + "]:  "), 1);
  }
}

TEST_F(GpsSpeedTest, TheSpeedLineGivesSourceSpeedCountAndThePreviousReading) {
  ScopedOption log(opt::d_detailed_log, 1);
  GpsFilter filter;
  speed_fill(filter, 20);
  float out = 0.0f;
  filter.filter_speed(0, out, 5, kSpeedStopMph);
  // The fields are the source, the filtered speed, the number of readings averaged, and the
  // previous reading's corrected speed (10 × 19) and raw average. Comparing the whole list also
  // shows that this option writes no stop line.
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Speed[0]:  0  120.00  15  190.00  5.00"}));
}

TEST_F(GpsSpeedTest, WithoutTwoReadingsTheFilteredSpeedStays) {
  GpsFilter filter;
  float out = 3.0f;
  // The first call has no queue at all and the second a single reading. Previous is null both
  // times, and the caller's value must be left as it was.
  filter.filter_speed(0, out, 5, kSpeedStopMph);
  speed_fill(filter, 1);
  filter.filter_speed(0, out, 5, kSpeedStopMph);
  EXPECT_EQ(out, 3.0f);
}
