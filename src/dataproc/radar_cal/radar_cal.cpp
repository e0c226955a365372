/*
 * Gathers GPS distance and radar pulse counts side by side and divides one by the other to get
 * pulses per foot. on_location() and on_radar_pulses() add their input while the state is RUNNING;
 * update() ends a stalled run, closes a sample once 75 ft have gathered and calls evaluate() after
 * the fourth. evaluate() then either sets DONE with the result or ends the run through stop(). The
 * members have no lock, so all calls must come from one thread.
 */
#include "dataproc/radar_cal/radar_cal.h"

#include <algorithm>
#include <cmath>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

constexpr float kRadarCalMinimumSpeedMph = 4.0f;
constexpr int64_t kRadarCalTimeoutUs = 4'000'000;
constexpr float kRadarCalSampleDistanceFt = 75.0f;
// Most slow updates per fast one that a run may have.
constexpr double kRadarCalSlowRatio = 0.05;
constexpr float kRadarCalTolerancePercent = 5.0f;

bool radar_cal_logging() { return opt::d_radar_cal || opt::d_detailed_log; }

}  // namespace

RadarCal::RadarCal(RadarCalOutputs& outputs, ClockSource& clock) : outputs_(outputs), clock_(clock) {}

// A 0 is obeyed in every state, so cancelling after DONE also replaces that state and zeroes the
// result.
void RadarCal::command(int32_t value) {
  if (value == 1) {
    start();
  } else if (value == 0) {
    stop(RADAR_CAL_CANCELLED);
  }
}

// The old samples_ may stay: with sample_count_ at 0 all four are overwritten before evaluate()
// reads them. The last GPS and radar times stay too, which is why update() compares them with
// start_us_.
void RadarCal::start() {
  state_ = RADAR_CAL_STARTING;
  fast_updates_ = 0;
  slow_updates_ = 0;
  pulses_ = 0.0f;
  sample_distance_ft_ = 0.0f;
  total_distance_ft_ = 0.0f;
  pulses_per_ft_ = 0.0f;
  speed_mph_ = 0.0f;
  sample_count_ = 0;
  send_status();
  start_us_ = clock_.monotonic_us();
  if (radar_cal_logging()) debug_printf(DLOG_TS "Radar Cal:  Starting\n", get_current_time_us());
}

void RadarCal::on_location(float distance_ft, float speed_mph, int64_t time_us) {
  if (state_ == RADAR_CAL_STARTING) {
    // The update that starts the run adds no distance, because it covers ground driven before
    // pulses were being counted.
    if (speed_mph > kRadarCalMinimumSpeedMph && distance_ft > 0.0f && time_us > 0) {
      state_ = RADAR_CAL_RUNNING;
      if (radar_cal_logging()) debug_printf(DLOG_TS "Radar Cal:  Running\n", get_current_time_us());
    }
  } else if (state_ == RADAR_CAL_RUNNING) {
    // Pulses come only from the radar's own reports.
    sample_distance_ft_ += distance_ft;
    total_distance_ft_ += distance_ft;
    if (speed_mph >= kRadarCalMinimumSpeedMph) ++fast_updates_;
    if (speed_mph < kRadarCalMinimumSpeedMph) ++slow_updates_;
  }
  speed_mph_ = speed_mph;
  // An update without movement does not refresh the time, so standing still runs into the GPS
  // time-out.
  if (distance_ft > 0.0f) last_gps_us_ = time_us;
}

void RadarCal::on_radar_pulses(int64_t time_us, int32_t pulse_count) {
  if (state_ == RADAR_CAL_RUNNING) pulses_ += static_cast<float>(pulse_count);
  if (pulse_count > 0) last_radar_us_ = time_us;
}

void RadarCal::update(int64_t now_us) {
  // Remembered so that the end of a run is still reported below, when the state is no longer
  // RUNNING; evaluate() sends nothing itself on DONE.
  const RadarCalState entry = state_;
  if (state_ == RADAR_CAL_STARTING || state_ == RADAR_CAL_RUNNING) {
    // A run waits from its start at the earliest, not from the previous run.
    if (now_us - std::max(last_gps_us_, start_us_) > kRadarCalTimeoutUs) {
      stop(RADAR_CAL_GPS_TIMEOUT);
      if (radar_cal_logging()) debug_printf(DLOG_TS "Radar Cal:  GPS timeout\n", get_current_time_us());
    } else if (now_us - std::max(last_radar_us_, start_us_) > kRadarCalTimeoutUs) {
      stop(RADAR_CAL_RADAR_TIMEOUT);
      if (radar_cal_logging()) debug_printf(DLOG_TS "Radar Cal:  Radar timeout\n", get_current_time_us());
    }
  }
  // Tested after the time-outs, so a run that was just stopped takes no further sample.
  if (state_ == RADAR_CAL_RUNNING && sample_count_ < kRadarCalSamples &&
      sample_distance_ft_ >= kRadarCalSampleDistanceFt) {
    take_sample();
    if (sample_count_ == kRadarCalSamples) evaluate();
  }
  if (state_ != entry || state_ == RADAR_CAL_RUNNING) send_status();
}

void RadarCal::take_sample() {
  // Dividing by the distance really gathered keeps an overshoot past 75 ft from skewing the
  // sample: 2400 pulses over 80 ft give 30. update() guarantees that the divisor is at least 75.
  const float sample = pulses_ / sample_distance_ft_;
  samples_[sample_count_] = sample;
  if (radar_cal_logging()) {
    debug_printf(DLOG_TS "Radar Cal:  %d, pulse avg = %3.2f, distance = %3.2f\n", get_current_time_us(), sample_count_,
                 sample, sample_distance_ft_);
  }
  ++sample_count_;
  pulses_ = 0.0f;
  sample_distance_ft_ = 0.0f;
}

void RadarCal::evaluate() {
  // The test for no fast updates comes first to avoid dividing by zero. With 20 fast updates, 1
  // slow one gives 0.05 and passes, while 2 give 0.1 and fail.
  if (fast_updates_ == 0 ||
      static_cast<double>(slow_updates_) / static_cast<double>(fast_updates_) > kRadarCalSlowRatio) {
    stop(RADAR_CAL_TOO_SLOW);
    if (radar_cal_logging()) {
      debug_printf(DLOG_TS "Radar Cal:  too slow - %d of %d < %2.2f MPH\n", get_current_time_us(), slow_updates_,
                   fast_updates_, kRadarCalSlowRatio);
    }
    return;
  }
  float sum = 0.0f;
  for (const float sample : samples_) sum += sample;
  // The 0.25 here and the 3.0 below hold for four samples and must change together with
  // kRadarCalSamples.
  const float mean = sum * 0.25f;
  const float tolerance = mean * kRadarCalTolerancePercent / 100.0f;
  float largest = 0.0f;
  int worst = 0;
  int outliers = 0;
  for (int i = 0; i < kRadarCalSamples; ++i) {
    const float deviation = std::fabs(samples_[i] - mean);
    if (deviation >= largest) {
      largest = deviation;
      worst = i;
    }
    if (deviation > tolerance) ++outliers;
    if (radar_cal_logging()) {
      debug_printf(DLOG_TS "Radar Cal:  Avg %d = %3.2f, %d outliers\n", get_current_time_us(), i, samples_[i],
                   outliers);
    }
  }
  // One outlier is tolerated because the sample farthest from the mean is dropped below. Samples
  // 30, 30, 30 and 34 have mean 31 and tolerance 1.55, so just the 34 is out, and the other three
  // give 30.
  if (outliers >= 2) {
    stop(RADAR_CAL_HIGH_VARIATION);
    if (radar_cal_logging()) {
      debug_printf(DLOG_TS "Radar Cal:  high mean variation [%3.2f, %3.2f, %3.2f, %3.2f]\n", get_current_time_us(),
                   samples_[0], samples_[1], samples_[2], samples_[3]);
    }
    return;
  }
  state_ = RADAR_CAL_DONE;
  pulses_per_ft_ = static_cast<float>((sum - samples_[worst]) / 3.0);
  if (radar_cal_logging()) {
    debug_printf(DLOG_TS "Radar Cal:  %2.2f pulses/ft\n", get_current_time_us(), pulses_per_ft_);
    debug_printf(DLOG_TS "Radar Cal:  %d of %d < %2.2f MPH\n", get_current_time_us(), slow_updates_, fast_updates_,
                 kRadarCalSlowRatio);
  }
}

// Everything is zeroed and the state set before send_status(), since the packet is filled from
// these members.
void RadarCal::stop(RadarCalState reason) {
  sample_distance_ft_ = 0.0f;
  total_distance_ft_ = 0.0f;
  pulses_per_ft_ = 0.0f;
  speed_mph_ = 0.0f;
  state_ = reason;
  send_status();
  if (radar_cal_logging()) debug_printf(DLOG_TS "Radar Cal:  cancelled\n", get_current_time_us());
}

void RadarCal::send_status() {
  GuiRadarCalibrationPacket packet{};
  packet.type = GUI_DATA_IN_RADAR_CALIBRATION;
  packet.state = state_;
  packet.total_distance_ft = total_distance_ft_;
  packet.pulses_per_ft = pulses_per_ft_;
  packet.speed_mph = speed_mph_;
  outputs_.post_status(packet);
}
