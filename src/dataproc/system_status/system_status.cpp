/*
 * Receives each status packet as an untyped pointer, gives it its packet type and passes it on.
 * Most packets go to free handler functions together with a context made of the services, outputs
 * and state links; others go straight to an owned object, such as the peripheral tracking or the
 * CAN capture, or to a store function that needs no context. The owned objects keep their state
 * between packets, while the configuration and the test kind are read through references at the
 * time of each call. The methods near the end carry no packet and act on those same objects.
 */
#include "dataproc/system_status/system_status.h"

#include <array>
#include <cstring>
#include <span>

#include "comm/gps/gps_fix.h"
#include "config/change_set/config_data_snapshot.h"
#include "dataproc/commands/gyro_offset.h"
#include "dataproc/system_info/companion_link_stats.h"
#include "dataproc/system_info/system_info_stores.h"
#include "dataproc/system_status/module_events/gps_location_handlers.h"
#include "dataproc/system_status/module_events/gui_forwards.h"
#include "dataproc/system_status/module_events/notification_handler.h"
#include "dataproc/system_status/module_events/planter_state_handlers.h"
#include "dataproc/system_status/module_events/readiness_handlers.h"
#include "dataproc/system_status/module_events/row_unit_handler.h"
#include "dataproc/system_status/module_events/test_response_handlers.h"
#include "dataproc/system_status/module_events/update_status_handlers.h"
#include "dataproc/system_status/row_status/row_status.h"
#include "dataproc/system_status/row_status/row_unit_reports.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_srm_packet_stats_packet.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/planter_feature_packets.h"

namespace {

using namespace ThreadComm;

// The caller's choice of Packet is the only type check. The pointer must address a complete,
// suitably aligned body of that type, and the reference is good only as long as the packet buffer
// is.
template <typename Packet>
const Packet& status_packet(void* packet) {
  return *static_cast<const Packet*>(packet);
}

// The peripheral statistics body: the header, the count and the records.
template <std::size_t Size>
std::span<const uint8_t> periph_stats_body(void* packet) {
  // The length comes from the packet kind, not from the count inside the body, so all Size bytes
  // must be readable even when few records are filled.
  return {static_cast<const uint8_t*>(packet), Size};
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. peripherals_
// receives *this before the later members exist, so its constructor must not call back:
// clear_announced_markers, for one, would reach row_alerts_ before it is built.
SystemStatus::SystemStatus(const SystemStatusLinks& links, CanTestCapture::Opener can_capture_opener)
    : links_(links),
      peripherals_(system_info(), links.outputs, *this),
      feature_rules_(links.outputs),
      mismatch_notices_(links.outputs),
      row_alerts_(links.outputs),
      row_statistics_(links.outputs),
      rum_update_notices_(links.outputs),
      can_capture_(std::move(can_capture_opener)),
      lift_detector_(links.prompts),
      nearby_field_prompt_(links.prompts, links.outputs),
      operator_notices_(links.prompts, links.outputs) {}

// Fetched through the link on each call and not cached, so a check sees the thread's configuration
// copy as it stands at that moment.
const veltrin::config::PlanterConfig& SystemStatus::planter() const { return links_.config.config.config(); }

void SystemStatus::row_unit_data(void* packet, int64_t now_us) {
  // The cast leaves the packet non-const, unlike status_packet, so the handler is free to change
  // it in place.
  handle_row_unit_data(context(), *static_cast<DcRowUnitPacket*>(packet), now_us);
}

void SystemStatus::ready(void* packet, int64_t now_us) {
  handle_ready(context(), status_packet<DcReadyPacket>(packet), now_us);
}

void SystemStatus::tk_reset(void*, int64_t) { handle_tk_reset(context()); }

void SystemStatus::notification(void* packet, int64_t) {
  handle_notification(context(), status_packet<DcNotificationPacket>(packet));
}

void SystemStatus::rum_update_status(void* packet, int64_t) {
  handle_rum_update_status(context(), status_packet<DcRumUpdateStatusPacket>(packet));
}

void SystemStatus::periph_update_failure(void* packet, int64_t) {
  handle_periph_update_failure(context(), status_packet<DcPeriphUpdateFailurePacket>(packet));
}

void SystemStatus::basic_periph_stats(void* packet, int64_t now_us) {
  // The address of the state's own stop request goes down with the report, so the peripheral code
  // works on that request and not on a copy. The RS-485 report does the same.
  peripherals_.process_basic_periph_stats(periph_stats_body<kDcBasicPeriphStatsBodySize>(packet),
                                          &links_.state.field_map_stop_request, now_us);
}

void SystemStatus::rs485_periph_stats(void* packet, int64_t now_us) {
  peripherals_.process_rs485_periph_stats(periph_stats_body<kDcRs485PeriphStatsBodySize>(packet),
                                          &links_.state.field_map_stop_request, now_us);
}

void SystemStatus::cx_ready(void*, int64_t) { handle_cx_ready(context()); }

void SystemStatus::kv_ready(void* packet, int64_t) { store_kv_serial(status_packet<DcKvReadyPacket>(packet)); }

void SystemStatus::gps_data(void* packet, int64_t) {
  Comm::GpsFix fix;
  // The fix lies directly behind the body header. Copying its bytes into a local avoids relying on
  // the alignment at that offset; GpsFix must stay trivially copyable for this, and the packet
  // must hold a whole fix after the header.
  std::memcpy(static_cast<void*>(&fix), static_cast<const uint8_t*>(packet) + sizeof(DcBodyHeader), sizeof fix);
  handle_gps_data(context(), fix);
}

void SystemStatus::raw_gps_data(void* packet, int64_t) {
  // Only the header is typed here, as for the swath and variable-rate reports, so whatever follows
  // it is for the handler to interpret.
  handle_raw_gps_data(context(), status_packet<DcBodyHeader>(packet));
}

void SystemStatus::gps_state(void* packet, int64_t) {
  handle_gps_state(context(), status_packet<DcGpsStatePacket>(packet));
}

void SystemStatus::sv_data(void* packet, int64_t now_us) {
  handle_sv_data(context(), status_packet<DcSvDataPacket>(packet), now_us);
}

void SystemStatus::swath_state(void* packet, int64_t) {
  handle_swath_state(context(), status_packet<DcBodyHeader>(packet));
}

void SystemStatus::variable_rate_state(void* packet, int64_t) {
  handle_variable_rate_state(context(), status_packet<DcBodyHeader>(packet));
}

void SystemStatus::update_planter_location(void* packet, int64_t) {
  handle_update_planter_location(context(), status_packet<DcUpdatePlanterLocationPacket>(packet));
}

// Enabling and disabling share one handler. Which method was called carries the whole choice, so
// the packet body is ignored.
void SystemStatus::enable_gps_logging(void*, int64_t) { handle_gps_logging(context(), true); }

void SystemStatus::disable_gps_logging(void*, int64_t) { handle_gps_logging(context(), false); }

void SystemStatus::delete_planted_map(void* packet, int64_t) {
  handle_delete_planted_map(context(), status_packet<DcDeletePlantedMapPacket>(packet));
}

void SystemStatus::incab_data(void* packet, int64_t) {
  handle_incab_data(context(), status_packet<DcIncabDataPacket>(packet));
}

void SystemStatus::gps_end_of_sim(void*, int64_t) { handle_gps_end_of_sim(context()); }

void SystemStatus::lnm_ready(void*, int64_t now_us) { handle_lnm_ready(context(), now_us); }

void SystemStatus::tk_info(void* packet, int64_t) {
  peripherals_.process_tk_info(status_packet<DcTkInfoPacket>(packet).info);
}

void SystemStatus::srm_info(void* packet, int64_t) {
  // This passes an address inside the packet buffer, so the pointer must not be used once that
  // buffer is gone or reused.
  peripherals_.process_srm_info(&status_packet<DcSrmInfoPacket>(packet));
}

void SystemStatus::gps_beginning_of_sim(void*, int64_t) { handle_gps_beginning_of_sim(context()); }

void SystemStatus::planter_lift_data(void* packet, int64_t) {
  handle_planter_lift_data(context(), status_packet<DcPlanterLiftPacket>(packet));
}

void SystemStatus::planter_feature_status(void* packet, int64_t now_us) {
  feature_rules_.check_planter_feature_status(status_packet<DcPlanterFeatureStatusPacket>(packet), planter(), now_us);
}

void SystemStatus::can_testdata(void* packet, int64_t) {
  can_capture_.append(status_packet<DcCanTestDataPacket>(packet));
}

void SystemStatus::active_periph_config(void* packet, int64_t) {
  handle_active_periph_config(context(), status_packet<DcSrmDeviceTablePacket>(packet));
}

// Not to be confused with module_reset(), which resets the feature rules and mismatch notices;
// this one runs the handler for the reset packet.
void SystemStatus::reset(void*, int64_t) { handle_modules_reset(context()); }

void SystemStatus::srm_packet_stats(void* packet, int64_t) {
  store_srm_packet_stats(status_packet<DcSrmPacketStatsPacket>(packet));
}

void SystemStatus::system_loc_status(void* packet, int64_t) {
  handle_system_loc_status(context(), status_packet<DcSystemLocStatusPacket>(packet));
}

void SystemStatus::can_stats(void* packet, int64_t) { store_can_stats(status_packet<DcCanStatsPacket>(packet)); }

// The advanced and the plain applied-force responses have the same packet type, so only the method
// called tells them apart.
void SystemStatus::srm_advanced_applied_force_test_response(void* packet, int64_t) {
  handle_advanced_applied_force_response(context(), status_packet<DcSrmForceTestResponsePacket>(packet));
}

void SystemStatus::srm_air_purge_test_response(void* packet, int64_t) {
  handle_air_purge_response(context(), status_packet<DcSrmAirPurgeTestResponsePacket>(packet));
}

void SystemStatus::srm_applied_force_test_response(void* packet, int64_t) {
  handle_applied_force_response(context(), status_packet<DcSrmForceTestResponsePacket>(packet));
}

void SystemStatus::srm_voltage_current_test_response(void* packet, int64_t) {
  // The test kind is read when the response arrives, not when the test began, so the mode packet
  // that sets it has to be handled before the response. High-speed data depends on it in the same
  // way.
  handle_voltage_current_response(context(), status_packet<DcSrmVoltageCurrentTestResponsePacket>(packet),
                                  links_.vc_test_kind);
}

void SystemStatus::srm_high_speed_data(void* packet, int64_t) {
  handle_high_speed_data(context(), status_packet<DcSrmHighSpeedDataPacket>(packet), links_.vc_test_kind);
}

void SystemStatus::srm_du_gyro_offset(void* packet, int64_t now_us) {
  // The view is filled by position, from four fields of the gyro record and the start time kept
  // beside it. A change to the order of the view's members must be repeated here.
  GyroOffset& gyro = links_.gyro_offset;
  handle_gyro_offset(context(), status_packet<DcSrmGyroOffsetPacket>(packet),
                     GyroOffsetView{gyro.record.state, gyro.record.value, gyro.record.remaining_us,
                                    gyro.record.state_changes, gyro.start_us},
                     now_us);
}

void SystemStatus::dug_versions(void* packet, int64_t) {
  handle_dug_versions(context(), status_packet<DcDugVersionsPacket>(packet));
}

void SystemStatus::srm_gm_update_status(void* packet, int64_t) {
  handle_srm_gm_update_status(context(), status_packet<DcSrmSensorUpdatePacket>(packet));
}

void SystemStatus::dug_status(void* packet, int64_t) { store_dug_status(status_packet<DcDugStatusPacket>(packet)); }

void SystemStatus::srm_du_flow_reducer_status(void* packet, int64_t) {
  handle_flow_reducer_status(context(), status_packet<DcSrmFlowReducerPacket>(packet));
}

void SystemStatus::planter_control_status(void* packet, int64_t) {
  handle_planter_control_status(context(), status_packet<DcPlanterControlStatusPacket>(packet));
}

void SystemStatus::srm_du_blower_control_status(void* packet, int64_t) {
  handle_blower_control_status(context(), status_packet<DcSrmBlowerControlPacket>(packet));
}

// The leading :: selects the free function. Without it the name would find this method, which
// takes no argument, and the call would not compile.
void SystemStatus::take_companion_stats() { ::take_companion_stats(links_.companion_stats); }

void SystemStatus::clear_announced_markers() { row_alerts_.clear_announced_markers(); }

// Covers the feature rules and the mismatch notices only. The row alert markers, the row
// statistics and the peripheral information each have a clearing call of their own.
void SystemStatus::module_reset() {
  feature_rules_.module_reset();
  mismatch_notices_.module_reset();
}

void SystemStatus::update_row_alerts(int64_t) {
  // The down-force control keeps no per-row load-cell diagnostics or lift
  // level yet: the alerts see none.
  static const std::array<LoadCellDiagnostics, kSystemInfoRows> kNoLoadCellDiagnostics{};
  // The array is built once and shared by later calls; only the configuration can differ from one
  // call to the next.
  row_alerts_.update_row_alerts(planter(), kNoLoadCellDiagnostics, 0);
}

void SystemStatus::insecticide_mass_notice(int64_t now_us) {
  mismatch_notices_.check_insecticide_mass_calibration(planter(), now_us);
}

// A slot change and a mode change run the same check, so the result does not depend on which of
// the two came last.
void SystemStatus::tk_slot_changed() { mismatch_notices_.notify_tk_in_sidedress(); }

void SystemStatus::system_mode_changed() { mismatch_notices_.notify_tk_in_sidedress(); }

void SystemStatus::process_system_info_row_status(int32_t source, const uint8_t* codes) {
  ::process_system_info_row_status(links_.outputs, source, codes);
}

void SystemStatus::process_system_info_row_data(const DcRowUnitPacket& packet, int64_t now_us) {
  // The packet is turned into row reports first, and the statistics work from those reports rather
  // than from the packet itself.
  row_statistics_.process_system_info_row_data(row_unit_reports(packet), now_us);
}

void SystemStatus::check_srm_seed_sensor_config(const uint8_t* rows) {
  // The pointer carries no length, so the fixed-size span is a promise made here: the caller must
  // supply kSystemInfoRows readable bytes.
  mismatch_notices_.check_srm_seed_sensor_config(planter(),
                                                 std::span<const uint8_t, kSystemInfoRows>(rows, kSystemInfoRows));
}
