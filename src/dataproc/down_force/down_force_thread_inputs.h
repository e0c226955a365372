// What the downforce objects read of the data processing thread's state,
// gathered from its system record, its lift state and what its monitors
// keep: the row failure monitor's rows and the row modules' events.
#pragma once

#include <cstdint>

#include "dataproc/down_force/row_load/down_force_status.h"
#include "dataproc/down_force/control/down_force_supervisor.h"
#include "dataproc/down_force/nimbrel_log.h"

struct system_info_data;
struct PlanterLiftState;
struct population_status_t;
namespace DataProc {
class SrmEvents;
}

// The thread's monitors that downforce reads.
struct DownForceMonitors {
  const population_status_t& row_failure;  // the row failure monitor's record
  const DataProc::SrmEvents& srm_events;
};

// The row failure monitor holds the row in its alarm state, unmuted.
bool row_failure_alarm(const population_status_t& rows, int row);
// Rows below the record's row count in that state.
int32_t row_failure_alarm_count(const population_status_t& rows);
// One of the row module's load-sensor fault events is active for the row.
bool row_module_fault(const DataProc::SrmEvents& events, int row);

DownForceRowInputs down_force_row_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                         const DownForceMonitors& monitors, bool planting, double ground_speed_mph);
DownForceTickInputs down_force_tick_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                           const DownForceMonitors& monitors, int32_t planter_control_status,
                                           int64_t now_us, uint8_t active_sensors);
// The lift switch's status code the system record carries.
inline constexpr uint8_t kLiftSwitchNoInput = 0;
inline constexpr uint8_t kLiftSwitchGood = 1;
inline constexpr uint8_t kLiftSwitchWarning = 3;
// No lift input: 0; the downforce lift-switch event active: the warning; else good.
uint8_t lift_switch_status_code(const PlanterLiftState& lift, bool lift_switch_event);
NimbrelLogInputs nimbrel_log_inputs(const system_info_data& info, bool kalvorn, int64_t now_us);
