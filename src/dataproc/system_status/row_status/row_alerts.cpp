/*
 * Turns load-cell diagnostics and module states into event flags, alert levels and posted events.
 * Each update sets the flags, then the base level of each row, then applies the events one code at
 * a time, which can only raise levels. The global system information record holds flags, levels
 * and announced markers, while this class remembers what it last posted, so that an event goes out
 * on a change and not on each pass. The markers outlast the event and hold back repeated popups
 * until they are cleared.
 */
#include "dataproc/system_status/row_status/row_alerts.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_definition.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int32_t kRumSystemId = 4;
constexpr int kLiftCategory = 1;

// Index of an event code in the per-code arrays.
constexpr int event_index(int code) { return code - kRumEventFirstCode; }

constexpr int kLiftSwitchMissing = event_index(405);
constexpr int kFirstLoadCellEvent = event_index(411);
constexpr int kLastLoadCellEvent = event_index(418);
constexpr int kNegativeLoad = event_index(411);
constexpr int kHighLoad = event_index(412);
constexpr int kExcessiveVariation = event_index(413);
constexpr int kLowVariation = event_index(414);
constexpr int kUniqueLoad = event_index(415);
constexpr int kOutOfRange = event_index(416);
constexpr int kIntermittent = event_index(417);

bool alert_lines_wanted() { return opt::d_event_log != 0 || opt::d_detailed_log != 0; }

// One of these is enough to silence the load cells: diagnosis disabled, the other down force
// system, or system mode 2.
bool load_cell_events_off(const PlanterConfig& config) {
  return config.sensors().load().diag_mode() ==
             veltrin::config::PlanterConfig_PlanterSensors_Load::DIAG_MODE_DISABLED ||
         config.down_force().down_force_system() ==
             veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN ||
         system_info().system_mode == 2;
}

bool any_row_announced(int index) {
  const auto& rows = system_info().rows;
  return std::any_of(rows.begin(), rows.end(), [index](const RowInfo& row) { return row.announced[index] != 0; });
}

// An activation posts no popup for these codes on a row that announced it.
bool popup_held_when_announced(int code) { return code == 409 || (code >= 411 && code <= 414); }

uint8_t as_flag(uint8_t value) { return value != 0 ? 1 : 0; }

}  // namespace

void RowAlerts::update_row_alerts(const PlanterConfig& config,
                                  const std::array<LoadCellDiagnostics, kSystemInfoRows>& load_cells,
                                  uint8_t lift_level) {
  system_info_data& record = system_info();
  update_load_cell_flags(config, load_cells);
  update_base_levels();
  // The triple starts afresh on each pass, so that a cleared alert does not linger. The lift entry
  // starts at 0 while the lift switch flag is set, and at 1 otherwise; the events below may raise
  // it.
  record.alert_triple = {1, static_cast<uint8_t>(record.rum_event_flags[kLiftSwitchMissing] != 0 ? 0 : 1), 1};
  for (int index = 0; index < kRumEventCount; ++index) apply_event(index);
  record.alert_triple[kLiftCategory] = std::max(record.alert_triple[kLiftCategory], lift_level);
  // Saved after the events, so that the next pass compares with the final level of this one.
  for (int r = 0; r < kSystemInfoRows; ++r) previous_levels_[r] = record.rows[r].alert_level;
}

void RowAlerts::update_load_cell_flags(const PlanterConfig& config,
                                       const std::array<LoadCellDiagnostics, kSystemInfoRows>& load_cells) {
  system_info_data& record = system_info();
  const bool off = load_cell_events_off(config);
  // Read once before the rows, so that each row is judged by the same answer. The markers
  // themselves are set later, in apply_event().
  const bool unique_announced = any_row_announced(kUniqueLoad);
  for (int r = 0; r < kSystemInfoRows; ++r) {
    RowInfo& row = record.rows[r];
    row.rum_in_error = row.rum_state == 4 ? 1 : 0;
    auto& flags = row.event_flags;
    if (off) {
      // The end of a fill is exclusive, hence the + 1 that takes in event 418.
      std::fill(flags.begin() + kFirstLoadCellEvent, flags.begin() + kLastLoadCellEvent + 1, 0);
      continue;
    }
    const LoadCellDiagnostics& cell = load_cells[r];
    flags[kNegativeLoad] = as_flag(cell.negative_load);
    flags[kHighLoad] = as_flag(cell.high_load);
    flags[kExcessiveVariation] = as_flag(cell.excessive_variation);
    flags[kLowVariation] = as_flag(cell.low_variation);
    // With a marker set on some row, a nonzero diagnostic leaves the flag as it is: an active
    // event stays active, but a cleared one cannot rise again until the markers are cleared.
    if (cell.unique_load == 0) {
      flags[kUniqueLoad] = 0;
    } else if (!unique_announced) {
      flags[kUniqueLoad] = 1;
    }
    // Only a high nibble of exactly 1 counts: 0x1F is out of range, 0x2F is not. The marker of
    // this row holds back a second rise, as for the unique load.
    if ((cell.status >> 4) != 1) {
      flags[kOutOfRange] = 0;
    } else if (row.announced[kOutOfRange] == 0) {
      flags[kOutOfRange] = 1;
    }
    // Keeps the nibble, not 0 or 1: 0x30 stores 3, and apply_event() takes a nonzero value as
    // active.
    flags[kIntermittent] = static_cast<uint8_t>(cell.intermittency >> 4);
  }
}

void RowAlerts::update_base_levels() {
  for (int r = 0; r < kSystemInfoRows; ++r) {
    RowInfo& row = system_info().rows[r];
    row.category_levels = {1, 1, 1};
    uint8_t level = 1;
    bool alarm = false;
    // The alarm states are tested first and win: state 3 with a changed sensor is level 6. State 1
    // with comm_quality 2 gives level 4, while state 0 ignores the quality.
    if (row.rum_state == 3 || row.rum_state == 4 || row.rum_state == 6) {
      level = 6;
      alarm = true;
    } else if (row.rum_state == 2 || row.rum_state == 5 || row.aux_sensor_changed != 0 ||
               (row.rum_state != 0 && row.comm_quality != 1)) {
      level = 4;
    }
    row.alert_level = level;
    // base_levels_ serves the log alone: a line is written when the base level changes, whatever
    // the events add to it later.
    if (level == base_levels_[r]) continue;
    base_levels_[r] = level;
    if (!alert_lines_wanted()) continue;
    if (alarm) {
      debug_printf(DLOG_TS "RUM %d ALARM:  update_error=%d, lost=%d, error=%d\n", get_current_time_us(), r,
                   row.rum_state == 6, row.rum_state == 3, row.rum_state == 4);
    } else if (level == 4) {
      debug_printf(DLOG_TS "RUM %d ALERT:  needs_update=%d, updating=%d, aux_sensor_changed=%d, comm_error=%d\n",
                   get_current_time_us(), r, row.rum_state == 2, row.rum_state == 5, row.aux_sensor_changed,
                   row.comm_quality);
    }
  }
}

void RowAlerts::apply_event(int index) {
  const int code = kRumEventFirstCode + index;
  const system_log_event_definition_t* definition = syslog_lookup_event(code);
  // The component id becomes an index into the three category levels, so a definition outside 0 to
  // 2 must be dropped here.
  if (definition == nullptr || definition->system_id != kRumSystemId || definition->component_id < 0 ||
      definition->component_id > 2) {
    return;
  }
  const int category = definition->component_id;
  const auto severity = static_cast<uint8_t>(definition->status_level);
  system_info_data& record = system_info();
  for (int r = 0; r < kSystemInfoRows; ++r) {
    RowInfo& row = record.rows[r];
    const bool active = row.event_flags[index] != 0;
    if (active) {
      row.category_levels[category] = std::max(row.category_levels[category], severity);
      record.alert_triple[category] = std::max(record.alert_triple[category], severity);
      if (severity > row.alert_level) {
        row.alert_level = severity;
        // Compared with the final level of the last pass, so a lasting alert is logged once: at
        // level 4 before, a severity of 4 prints nothing.
        if (severity > previous_levels_[r] && alert_lines_wanted()) {
          debug_printf(DLOG_TS "RUM %d ALERT:  event %d  %s\n", get_current_time_us(), r, code,
                       definition->title.untranslated());
        }
      }
    }
    // Levels are renewed on each pass, but posting happens on a change only.
    if (active == posted_[r][index]) continue;
    int32_t popup = 1;
    // For the unique load, one announced row silences the others. If rows 3 and 7 rise together,
    // row 3 posts with a popup and sets its marker below, so row 7 posts without one.
    if (active && ((popup_held_when_announced(code) && row.announced[index] != 0) ||
                   (index == kUniqueLoad && any_row_announced(kUniqueLoad)))) {
      popup = 0;
    }
    outputs_.post_event(code, r, active, popup, "");
    if (active) row.announced[index] = 1;
    posted_[r][index] = active;
  }
  const bool system_active = record.rum_event_flags[index] != 0;
  if (system_active) record.alert_triple[category] = std::max(record.alert_triple[category], severity);
  // System events have no announced marker and are posted under row 0, with a popup argument of 1
  // on both rise and fall.
  if (system_active != system_posted_[index]) {
    outputs_.post_event(code, 0, system_active, 1, "");
    system_posted_[index] = system_active;
  }
}

// Leaves posted_ alone, so an event that is still active is not posted again; its next rise may
// show a popup.
void RowAlerts::clear_announced_markers() {
  for (RowInfo& row : system_info().rows) row.announced.fill(0);
}
