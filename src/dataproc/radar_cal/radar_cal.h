// The radar calibration: while the operator drives a stretch at steady
// speed, counts the ground-speed radar's pulses against the distance the
// GPS measures, in four samples of at least 75 ft, and gives the radar's
// pulses per foot. Owned and called by the planter control thread; every
// change of its state, and every loop pass of a run, sends a status to the
// GUI.
//
// States: IDLE until the first start; STARTING waits for more than 4 mph
// with movement; RUNNING samples; the run ends in DONE or in one of the
// failure states, which stay until the next start. No moving location for
// more than 4 s, or no radar pulses for more than 4 s, counted from the
// start at the earliest, ends a run.
#pragma once

#include <cstdint>

#include "dataproc/radar_cal/radar_cal_outputs.h"
#include "platform/clock_source.h"

enum RadarCalState : int32_t {
  RADAR_CAL_IDLE = 0,
  RADAR_CAL_STARTING = 1,
  RADAR_CAL_RUNNING = 2,
  RADAR_CAL_DONE = 3,
  RADAR_CAL_CANCELLED = 4,
  RADAR_CAL_TOO_SLOW = 5,
  RADAR_CAL_GPS_TIMEOUT = 6,
  RADAR_CAL_RADAR_TIMEOUT = 7,
  RADAR_CAL_HIGH_VARIATION = 8,
};

inline constexpr int kRadarCalSamples = 4;

class RadarCal {
 public:
  // Reads the program clock from clock when a run starts.
  explicit RadarCal(RadarCalOutputs& outputs = gui_radar_cal_outputs(), ClockSource& clock = system_clock_source());

  // The operator's command: 1 starts, 0 cancels, others do nothing.
  void command(int32_t value);
  void start();
  // A GPS location update: distance since the previous one, ground speed.
  void on_location(float distance_ft, float speed_mph, int64_t time_us);
  // A radar report of pulse_count pulses.
  void on_radar_pulses(int64_t time_us, int32_t pulse_count);
  // One pass of the thread's loop: time-outs, sampling and the result.
  void update(int64_t now_us);
  // Ends the run in reason, with distance, result and speed zeroed.
  void stop(RadarCalState reason);
  void send_status();

  RadarCalState state() const { return state_; }
  float pulses_per_ft() const { return pulses_per_ft_; }
  float total_distance_ft() const { return total_distance_ft_; }
  int32_t sample_count() const { return sample_count_; }
  float sample(int index) const { return samples_[index]; }

 private:
  void take_sample();
  void evaluate();

  RadarCalOutputs& outputs_;
  ClockSource& clock_;
  RadarCalState state_ = RADAR_CAL_IDLE;
  float speed_mph_ = 0.0f;
  int64_t last_gps_us_ = 0;    // latest location update that moved
  int64_t last_radar_us_ = 0;  // latest radar report with pulses
  float pulses_ = 0.0f;        // since the last sample
  int64_t start_us_ = 0;
  int32_t slow_updates_ = 0;  // running updates below 4 mph
  int32_t fast_updates_ = 0;  // running updates at 4 mph or more
  int32_t sample_count_ = 0;
  float sample_distance_ft_ = 0.0f;
  float total_distance_ft_ = 0.0f;
  float pulses_per_ft_ = 0.0f;
  float samples_[kRadarCalSamples] = {};
};
