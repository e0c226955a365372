// Shared rules of the row module setup: the conversions of configuration
// values into payload integers and the facts about the module every payload
// asks for. Internal to srm_planter_setup*.cpp.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "comm/periph/srm_planter_setup.h"

namespace Comm::srm_setup {

// Toward zero; NaN gives 0 and values beyond 64 bits saturate.
inline int64_t truncated(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.0e18) return std::numeric_limits<int64_t>::max();
  if (x <= -9.0e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// Adds 0.5, then truncates (so -1.3 gives -0.8 truncated to 0).
inline int64_t rounded(double x) { return truncated(x + 0.5); }

// Half away from zero.
inline int64_t rounded_by_sign(double x) { return truncated(x > 0 ? x + 0.5 : x - 0.5); }

struct SetupFacts {
  const veltrin::config::PlanterConfig& config;
  int index;
  int row;            // -1 when none
  bool first_module;  // index 0 while the module row map is configured
  bool with_row;      // row 0..53 with a row_active and a row_y_offset value
  bool flow_reducer;
  bool blower_control;  // only without a flow reducer
  int drive_section;    // the row's drive section index, -1 when none
  bool valid_drive_section;
  int swath_section;  // of the row, -1 when none
};

void fill_general(const SetupFacts& facts, SrmPayload<10>& payload);
void fill_krotor(const SetupFacts& facts, SrmPayload<38>& payload);
void fill_kalvorn_port(const SetupFacts& facts, bool kalvorn_down_force, SrmPayload<8>& payload);
void fill_sensor_payloads(const SetupFacts& facts, SrmPlanterSetup& setup);
void fill_liquid(const SetupFacts& facts, SrmPlanterSetup& setup);

}  // namespace Comm::srm_setup
