// The SRM and row trackers of the data processing thread: the row-module
// events, SRM presence, the active-row counter and the peak-stability
// tracker. The presence, count and peak trackers take their packets and
// steps; the judgements they would make are not built yet.
#pragma once

#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"
#include "dataproc/monitors/srm_events.h"

class SrmRowTracker {
 public:
  void configure(const veltrin::config::ConfigRef& /*config*/) {}
  void step_5s(const system_info_data& /*info*/) {}
  // Every configured SRM is present; always so while presence is not tracked.
  int32_t all_present() const { return 1; }
};

class ActiveRowCounter {
 public:
  void clear() {}
};

class PeakStabilityTracker {
 public:
  void reset() {}
  void process_peak_nominal_spacing(const ThreadComm::DcBodyHeader& /*packet*/) {}
};
