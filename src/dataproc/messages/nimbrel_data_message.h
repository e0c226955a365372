// The Nimbrel down-force control's record of one Nimbrel module data record:
// the module's pressures, targets, duty cycles and voltages with the
// control's own state and hour counters. The deprecated fields stay unset.
#pragma once

#include <array>
#include <cstdint>

namespace veltrin::protobuf {
class NimbrelData;
}

// The fields of the module's down-force data response.
struct NimbrelModuleRecord {
  uint64_t time_usec = 0;  // arrival
  uint8_t compressor_status = 0;  // bit 0: compressor running
  uint8_t controller_12v_x10 = 0;
  uint8_t compressor_voltage_x10 = 0;
  int16_t tank_pressure_x10 = 0;
  int16_t down_pressure_x10 = 0;
  int16_t lift_pressure_x10 = 0;
  uint16_t compressor_temperature_x10 = 0;
  uint8_t solenoid_states = 0;
  uint16_t compressor_duty_x10 = 0;
  uint16_t down_increase_duty_x10 = 0;
  uint16_t down_vent_duty_x10 = 0;
  uint16_t lift_increase_duty_x10 = 0;
  uint16_t lift_vent_duty_x10 = 0;
  int16_t force_target = 0;
  uint8_t down_pressure_target = 0;
  uint8_t lift_pressure_target = 0;
  std::array<uint8_t, 3> parameters{};
};

struct NimbrelControlState {
  bool present = false;
  bool active = false;
  // Planting, automatic control, stable tank and stable control, in hours.
  std::array<double, 4> hours{};
  double net_applied_force = 0.0;
};

void build_nimbrel_data(const NimbrelModuleRecord& record, const NimbrelControlState& control,
                        veltrin::protobuf::NimbrelData& out);
