/*
 * Hands valve, swath, variable-rate, in-cab and lift packets to the services and keeps a few
 * values from them in the shared state. The valve and rate handlers give one packet to a series of
 * services in a fixed order. The system mode decides what else happens: the sidedress record and
 * its times change only in sidedress mode, and lift data is taken in that mode or while seed
 * monitoring is on.
 */
#include "dataproc/system_status/module_events/planter_state_handlers.h"

#include <cstddef>
#include <cstring>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_status_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kStateSidedressMode = 2;
constexpr uint8_t kSvStatusStampsRecord = 0x02;
constexpr std::size_t kSwathValueOffset = 48;
// The sidedress record's seconds and microseconds (record offsets 4 and 8,
// after the record's leading word).
constexpr std::size_t kSidedressSecondsByte = 0;
constexpr std::size_t kSidedressMicrosecondsByte = 4;
constexpr std::size_t kLiftInputBytes = 24;

void stamp_sidedress_record(std::array<uint8_t, veltrin::event::FieldMapSidedressDataEvent::kRecordBytes>& record,
                            int64_t time_us) {
  // Splits the time into two 32-bit words: 12'345'678 us gives 12 s and 345'678 us. They are
  // copied as bytes because the record is a plain byte array.
  const auto seconds = static_cast<uint32_t>(time_us / 1'000'000);
  const auto microseconds = static_cast<uint32_t>(time_us % 1'000'000);
  std::memcpy(record.data() + kSidedressSecondsByte, &seconds, sizeof seconds);
  std::memcpy(record.data() + kSidedressMicrosecondsByte, &microseconds, sizeof microseconds);
}

void log_lift_inputs(const PlanterLiftState& lift) {
  // Either option alone turns the line on.
  if (opt::d_lift == 0 && opt::d_detailed_log == 0) return;
  debug_printf(DLOG_TS "Planter lift:  %s  LNM: %d %d %.1f  SRM: %d %d %.1f  RUM: %d %d  pass %u\n",
               get_current_time_us(), lift.text(), int{lift.lift_sensor_present}, int{lift.lift_sensor_lifted},
               double{lift.lift_sensor_height}, int{lift.srm_present}, int{lift.srm_state}, double{lift.srm_height},
               int{lift.row_count}, int{lift.row_lifted}, static_cast<unsigned>(lift.pass_count));
}

}  // namespace

void handle_sv_data(const ModuleEventContext& context, const ThreadComm::DcSvDataPacket& packet, int64_t now_us) {
  ModuleEventServices& services = context.services;
  const ModuleEventState& state = context.state;
  services.update_lintrel_block(packet.header);
  services.vr_drive_status_sv_data(packet.header);
  services.liquid_sv_data(0, packet.header);
  services.liquid_sv_data(1, packet.header);
  services.lintrel_orientation_check(packet.header);
  services.liquid_motor_cal_sv_data(packet.header);
  // The services above get the packet in every mode; what follows is for sidedress alone.
  if (state.system_mode != kStateSidedressMode) return;
  const bool applying = services.sidedress_liquid_applying();
  // Moves only while product is applied, so it holds the last such moment. It uses the caller's
  // time, whereas the record below takes the packet's.
  if (applying) state.last_planting_time_us = now_us;
  services.set_sidedress_applying(applying);
  if ((packet.flags & kSvStatusStampsRecord) != 0) {
    // A missing record skips only the stamp; record_time_us is still updated.
    if (state.sidedress_record) stamp_sidedress_record(state.sidedress_record->record(), packet.header.time);
    state.record_time_us = packet.header.time;
  }
}

void handle_swath_state(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body) {
  context.services.swath_monitor_update(body);
  // Takes the swath from the packet only while the liquid state is 0; in another state this
  // handler leaves the swath alone.
  if (context.services.lintrel_liquid_state() == 0)
    context.services.set_lintrel_liquid_swath(ThreadComm::dc_body_field<float>(body, kSwathValueOffset));
}

void handle_variable_rate_state(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body) {
  ModuleEventServices& services = context.services;
  // The result is held until the rate services below have had the same packet, and the set points
  // are cleared after them.
  const int32_t changed = services.vr_drive_status_update(body);
  services.krotor_row_status_copy_rates(body);
  services.vr_gear_ratio_cal(body);
  services.liquid_vr_state(0, body);
  services.liquid_vr_state(1, body);
  services.kdose_flow_vr_state(body);
  if (changed == 1) services.population_clear_set_points(2, 0);
  services.swath_clutch_cal(body);
  services.lintrel_power_stability_wiring_checks(body);
  services.liquid_motor_cal_vr_state(body);
}

void handle_incab_data(const ModuleEventContext& context, const ThreadComm::DcIncabDataPacket& packet) {
  context.services.population_incab(packet);
  context.services.gps_monitor_on_radar_data(packet);
  context.state.incab_switches = packet.switch_status;
}

void handle_planter_lift_data(const ModuleEventContext& context, const ThreadComm::DcPlanterLiftPacket& packet) {
  // Otherwise the packet is dropped whole: the lift state stays as it was, and nothing is logged
  // or sent.
  if (!context.services.seed_monitoring() && context.state.system_mode != kStateSidedressMode) return;
  static_assert(sizeof packet.inputs == kLiftInputBytes && sizeof(PlanterLiftState) > kLiftInputBytes);
  // The inputs lead the state; its time stays.
  static_assert(offsetof(PlanterLiftState, time_us) == kLiftInputBytes);
  // Overwrites just the first 24 bytes. The assertion above ties that length to the offset of
  // time_us, so a member added before it stops the build instead of being missed by the copy.
  std::memcpy(static_cast<void*>(&context.state.lift_state), packet.inputs, kLiftInputBytes);
  log_lift_inputs(context.state.lift_state);
  // Neither call is given the packet, so the copy above has to come first for them to work from
  // the new inputs.
  context.services.send_lift_state_if_changed();
  context.services.field_summary_lift_step();
}
