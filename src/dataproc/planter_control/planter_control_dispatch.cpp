// The planter control inbox's packet table: one handler per packet type.
#include <array>
#include <cinttypes>
#include <cstdint>
#include <span>

#include "comm/drivers/lnm_blocks.h"
#include "comm/gps/gps_fix.h"
#include "comm/module_record.h"
#include "config/planter/row_rules.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_connector_seeds_packet.h"
#include "packets/planter_control_cpm_packet.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "packets/planter_control_lnm_vr_packet.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_new_seed_packet.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "packets/planter_control_srm_status_packet.h"
#include "packets/planter_feature_packets.h"
#include "platform/clock.h"

namespace {

using Thread = PlanterControlThread;
using Handler = void (*)(Thread&, void*);

// The cast is unchecked: the handler's Packet has to be the struct that is sent under its type in
// kPacketTable. The reference points into the inbox packet and ends with the handler, because
// handle_packet releases the packet next.
template <typename Packet>
const Packet& as(void* packet) {
  return *static_cast<const Packet*>(packet);
}

// Joins a split time stamp in 64 bits: 3 s and 250,000 us give 3,250,000.
int64_t stamp_us(int64_t seconds, int64_t microseconds) { return seconds * 1'000'000 + microseconds; }

// Operator modes 2 (automatic) and 3 (manual).
bool is_operator_mode(int32_t mode) { return mode == 2 || mode == 3; }

// Calls the given setter with the same value on each state in all_vr(), so a switch that concerns
// them all is written once.
void for_each_vr(Thread& t, void (VRControlMode::*set)(int32_t), int32_t value) {
  for (VRControlMode* vr : t.all_vr()) {
    (vr->*set)(value);
  }
}

// A Lintrel module that controls rates was seen.
void detect_lintrel_vr(Thread& t) {
  // Marks only the seeding and liquid states; the insecticide and kDose states are left as they
  // are.
  t.seeding_vr.set_vr_detect();
  t.liquid_vr.set_vr_detect();
}

void on_system_mode(Thread& t, void* p) {
  const int32_t mode = as<PlanterControlValuePacket>(p).value;
  debug_printf(DLOG_TS "Planter Control: Changing system mode to %d\n", get_current_time_us(), mode);
  // The mode is held twice: the thread's value decides mapping and goes into the location event,
  // the model keeps its own. Both have to change together.
  t.system_mode = mode;
  t.model.set_system_mode(mode);
}

void on_swath_control_mode(Thread& t, void* p) {
  const auto& packet = as<PlanterControlSwathModePacket>(p);
  // The request is passed on with the autoload state and its permission to change modes; the swath
  // mode object decides what becomes of it.
  t.ports.swath_mode->on_mode_request(packet.mode, packet.autoload_flag, t.autoload.state().active,
                                      t.autoload.mode_change_allowed());
}

void on_seeding_vr_mode(Thread& t, void* p) {
  const auto& packet = as<PlanterControlSeedingVrModePacket>(p);
  // Any other mode leaves the user mode alone, but the manual rates below are still stored. A
  // packet with mode 0 thus changes rates only.
  if (is_operator_mode(packet.mode)) t.seeding_vr.set_user_mode(packet.mode);
  for (int row = 0; row < kPlanterControlPacketRows; ++row) {
    // Seeding and liquid rows share slot 0 of set_manual_rate, so each of the two handlers writes
    // only rows of its own kind and does not overwrite the other's rates.
    if (!veltrin::config::row_is_seeding(t.config.config(), row)) continue;
    t.model.set_manual_rate(row, 0, packet.manual_rates[row][0]);
    t.model.set_manual_rate(row, 1, packet.manual_rates[row][1]);
  }
  for (int serial = 0; serial < kPlanterControlSerialDrives; ++serial) {
    t.model.set_serial_manual_rate(serial, packet.serial_rates[serial]);
  }
}

void on_liquid_vr_mode(Thread& t, void* p) {
  const auto& packet = as<PlanterControlLiquidVrModePacket>(p);
  if (is_operator_mode(packet.mode)) t.liquid_vr.set_user_mode(packet.mode);
  for (int row = 0; row < kPlanterControlPacketRows; ++row) {
    // One rate serves all liquid rows, unlike seeding, which brings two rates per row.
    if (veltrin::config::row_is_liquid(t.config.config(), row)) t.model.set_manual_rate(row, 0, packet.manual_rate);
  }
}

void on_kdose_vr_mode(Thread& t, void* p) {
  const auto& packet = as<PlanterControlKdoseVrModePacket>(p);
  // Logged ahead of the product test, so packets that are then dropped still show up in the log.
  if (opt::d_kdose != 0) {
    debug_printf(DLOG_TS "------- kDose Control:  %d %d  %.1f %.1f %.1f %.1f\n", get_current_time_us(), packet.product,
                 packet.mode, double{packet.rates[0]}, double{packet.rates[1]}, double{packet.rates[2]},
                 double{packet.rates[3]});
  }
  // The product indexes kdose_vr, so anything but 0 or 1 is dropped whole, rates included.
  if (packet.product != 0 && packet.product != 1) return;
  // Modes 0 to 4 are accepted here, wider than the 2 and 3 of the other products. Mode 5 or -1
  // leaves the mode alone but still stores the row rates.
  if (packet.mode >= 0 && packet.mode <= 4) t.kdose_vr[packet.product].set_user_mode(packet.mode);
  for (int row = 0; row < kPlanterControlPacketRows; ++row) {
    t.model.set_kdose_row_rate(packet.product, row, packet.rates[row]);
  }
}

void on_insecticide_vr_mode(Thread& t, void* p) {
  const int32_t mode = as<PlanterControlTimedModePacket>(p).mode;
  // Modes other than 2 and 3 are ignored, and the state keeps its last user mode.
  if (is_operator_mode(mode)) t.insecticide_vr.set_user_mode(mode);
}

void on_hybrid_control_mode(Thread& t, void* p) {
  const int32_t mode = as<PlanterControlTimedModePacket>(p).mode;
  // The hybrid request is kept in the seeding state; values other than 0 and 1 are ignored.
  if (mode == 0 || mode == 1) t.seeding_vr.set_h_request(mode);
}

void on_gps_data(Thread& t, void* p) {
  // Fixes are dropped until the thread is configured. The fix is used in place, inside the packet,
  // for the whole control sequence.
  if (t.configured()) t.handle_gps_fix(as<Comm::PlanterControlGpsPacket>(p).fix);
}

void on_incab_status(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlIncabStatusPacket>(p);
  // Has to come first: the master switch passed to the variable-rate states on the next line is
  // read back from inputs.
  t.inputs.take_incab_status(packet);
  for_each_vr(t, &VRControlMode::set_master_off, t.inputs.master_off ? 1 : 0);
  t.ports.swath_mode->on_incab_switch(packet.switch_status);
  // Uses the time stamp carried in the packet rather than the time of handling, so waiting in the
  // inbox does not shift the pulse times.
  t.radar_cal.on_radar_pulses(stamp_us(packet.seconds, packet.microseconds), packet.pulses);
}

void on_new_seed_data(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlNewSeedPacket>(p);
  t.model.rows.seeds.add_new_seeds(packet.seed_count, true);
  // Only the value 1 counts as planting; 0, 2 and the rest are all passed on as 0.
  t.model.rows.seeds.set_spacing(packet.summary_value, packet.summary_level, packet.planting == 1 ? 1 : 0);
  t.autoload.add_seed_counts(packet.seed_count);
  t.inputs.note_spacing_news(t.clock.monotonic_us());
  // Stays set until the next taken fix puts it into the location block and clears it, however many
  // packets arrive in between.
  t.fix_state.planting_news = true;
}

void on_spacing(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlSpacingPacket>(p);
  // Updates the spacing and its news time only. Unlike new seed data, it does not set
  // planting_news.
  t.model.rows.seeds.set_spacing(packet.smallest, packet.zero, packet.flag == 1 ? 1 : 0);
  t.inputs.note_spacing_news(t.clock.monotonic_us());
}

void on_row_planting(Thread& t, void* p) {
  // Marks rows as planting without counting seeds, yet still raises planting_news for the next
  // location block.
  t.model.rows.seeds.mark_rows_planting(as<PlanterControlRowBytesPacket>(p).rows);
  t.fix_state.planting_news = true;
}

void on_new_seeds(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlConnectorSeedsPacket>(p);
  // The false flag sets these counts apart from those of on_new_seed_data. The autoload gets the
  // counts as well, but neither planting_news nor the spacing news time changes.
  t.model.rows.seeds.add_new_seeds(packet.new_seeds, false);
  t.autoload.add_seed_counts(packet.new_seeds);
}

constexpr uint8_t kDrivePresentBit = Comm::lnm_drive::kPresent;

void on_lnm_swath_state(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlLnmSwathPacket>(p);
  const int64_t time_us = stamp_us(packet.seconds, packet.microseconds);
  // The rows get the packet on each arrival; the two blocks below are read only if their fresh bit
  // is set, so an old block is not taken as a new reading.
  t.model.rows.update_lnm_swath_state(time_us, packet, t.demo != 0);
  if ((packet.flags & ThreadComm::kLnmSwath50HzFresh) != 0) {
    const ModuleRecord block(packet.hz50);
    // Offsets add up: the start of the drive record within the block plus the field's offset
    // within that record.
    t.model.estimate_liquid_flow(time_us, block.word16(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kActualMotorSpeed));
    // Stored with the packet's own time, the same one the flow estimate gets.
    t.inputs.take_lnm_module_speed(block.word16(Comm::lnm_hz50::kLnmVelocity), time_us);
    if ((block.byte(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kFlags) & kDrivePresentBit) != 0) {
      detect_lintrel_vr(t);
    }
  }
  if ((packet.flags & ThreadComm::kLnmSwathControlFresh) != 0) {
    const uint8_t drive1 = packet.control[Comm::lnm_control::kDrive1 + Comm::lnm_drive::kFlags];
    const uint8_t drive2 = packet.control[Comm::lnm_control::kDrive2 + Comm::lnm_drive::kFlags];
    // The two flag bytes are ORed, so one present drive out of the two is enough.
    if (((drive1 | drive2) & kDrivePresentBit) != 0) {
      detect_lintrel_vr(t);
    }
    // Either of the two low status bits marks seeding alone: 0x01 and 0x02 count, 0x04 does not.
    // Liquid is not touched here, unlike in detect_lintrel_vr.
    if ((packet.control[Comm::lnm_control::kStatus] & 0x03) != 0) t.seeding_vr.set_vr_detect();
  }
}

void on_srm_status(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlSrmStatusPacket>(p);
  // The autoload looks at the whole speed_source array, while inputs keeps just its first element,
  // stamped with the time of handling.
  t.autoload.process_row_status(packet.speed_source);
  t.inputs.take_srm_status(packet.speed_source[0], t.clock.monotonic_us());
}

void on_srm_edrive_status(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlEdriveStatusPacket>(p);
  t.model.rows.update_edrive_swath_state(stamp_us(packet.seconds, packet.microseconds), packet);
  std::array<uint32_t, ThreadComm::kEdriveStatusRows * ThreadComm::kEdriveStatusGroups> words{};
  for (int row = 0; row < ThreadComm::kEdriveStatusRows; ++row) {
    for (int group = 0; group < ThreadComm::kEdriveStatusGroups; ++group) {
      // Flattens the table row by row. With 3 groups, for example, row 2 group 1 would land at 2 *
      // 3 + 1 = 7; process_meter_status has to read the words in this same order.
      words[row * ThreadComm::kEdriveStatusGroups + group] = packet.entries[row][group].state;
    }
  }
  t.autoload.process_meter_status(words);
}

void on_config(Thread& t, void* p) { apply_configuration(t, as<PlanterControlConfigPacket>(p).config); }

// The field is lent as a plain pointer while the packet holds it. The packet is released right
// after the handler.
void on_field_change(Thread& t, void* p) { change_field(t, as<PlanterControlFieldChangePacket>(p).field.get()); }

void on_display_config(Thread& t, void* p) {
  const auto& packet = as<PlanterControlDisplayConfigPacket>(p);
  t.check_strip.set_metric_units(packet.display_units);
  // The setting is stored on the thread before configure() reads it, and the model is then
  // configured again from the current planter configuration.
  t.model_setting = packet.use_new_pivot_modeling;
  t.model.configure(t.config, t.model_setting);
}

void on_initialize_map_vr(Thread& t, void* p) {
  const auto& packet = as<PlanterControlPrescriptionMapPacket>(p);
  if (opt::d_planter_control != 0) {
    debug_printf(DLOG_TS "Planter Control: PLANTER_CONTROL_IN_INITIALIZE_MAP_VR\n", get_current_time_us());
  }
  // Map and table are handed over together in one call, so the rate control does not see a new map
  // paired with an old table.
  t.ports.rate->set_prescription(packet.map, packet.table);
  for_each_vr(t, &VRControlMode::set_rx_loaded, 1);
  // A prescription map switches the fendrix state off and drops the check strip locations, while
  // on_set_fendrix_info sets both. When both packets are sent, the map has to come first or the
  // strips are lost.
  t.seeding_vr.set_fendrix(0);
  t.check_strip.set_locations(nullptr);
}

void on_initialize_map_plantable(Thread& t, void* p) {
  const auto& packet = as<PlanterControlPlantableMapPacket>(p);
  // A nonzero inverted value is passed on as true, along with the map it applies to.
  t.swath.set_plantable_map(packet.map, packet.inverted != 0);
}

void on_initialize_map_swath(Thread& t, void* p) {
  if (opt::d_planter_control != 0) {
    debug_printf(DLOG_TS "Planter Control: PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH\n", get_current_time_us());
  }
  t.swath.set_swath_map(as<PlanterControlSwathMapPacket>(p).map);
}

void on_enable_gps_logging(Thread& t, void*) { enable_gps_logging(t); }

void on_disable_gps_logging(Thread& t, void*) { disable_gps_logging(t); }

void on_reset_map(Thread& t, void* p) { reset_map(t, as<PlanterControlResetMapPacket>(p)); }

void on_reset_swath_log(Thread& t, void*) { reset_swath_log(t); }

void on_planter_flip(Thread& t, void* p) { t.model.flip(as<PlanterControlValuePacket>(p).value); }

void on_radar_calibration(Thread& t, void* p) { t.radar_cal.command(as<PlanterControlValuePacket>(p).value); }

void on_lnm_vr_data(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlLnmVrDataPacket>(p);
  // This packet's speed source is stamped with the time of handling. Its other parts go to the
  // rate control and to the lift logic.
  t.inputs.take_lnm_vr_data(packet.speed_source, t.clock.monotonic_us());
  t.ports.rate->set_module_speed(packet.module_speed);
  t.lift.set_lift_sensor(packet.height, packet.lifted);
}

void on_lnm_presence(Thread& t, void* p) { t.inputs.take_lnm_presence(as<PlanterControlLnmPresencePacket>(p)); }

void on_srm_planter_height(Thread& t, void* p) {
  t.lift.process_srm_planter_height(as<ThreadComm::PlanterControlPlanterHeightPacket>(p));
}

void on_start_cal_or_test(Thread& t, void* p) { start_calibration(t, as<PlanterControlStartCalPacket>(p)); }

void on_stop_cal_or_test(Thread& t, void* p) { t.inputs.request_stop(as<PlanterControlStopCalPacket>(p).id); }

void on_row_table(Thread& t, void* p) {
  const auto& packet = as<PlanterControlRowTablePacket>(p);
  t.ports.rate->set_calibration_row_table(packet.drive_records, packet.serial_drives);
  // std::copy does not check the target, so row_table needs at least as many entries as
  // row_values. prepare_commands later sends the values with each SV command.
  std::copy(std::begin(packet.row_values), std::end(packet.row_values), t.row_table.begin());
}

void on_cal_rows(Thread& t, void* p) { set_calibration_rows(t, as<PlanterControlCalRowsPacket>(p)); }

void on_row_mask(Thread& t, void* p) { set_row_mask(t, as<PlanterControlRowBytesPacket>(p)); }

// The value takes effect with the next SV command, whose calibration words are filled from
// inputs.cal_hold.
void on_cal_hold(Thread& t, void* p) { t.inputs.take_cal_hold(as<PlanterControlValuePacket>(p).value); }

void on_population_set_point(Thread& t, void* p) {
  // Only stored here; the next GPS fix passes it to the model's update_fix.
  t.population_set_point = as<PlanterControlSetPointPacket>(p).set_point;
}

void on_liquid_switch(Thread& t, void* p) { t.liquid_vr.set_switch_off(as<PlanterControlValuePacket>(p).value); }

void on_demo_mode(Thread& t, void* p) {
  const int32_t flag = as<PlanterControlValuePacket>(p).value;
  // The flag is kept in three places: the variable-rate states, the thread, where
  // on_lnm_swath_state reads it, and the model. All three have to be set together.
  for_each_vr(t, &VRControlMode::set_demo, flag);
  t.demo = flag;
  t.model.set_demo(flag);
}

void on_lnm_control_flags(Thread& t, void* p) {
  // The flag byte is the first byte after the type.
  const uint8_t flags = as<ThreadComm::PlanterControlFeatureSummaryPacket>(p).srm_present;
  // Has to run first, since the two flags tested below are read back from inputs.
  t.inputs.take_lnm_control_flags(flags);
  // Detection works one way here: a set flag marks the states, but a cleared one does not undo it.
  // The control flag below is passed on both as 1 and as 0.
  if (t.inputs.lintrel_flag) {
    detect_lintrel_vr(t);
  }
  set_control_flag(t, t.inputs.lintrel_control_flag ? 1 : 0);
}

void on_row_lift_status(Thread& t, void* p) {
  t.lift.set_row_status(as<ThreadComm::PlanterControlRowLiftPacket>(p).rows);
}

void on_set_fendrix_info(Thread& t, void* p) {
  if (opt::d_planter_control != 0) {
    debug_printf(DLOG_TS "Planter Control: PLANTER_CONTROL_IN_SET_FENDRIX_INFO\n", get_current_time_us());
  }
  // The counterpart of on_initialize_map_vr, which resets this flag and clears the strips.
  t.seeding_vr.set_fendrix(1);
  t.check_strip.set_locations(as<PlanterControlCheckStripPacket>(p).strips);
}

// Does nothing on purpose-built type 44: the entry keeps the table free of gaps, and the packet is
// not logged as unknown.
void on_system_clock_changed(Thread&, void*) {}

void on_cancel_check_strip(Thread& t, void*) { t.check_strip.cancel(); }

void on_srm_gyro(Thread& t, void* p) { t.inputs.take_gyro(as<PlanterControlSrmGyroPacket>(p)); }

void on_autoload(Thread& t, void* p) {
  const auto& packet = as<PlanterControlAutoloadPacket>(p);
  // Stop wins if both fields are set; with neither set, the packet has no effect.
  if (packet.stop != 0) {
    t.autoload.cancel_quick_start();
  } else if (packet.start != 0) {
    t.autoload.request_quick_start();
  }
}

void on_cpm_data(Thread& t, void* p) {
  const auto& packet = as<ThreadComm::PlanterControlCpmPacket>(p);
  // The speed arrives in millimetres per second and is converted to mph: 2000 mm/s is about 4.47
  // mph. Speed and lift are both stamped with the packet's own time.
  t.gps_filter.set_external_speed(ControlInputState::cpm_speed_mph(packet.ground_speed_mm_per_s), packet.time_us);
  t.lift.set_cpm_lift(packet.time_us, packet.lift);
}

// The lookup goes by index and does not read type; it is there so that the order of the table can
// be checked at compile time.
struct PacketEntry {
  int32_t type;
  Handler handle;
};

// A new packet type needs its entry at the end and a larger array size. If only the size grows,
// the extra entry has type 0 and a null handler, and the assertion below stops the build.
constexpr std::array<PacketEntry, 48> kPacketTable{{
    {PLANTER_CONTROL_IN_SYSTEM_MODE, on_system_mode},
    {PLANTER_CONTROL_IN_SWATH_CONTROL_MODE, on_swath_control_mode},
    {PLANTER_CONTROL_IN_SEEDING_VR_MODE, on_seeding_vr_mode},
    {PLANTER_CONTROL_IN_LIQUID_VR_MODE, on_liquid_vr_mode},
    {PLANTER_CONTROL_IN_KDOSE_VR_MODE, on_kdose_vr_mode},
    {PLANTER_CONTROL_IN_INSECTICIDE_VR_MODE, on_insecticide_vr_mode},
    {PLANTER_CONTROL_IN_HYBRID_CONTROL_MODE, on_hybrid_control_mode},
    {PLANTER_CONTROL_IN_GPS_DATA, on_gps_data},
    {PLANTER_CONTROL_IN_INCAB_STATUS, on_incab_status},
    {PLANTER_CONTROL_IN_NEW_SEED_DATA, on_new_seed_data},
    {PLANTER_CONTROL_IN_SPACING, on_spacing},
    {PLANTER_CONTROL_IN_ROW_PLANTING, on_row_planting},
    {PLANTER_CONTROL_IN_NEW_SEEDS, on_new_seeds},
    {PLANTER_CONTROL_IN_LNM_SWATH_STATE, on_lnm_swath_state},
    {PLANTER_CONTROL_IN_SRM_STATUS, on_srm_status},
    {PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS, on_srm_edrive_status},
    {PLANTER_CONTROL_IN_CONFIG, on_config},
    {PLANTER_CONTROL_IN_FIELD_CHANGE, on_field_change},
    {PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING, on_display_config},
    {PLANTER_CONTROL_IN_INITIALIZE_MAP_VR, on_initialize_map_vr},
    {PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE, on_initialize_map_plantable},
    {PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH, on_initialize_map_swath},
    {PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING, on_enable_gps_logging},
    {PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING, on_disable_gps_logging},
    {PLANTER_CONTROL_IN_RESET_MAP, on_reset_map},
    {PLANTER_CONTROL_IN_RESET_SWATH_LOG, on_reset_swath_log},
    {PLANTER_CONTROL_IN_PLANTER_FLIP, on_planter_flip},
    {PLANTER_CONTROL_IN_RADAR_CALIBRATION, on_radar_calibration},
    {PLANTER_CONTROL_IN_LNM_VR_DATA, on_lnm_vr_data},
    {PLANTER_CONTROL_IN_LNM_PRESENCE, on_lnm_presence},
    {PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT, on_srm_planter_height},
    {PLANTER_CONTROL_IN_START_CAL_OR_TEST, on_start_cal_or_test},
    {PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, on_stop_cal_or_test},
    {PLANTER_CONTROL_IN_ROW_TABLE, on_row_table},
    {PLANTER_CONTROL_IN_CAL_ROWS, on_cal_rows},
    {PLANTER_CONTROL_IN_ROW_MASK, on_row_mask},
    {PLANTER_CONTROL_IN_CAL_HOLD, on_cal_hold},
    {PLANTER_CONTROL_IN_POPULATION_SET_POINT, on_population_set_point},
    {PLANTER_CONTROL_IN_LIQUID_SWITCH, on_liquid_switch},
    {PLANTER_CONTROL_IN_DEMO_MODE, on_demo_mode},
    {PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS, on_lnm_control_flags},
    {PLANTER_CONTROL_IN_ROW_LIFT_STATUS, on_row_lift_status},
    {PLANTER_CONTROL_IN_SET_FENDRIX_INFO, on_set_fendrix_info},
    {PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED, on_system_clock_changed},
    {PLANTER_CONTROL_IN_CANCEL_CHECK_STRIP, on_cancel_check_strip},
    {PLANTER_CONTROL_IN_SRM_GYRO, on_srm_gyro},
    {PLANTER_CONTROL_IN_AUTOLOAD, on_autoload},
    {PLANTER_CONTROL_IN_CPM_DATA, on_cpm_data},
}};

// The table is in type order from 1 without gaps, so a type is its index + 1.
constexpr bool table_in_type_order() {
  for (std::size_t i = 0; i < kPacketTable.size(); ++i) {
    // Index 7, for example, must hold type 8. Two swapped entries fail here at compile time
    // instead of sending packets to the wrong handler.
    if (kPacketTable[i].type != static_cast<int32_t>(i) + 1) return false;
  }
  return true;
}
static_assert(table_in_type_order());

}  // namespace

// Types 1 to 48 map to indexes 0 to 47. The lower bound matters as much as the upper one: type 0
// would index the table at -1.
bool planter_control_handles_type(int32_t type) {
  return type >= 1 && type <= static_cast<int32_t>(kPacketTable.size());
}

void PlanterControlThread::handle_packet(void* packet) {
  // Relies on each packet starting with its int32_t type; it is read before the packet's real
  // struct is known.
  const int32_t type = *static_cast<const int32_t*>(packet);
  if (planter_control_handles_type(type)) {
    kPacketTable[type - 1].handle(*this, packet);
  } else {
    debug_printf(DLOG_TS "Unknown planter control packet type:  %d\n", get_current_time_us(), type);
  }
  // Runs for unknown types too, so they do not pile up. Handlers must therefore neither release
  // the packet themselves nor keep pointers into it.
  release_planter_control_packet(packet);
}
