// The GPS filter's corrections and checks of one fix: the 1 Hz speed
// correction, spike correction, fix quality, signal, point validity and the
// usable hysteresis.
#include <algorithm>
#include <cmath>
#include <limits>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_filter_log.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using GpsSection = veltrin::config::PlanterConfig_GPS;

// Repairs suspect GPS speeds and judges one fix against the readings before it. correct_speed and
// correct_spike rewrite the corrected speed and distance of a reading, while the later checks
// leave their verdicts in flags such as fix_steady, accuracy_ok and point_valid. The steps that
// compare readings return early when one they need is null, so earlier results then stay in force.
// process_reading runs them in a fixed order and joins the flags into speed_source_valid, from
// which count_usable, called after them, derives the slower gps_valid.
constexpr int32_t kGpsRunCap = 250;
constexpr int kGpsSpacingRun = 0;
constexpr int kGpsConsistentRun = 1;
constexpr int kGpsJumpRun = 2;
constexpr float kGpsSpeedJumpMph = 1.75f;
constexpr int32_t kGpsCorrectionRuns = 3;
constexpr int kGpsMinSpacingQuality = 2;
constexpr float kGpsFeetPerMile = 5280.0f;
constexpr float kGpsSecondsPerHour = 3600.0f;
constexpr float kGpsSignalErrorLimitFt = 20.0f;
constexpr float kGpsMaxPointIntervalS = 5.0f;
constexpr float kGpsAccelerationFtPerS2 = 20.0f;
constexpr float kGpsHeadingDegreesPerSecond = 90.0f;
constexpr float kGpsMinHeadingSpeedFtPerS = 0.5f;
constexpr float kGpsMinHeadingSpeedMph = 0.5f;

bool mode_checks_points(int correction_mode) {
  return correction_mode != GpsSection::GPS_CORRECTION_MODE_DISABLED &&
         correction_mode != GpsSection::GPS_CORRECTION_MODE_GPS_SPEED;
}

// Multiplies before dividing by the seconds in an hour: 5 mph over 1 s gives 5 * 5280 / 3600,
// about 7.33 ft.
float corrected_distance_ft(float speed_mph, float interval_s) {
  return speed_mph * interval_s * kGpsFeetPerMile / kGpsSecondsPerHour;
}

// Stops at the largest int32_t, because one more increment would be signed overflow.
int32_t count_run_up(int32_t run) { return run < std::numeric_limits<int32_t>::max() ? run + 1 : run; }

// Fix qualities 4 (RTK) and 5 (float RTK) share a rank; unknown ones rank 0.
int fix_quality_rank(int quality) {
  if (quality >= 0 && quality <= 4) return quality;
  return quality == 5 ? 4 : 0;
}

// Both ends of the circle count as reported; a negative heading, one above 360 or a NaN does not.
bool heading_reported(float heading) { return heading >= 0.0f && heading <= 360.0f; }

// Wraps by whole turns, so 350 + 18 becomes 8 and 10 - 18 becomes 352. Exactly 360 is kept,
// matching the range that heading_reported accepts.
float into_compass(float degrees) {
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees > 360.0f) degrees -= 360.0f;
  return degrees;
}

}  // namespace

// Holds the last corrected speed while the raw speed jumps. Three jumps in a row, with at least
// three well-spaced readings behind them, switch the correction on; three steady readings in a row
// switch it off.
void GpsFilter::correct_speed(int correction_mode, int f, int spacing_quality, int correction_hold) {
  if (newest == nullptr || previous == nullptr) return;
  SpeedSample& current = *newest->gps;
  const SpeedSample& before = *previous->gps;
  int32_t& spacing = correction_runs[kGpsSpacingRun];
  int32_t& consistent = correction_runs[kGpsConsistentRun];
  int32_t& jumps = correction_runs[kGpsJumpRun];
  // Without a positive time step there is nothing to judge, so the spacing run and current.valid
  // stay as they were.
  if (current.interval_s > 0.0f) {
    spacing = spacing_quality >= kGpsMinSpacingQuality ? spacing + 1 : 0;
    // Compares raw speeds, not corrected ones. After 5.0 then 8.0 mph the step of 3.0 is a jump,
    // but a following 8.1 differs by only 0.1 and ends the jump run.
    current.valid = std::fabs(current.speed_mph - before.speed_mph) < kGpsSpeedJumpMph ? 1 : 0;
  }
  // The correction works only in the enabled mode, at a rate of at most 1 and with no hold
  // requested. Otherwise its state is cleared, but the spacing run goes on counting.
  if (correction_mode != GpsSection::GPS_CORRECTION_MODE_ENABLED || f > 1 || correction_hold != 0) {
    consistent = 0;
    correction_active = 0;
    jumps = 0;
  } else if (correction_active == 0) {
    if (current.valid != 0) {
      ++consistent;
      jumps = 0;
    } else {
      ++jumps;
      consistent = 0;
    }
    // Clearing the jumps here also prevents the hold further down, so badly spaced readings never
    // have their speed replaced.
    if (spacing < kGpsCorrectionRuns) {
      jumps = 0;
    } else if (jumps >= kGpsCorrectionRuns) {
      correction_active = 1;
    }
  } else {
    if (current.valid != 0) {
      ++consistent;
    } else {
      ++jumps;
      consistent = 0;
    }
    // The jump run must be cleared together with the active flag, or the hold below would continue
    // on the leftover count.
    if (consistent >= kGpsCorrectionRuns) {
      correction_active = 0;
      jumps = 0;
    }
  }
  // The cap lies far above the three runs needed for a decision, so it changes no outcome and
  // keeps the counters from growing without end.
  for (int32_t& run : correction_runs) run = std::min(run, kGpsRunCap);

  // Even the first jump is held, before the correction becomes active. As the speed is copied from
  // the previous corrected one, a series of held readings repeats the last accepted value, and the
  // distance is recomputed to agree with it.
  if (correction_active != 0 || jumps != 0) {
    current.corrected_mph() = before.corrected_mph();
    current.distance_ft = corrected_distance_ft(current.corrected_mph(), current.interval_s);
  }
  if (correction_active != 0 && gps_filtering_log_on()) {
    debug_printf(DLOG_TS "GPS speed correction active at %" PRId64 "\n", get_current_time_us(), newest->gps_time_us);
  }
}

// Looks for a spike in the middle of three readings, so it corrects the previous reading once the
// newest has arrived.
void GpsFilter::correct_spike(int correction_mode, int correction_level, int f) {
  int sample = -1;
  if (correction_mode == GpsSection::GPS_CORRECTION_MODE_ENABLED) {
    sample = GpsReading::kPositionSample;
  } else if (correction_mode == GpsSection::GPS_CORRECTION_MODE_GPS_SPEED &&
             correction_level == GpsSection::GPS_CORRECTION_LEVEL_HIGH) {
    sample = GpsReading::kReceiverSample;
  }
  if (sample < 0 || newest == nullptr || previous == nullptr || third == nullptr) return;
  const auto index = static_cast<std::size_t>(sample);
  const SpeedSample& oldest = third->speeds[index];
  SpeedSample& middle = previous->speeds[index];
  const SpeedSample& current = newest->speeds[index];
  // Both intervals are divisors below, so zero, negative and NaN values end the check here.
  if (!(middle.interval_s > 0.0f) || !(current.interval_s > 0.0f)) return;

  const float step_before = (middle.speed_mph - oldest.speed_mph) / middle.interval_s;
  // This step also starts from the oldest speed, not the middle one, so it shows whether the speed
  // came back to where it was.
  const float step_after = (current.speed_mph - oldest.speed_mph) / current.interval_s;
  // The limit grows with the rate so that it allows about the same change per fix: 3 mph/s at 1
  // Hz, and 15 mph/s at 5 Hz, which is 3 mph over 0.2 s.
  const float limit = f < 1 ? 3.0f : 3.0f * static_cast<float>(f);
  // With 5, 10 and 5.5 mph at 1 s steps, step_before is 5 and step_after 0.5; the ratio 0.1 marks
  // a spike and the middle becomes 5.25. A lasting rise to 10 and 10 gives ratio 1 and is kept.
  // The limit test also rules out division by zero.
  if ((step_before < -limit || step_before > limit) && step_after / step_before < 0.5f) {
    middle.corrected_mph() = (oldest.speed_mph + current.speed_mph) / 2.0f;
    if (sample == GpsReading::kPositionSample)
      middle.distance_ft = corrected_distance_ft(middle.corrected_mph(), middle.interval_s);
  }
}

void GpsFilter::update_fix_quality() {
  if (newest == nullptr || previous == nullptr) return;
  const int current = fix_quality_rank(newest->fix_quality);
  const int before = fix_quality_rank(previous->fix_quality);
  // A rise in rank passes at once, and so does a drop by one. Going from 5 to 2 is a drop of two
  // ranks, 4 to 2, and clears the flag.
  fix_steady = current >= 1 && current <= 4 && before - current <= 1 ? 1 : 0;
  if (fix_steady == 0 && (opt::d_gps != 0 || opt::d_detailed_log != 0)) {
    debug_printf(DLOG_TS "GPS fix quality %d -> %d\n", get_current_time_us(), previous->fix_quality,
                 newest->fix_quality);
  }
}

void GpsFilter::check_signal(const Comm::GpsFix& fix, int correction_mode) {
  hdop = fix.hdop;
  fix_quality = fix.fix_quality;
  const bool reported = hdop > 0.0f;
  // The error estimate in feet scales with HDOP. At HDOP 3 a quality 1 fix gives 22.5 and fails
  // the 20 ft limit, while quality 2 to 5 gives 6 and passes.
  if (reported && fix.satellites >= 4 && fix_quality == 1) {
    error_estimate = hdop * 7.5f;
  } else if (reported && fix.satellites >= 4 && fix_quality >= 2 && fix_quality <= 5) {
    error_estimate = hdop * 2.0f;
  } else {
    // A reported HDOP with too few satellites or another quality gets 100, which is over the
    // limit; -1 stands for no reported HDOP and is below it.
    error_estimate = reported ? 100.0f : -1.0f;
  }
  accuracy_ok = !mode_checks_points(correction_mode) || error_estimate < kGpsSignalErrorLimitFt ? 1 : 0;
  if (accuracy_ok == 0 && gps_filtering_log_on()) {
    debug_printf(DLOG_TS "GPS Signal Error = %3.2f ft, Fix Quality = %d, HDOP = %2.2f, at %" PRId64 "\n",
                 get_current_time_us(), static_cast<double>(error_estimate), fix_quality, static_cast<double>(hdop),
                 fix.gps_time);
  }
}

void GpsFilter::check_point_validity(int correction_mode) {
  PointValidityState& state = validity_state;
  if (!mode_checks_points(correction_mode)) {
    state.distance_ok = state.heading_ok = point_valid = 1;
    return;
  }
  if (newest == nullptr || previous == nullptr) return;
  const float dt = newest->gps->interval_s;
  // After a gap of more than 5 s, or without a time step, the previous reading says too little
  // about this one, so the point is accepted.
  if (!(dt > 0.0f) || dt > kGpsMaxPointIntervalS) {
    if (opt::d_gps_filtering != 0) {
      debug_printf(DLOG_TS "Skipping GPS point validity check.  Elapsed time = %.1f\n", get_current_time_us(),
                   static_cast<double>(dt));
    }
    state.distance_ok = state.heading_ok = point_valid = 1;
    return;
  }

  const float previous_mph = previous->gps->speed_mph;
  const float feet_per_second = previous_mph / GpsReading::kMphPerFootPerSecond;
  // The window is the distance covered at the previous speed, widened by 20 ft/s2 of speed change.
  // At 22 ft/s and 1 s it runs from 2 to 42 ft.
  state.distance_low = (feet_per_second - kGpsAccelerationFtPerS2 * dt) * dt;
  state.distance_high = (feet_per_second + kGpsAccelerationFtPerS2 * dt) * dt;
  // At 7 ft/s and 1 s the bounds are -13 and 27. Distance is compared as a magnitude, so the
  // window becomes 0 to 27.
  if (state.distance_low < 0.0f || state.distance_high < 0.0f) {
    state.distance_high = std::max(std::fabs(state.distance_low), std::fabs(state.distance_high));
    state.distance_low = 0.0f;
  }
  state.distance = newest->gps->distance_ft;
  state.distance_ok = state.distance_low <= state.distance && state.distance <= state.distance_high ? 1 : 0;

  state.heading_tolerance = kGpsHeadingDegreesPerSecond * dt;
  state.heading = newest->heading;
  // From 2 s on the tolerance reaches 180 degrees and covers the whole circle. Headings that are
  // missing or measured at a crawl are not tested either.
  if (state.heading_tolerance >= 180.0f || !heading_reported(newest->heading) || !heading_reported(previous->heading) ||
      feet_per_second < kGpsMinHeadingSpeedFtPerS || newest->gps->speed_mph < kGpsMinHeadingSpeedMph) {
    state.heading_ok = 1;
  } else {
    state.heading_high = into_compass(previous->heading + state.heading_tolerance);
    state.heading_low = into_compass(previous->heading - state.heading_tolerance);
    const float heading = newest->heading;
    if (state.heading_low <= state.heading_high) {
      state.heading_ok = state.heading_low <= heading && heading <= state.heading_high ? 1 : 0;
    } else {
      // The window crosses north: from 350 with a tolerance of 18 it runs from 332 through 360 to
      // 8, so a heading has to satisfy only one of the bounds.
      state.heading_ok = heading <= state.heading_high || heading >= state.heading_low ? 1 : 0;
    }
  }

  point_valid = state.distance_ok != 0 && state.heading_ok != 0 ? 1 : 0;
  if (point_valid == 0 && gps_filtering_log_on()) {
    debug_printf(DLOG_TS
                 "Invalid GPS Point: Speed = %f MPH Valid Distance = %d [%2.3f,%2.3f,%2.3f], Valid Heading = %d "
                 "[%3.2f,%3.2f,%3.2f] at %" PRId64 "\n",
                 get_current_time_us(), static_cast<double>(previous_mph), state.distance_ok,
                 static_cast<double>(state.distance_low), static_cast<double>(state.distance),
                 static_cast<double>(state.distance_high), state.heading_ok, static_cast<double>(state.heading_low),
                 static_cast<double>(state.heading), static_cast<double>(state.heading_high), newest->gps_time_us);
  }
}

// Turns the per-fix verdict into gps_valid with hysteresis; between the two thresholds the old
// value stays.
void GpsFilter::count_usable(int correction_mode, int f) {
  int unusable_threshold = 0;
  int usable_threshold = 0;
  // Until five seconds of readings are queued, or without a known rate, fixed limits apply, and f
  // is replaced too because it also decides when the opposite run is cleared.
  if (f < 1 || readings == nullptr || readings->size() < static_cast<std::size_t>(5 * f)) {
    f = 2;
    unusable_threshold = 6;
    usable_threshold = 10;
  } else {
    unusable_threshold = 3 * f;
    usable_threshold = 5 * f;
  }
  if (correction_mode == GpsSection::GPS_CORRECTION_MODE_DISABLED) {
    unusable_run = usable_run = 0;
    gps_valid = 1;
    return;
  }
  if (speed_source_valid == 0) {
    unusable_run = count_run_up(unusable_run);
    // One bad fix does not wipe out a usable run. At f = 1 the second bad fix clears it, and the
    // fourth, being above the threshold of 3, makes GPS invalid.
    if (unusable_run > f) usable_run = 0;
  } else {
    usable_run = count_run_up(usable_run);
    if (usable_run > f) unusable_run = 0;
  }
  if (usable_run > usable_threshold) {
    gps_valid = 1;
  } else if (unusable_run > unusable_threshold) {
    gps_valid = 0;
    if (opt::d_gps_filtering != 0) {
      debug_printf(DLOG_TS "Invalid GPS: %d unusable, %d usable, %d threshold\n", get_current_time_us(), unusable_run,
                   usable_run, usable_threshold);
    }
  }
}
