/*
 * Translates the system record, the lift state and the monitors' records into the plain input
 * structures that the downforce objects work on. The functions keep nothing between calls and
 * change none of their sources, so each result is a snapshot of the moment. Small shared helpers
 * decide what lifted, present and failed mean, which keeps the row, tick and log inputs in
 * agreement. Row counts are clamped before they serve as loop bounds.
 */
#include "dataproc/down_force/down_force_thread_inputs.h"

#include <algorithm>
#include <array>

#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/monitors/row_modules/srm_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/population_status.h"

namespace {

// The row module's events that take a row's load sensor out of use.
constexpr std::array<int32_t, 12> kLoadSensorFaultCodes = {903, 904, 912, 913, 916, 918, 930, 931, 932, 933, 934, 935};

// An unknown lift state counts as not lifted, whatever its lifted verdict says.
bool lifted_of(const PlanterLiftState& lift) { return lift.is_known() && lift.is_lifted(); }

// The lift state holds no lift counter; its lifted verdict stands for it.
int32_t lift_counter_of(bool lifted) { return lifted ? 1 : 0; }

uint8_t incab_down_force_flags(const system_info_data& info) {
  return info.feature_status[static_cast<std::size_t>(kFeatureKalvornDownForce)];
}

// Either source is enough: the module's own entry being active, or the detected flag of the in-cab
// downforce feature. Present can therefore be true while the module state is not active.
bool nimbrel_present(const system_info_data& info) {
  return info.nbm.entry.periph_state == PERIPH_ACTIVE || (incab_down_force_flags(info) & kFeatureDetected) != 0;
}

}  // namespace

// A row outside the array gives false instead of a read past its end. A muted alarm does not count
// as a failure.
bool row_failure_alarm(const population_status_t& rows, int row) {
  if (row < 0 || row >= kPopulationRows) return false;
  const population_row_t& r = rows.row[static_cast<std::size_t>(row)];
  return r.state == kRowStateAlarm && (r.flags & kRowMuted) == 0;
}

int32_t row_failure_alarm_count(const population_status_t& rows) {
  // The clamp keeps the loop inside the array should the record carry a negative or too large
  // count.
  const int count = std::clamp<int>(rows.row_count, 0, kPopulationRows);
  int32_t failed = 0;
  for (int r = 0; r < count; ++r) failed += row_failure_alarm(rows, r) ? 1 : 0;
  return failed;
}

bool row_module_fault(const DataProc::SrmEvents& events, int row) {
  return std::any_of(kLoadSensorFaultCodes.begin(), kLoadSensorFaultCodes.end(),
                     [&](int32_t code) { return events.srm_event_active(row, code) != 0; });
}

DownForceRowInputs down_force_row_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                         const DownForceMonitors& monitors, bool planting, double ground_speed_mph) {
  DownForceRowInputs in;
  in.system_mode = info.system_mode;
  in.demo = info.demo_mode();
  in.nimbrel_module_state = info.nbm.entry.periph_state;
  in.nimbrel_present = nimbrel_present(info);
  in.planting = planting;
  in.lifted = lifted_of(lift);
  // Needs in.lifted from the line before. The counter moves between 0 and 1 and does not add up
  // over repeated lifts.
  in.lift_counter = lift_counter_of(in.lifted);
  in.ground_speed = ground_speed_mph;
  // Rows past the count keep the default of row_failed; a count above the block's 54 rows is cut
  // to rows 0 to 53.
  const int rows = std::clamp<int>(monitors.row_failure.row_count, 0, kDownForceBlockRows);
  for (int r = 0; r < rows; ++r) {
    // A row fails through its unmuted alarm or through a row module fault. The failed_rows count
    // of the tick inputs takes in the alarms alone, so the two can differ.
    in.row_failed[static_cast<std::size_t>(r)] =
        row_failure_alarm(monitors.row_failure, r) || row_module_fault(monitors.srm_events, r);
  }
  return in;
}

DownForceTickInputs down_force_tick_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                           const DownForceMonitors& monitors, int32_t planter_control_status,
                                           int64_t now_us, uint8_t active_sensors) {
  DownForceTickInputs in;
  in.now_us = now_us;
  in.system_mode = info.system_mode;
  in.run_state = info.system_status;
  in.planter_control_reported = planter_control_status != 0;
  in.nimbrel_module_state = info.nbm.entry.periph_state;
  in.nimbrel_reset_count = static_cast<int32_t>(info.nbm.entry.counter);
  in.nimbrel_present = nimbrel_present(info);
  in.incab_down_force_flags = incab_down_force_flags(info);
  // Stops at the end of the shorter array; states without a source entry keep their default.
  for (std::size_t i = 0; i < in.row_module_states.size() && i < info.srm.size(); ++i) {
    in.row_module_states[i] = info.srm[i].periph_state;
  }
  in.failed_rows = row_failure_alarm_count(monitors.row_failure);
  in.lifted = lifted_of(lift);
  in.lift_counter = lift_counter_of(in.lifted);
  in.planting_state = info.planting;
  in.row_modules_blocking = monitors.srm_events.srm_alarm_active() != 0;
  in.active_sensors = active_sensors;
  return in;
}

uint8_t lift_switch_status_code(const PlanterLiftState& lift, bool lift_switch_event) {
  const bool input = lift.cpm_present != 0 || lift.lift_sensor_present != 0 || lift.srm_present != 0 || lift.row_count != 0;
  // Checked first, so the lift-switch event has no effect without an input: no input with the
  // event active gives 0, one input with it gives 3.
  if (!input) return kLiftSwitchNoInput;
  return lift_switch_event ? kLiftSwitchWarning : kLiftSwitchGood;
}

NimbrelLogInputs nimbrel_log_inputs(const system_info_data& info, bool kalvorn, int64_t now_us) {
  NimbrelLogInputs in;
  in.now_us = now_us;
  in.module_present = nimbrel_present(info);
  in.serial_number = info.kv_serial_number;
  in.kalvorn = kalvorn;
  in.demo = info.demo_mode();
  in.display_hardware_version = info.hardware_version;
  in.display_serial_number = info.serial_number;
  in.used_percent = info.storage_used_percent;
  return in;
}
