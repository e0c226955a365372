/*
 * Passes health-check test responses on to the services that run the tests, with a trace line in
 * front when the matching debug option is set. The test kind only names the test in the log; it
 * does not select the receiver. The gyro offset result is handled here directly: it moves the
 * procedure out of its waiting state, fills in the GUI's record and posts it.
 */
#include "dataproc/system_status/module_events/test_response_handlers.h"

#include <algorithm>

#include "dataproc/system_status/module_events/module_event_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_srm_packets.h"
#include "platform/clock.h"

namespace {

constexpr int64_t kGyroAnswerWindowUs = 5'000'000;

}  // namespace

// Kinds 24, 25 and 26 share one name. Unknown kinds give an empty string rather than null, so the
// result can go straight into a %s format.
const char* voltage_current_test_name(int32_t vc_test_kind) {
  switch (vc_test_kind) {
    case 14:
      return "Kalvorn";
    case 17:
      return "KRotor";
    case 18:
      return "Vellox";
    case 19:
      return "System";
    case 22:
      return "KRotor Insecticide";
    case 24:
    case 25:
    case 26:
      return "KDose";
    default:
      return "";
  }
}

void handle_advanced_applied_force_response(const ModuleEventContext& context,
                                            const ThreadComm::DcSrmForceTestResponsePacket& packet) {
  if (opt::d_kv_applied_force_test != 0)
    debug_printf(DLOG_TS
                 "KalvornAdvancedAppliedForceTest data_proc received "
                 "DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE\n",
                 get_current_time_us());
  context.services.kalvorn_advanced_applied_force_response(packet);
}

void handle_air_purge_response(const ModuleEventContext& context,
                               const ThreadComm::DcSrmAirPurgeTestResponsePacket& packet) {
  if (opt::d_kv_air_purge_test != 0)
    debug_printf(DLOG_TS "KalvornAirPurgeTest data_proc received DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE\n",
                 get_current_time_us());
  context.services.kalvorn_air_purge_response(packet);
}

void handle_applied_force_response(const ModuleEventContext& context,
                                   const ThreadComm::DcSrmForceTestResponsePacket& packet) {
  if (opt::d_kv_applied_force_test != 0)
    debug_printf(DLOG_TS "KalvornAppliedForceTest data_proc received DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE\n",
                 get_current_time_us());
  context.services.kalvorn_applied_force_response(packet);
}

void handle_voltage_current_response(const ModuleEventContext& context,
                                     const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet,
                                     int32_t vc_test_kind) {
  if (opt::d_kv_voltage_current_test != 0 || opt::d_system_health_check != 0) {
    // Only these two kinds name themselves in this line.
    const char* name = vc_test_kind == 14 || vc_test_kind == 19 ? voltage_current_test_name(vc_test_kind) : "";
    debug_printf(DLOG_TS "%sVoltageCurrentTest data_proc received DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE\n",
                 get_current_time_us(), name);
  }
  // Both services get every response, whatever the test kind, since the kind is not passed on.
  context.services.kalvorn_voltage_current_response(packet);
  context.services.system_srm_voltage_current_response(packet);
}

void handle_high_speed_data(const ModuleEventContext& context, const ThreadComm::DcSrmHighSpeedDataPacket& packet,
                            int32_t vc_test_kind) {
  if (opt::d_krotor_health_check != 0 || opt::d_system_health_check != 0 || opt::d_detailed_log != 0)
    debug_printf(DLOG_TS "%sVoltageCurrentTest data_proc received DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA from srm %u\n",
                 get_current_time_us(), voltage_current_test_name(vc_test_kind), static_cast<unsigned>(packet.module));
  // The packet goes to all five receivers in turn, without the test kind.
  ModuleEventServices& services = context.services;
  services.krotor_voltage_current_high_speed(packet);
  services.vellox_voltage_current_high_speed(packet);
  services.system_voltage_current_high_speed(packet);
  services.krotor_insecticide_voltage_current_high_speed(packet);
  services.krotor_insecticide_calibration_high_speed(packet);
}

// The view is const, but its fields are references, so the assignments below write to the
// procedure's own record.
void handle_gyro_offset(const ModuleEventContext& context, const ThreadComm::DcSrmGyroOffsetPacket& packet,
                        const GyroOffsetView& gyro, int64_t now_us) {
  if (opt::d_gyro_offset != 0)
    debug_printf(DLOG_TS
                 "gyro_offset data_proc r->state=%d received DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET from datacomm state=%d "
                 "offset=%.2f%%\n",
                 get_current_time_us(), static_cast<int>(gyro.state), static_cast<int>(packet.result),
                 packet.offset * 100.0 / 10000.0);
  // Only a procedure in state 1 accepts a result. Since the state leaves 1 just below, a repeated
  // answer is traced but otherwise ignored.
  if (gyro.state != 1) return;
  // Result 0 leads to state 6, result 1 to state 3 and any other result to state 5.
  gyro.state = packet.result == 0 ? 6 : packet.result == 1 ? 3 : 5;
  ++gyro.state_changes;
  gyro.value = static_cast<uint16_t>(packet.offset);
  // This is what remains of the five-second window, never below zero. With a start at 10,000,000,
  // an answer at 12,000,000 leaves 3,000,000 and one at 16,000,000 leaves 0. The explicit int64_t
  // is needed because the literal 0 is an int.
  gyro.remaining_us = std::max<int64_t>(0, gyro.start_us - now_us + kGyroAnswerWindowUs);
  // Posting comes last so that the state, value and remaining time are already in place.
  context.services.post_gyro_offset();
}
