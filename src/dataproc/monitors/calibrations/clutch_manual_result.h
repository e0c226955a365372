// The delays a manual swath clutch calibration measured: from the cycle
// samples of the rows that seeded like the others, the trimmed start delay,
// the stop delay (a trimmed mean for electric drives, else the low decile
// with the spread up to the high decile in seeds as its variation) and the
// meter speed the samples were taken at.
#pragma once

#include <cstdint>
#include <vector>

#include "dataproc/monitors/calibrations/clutch_delay_samples.h"

// One calibrating row that counted seeds and has start and stop samples.
struct ClutchRowCycles {
  int row = 0;
  int32_t total_seeds = 0;
  const ClutchSampleQueue* starts = nullptr;
  const ClutchSampleQueue* stops = nullptr;
};

struct ManualClutchResult {
  bool collected = false;  // at least 10 starts and stops and a Tnom value
  float start_delay_s = 0.0f;
  bool has_stop = false;  // false: no positive Tnom
  float stop_delay_s = 0.0f;
  float stop_variation = 0.0f;  // seeds
  bool limited = false;         // the variation was capped
  float meter_rps = 0.0f;
};

// tnom_values: the nominal times between seeds (ms) of the start phases.
// stop_variation_cap applies when positive. log takes the debug lines.
ManualClutchResult compute_manual_clutch_result(const std::vector<ClutchRowCycles>& rows,
                                                std::vector<int32_t> tnom_values, bool electric_drives,
                                                float stop_variation_cap, const ClutchLog& log);
