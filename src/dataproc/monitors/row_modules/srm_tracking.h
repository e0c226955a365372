// The SRM and row trackers of the data processing thread: the row-module
// events and SRM presence. The presence tracker takes its steps; the
// judgements it would make are not built yet.
#pragma once

#include <cstdint>

#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "dataproc/monitors/row_modules/srm_events.h"

class SrmRowTracker {
 public:
  void configure(const veltrin::config::ConfigRef& /*config*/) {}
  void step_5s(const system_info_data& /*info*/) {}
  // Every configured SRM is present; always so while presence is not tracked.
  int32_t all_present() const { return 1; }
};
