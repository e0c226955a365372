// The start and stop delay samples of the swath clutch calibration and the
// statistics taken over them: trimmed window means, the low percentile,
// the field delays of a history and the seed-count average that leaves out
// rows seeding far below the others.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ClutchDelaySample {
  int32_t delay_ms = 0;  // sensor offset included
  float meter_rps = 0.0f;
  bool operator==(const ClutchDelaySample&) const = default;
};

// Oldest sample first.
using ClutchSampleQueue = std::deque<ClutchDelaySample>;

// A mean delay (ms, rounded) and the mean meter speed of its samples.
struct ClutchDelayMean {
  int32_t delay_ms = 0;
  float meter_rps = 0.0f;
  bool operator==(const ClutchDelayMean&) const = default;
};

struct TrimmedWindow {
  int window;       // newest samples looked at
  int low_percent;  // of the window, trimmed from the low end
  int high_percent;
  int32_t lowest_ms;  // samples outside [lowest_ms, highest_ms] are left out
  int32_t highest_ms;
};

// {0, 0} when no sample is left.
ClutchDelayMean trimmed_window_mean(const ClutchSampleQueue& queue, const TrimmedWindow& window);
// The sample a tenth of the way up the newest window samples of 0 to 2000 ms,
// sorted by delay; {0, 0} when there is none.
ClutchDelaySample window_percentile(const ClutchSampleQueue& queue, int window);

// The delay of one start or stop in ms from the seed and output times
// (seconds in the modules' time bases, which wrap at 4.095 s), with the
// seed sensor's offset: 45 ms for a Glimora sensor, else 160 ms. Stops of
// electric drives may lead their output by up to 1 s.
int32_t clutch_delay_ms(float seed_time_s, float output_time_s, bool start, bool glimora_sensor);

// Seconds; -1.0 for an empty history.
float field_start_delay(const ClutchSampleQueue& queue, int window);
// electric_drives: the planter's drives are electric; with
// variation_configured the low percentile gives the delay.
float field_stop_delay(const ClutchSampleQueue& queue, int window, bool electric_drives, bool variation_configured);

// The seeds a row is expected to count: the integer mean of the totals
// without the lowest and the highest, then without each lowest that lies
// outside 0.8 to 1.2 of the mean of the others, while three or more remain.
// log, when given, takes a debug line for each step.
using ClutchLog = std::function<void(const std::string&)>;
// Hands the formatted line to log, when there is one.
[[gnu::format(printf, 2, 3)]] void clutch_log(const ClutchLog& log, const char* format, ...);
int32_t seed_count_average(std::vector<int32_t> totals, const ClutchLog& log = {});
