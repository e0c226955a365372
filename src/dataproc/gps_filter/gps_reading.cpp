/*
 * Turns two readings into intervals and distances. compute_deltas fills the five speed samples,
 * and compute_selected_distance then settles one interval, distance and percentage change for the
 * selected source. Both recompute the receiver and program clock intervals from the raw times, and
 * the reported speeds must already be in the samples when they run.
 */
#include "dataproc/gps_filter/gps_reading.h"

#include <algorithm>

#include "dataproc/gps_filter/timed_sample_window.h"

namespace {

// In double, so times from anywhere give no overflow.
float seconds_between(int64_t later_us, int64_t earlier_us) {
  // The difference is taken before narrowing to float, which could not hold full microsecond times
  // exactly: 200000 us apart gives 0.2 s.
  return static_cast<float>((static_cast<double>(later_us) - static_cast<double>(earlier_us)) / 1e6);
}

// Speed times a negative interval (the receiver's clock stepped back) is
// no distance.
float distance_at(float speed_mph, float interval_s) {
  // Dividing by mph per ft/s yields feet: 15 mph over 0.2 s is about 4.4 ft. An interval of
  // exactly 5 s already gives 0.
  const bool counts = interval_s >= 0.0f && interval_s < GpsReading::kMaxIntervalS;
  return counts ? speed_mph * interval_s / GpsReading::kMphPerFootPerSecond : 0.0f;
}

void copy_speed(SpeedSample& sample) { sample.copies.fill(sample.speed_mph); }

}  // namespace

void GpsReading::compute_deltas(const GpsReading& previous) {
  const bool both_valid = valid != 0 && previous.valid != 0;
  const float receiver_interval = seconds_between(gps_time_us, previous.gps_time_us);
  const float clock_interval = seconds_between(clock_us, previous.clock_us);

  SpeedSample& from_positions = speeds[kPositionSample];
  from_positions.interval_s = receiver_interval;
  from_positions.distance_ft = both_valid ? position.distance_ft(previous.position) : 0.0f;
  from_positions.speed_mph = 0.0f;
  // Keeps a zero interval out of the division. 2.2 ft in 0.1 s gives 15 mph, while 10 ft in 0.1 s
  // would give 68 mph and is capped at 50.
  if (receiver_interval > 0.0f && receiver_interval < kMaxIntervalS) {
    from_positions.speed_mph =
        std::min(from_positions.distance_ft / receiver_interval * kMphPerFootPerSecond, kMaxPositionSpeedMph);
  }
  copy_speed(from_positions);

  // The receiver's own speed_mph is kept; only its interval and distance are taken from the
  // positions.
  SpeedSample& receiver = speeds[kReceiverSample];
  receiver.interval_s = from_positions.interval_s;
  receiver.distance_ft = from_positions.distance_ft;
  copy_speed(receiver);

  for (int source = 2; source < kSamples; ++source) {
    SpeedSample& sample = speeds[static_cast<std::size_t>(source)];
    sample.interval_s = source == 2 && both_valid ? receiver_interval : clock_interval;
    sample.distance_ft = distance_at(sample.speed_mph, sample.interval_s);
    copy_speed(sample);
  }
}

void GpsReading::compute_selected_distance(const GpsReading& previous, const TimedSampleWindow& speed_history) {
  const bool both_valid = valid != 0 && previous.valid != 0;
  const float receiver_interval = seconds_between(gps_time_us, previous.gps_time_us);
  const float clock_interval = seconds_between(clock_us, previous.clock_us);
  switch (selected_source) {
    case 2:
      selected_interval_s = both_valid ? receiver_interval : clock_interval;
      selected_distance_ft = distance_at(speeds[2].speed_mph, selected_interval_s);
      break;
    case 3: {
      selected_interval_s = clock_interval;
      // The mean excludes the start time and includes the end time, so a radar sample on the
      // boundary between two readings is counted once.
      const auto mean_mph = static_cast<float>(speed_history.mean(previous.clock_us, clock_us));
      selected_distance_ft = distance_at(mean_mph, selected_interval_s);
      break;
    }
    case 4:
      selected_interval_s = clock_interval;
      selected_distance_ft = distance_at(speeds[4].speed_mph, selected_interval_s);
      break;
    default:
      selected_interval_s = receiver_interval;
      selected_distance_ft =
          both_valid && receiver_interval < kMaxIntervalS ? position.distance_ft(previous.position) : 0.0f;
      break;
  }
  const float before = previous.selected_distance_ft;
  // A previous distance of 0 cannot be a divisor, so any movement after it counts as 100 percent;
  // from 2 ft to 3 ft is 50.
  if (before > 0.0f) {
    distance_change_pct = (selected_distance_ft - before) * 100.0f / before;
  } else {
    distance_change_pct = selected_distance_ft != 0.0f ? 100.0f : 0.0f;
  }
}
