// The control sequence of one GPS fix: the GPS filter, the planter model,
// the commands to the modules, the location event and the map and GUI
// feeds, in their fixed order.
#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <memory>
#include <optional>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config_manager/change_classes.h"
#include "dataproc/events/system_location_data_event.h"
#include "dataproc/gps_data_log/gps_unit_record.h"
#include "dataproc/gps_filter/gps_reading.h"
#include "dataproc/planter_control/location_event.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_location_block.h"
#include "platform/clock.h"
#include "profiling/profiler.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr const char* kFixProfileName = "planter_control PLANTER_CONTROL_IN_GPS_DATA";
constexpr int32_t kSystemModeSidedress = 2;
constexpr int32_t kSystemModeNoMapping = 4;

// Copies the packet byte for byte into a queue body, so Packet has to be trivially copyable and
// the caller's own packet can live on the stack.
template <typename Packet>
void post_to_data_processing(const Packet& packet) {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

// Both settings have to match: driveline disconnects with another clutch type give false. The
// result only steers how the SV calibration words are filled.
bool three_output_disconnects(const veltrin::config::PlanterConfig& config) {
  using SwathOutputSettings = veltrin::config::PlanterConfig_SwathControl;
  const SwathOutputSettings& swath = config.swath_control();
  return swath.control_style() == SwathOutputSettings::CONTROL_DRIVELINE_DISCONNECTS &&
         swath.clutch_type() == SwathOutputSettings::CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
}

// The commands prepared at step 14 and posted at steps 22 and 23.
struct FixCommands {
  // Null means the command is not sent for this fix. Without an in-cab module all four stay null;
  // with one, either sv or motor_control is set, depending on whether the planter has electric
  // drives.
  ThreadComm::comm_in_incab_gps* incab_gps = nullptr;
  ThreadComm::comm_in_sv_events* sv = nullptr;
  ThreadComm::comm_in_srm_lintrel_status* lintrel_status = nullptr;
  ThreadComm::comm_in_srm_motor_control* motor_control = nullptr;
};

// What steps 2 to 10 found, for the rest of a taken fix.
struct TakenFix {
  // Refers to the fix in the packet being handled, so a TakenFix must not outlive the
  // handle_gps_fix call that made it.
  const Comm::GpsFix& fix;
  // The GPS filter's verdict. It is separate from the planter model's verdict, which decides
  // whether run_taken_fix runs, so a taken fix can still have false here.
  bool accepted;
  bool gps_valid;
  bool gps_usable;
  bool lifted;
  bool electric;
  // Monotonic time at which handling of the fix began; the motor command log measures its "since
  // start" figure from here.
  int64_t taken_us;
};

// Step 14: the commands of an in-cab module.
FixCommands prepare_commands(PlanterControlThread& t, const TakenFix& f) {
  FixCommands out;
  // With all pointers null, post_commands sends just the row status. run_module_control tests the
  // same flag, so the two must agree within one fix.
  if (!t.inputs.incab_present) return out;
  const veltrin::config::PlanterConfig& planter = t.config.config();
  const AutoloadState& load = t.autoload.state();
  const bool autoload_active = load.active != 0;
  // The packets made here are raw allocations that nothing in this sequence deletes; post_commands
  // hands them on. An early return between the two would leak them.
  out.incab_gps = new ThreadComm::comm_in_incab_gps(
      t.record.speed_mph, incab_use_gps(autoload_active, f.accepted, opt::radar_only != 0), 1);
  if (!f.electric) {
    out.sv = new ThreadComm::comm_in_sv_events();
    // This option swaps the speed in the SV command only. The in-cab packet above still carries
    // the record's speed.
    const bool radar_speed = opt::use_radar_as_lnm_gps_speed != 0;
    fill_sv_movement(*out.sv,
                     SvMovementInputs{.autoload_active = autoload_active,
                                      .reading_accepted = f.accepted,
                                      .radar_only = opt::radar_only != 0,
                                      .radar_primary = planter.gps().primary_speed_source() ==
                                                       veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR,
                                      .fix_events = f.fix.events,
                                      .speed_mph = radar_speed ? t.inputs.radar_mph : t.record.speed_mph,
                                      .fix_time_us = t.record.reference.clock_us,
                                      .distance_ft = t.record.distance_ft,
                                      .elapsed_us = t.record.elapsed_us});
    // The fill takes one byte per row, so each table value is cut to its low 8 bits: 255 passes
    // unchanged, while 256 would become 0.
    std::array<uint8_t, SvCalibrationWords::kRowWords> rows{};
    for (int r = 0; r < SvCalibrationWords::kRowWords; ++r) rows[r] = static_cast<uint8_t>(t.row_table[r]);
    t.fix_state.sv_words.fill(*out.sv, t.inputs.active_cal, autoload_active, three_output_disconnects(planter),
                              t.inputs.cal_hold, rows);
    if (opt::d_sv_controller != 0) {
      debug_printf(DLOG_TS "SV Movement:  %.3lf, %.3f, %.3f   %u %u\n", get_current_time_us(),
                   static_cast<double>(out.sv->time_us) / 1e6, static_cast<double>(t.record.distance_ft),
                   static_cast<double>(out.sv->gps_speed_mph), out.sv->distance, out.sv->elapsed_ms);
    }
    // The load speed goes out in its own packet only on an SRM system without electric drives;
    // with electric drives the autoload state goes into the motor control packet instead.
    if (t.srm_system) {
      out.lintrel_status = new ThreadComm::comm_in_srm_lintrel_status();
      out.lintrel_status->load_speed = load_speed_field(load.speed);
    }
  } else {
    out.motor_control = new ThreadComm::comm_in_srm_motor_control();
    fill_motor_control(*out.motor_control, load, t.autoload.load_state(), t.record.reference.clock_us);
  }
  return out;
}

// The per-row swath view of the record from each row's swath unit.
void fill_row_swath_view(PlanterLocationRecord& record, const RowPlantingLayout& layout) {
  // The clamp keeps the loop inside record.rows: a negative row count gives no rows, and a count
  // above kPlanterLocationRows stops at that size.
  const int rows = std::clamp(record.planter_rows, 0, kPlanterLocationRows);
  for (int row = 0; row < rows; ++row) {
    // With per-row units, row 5 reads section 5. Otherwise the layout maps it, so row 5 with
    // row_section[5] equal to 1 reads section 1, and several rows can share a section.
    const int unit = record.per_row_units != 0 ? row : layout.row_section[row];
    RowLocation& view = record.rows[row];
    // A row without a unit in use gets state 0 and the full look-ahead distance, so it cannot keep
    // values from an earlier fix. The min() bounds the index by both the sections in use and the
    // array size.
    if (unit < 0 || unit >= std::min(record.section_count, kPlanterLocationSections)) {
      view.plant_state = 0;
      view.swath_state = 0;
      view.edge_distance_ft = kSectionLookAheadFt;
      continue;
    }
    const SwathSectionLocation& section = record.sections[unit];
    view.plant_state = section.plt;
    view.swath_state = section.planting;
    view.edge_distance_ft = section.dte;
  }
}

// Steps 15 to 20.
int32_t run_module_control(PlanterControlThread& t, FixCommands& commands, int64_t now_us) {
  // Without the in-cab module the swath, row, check strip and rate steps are all skipped. The
  // model's control state is reset instead, and 0 reports that speed is not limited.
  if (!t.inputs.incab_present) {
    t.model.reset_control_state();
    return 0;
  }
  const AutoloadState& load = t.autoload.state();
  const int32_t swath_mode = t.ports.swath_mode->current_mode();
  // The swath update gets the record first, because the row view built next is copied out of the
  // record's sections. Swapping the two would give the rows the sections as they stood before this
  // update.
  t.swath.update(t.record, swath_mode, load.active, t.inputs.active_cal);
  fill_row_swath_view(t.record, t.model.rows.layout);
  // commands.sv is null on a planter with electric drives, so the callee has to cope with null
  // here.
  t.model.rows.update_commanded_rows(t.record, commands.sv);
  ThreadComm::DcBoundaryHoldPacket hold{};
  if (t.fix_state.boundary_hold.update(t.record, opt::enable_nbm_boundary_hold != 0, now_us, hold)) {
    post_to_data_processing(hold);
  }
  // The check strip is moved to this fix before the rate update, which is given the check strip as
  // one of its inputs.
  t.check_strip.on_gps_fix(now_us, t.record);
  // Past the in-cab test above, exactly one of the two pointers is set: motor_control with
  // electric drives, sv without.
  const RateCommand rate_command{commands.motor_control, commands.sv};
  const RateFixResult result = t.ports.rate->update(RateFixInputs{.record = t.record,
                                                                  .command = rate_command,
                                                                  .vr = t.vr_states(),
                                                                  .switch_byte = t.inputs.switch_byte,
                                                                  .autoload = t.autoload,
                                                                  .active_cal = t.inputs.active_cal,
                                                                  .check_strip = t.check_strip});
  // The limit is known only after the rate update, which is why the SV packet is prepared earlier
  // but posted later. On electric drives the result leaves this function only as the return value.
  if (commands.sv != nullptr) commands.sv->motor_speed_limited = result.speed_limited;
  // The model and the meter selection take the record after the rate update has run on it, so
  // neither may move above that call.
  t.model.take_control_results(t.record);
  t.autoload.select_meters(t.record);
  t.ports.vr_report->on_fix_outputs(rate_command, result);
  if (result.swath_delete_request) t.ports.swath_mode->note_delete_request(now_us);
  t.ports.swath_mode->write_line(t.record, t.model, rate_command);
  return result.speed_limited;
}

// Steps 22 and 23.
void post_commands(PlanterControlThread& t, FixCommands& commands, int data_frequency, int64_t taken_us) {
  // Sent for each taken fix, with or without an in-cab module, and ahead of the other commands.
  auto* row_status = new ThreadComm::comm_in_srm_row_status();
  row_status->rows_expected = t.model.planting_rows_mask();
  if (opt::d_planter_control != 0 || opt::d_detailed_log != 0) {
    // The 64-bit mask is printed as its high and low halves; bit 33 alone shows as 00000002
    // 00000000. The log comes before the post because the packet is handed over there and must not
    // be read afterwards.
    debug_printf(DLOG_TS "VR row planting expected:  %08x %08x\n", get_current_time_us(),
                 static_cast<unsigned>(row_status->rows_expected >> 32),
                 static_cast<unsigned>(row_status->rows_expected & 0xFFFFFFFFu));
  }
  ThreadComm::post_comm_in(row_status);
  if (commands.sv != nullptr) ThreadComm::post_comm_in(commands.sv);
  if (commands.incab_gps != nullptr) ThreadComm::post_comm_in(commands.incab_gps);
  if (commands.lintrel_status != nullptr) ThreadComm::post_comm_in(commands.lintrel_status);
  if (commands.motor_control != nullptr) {
    // Reads the clock afresh, so the logged delay includes the filter, rate control and event work
    // done since taken_us. The timing is noted only when a motor command really goes out.
    t.fix_state.motor_timing.note(t.clock.monotonic_us(), data_frequency, taken_us);
    ThreadComm::post_comm_in(commands.motor_control);
  }
}

// Step 24: the location status, the planter location block and the GUI.
void post_location(PlanterControlThread& t, const TakenFix& f) {
  ThreadComm::DcSystemLocStatusPacket status{};
  status.header.type = ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS;
  status.header.time = t.record.reference.clock_us;
  // The acceleration peak must be read before run_taken_fix restarts the motion holds at its end.
  status.forward_acceleration = t.inputs.accel.peak();
  t.model.fill_location_status(status);
  post_to_data_processing(status);

  // With mapping disabled or system mode 4, both location block posts are skipped, but the GUI
  // packet and the resets below still happen.
  if (opt::disable_mapping == 0 && t.system_mode != kSystemModeNoMapping) {
    auto* mapping = static_cast<MappingControlPlanterLocationPacket*>(
        ThreadComm::mapping_control_in_alloc(sizeof(MappingControlPlanterLocationPacket)));
    mapping->type = MAPPING_CONTROL_IN_PLANTING_LOCATION;
    PlanterLocationBlock block;
    // The block is copied out as raw bytes twice, so it is zeroed first; padding and fields left
    // unset then go out as 0.
    std::memset(&block, 0, sizeof block);
    block.fix_time_us = t.record.reference.clock_us;
    block.gps_time_us = t.record.reference.gps_time_us;
    t.model.fill_planter_location(block);
    block.filtered_speed_mph = t.gps_filter.filtered_speed;
    block.lifted = f.lifted ? 1 : 0;
    // The conditional applies to the whole "or": the result is 1 in system mode 2 even without
    // news, and in other modes only if planting news has come in since the last taken fix.
    block.planting = t.system_mode == kSystemModeSidedress || t.fix_state.planting_news ? 1 : 0;
    block.autoload_active = t.autoload.state().active != 0 ? 1 : 0;
    block.cal_or_test_active = t.inputs.active_cal != 0 ? 1 : 0;
    std::memcpy(mapping->location.data(), &block, sizeof block);

    // Data processing gets the same bytes as the mapping packet, so both receivers see one
    // identical block for the fix.
    ThreadComm::DcUpdatePlanterLocationPacket update{};
    update.header.type = ThreadComm::DC_PACKET_TYPE_UPDATE_PLANTER_LOCATION;
    std::memcpy(update.location, &block, sizeof block);
    post_to_data_processing(update);
    ThreadComm::mapping_control_in_post(mapping);
  }
  // Reset once the block is filled, and also when mapping was skipped, so the next block reports
  // only later news. A fix that is not taken does not get here, and its news carries over to the
  // next taken one.
  t.fix_state.planting_news = false;
  t.model.rows.seeds.clear_new_seeds();

  auto* gui = static_cast<GuiPlanterLocationPacket*>(ThreadComm::gui_in_alloc(sizeof(GuiPlanterLocationPacket)));
  std::memset(gui, 0, sizeof *gui);
  gui->type = GUI_DATA_IN_PLANTER_CONTROL_STATUS;
  gui->fix_time_us = t.record.reference.clock_us;
  t.model.fill_gui_location(*gui);
  ThreadComm::gui_in_post(gui);
  t.radar_cal.on_location(t.record.distance_ft, t.record.speed_mph, t.record.reference.clock_us);
}

// Steps 11 to 24 of a fix the planter model took.
void run_taken_fix(PlanterControlThread& t, const TakenFix& f) {
  // Reduces the flag bit to 0 or 1 and passes it to the variable-rate states before the rate
  // update uses them.
  const int32_t usable = (t.record.flags & kLocationUsable) != 0 ? 1 : 0;
  for (VRControlMode* vr : t.all_vr()) {
    vr->set_loc_usable(usable);
  }
  const bool autoload_active = t.autoload.state().active != 0;
  // Pass distance grows only while the seeds show planting and no autoload is active; a fix during
  // autoload adds nothing.
  if (t.model.rows.seeds.planting() && !autoload_active) t.lift.add_pass_distance(t.record.distance_ft);

  FixCommands commands = prepare_commands(t, f);
  // Read once, so that the boundary hold, the check strip and a swath delete request all work with
  // the same time for this fix.
  const int64_t now_us = t.clock.monotonic_us();
  const int32_t speed_limited = run_module_control(t, commands, now_us);

  // Built after the control steps so that it carries their results, among them speed_limited and
  // the row view in the record, and published before the commands are posted.
  if (location_event_wanted(t.srm_system)) {
    auto event = build_location_event(LocationEventInputs{.fix = f.fix,
                                                          .record = t.record,
                                                          .filter = t.gps_filter,
                                                          .model = t.model,
                                                          .inputs = t.inputs,
                                                          .gps_valid = f.gps_valid,
                                                          .gps_usable = f.gps_usable,
                                                          .lifted = f.lifted,
                                                          .autoload_active = autoload_active,
                                                          .system_mode = t.system_mode,
                                                          .swath_mode = t.ports.swath_mode->current_mode(),
                                                          .seeding_vr_mode = t.seeding_vr.vmode(),
                                                          .liquid_vr_mode = t.liquid_vr.vmode(),
                                                          .insecticide_vr_mode = t.insecticide_vr.vmode(),
                                                          .speed_limited = speed_limited != 0});
    veltrin::event::EventBus::instance().publish(std::move(event));
  }
  post_commands(t, commands, f.fix.position_rate, f.taken_us);
  post_location(t, f);
  // The gyro and accelerometer peaks held for this fix: the next report starts the next fix's.
  t.inputs.restart_motion();
}

}  // namespace

void PlanterControlThread::handle_gps_fix(const Comm::GpsFix& fix) {
  // Taken before anything else, so the control delay log also counts the time spent in the GPS
  // filter.
  const int64_t taken_us = clock.monotonic_us();
  const int64_t profile_mark = Profiler::start(kFixProfileName, clock);
  const veltrin::config::PlanterConfig& planter = config.config();
  const bool electric = ThreadComm::has_electric_drives(planter);
  const bool autoload_active = autoload.state().active != 0;

  // Steps 2 to 6: filter, validity, lift, planter model.
  const int accepted = gps_filter.process_reading(
      fix, model.correction_mode, model.correction_level, model.rows.seeds.spacing_quality(), planter,
      autoload_active ? 1 : 0, inputs.alternate_speed_selector(electric), inputs.radar_mph, inputs.radar_time_us,
      inputs.lintrel_module_mph, inputs.lintrel_module_us, inputs.radar_history, seeding_vr.vr_conf(),
      electric ? 1 : 0);
  // Asked after process_reading, so the filter judges with this fix already processed. The second
  // argument selects the test: 0 for valid, 1 for usable.
  const bool gps_valid = gps_filter.is_valid(fix.position_time, 0, autoload_active ? 1 : 0) != 0;
  const bool gps_usable = gps_filter.is_valid(fix.position_time, 1, autoload_active ? 1 : 0) != 0;
  const bool lifted = lift.is_lifted();
  // Can be null, so the uses below test it; without a reading, the heading and secondary speed
  // keep the defaults of FixGpsState.
  const GpsReading* reading = gps_filter.newest;
  FixGpsState gps;
  gps.gps_valid = gps_valid ? 1 : 0;
  gps.gps_usable = gps_usable ? 1 : 0;
  if (reading != nullptr) {
    gps.heading = reading->heading;
    gps.secondary_speed = reading->secondary != nullptr ? reading->secondary->speed_mph : 0.0f;
    gps.primary_is_auxiliary = reading->selected_source == GpsReading::kAuxiliarySample ? 1 : 0;
  }
  gps.filtered_secondary_speed = gps_filter.filtered_speed_previous;
  gps.lifted = lifted ? 1 : 0;
  // Brings the record up to date for this fix, so the turn radius and turn rate below have to
  // follow it. The result alone decides whether steps 11 to 24 run.
  const bool taken = model.update_fix(record, fix, gps, population_set_point, nullptr);

  // Step 7: the position for the variable-rate states.
  if (accepted != 0 && gps_valid) {
    // A rejected or invalid fix skips this, and the states keep their previous position. It comes
    // before run_taken_fix so that the rate update works with the new position.
    for (VRControlMode* vr : all_vr()) {
      vr->set_position(fix.latitude, fix.longitude);
    }
  }

  // Steps 8 and 9: speed, turn radius and the turn rate command.
  const double speed_fps = gps_filter.filtered_speed_previous / kFixMphPerFps;
  // The speed is converted from mph to feet per second first: 5 mph is about 7.33 ft/s.
  const double radius_ft = fix_turn_radius_ft(record, speed_fps);
  // On an SRM system the turn rate goes out for each fix, including those the planter model does
  // not take.
  if (srm_system) {
    auto* command = new ThreadComm::comm_in_srm_du_gps();
    fill_turn_rate(command->gps,
                   TurnRateInputs{.fix_time_us = fix.position_time,
                                  .secondary_is_auxiliary =
                                      reading != nullptr && reading->secondary_source == GpsReading::kAuxiliarySample,
                                  .data_mode = fix.status,
                                  .gps_valid = gps_valid,
                                  .speed_fps = speed_fps,
                                  .heading_deg = record.heading,
                                  .radius_ft = radius_ft});
    if (opt::d_planter_control != 0) {
      debug_printf(DLOG_TS "TurnRate = %u %.0f %.2f %d %u\n", get_current_time_us(),
                   (record.flags & kLocationTurnRateValid) != 0 ? 1u : 0u, static_cast<double>(record.turn_rate_dps),
                   radius_ft, static_cast<int>(command->gps.turn_radius_ft_x100),
                   static_cast<unsigned>((command->gps.status >> 4) & 1u));
    }
    ThreadComm::post_comm_in(command);
  }

  // Step 10: the GPS data log takes every fix.
  const float raw_average =
      reading != nullptr && reading->selected != nullptr ? reading->selected->raw_average_mph() : 0.0f;
  // Runs before the taken test so that rejected fixes are logged too; without a selected sample
  // the raw average is logged as 0.
  gps_log.add(raw_average, inputs.radar_mph, make_gps_unit_record(fix), gps_filter.filtered_speed);

  if (taken) {
    // The braces fill TakenFix by position. Five bools stand side by side, so swapping two of
    // them, or reordering the struct, would still compile and pass wrong values.
    run_taken_fix(*this, TakenFix{fix, accepted != 0, gps_valid, gps_usable, lifted, electric, taken_us});
  }
  Profiler::stop(kFixProfileName, "Processing time End", profile_mark, clock);
}
