/*
 * Defines the four Kalvorn tests as data: a constant table of traits for each, and a thin response
 * method that turns the test's packet into a KalvornResponse for process_response, where the
 * shared logic runs. The tables must agree with the code that switches on kind, above all
 * payload_count with the order of the values and time_divisor with the factors in total_us.
 */
#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"

#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"

// The one test without a verdict or a log: its completion posts completed_event, and the null
// csv_path makes export_csv return true with nothing copied. The four values are pressure, hold,
// ramp and cycles, with the times in quarter seconds.
const KalvornTestTraits KalvornAirPurgeTest::kTraits{
    .kind = KalvornKind::AirPurge,
    .name = "KalvornAirPurgeTest ",
    .response_name = "process_air_purge_response",
    .complete_name = "AIR_PURGE_",
    .debug_option = opt::d_kv_air_purge_test,
    .payload_count = 4,
    .time_divisor = 4,
    .control_code = 13,
    .sub_command = ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST,
    .gui_type = GUI_DATA_IN_KALVORN_AIR_PURGE_TEST,
    .completed_event = 964,
    .passed_event = 964,
    .failed_event = 964,
    .cancelled_event = 965,
    .done_at_ten = false,
    .csv_path = nullptr,
    .csv_name = nullptr,
    .csv_title = nullptr,
    .timestamp = HealthCheckTimestamp::KalvornAirpurge,
};

// time_divisor 5 matches the 200'000 in total_us: a value of 10 reads 2.00 sec in the texts and
// counts as 2'000'000 microseconds in the expected time. With done_at_ten, a module at status 10
// is finished just like one at status 2.
const KalvornTestTraits KalvornAppliedForceTest::kTraits{
    .kind = KalvornKind::AppliedForce,
    .name = "KalvornAppliedForceTest ",
    .response_name = "process_applied_force_response",
    .complete_name = "APPLIED_FORCE_",
    .debug_option = opt::d_kv_applied_force_test,
    .payload_count = 4,
    .time_divisor = 5,
    .control_code = 15,
    .sub_command = ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST,
    .gui_type = GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST,
    .completed_event = 974,
    .passed_event = 974,
    .failed_event = 975,
    .cancelled_event = 976,
    .done_at_ten = true,
    .csv_path = "./data/Orvane_Kalvorn_Applied_Force_Tests.csv",
    .csv_name = "Orvane_Kalvorn_Applied_Force_Tests.csv",
    .csv_title = "[Kalvorn Applied Force Health Check]",
    .timestamp = HealthCheckTimestamp::KalvornAppliedForce,
};

// Three values, so the command's third field goes out as 0. The divisor of 4 goes with the 250'000
// in total_us.
const KalvornTestTraits KalvornVoltageCurrentTest::kTraits{
    .kind = KalvornKind::VoltageCurrent,
    .name = "KalvornVoltageCurrentTest ",
    .response_name = "process_voltage_current_response",
    .complete_name = "VOLTAGE_CURRENT_",
    .debug_option = opt::d_kv_voltage_current_test,
    .payload_count = 3,
    .time_divisor = 4,
    .control_code = 14,
    .sub_command = ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST,
    .gui_type = GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST,
    .completed_event = 966,
    .passed_event = 966,
    .failed_event = 967,
    .cancelled_event = 968,
    .done_at_ten = false,
    .csv_path = "./data/Orvane_Kalvorn_Voltage_Current_Tests.csv",
    .csv_name = "Orvane_Kalvorn_Voltage_Current_Tests.csv",
    .csv_title = "[Kalvorn Voltage Current Health Check]",
    .timestamp = HealthCheckTimestamp::Kalvorn,
};

// Shares its debug option with the applied force test, so that option turns on the logs of both.
// Only pressure and ramp are sent, the ramp in the command's first field.
const KalvornTestTraits KalvornAdvancedAppliedForceTest::kTraits{
    .kind = KalvornKind::AdvancedAppliedForce,
    .name = "KalvornAdvancedAppliedForceTest ",
    .response_name = "process_advanced_applied_force_response",
    .complete_name = "ADVANCED_APPLIED_FORCE_",
    .debug_option = opt::d_kv_applied_force_test,
    .payload_count = 2,
    .time_divisor = 5,
    .control_code = 16,
    .sub_command = ThreadComm::COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST,
    .gui_type = GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
    .completed_event = 977,
    .passed_event = 977,
    .failed_event = 978,
    .cancelled_event = 979,
    .done_at_ten = true,
    .csv_path = "./data/Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv",
    .csv_name = "Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv",
    .csv_title = "[Kalvorn Advanced Applied Force Health Check]",
    .timestamp = HealthCheckTimestamp::KalvornAdvanced,
};

namespace {

// data holds id, status and percent in that order. idle and active keep their default of 0, and
// process_response does not read them for force tests.
KalvornResponse kalvorn_force_response(const ThreadComm::DcSrmForceTestResponsePacket& packet) {
  return {.module = packet.module, .id = packet.data[0], .status = packet.data[1], .percent = packet.data[2]};
}

}  // namespace

void KalvornAirPurgeTest::process_air_purge_response(const ThreadComm::DcSrmAirPurgeTestResponsePacket& packet,
                                                     const system_info_data& info) {
  process_response({.module = packet.module, .id = packet.id, .status = packet.status, .percent = packet.percent},
                   info);
}

void KalvornAppliedForceTest::process_applied_force_response(const ThreadComm::DcSrmForceTestResponsePacket& packet,
                                                             const system_info_data& info) {
  process_response(kalvorn_force_response(packet), info);
}

void KalvornVoltageCurrentTest::process_voltage_current_response(
    const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet, const system_info_data& info) {
  // The off reading becomes idle and the on reading active; both arrive in hundredths of a volt,
  // so nothing is scaled here.
  process_response({.module = packet.module,
                    .id = packet.id,
                    .status = packet.status,
                    .percent = packet.percent,
                    .idle = packet.off_x100,
                    .active = packet.on_x100},
                   info);
}

void KalvornAdvancedAppliedForceTest::process_advanced_applied_force_response(
    const ThreadComm::DcSrmForceTestResponsePacket& packet, const system_info_data& info) {
  // The packet type is the same as the applied force test's and does not tell which test answered;
  // the caller decides that by the method it calls.
  process_response(kalvorn_force_response(packet), info);
}
