// The health-check tests' responses (DC types 88 to 91 and 94) and the
// gyro offset result (98).
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcSrmForceTestResponsePacket;
struct DcSrmAirPurgeTestResponsePacket;
struct DcSrmVoltageCurrentTestResponsePacket;
struct DcSrmHighSpeedDataPacket;
struct DcSrmGyroOffsetPacket;
}  // namespace ThreadComm

// The name of a voltage/current test kind in trace lines; "" for others.
const char* voltage_current_test_name(int32_t vc_test_kind);

void handle_advanced_applied_force_response(const ModuleEventContext& context,
                                            const ThreadComm::DcSrmForceTestResponsePacket& packet);
void handle_air_purge_response(const ModuleEventContext& context,
                               const ThreadComm::DcSrmAirPurgeTestResponsePacket& packet);
void handle_applied_force_response(const ModuleEventContext& context,
                                   const ThreadComm::DcSrmForceTestResponsePacket& packet);
void handle_voltage_current_response(const ModuleEventContext& context,
                                     const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet,
                                     int32_t vc_test_kind);
void handle_high_speed_data(const ModuleEventContext& context, const ThreadComm::DcSrmHighSpeedDataPacket& packet,
                            int32_t vc_test_kind);

// The gyro offset procedure's record as the GUI gets it, and the time of
// its request.
struct GyroOffsetView {
  uint16_t& state;  // 1 waiting for the result
  uint16_t& value;  // hundredths of a percent
  int64_t& remaining_us;
  uint16_t& state_changes;
  int64_t start_us;
};

void handle_gyro_offset(const ModuleEventContext& context, const ThreadComm::DcSrmGyroOffsetPacket& packet,
                        const GyroOffsetView& gyro, int64_t now_us);
