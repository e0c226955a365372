// The DC packets whose handling is the system status work of the data
// processing thread: readiness, resets and notifications, GPS and
// planter-state packets, peripheral statistics, test responses and GUI
// forwards. The base handles none of them (the packet is still released
// by the dispatcher); the status work installs its handlers over it.
#pragma once

#include <cstdint>

class SystemStatusHandlers {
 public:
  virtual ~SystemStatusHandlers() = default;

  // One per DC type (the number after each).
  virtual void row_unit_data(void* /*packet*/, int64_t /*now_us*/) {}                             // 6
  virtual void ready(void* /*packet*/, int64_t /*now_us*/) {}                                     // 11
  virtual void tk_reset(void* /*packet*/, int64_t /*now_us*/) {}                                  // 12
  virtual void notification(void* /*packet*/, int64_t /*now_us*/) {}                              // 13
  virtual void rum_update_status(void* /*packet*/, int64_t /*now_us*/) {}                         // 14
  virtual void periph_update_failure(void* /*packet*/, int64_t /*now_us*/) {}                     // 15
  virtual void basic_periph_stats(void* /*packet*/, int64_t /*now_us*/) {}                        // 17
  virtual void rs485_periph_stats(void* /*packet*/, int64_t /*now_us*/) {}                        // 18
  virtual void cx_ready(void* /*packet*/, int64_t /*now_us*/) {}                                  // 22
  virtual void kv_ready(void* /*packet*/, int64_t /*now_us*/) {}                                  // 25
  virtual void gps_data(void* /*packet*/, int64_t /*now_us*/) {}                                  // 28
  virtual void raw_gps_data(void* /*packet*/, int64_t /*now_us*/) {}                              // 29
  virtual void gps_state(void* /*packet*/, int64_t /*now_us*/) {}                                 // 30
  virtual void sv_data(void* /*packet*/, int64_t /*now_us*/) {}                                   // 34
  virtual void swath_state(void* /*packet*/, int64_t /*now_us*/) {}                               // 35
  virtual void variable_rate_state(void* /*packet*/, int64_t /*now_us*/) {}                       // 36
  virtual void update_planter_location(void* /*packet*/, int64_t /*now_us*/) {}                   // 37
  virtual void enable_gps_logging(void* /*packet*/, int64_t /*now_us*/) {}                        // 42
  virtual void disable_gps_logging(void* /*packet*/, int64_t /*now_us*/) {}                       // 43
  virtual void delete_planted_map(void* /*packet*/, int64_t /*now_us*/) {}                        // 44
  virtual void incab_data(void* /*packet*/, int64_t /*now_us*/) {}                                // 45
  virtual void gps_end_of_sim(void* /*packet*/, int64_t /*now_us*/) {}                            // 51
  virtual void lnm_ready(void* /*packet*/, int64_t /*now_us*/) {}                                 // 55
  virtual void tk_info(void* /*packet*/, int64_t /*now_us*/) {}                                   // 57
  virtual void srm_info(void* /*packet*/, int64_t /*now_us*/) {}                                  // 58
  virtual void gps_beginning_of_sim(void* /*packet*/, int64_t /*now_us*/) {}                      // 75
  virtual void planter_lift_data(void* /*packet*/, int64_t /*now_us*/) {}                         // 76
  virtual void planter_feature_status(void* /*packet*/, int64_t /*now_us*/) {}                    // 80
  virtual void can_testdata(void* /*packet*/, int64_t /*now_us*/) {}                              // 81
  virtual void active_periph_config(void* /*packet*/, int64_t /*now_us*/) {}                      // 82
  virtual void reset(void* /*packet*/, int64_t /*now_us*/) {}                                     // 83
  virtual void srm_packet_stats(void* /*packet*/, int64_t /*now_us*/) {}                          // 84
  virtual void system_loc_status(void* /*packet*/, int64_t /*now_us*/) {}                         // 86
  virtual void can_stats(void* /*packet*/, int64_t /*now_us*/) {}                                 // 87
  virtual void srm_advanced_applied_force_test_response(void* /*packet*/, int64_t /*now_us*/) {}  // 88
  virtual void srm_air_purge_test_response(void* /*packet*/, int64_t /*now_us*/) {}               // 89
  virtual void srm_applied_force_test_response(void* /*packet*/, int64_t /*now_us*/) {}           // 90
  virtual void srm_voltage_current_test_response(void* /*packet*/, int64_t /*now_us*/) {}         // 91
  virtual void srm_high_speed_data(void* /*packet*/, int64_t /*now_us*/) {}                       // 94
  virtual void srm_du_gyro_offset(void* /*packet*/, int64_t /*now_us*/) {}                        // 98
  virtual void dug_versions(void* /*packet*/, int64_t /*now_us*/) {}                              // 99
  virtual void srm_gm_update_status(void* /*packet*/, int64_t /*now_us*/) {}                      // 101
  virtual void dug_status(void* /*packet*/, int64_t /*now_us*/) {}                                // 108
  virtual void srm_du_flow_reducer_status(void* /*packet*/, int64_t /*now_us*/) {}                // 109
  virtual void planter_control_status(void* /*packet*/, int64_t /*now_us*/) {}                    // 114
  virtual void srm_du_blower_control_status(void* /*packet*/, int64_t /*now_us*/) {}              // 115
};

// The installed handlers; the base until set_system_status_handlers.
SystemStatusHandlers& system_status_handlers();
// Installs handlers (null: the base again); the caller keeps them alive.
void set_system_status_handlers(SystemStatusHandlers* handlers);
