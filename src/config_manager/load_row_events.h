// The system events that record a user's change of the load cells: a row's
// load cell switched off (418), one gain set on several rows (404), or
// single rows' gains set (402). Rows past the 54th are never compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {

inline constexpr int32_t kEventPinCalFactorSet = 402;
inline constexpr int32_t kEventPinCalFactorAllRows = 404;
inline constexpr int32_t kEventLoadCellDisabled = 418;

struct LoadRowEvent {
  int32_t code = 0;
  int32_t row = 0;      // counted from 0; 0 for 404
  float gain = 0.0f;    // the new gain (402, 404)
  std::string details;  // " to %.1f" with the gain times 1000, empty for 418
};

// The events that the change from old_config to new_config raises, in
// posting order: the disabled rows, then either one 404 or the 402s.
std::vector<LoadRowEvent> load_row_events(const veltrin::config::PlanterConfig& old_config,
                                          const veltrin::config::PlanterConfig& new_config);

// Posts the events, logging the gain changes with d_downforce or d_detailed_log.
void post_load_row_events(const std::vector<LoadRowEvent>& events);

}  // namespace ThreadComm
