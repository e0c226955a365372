#include "dataproc/health_checks/health_check_objects.h"

void HealthCheckObjects::update_all(uint8_t incab_switches, const system_info_data& info, int64_t now_us) {
  if (now_us - last_tick_us_ <= kTickUs) return;
  last_tick_us_ = now_us;
  lintrel_power.update_state();
  lintrel_stability.update_state();
  lintrel_wiring.update_state();
  lintrel_manual_swath.update_state();
  lintrel_orientation.update_state();
  lintrel_hydraulic_motor_purge.update_state(incab_switches, info);
  kalvorn_air_purge.update_state(incab_switches, info);
  kalvorn_applied_force.update_state(incab_switches, info);
  kalvorn_voltage_current.update_state(incab_switches, info);
  kalvorn_advanced_applied_force.update_state(incab_switches, info);
  krotor_voltage_current.update_state(incab_switches, info);
  vellox_voltage_current.update_state(incab_switches, info);
  kdose_quick.update_state(incab_switches, info);
  kdose_pump_calibration.update_state(incab_switches, info);
  system_voltage_current.update_state(incab_switches, info);
  krotor_insecticide_voltage_current.update_state(incab_switches, info);
  krotor_insecticide_calibration.update_state(incab_switches, info);
}
