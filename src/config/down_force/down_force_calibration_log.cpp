/*
 * Builds one text line of gains and one of zero offsets from the load rows and logs each with its
 * own time stamp.
 */
#include "config/down_force/down_force_calibration_log.h"

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/upgrade/upgrade_rules.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace veltrin::config {

void log_down_force_calibration(const PlanterConfig& config) {
  debug_printf(DLOG_TS "Set down force calibration\n", get_current_time_us());
  const auto& rows = config.sensors().load().row();
  // One bound serves both loops: Get never passes the end of a short list, and a longer list is
  // cut. With no rows only the labels are logged.
  const int count = std::min(rows.size(), kLoadSensorRowCount);
  std::string text = "KV Gains:  ";
  for (int i = 0; i < count; ++i) string_appendf(&text, "%.3f ", static_cast<double>(rows.Get(i).gain()));
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
  text = "KV Offsets:  ";
  for (int i = 0; i < count; ++i) string_appendf(&text, "%d ", rows.Get(i).zero_offset());
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
}

}  // namespace veltrin::config
