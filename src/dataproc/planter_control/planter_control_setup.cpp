/*
 * Carries out the packets that change the planter control thread's setup, passing each change on
 * to the modules it concerns. The functions keep no state of their own: they work on the thread
 * object, whose config, field_uuid and gps_logging are read again by later calls. A map reset, for
 * instance, configures rate control from the snapshot that apply_configuration stored, and each
 * reopening of the GPS log uses the current field and logging flag. Calibration and row packets
 * are turned into the arrays and spans that auto-load, swath and rate control take.
 */
#include "dataproc/planter_control/planter_control_setup.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config_manager/change_classes.h"
#include "config_manager/config_manager.h"
#include "datalog/data_log_packet.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

// The start packet's second value names the product of a kDose test or
// calibration (ids 23 to 26).
constexpr int32_t kFirstKdoseCalibration = 23;
// Both ends of the range belong to it, so ids 23 and 26 count as kDose calibrations while 22 and
// 27 don't.
constexpr int32_t kLastKdoseCalibration = 26;

// Does nothing while GPS logging is off, so callers needn't check the flag. The log is opened
// under thread.field_uuid, which must already hold the right field.
void reopen_gps_log(PlanterControlThread& thread, int mode) {
  if (thread.gps_logging) thread.gps_log.open_for_field(thread.field_uuid, mode);
}

}  // namespace

// The first-time flag is read at the top and mark_configured() comes last, so on_config sees true
// for the first configuration and false for later ones.
void apply_configuration(PlanterControlThread& thread, const veltrin::config::ConfigRef& config) {
  const bool first = !thread.configured();
  thread.ports.vr_report->on_config(config, first, thread.vr_states());
  thread.config = config;
  // The manager instance can be null, in which case only the thread's own snapshot is replaced.
  if (const auto manager = ThreadComm::DUConfigManagerImpl::instance()) manager->set_thread_config(config);
  const veltrin::config::PlanterConfig& planter = config.config();
  // Either electric drives or the down force system is enough to set the flag.
  thread.srm_system = ThreadComm::has_electric_drives(planter) || ThreadComm::kalvorn_down_force(planter);
  thread.model.configure(config, thread.model_setting);
  thread.ports.rate->configure(config);
  thread.swath.set_config(config);
  thread.autoload.apply_config(config);
  thread.lift.configure(planter);
  thread.check_strip.set_multiplier(planter);
  thread.mark_configured();
}

// The seeding mode and check strip are given the field even when its uuid is the same as before,
// since other parts of its configuration may differ.
void change_field(PlanterControlThread& thread, const veltrin::protobuf::ClientFarmFieldSingleConfig* field) {
  const veltrin::protobuf::FieldConfig& config =
      field != nullptr ? field->field() : veltrin::protobuf::FieldConfig::default_instance();
  thread.seeding_vr.set_field(config);
  thread.check_strip.check_completed(config);
  // The comparison has to come before the assignment below, otherwise no change would ever be
  // seen.
  const bool changed = config.uuid() != thread.field_uuid;
  if (changed) thread.field_uuid = config.uuid();
  // The swath mode decides through its return value whether the GPS log is reopened. By now
  // field_uuid is the new one, so the log opens for the new field.
  if (thread.ports.swath_mode->on_field_change(thread.field_uuid, changed)) reopen_gps_log(thread, 0);
}

void enable_gps_logging(PlanterControlThread& thread) {
  // Must be set before the reopening, which is skipped while the flag is false.
  thread.gps_logging = true;
  reopen_gps_log(thread, 0);
}

void disable_gps_logging(PlanterControlThread& thread) {
  thread.gps_log.close();
  thread.gps_logging = false;
}

void reset_swath_log(PlanterControlThread& thread) {
  thread.ports.swath_mode->on_log_reset();
  // DATA_LOG_TRUNCATE in place of the usual 0 is what sets this apart from a plain reopening. With
  // logging off, only the swath mode hears of the reset.
  reopen_gps_log(thread, DATA_LOG_TRUNCATE);
}

void reset_map(PlanterControlThread& thread, const PlanterControlResetMapPacket& packet) {
  const bool log = opt::d_planter_control != 0;
  switch (packet.kind) {
    case kPlanterControlMapVr:
      if (log) debug_printf(DLOG_TS "resetting VR map\n", get_current_time_us());
      // The prescription is cleared first, then rate control is configured again from the held
      // configuration, so it goes on with the current settings but without the old map.
      thread.ports.rate->clear_prescription();
      thread.ports.rate->configure(thread.config);
      for (VRControlMode* vr : thread.all_vr()) {
        vr->set_rx_loaded(0);
      }
      thread.seeding_vr.set_fendrix(0);
      thread.check_strip.set_locations(nullptr);
      break;
    case kPlanterControlMapSwath:
      if (log) debug_printf(DLOG_TS "resetting swath map\n", get_current_time_us());
      thread.swath.set_swath_map(nullptr);
      break;
    case kPlanterControlMapPlantable:
      if (log) debug_printf(DLOG_TS "resetting plantable map\n", get_current_time_us());
      thread.swath.set_plantable_map(nullptr, false);
      break;
    default:
      debug_printf(DLOG_TS "Unspecified planter control map type (%d)\n", get_current_time_us(), packet.kind);
      break;
  }
  // Reached for every kind, including an unknown one, so the sender gets an answer even when
  // nothing was reset.
  answer_map_reset(packet);
}

void start_calibration(PlanterControlThread& thread, const PlanterControlStartCalPacket& packet) {
  // A refused id ends the call before auto-load is touched.
  if (!thread.inputs.accept_start(packet.id)) return;
  // The loop below copies kAutoloadRows rows from the packet and exactly two meter targets per
  // row, so a change to either size has to stop the build here.
  static_assert(kStartCalRows == kAutoloadRows && kAutoloadMeters == 2);
  AutoloadRowMeterRates targets{};
  std::array<uint8_t, kAutoloadRows> tested_rows{};
  std::array<float, kAutoloadRows> kdose_rates{};
  std::array<uint8_t, kAutoloadRows> ramp_flags{};
  for (std::size_t row = 0; row < kAutoloadRows; ++row) {
    targets[row] = {packet.targets[row][0], packet.targets[row][1]};
    tested_rows[row] = packet.tested_rows[row];
    kdose_rates[row] = packet.rates[row];
    ramp_flags[row] = packet.ramp_flags[row];
  }
  // The start request holds pointers to the arrays above, not copies. They are valid only until
  // this function returns.
  CalibrationStart start;
  start.cal_id = packet.id;
  // The tank word is the override flag: 1 hands the targets and rates below to the drives.
  start.override = packet.tank;
  start.ramp_time = packet.ramp_s;
  start.speed = packet.speed;
  start.target_rps = &targets;
  start.insecticide_rows = &tested_rows;
  start.insecticide_rpm = packet.insecticide_rpm;
  // With id 24, second_value selects the product, and the rates and ramp flags go along as target
  // rates and enabled rows. With id 22 these three fields keep their defaults.
  if (packet.id >= kFirstKdoseCalibration && packet.id <= kLastKdoseCalibration) {
    start.kdose_product = packet.second_value;
    start.kdose_target_rate = &kdose_rates;
    start.kdose_row_enabled = &ramp_flags;
  }
  thread.autoload.start_calibration(start);
}

void set_calibration_rows(PlanterControlThread& thread, const PlanterControlCalRowsPacket& packet) {
  // The count never reaches past the row bytes the packet carries.
  const int32_t count = std::clamp<int32_t>(packet.count, 0, kPlanterControlPacketRows);
  // The span views the packet's own bytes as signed values, so a byte of 255 reads as -1. Nothing
  // is copied here, and the packet must outlive the call.
  const std::span<const int8_t, kPlanterControlPacketRows> states(reinterpret_cast<const int8_t*>(packet.rows),
                                                                  kPlanterControlPacketRows);
  // The swath module gets all row bytes plus an on/off flag, whereas rate control gets the count
  // itself. A count of -3 is clamped to 0 and so switches the override off.
  thread.swath.set_row_override_states(states, count != 0 ? 1 : 0);
  thread.ports.rate->set_calibration_rows(packet.rows, count);
}

void set_row_mask(PlanterControlThread& thread, const PlanterControlRowBytesPacket& packet) {
  const std::span<const int8_t, kPlanterControlPacketRows> states(reinterpret_cast<const int8_t*>(packet.rows),
                                                                  kPlanterControlPacketRows);
  // There is no count in this case: the full set of row bytes is handed over, viewed in place as
  // signed states.
  thread.swath.set_manual_states(states);
}

void set_control_flag(PlanterControlThread& thread, int32_t flag) {
  thread.ports.rate->set_control_flag(flag);
  thread.swath.set_radius_adjust_off(flag);
}
