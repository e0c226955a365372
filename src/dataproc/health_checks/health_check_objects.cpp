/*
 * Passes ticks, configurations and incoming reports on to the health checks that use them.
 * update_all is the periodic path and limits its own rate, so it may be called more often than the
 * checks need. The other methods forward at once, whatever the time since the last tick.
 */
#include "dataproc/health_checks/health_check_objects.h"

#include <initializer_list>

void HealthCheckObjects::update_all(uint8_t incab_switches, const system_info_data& info, int64_t now_us) {
  // Exactly 50,000 us is still too early. The next interval counts from the accepted call, so a
  // late call delays later ticks and missed ones are not made up.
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

// The orientation check, both purge tests and the insecticide calibration are left out here; they
// get no configuration through this object.
void HealthCheckObjects::configure_all(const veltrin::config::ConfigRef& config) {
  lintrel_power.update_config(config);
  lintrel_stability.update_config(config);
  lintrel_wiring.update_config(config);
  lintrel_manual_swath.update_config(config);
  system_voltage_current.update_config(config);
  kalvorn_applied_force.update_config(config);
  kalvorn_voltage_current.update_config(config);
  vellox_voltage_current.update_config(config);
  kalvorn_advanced_applied_force.update_config(config);
  kdose_quick.update_config(config);
  kdose_pump_calibration.update_config(config);
  krotor_voltage_current.update_config(config);
  krotor_insecticide_voltage_current.update_config(config);
}

void HealthCheckObjects::shutdown() { vellox_voltage_current.shutdown(); }

void HealthCheckObjects::lintrel_new_seeds(std::span<const uint8_t> counts) {
  lintrel_wiring.process_new_seeds(counts);
  // The wiring check takes every report, but the swath check sees counts only in state 5; reports
  // arriving in other states are not kept for it.
  if (lintrel_manual_swath.state() == 5) lintrel_manual_swath.process_new_seeds(counts);
}

void HealthCheckObjects::lintrel_variable_rate_state(const ThreadComm::DcVrReportPacket& packet) {
  lintrel_power.process_variable_rate_state(packet);
  lintrel_stability.process_variable_rate_state(packet);
  lintrel_wiring.process_variable_rate_state(packet);
}
