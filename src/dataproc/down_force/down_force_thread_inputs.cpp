#include "dataproc/down_force/down_force_thread_inputs.h"

#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_data.h"

namespace {

bool lifted_of(const PlanterLiftState& lift) { return lift.is_known() && lift.is_lifted(); }

}  // namespace

DownForceRowInputs down_force_row_inputs(const system_info_data& info, const PlanterLiftState& lift, bool planting,
                                         double ground_speed_mph) {
  DownForceRowInputs in;
  in.system_mode = info.system_mode;
  in.demo = info.demo_mode();
  in.nimbrel_module_state = info.nbm.entry.periph_state;
  in.nimbrel_present = in.nimbrel_module_state == PERIPH_ACTIVE;
  in.planting = planting;
  in.lifted = lifted_of(lift);
  in.lift_counter = in.lifted ? 1 : 0;
  in.ground_speed = ground_speed_mph;
  return in;
}

DownForceTickInputs down_force_tick_inputs(const system_info_data& info, const PlanterLiftState& lift,
                                           int32_t planter_control_status, int64_t now_us, uint8_t active_sensors) {
  DownForceTickInputs in;
  in.now_us = now_us;
  in.system_mode = info.system_mode;
  in.run_state = info.system_status;
  in.planter_control_reported = planter_control_status != 0;
  in.nimbrel_module_state = info.nbm.entry.periph_state;
  in.nimbrel_reset_count = static_cast<int32_t>(info.nbm.entry.counter);
  in.nimbrel_present = in.nimbrel_module_state == PERIPH_ACTIVE;
  for (std::size_t i = 0; i < in.row_module_states.size() && i < info.srm.size(); ++i) {
    in.row_module_states[i] = info.srm[i].periph_state;
  }
  in.lifted = lifted_of(lift);
  in.lift_counter = in.lifted ? 1 : 0;
  in.planting_state = info.planting;
  in.active_sensors = active_sensors;
  return in;
}

NimbrelLogInputs nimbrel_log_inputs(const system_info_data& info, bool kalvorn, int64_t now_us) {
  NimbrelLogInputs in;
  in.now_us = now_us;
  in.module_present = info.nbm.entry.periph_state == PERIPH_ACTIVE;
  in.serial_number = info.kv_serial_number;
  in.kalvorn = kalvorn;
  in.demo = info.demo_mode();
  in.display_hardware_version = info.hardware_version;
  in.display_serial_number = info.serial_number;
  in.used_percent = info.storage_used_percent;
  return in;
}
