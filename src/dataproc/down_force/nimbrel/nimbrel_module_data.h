// The Nimbrel module's data packet (DC_PACKET_TYPE_KV_DATA): its fields as
// read, their copy into the control block, and the NimbrelData message
// built from one packet.
#pragma once

#include <array>
#include <cstdint>

#include "config_manager/down_force_rates.h"
#include "packets/down_force_blocks.h"

namespace ThreadComm {
struct DcBodyHeader;
}  // namespace ThreadComm
namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config
namespace veltrin::protobuf {
class NimbrelData;
}  // namespace veltrin::protobuf

// Pressures, voltages, temperatures, duty cycles and rates in tenths.
struct NimbrelModuleReading {
  uint64_t module_time_us = 0;
  uint8_t status = 0;  // bit 0 compressor running
  uint8_t value_17 = 0;
  uint8_t module_voltage = 0;
  uint8_t compressor_voltage = 0;
  int16_t tank_pressure = 0;
  int16_t down_pressure = 0;
  int16_t lift_pressure = 0;
  uint16_t compressor_temperature = 0;
  uint8_t solenoids = 0;
  ThreadComm::DownForceRates rates;
  uint16_t compressor_duty = 0;
  uint16_t down_increase_duty = 0;
  uint16_t down_vent_duty = 0;
  uint16_t lift_increase_duty = 0;
  uint16_t lift_vent_duty = 0;
  uint16_t tank_fill_rate = 0;
  uint16_t tank_usage_rate = 0;
  int16_t tank_leak_rate = 0;
  int16_t value_56 = 0;
  int16_t value_58 = 0;
  int16_t force_target = 0;
  uint8_t down_pressure_target = 0;
  uint8_t lift_pressure_target = 0;
  std::array<uint8_t, 3> status_bytes{};
  uint8_t error_bits[9] = {};  // bit k: event 503 + k
  // The health check's three values of the current step (read signed
  // where a decay or pressure change is taken) and two further bytes.
  std::array<uint16_t, 3> check_values{};
  std::array<uint8_t, 2> check_bytes{};
};

// The packet must hold DcKvDataPacket's bytes.
NimbrelModuleReading read_nimbrel_module_data(const ThreadComm::DcBodyHeader& packet);
void copy_nimbrel_module_data(const NimbrelModuleReading& reading, const veltrin::config::PlanterConfig& config,
                              DownForceControlState& block);

struct NimbrelDataFlags {
  bool present = false;  // Nimbrel present
  float planting_hours = 0.0f;
  float auto_control_hours = 0.0f;
  float stable_tank_hours = 0.0f;
  float stable_control_hours = 0.0f;
};

void build_nimbrel_data(const NimbrelModuleReading& reading, const DownForceControlState& block,
                        const NimbrelDataFlags& flags, veltrin::protobuf::NimbrelData& out);
