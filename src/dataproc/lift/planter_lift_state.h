// The planter lift state from up to four inputs, as the data processing
// thread copies it from the lift packets.
#pragma once

#include <cstdint>

struct PlanterLiftState {
  uint8_t known = 0;
  uint8_t lift_sensor_calibrated = 0;
  uint8_t cpm_present = 0;
  uint8_t cpm_lifted = 0;
  uint8_t lift_sensor_present = 0;
  uint8_t lift_sensor_lifted = 0;
  uint8_t srm_present = 0;
  uint8_t srm_state = 0;  // 0 lowered, 1 lifted, 2 transport
  uint8_t row_count = 0;
  uint8_t row_lifted = 0;
  uint8_t spare[2] = {};
  float lift_sensor_height = 0.0f;
  float srm_height = 0.0f;
  int32_t pass_count = 0;
  int64_t time_us = 0;

  bool rows_lifted() const { return row_count > 0 && row_lifted != 0; }
  bool is_known() const {
    return cpm_present != 0 || (lift_sensor_present != 0 ? lift_sensor_calibrated != 0 : srm_present != 0) ||
           row_count > 0;
  }
  bool is_lifted() const {
    if (cpm_present != 0) return cpm_lifted != 0;
    if (lift_sensor_present != 0) return lift_sensor_calibrated != 0 ? lift_sensor_lifted != 0 : rows_lifted();
    if (srm_present != 0) return srm_state != 0;
    return rows_lifted();
  }
};
static_assert(sizeof(PlanterLiftState) == 32);  // 24 bytes of inputs, then the time
