// Comparing the load rows of two configurations and posting the events.
#include "config_manager/load_row_events.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

using veltrin::config::PlanterConfig;

// Limits both comparisons below, so longer row lists are simply cut off at this count.
constexpr int kComparedRows = 54;

// The gain is widened to double before scaling: 0.0125 becomes " to 12.5".
std::string gain_details(float gain) {
  std::string text;
  string_printf(&text, " to %.1f", static_cast<double>(gain) * 1000.0);
  return text;
}

}  // namespace

std::vector<LoadRowEvent> load_row_events(const PlanterConfig& old_config, const PlanterConfig& new_config) {
  const auto& old_rows = old_config.sensors().load().row();
  const auto& new_rows = new_config.sensors().load().row();
  // A row present in only one of the configurations raises no event, and Get(i) stays in range for
  // both lists.
  const int both = std::min({old_rows.size(), new_rows.size(), kComparedRows});
  std::vector<LoadRowEvent> events;

  // The unsigned count is capped before the cast, so a huge num_rows cannot turn negative. With 16
  // planter rows and 24 entries in both lists, only rows 0 to 15 can raise 418, while gains are
  // compared on all 24.
  const int planter_rows = static_cast<int>(std::min<uint32_t>(new_config.planter().num_rows(), kComparedRows));
  for (int i = 0; i < both && i < planter_rows; ++i) {
    if (old_rows.Get(i).enabled() && !new_rows.Get(i).enabled()) events.push_back({kEventLoadCellDisabled, i, 0.0f, {}});
  }

  std::vector<int> changed;
  bool one_gain = true;
  for (int i = 0; i < both; ++i) {
    if (old_rows.Get(i).gain() == new_rows.Get(i).gain()) continue;
    // Comparing with the last changed row is enough: as long as each new gain equals the one
    // before it, all of them are equal.
    if (!changed.empty() && new_rows.Get(i).gain() != new_rows.Get(changed.back()).gain()) one_gain = false;
    changed.push_back(i);
  }
  // Unchanged rows do not count against a common gain. Gains 1.0, 1.0, 1.0 becoming 1.2, 1.0, 1.2
  // give one 404; becoming 1.2, 1.0, 1.3 they give a 402 for row 0 and one for row 2. A single
  // changed row is a 402.
  if (changed.size() >= 2 && one_gain) {
    const float gain = new_rows.Get(changed.front()).gain();
    events.push_back({kEventPinCalFactorAllRows, 0, gain, gain_details(gain)});
  } else {
    for (const int i : changed) {
      const float gain = new_rows.Get(i).gain();
      events.push_back({kEventPinCalFactorSet, i, gain, gain_details(gain)});
    }
  }
  return events;
}

void post_load_row_events(const std::vector<LoadRowEvent>& events) {
  const bool logging = opt::d_downforce != 0 || opt::d_detailed_log != 0;
  for (const LoadRowEvent& event : events) {
    if (logging && event.code == kEventPinCalFactorAllRows) {
      debug_printf(DLOG_TS "CONFIG: Adjusted down force gain on all rows to %.5f\n", get_current_time_us(),
                   static_cast<double>(event.gain));
    } else if (logging && event.code == kEventPinCalFactorSet) {
      debug_printf(DLOG_TS "CONFIG: Set down force gain on row %d to %.5f\n", get_current_time_us(), event.row,
                   static_cast<double>(event.gain));
    }
    // Posted whether or not logging is on; the switches affect only the debug lines.
    syslog_post_event(event.code, event.row, true, 1, nullptr, event.details.c_str());
  }
}

}  // namespace ThreadComm
