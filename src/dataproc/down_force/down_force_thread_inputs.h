// What the downforce objects read of the data processing thread's state,
// gathered from its system record and lift state.
#pragma once

#include <cstdint>

#include "dataproc/down_force/down_force_status.h"
#include "dataproc/down_force/down_force_supervisor.h"
#include "dataproc/down_force/nimbrel_log.h"

struct system_info_data;
struct PlanterLiftState;

DownForceRowInputs down_force_row_inputs(const system_info_data& info, const PlanterLiftState& lift, bool planting,
                                         double ground_speed_mph);
DownForceTickInputs down_force_tick_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                           int32_t planter_control_status, int64_t now_us, uint8_t active_sensors);
NimbrelLogInputs nimbrel_log_inputs(const system_info_data& info, bool kalvorn, int64_t now_us);
