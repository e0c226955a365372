/*
 * Steps a run through pre-speed, settle, data and post-data stages, once for each tank, and
 * gathers the supply voltages reported meanwhile. start_test fixes the durations and the tested
 * devices in record_; update_state then drives the base class, which works through the overrides
 * enter_state and finish_stage. Each accepted voltage goes both into record_, which is judged on
 * completion and posted to the GUI, and into csv_stats_, which is written out and cleared period
 * by period. The data requests are built from record_.tank_index and the tested flags, so a
 * request has to be ended before those change.
 */
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "dataproc/health_checks/supply_voltage_stats.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

// Either of these two bits in the status byte is enough to count the Vellox as present.
constexpr uint8_t kSystemVelloxTested = 0x03;
constexpr int kSystemVelloxStatusByte = 4;
// With this data stage one tank takes 1 + 2 + 11 + 1 = 15 s and two tanks 30 s; with the debug
// length below it is 9 s and 18 s.
constexpr int64_t kSystemDataUs = 11'000'000;
constexpr int64_t kSystemDebugDataUs = 5'000'000;

// The record's numbers of the states this test enters.
uint32_t system_state_number(CheckState state) {
  // The GUI record carries these numbers instead of the enum's own values, so reordering
  // CheckState leaves the record unchanged. A state without a case is sent as 7.
  switch (state) {
    case CheckState::Idle:
      return 0;
    case CheckState::WaitingForAutoload:
      return 1;
    case CheckState::Active:
      return 2;
    case CheckState::Complete:
      return 3;
    case CheckState::StoppedUser:
      return 4;
    case CheckState::StoppedAutoloadReleased:
      return 5;
    case CheckState::StoppedError:
      return 6;
    default:
      return 7;
  }
}

const char* system_yes_no(uint32_t flag) { return flag != 0 ? "Yes" : "No"; }

}  // namespace

SystemVoltageCurrentTest::SystemVoltageCurrentTest(ClockSource& clock, HealthCheckOutputs& outputs)
    : StagedHealthCheck("SystemVoltageCurrentTest ", opt::d_system_health_check, clock, outputs) {
  // Gives the statuses their start values before any run, so a record posted while idle shows no
  // failures.
  init_system_record(record_);
}

const char* SystemVoltageCurrentTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kSystemStates, state);
}
const char* SystemVoltageCurrentTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kSystemStages, stage);
}

int64_t SystemVoltageCurrentTest::data_us() const {
  // Read at start_test and stored in the record; switching the debug option during a run does not
  // change the length of that run.
  return opt::d_system_health_check != 0 ? kSystemDebugDataUs : kSystemDataUs;
}

int64_t SystemVoltageCurrentTest::stage_duration_us(uint32_t stage) const {
  // The durations come from the record, not from the constants, so stage lengths, traces and the
  // GUI's total agree for the whole run. Any stage other than the first three gets the post-data
  // time.
  switch (stage) {
    case kPreSpeed:
      return record_.pre_speed_us;
    case kSettle:
      return record_.settle_us;
    case kData:
      return record_.data_us;
    default:
      return record_.post_data_us;
  }
}

// Only stores the configuration; the row layout follows at the next take_layout, which
// update_state calls on each tick.
void SystemVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) { config_ = config; }

void SystemVoltageCurrentTest::take_layout(const system_info_data& info) { layout_ = system_run_layout(config_, info); }

SwitchEvaluation SystemVoltageCurrentTest::evaluate_switches(uint8_t switches, const system_info_data& info) const {
  // A forced run counts as having its switches held. The second value is the state to stop in when
  // they are not.
  return {autoload_switches_held(switches, info) || forced(), CheckState::StoppedAutoloadReleased};
}

void SystemVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config, const system_info_data& info) {
  if (logging()) {
    debug_printf(DLOG_TS "%sstart_test(,tt=%u) state=%s stage=%s\n", get_current_time_us(), name_, 0u,
                 state_name(system_state_number(state())), stage_name(stage()));
  }
  // A second start during a wait or a run is ignored, before anything in the record is touched.
  if (waiting_or_active()) return;
  update_config(config);
  // Needs config_ from the line above, since the layout is worked out from the stored
  // configuration and the module information.
  take_layout(info);
  const veltrin::config::PlanterConfig& planter = config.config();
  // Clears the last run's counts and verdicts first. The fields set below must be ones that
  // init_system_record carries over, because entering the waiting state and returning to idle both
  // reset the record again.
  init_system_record(record_);
  record_.pre_speed_us = static_cast<uint32_t>(kPreSpeedUs);
  record_.settle_us = static_cast<uint32_t>(kSettleUs);
  record_.data_us = static_cast<uint32_t>(data_us());
  record_.post_data_us = static_cast<uint32_t>(kPostDataUs);
  const int64_t pass_us = data_us() + kPreSpeedUs + kSettleUs + kPostDataUs;
  const bool two_tanks = veltrin::config::is_kprism_or_wprism_drive(planter);
  // The conditional applies to the whole "or": a two-tank drive counts as tested even if
  // has_electric_drives is false.
  record_.krotor_tested = ThreadComm::has_electric_drives(planter) || two_tanks ? 1 : 0;
  record_.vellox_tested = (info.feature_status[kSystemVelloxStatusByte] & kSystemVelloxTested) != 0 ? 1 : 0;
  record_.kalvorn_tested = ThreadComm::kalvorn_down_force(planter) ? 1 : 0;
  record_.second_tank = two_tanks ? 1 : 0;
  record_.tank_count = two_tanks ? 2 : 1;
  // Covers all passes: with two tanks and the normal data stage, 15,000,000 * 2 = 30,000,000 us,
  // well within 32 bits.
  record_.total_us = static_cast<uint32_t>(pass_us * record_.tank_count);
  // Capped at the record's row capacity, so a larger planter configuration cannot push the row
  // count past it.
  record_.rows_count = std::min<uint32_t>(planter.planter().num_rows(), kGuiSystemRows);
  record_.tank_index = 0;
  record_.vellox_speed_mph = kVelloxSpeedMph;
  record_.krotor_speed_rps = kKRotorSpeedRps;
  // Set after the record is complete, as the waiting and active states work from these durations
  // and flags.
  set_state(CheckState::WaitingForAutoload);
  if (logging()) {
    debug_printf(DLOG_TS "%sstart_test pre_speed=%.2f settle=%.2f data=%.2f post_data=%.2f kalvorn=%s vellox=%s "
                         "krotor=%s v_spd=%.1f st_spd=%u\n",
                 get_current_time_us(), name_, record_.pre_speed_us / 1e6, record_.settle_us / 1e6,
                 record_.data_us / 1e6, record_.post_data_us / 1e6, system_yes_no(record_.kalvorn_tested),
                 system_yes_no(record_.vellox_tested), system_yes_no(record_.krotor_tested),
                 static_cast<double>(record_.vellox_speed_mph), record_.krotor_speed_rps);
  }
  mark_gui_due(false);
}

void SystemVoltageCurrentTest::update_state(uint8_t switches, const system_info_data& info) {
  // Refreshed before the base class runs, because the CSV header and the results, which may both
  // come up in this tick, read layout_.
  take_layout(info);
  StagedHealthCheck::update_state(switches, info);
}

void SystemVoltageCurrentTest::trace_finishing(uint32_t finished) const {
  if (!logging()) return;
  // Without an open period there is no next write time to show relative to the run's start, so the
  // trace prints a plain 0.
  if (!csv_period_open()) {
    debug_printf(DLOG_TS "%supdate_state finishing stage %s _csv_next_write_usec=0\n", get_current_time_us(), name_,
                 stage_name(finished));
    return;
  }
  debug_printf(DLOG_TS "%supdate_state finishing stage %s _csv_next_write_usec=start+%.6f or %.6f from now\n",
               get_current_time_us(), name_, stage_name(finished), (csv_next_write_us() - run_start_us()) / 1e6,
               (csv_next_write_us() - now_us()) / 1e6);
}

void SystemVoltageCurrentTest::next_stage(uint32_t stage) {
  // Read before begin_stage replaces the current stage; the trace below names the stage that was
  // left.
  const uint32_t finished = this->stage();
  begin_stage(stage, stage_duration_us(stage));
  // Counted from the new stage's start, so begin_stage has to come first. Periods therefore line
  // up with the stages: a stage starting at 3.0 s has its first write due at 3.5 s.
  schedule_csv(stage_start_us() + kCsvPeriodUs);
  trace_finishing(finished);
  trace_stage_set(stage_name(stage), stage_duration_us(stage));
}

void SystemVoltageCurrentTest::finish_stage() {
  if (logging()) {
    debug_printf(DLOG_TS "%sat stage change pre_speed=%.2f settle=%.2f data=%.2f post_data=%.2f\n",
                 get_current_time_us(), name_, record_.pre_speed_us / 1e6, record_.settle_us / 1e6,
                 record_.data_us / 1e6, record_.post_data_us / 1e6);
  }
  switch (stage()) {
    case kPreSpeed:
      // Drops what was gathered before the speeds were commanded, so the first logged period
      // starts with the settle stage.
      _csv_clear();
      // Both tanks share one log, so the header is written only in the first tank's pass.
      if (record_.tank_index == 0) _csv_write_header();
      next_stage(kSettle);
      // tank_index is zero-based here; the command turns this tank's drives and leaves the other
      // tank's target at 0.
      _planter_control_start_or_continue_test(static_cast<int>(record_.tank_index), kVelloxSpeedMph,
                                              kKRotorSpeedRps);
      return;
    case kSettle:
    case kData:
      // Writes the rest of the old period while stage() still names the finished stage; after
      // next_stage the row would carry the wrong stage name.
      _csv_period_write();
      // Relies on the order of the Stage values: settle leads to data, and data to post-data.
      next_stage(stage() + 1);
      return;
    default:
      break;
  }
  _csv_period_write();
  // With two tanks, index 0 gives 1 < 2 and starts another pass, while index 1 gives 2 < 2 and
  // completes the run. The cap of 2 matches the two tank slots of a row.
  if (record_.tank_index + 1 < std::min<uint32_t>(record_.tank_count, 2)) {
    // The finished tank's data requests end before the next tank's pass.
    _send_high_speed_data_wanted_packet(false);
    _send_kalvorn_testing_packet(false);
    // Moved on only after the requests above were ended, because the request picks its tank's
    // device bit from tank_index; incrementing first would address the next tank instead.
    ++record_.tank_index;
    if (logging()) {
      debug_printf(DLOG_TS "%ssetting tank_index=%d stage=%s\n", get_current_time_us(), name_,
                   static_cast<int>(record_.tank_index), stage_name(kPreSpeed));
    }
    next_stage(kPreSpeed);
    // Belts and drives are commanded to zero for the new pre-speed stage; the speeds return when
    // that stage finishes.
    _planter_control_start_or_continue_test(static_cast<int>(record_.tank_index), 0.0f, 0);
    return;
  }
  // Zero closes the CSV period, which also makes the trace below report no further write.
  schedule_csv(0);
  trace_finishing(stage());
  set_state(CheckState::Complete);
  mark_gui_due(true);
}

void SystemVoltageCurrentTest::enter_state(CheckState state) {
  switch (state) {
    case CheckState::Idle:
      // Has to precede the reset: the stop request depends on tank_index, which the reset sets to
      // 0, so in a second tank's pass the wrong device would be addressed.
      _planter_control_stop_test();
      init_system_record(record_);
      return;
    case CheckState::WaitingForAutoload:
      // Takes up the test with both tanks and the belts at zero, so nothing is commanded to move
      // while waiting for the switches.
      _planter_control_start_or_continue_test(-1, 0.0f, 0);
      init_system_record(record_);
      // Set after the reset, which would otherwise clear it.
      record_.start_wall_s = static_cast<uint32_t>(wall_s());
      return;
    case CheckState::Active:
      // Starts the clock of the run; run_start_us in the next line belongs to this run only once
      // this has been called.
      begin_run(kPreSpeed, record_.pre_speed_us);
      record_.start_us = run_start_us();
      record_.remaining_us = record_.total_us;
      if (logging()) {
        debug_printf(DLOG_TS "%s_update_state entering state _ACTIVE pre=%.2f settle=%.2f data=%.2f st_spd=%g "
                             "v_spd=%u\n",
                     get_current_time_us(), name_, record_.pre_speed_us / 1e6, record_.settle_us / 1e6,
                     record_.data_us / 1e6, static_cast<double>(record_.krotor_speed_rps),
                     static_cast<unsigned>(record_.vellox_speed_mph));
      }
      trace_stage_set("PRE_1", record_.pre_speed_us);
      return;
    case CheckState::Complete:
      outputs_.commit_timestamp(HealthCheckTimestamp::System, static_cast<uint32_t>(wall_s()));
      // Brings all speeds to zero before the results are worked out.
      _planter_control_start_or_continue_test(-1, 0.0f, 0);
      _compute_results();
      return;
    case CheckState::StoppedUser:
    case CheckState::StoppedAutoloadReleased:
      // The drives are commanded to zero for both kinds of stop, whichever tank was running.
      _planter_control_start_or_continue_test(-1, 0.0f, 0);
      post_stop_event(state == CheckState::StoppedUser ? "user stopped" : "autoload released");
      // A run stopped while waiting never engaged planter control: its
      // test mode ends now.
      if (!planter_control_engaged()) _planter_control_stop_test();
      return;
    default:
      // Reached by the error stop and by any state without its own case: ends requests, speeds and
      // test mode together, without posting an event here.
      _planter_control_stop_test();
      return;
  }
}

void SystemVoltageCurrentTest::post_stop_event(const char* reason) {
  // The speeds as whole numbers (10 and 80).
  char text[128];
  // The durations are those stored for the run, so a debug run reports 5.0 seconds of data. A text
  // too long for the buffer is cut, not overrun.
  std::snprintf(text, sizeof text, "- %s - settle %.1f sec - data %.1f sec - %u then %u RPS", reason,
                record_.settle_us / 1e6, record_.data_us / 1e6, static_cast<unsigned>(record_.vellox_speed_mph),
                record_.krotor_speed_rps);
  outputs_.post_event(12, text);
}

void SystemVoltageCurrentTest::_compute_results() {
  // The judging has to come before the event, since record_.pass selects between event 10 for a
  // pass and 11 for a failure.
  const std::string summary = judge_system_run(record_, layout_, logging());
  outputs_.post_event(record_.pass != 0 ? 10 : 11, " - " + summary);
}

void SystemVoltageCurrentTest::process_srm_high_speed_data(const HighSpeedSample& sample,
                                                           const system_info_data& info) {
  // Samples arriving before or after the active state change no counts, so a completed record
  // keeps the figures it was judged on.
  if (state() != CheckState::Active) return;
  const int row = high_speed_sample_row(sample, info);
  if (logging()) trace_high_speed_sample(name_, state_name(system_state_number(state())), stage_name(stage()), sample, row);
  // A negative row means the sample could not be placed, and it would index outside the rows.
  if (row < 0) return;
  GuiSystemRowRecord& r = record_.rows[row];
  uint16_t* packets = nullptr;
  // A tank's samples count only during that tank's own pass; late ones from the first tank are
  // dropped once tank_index is 1. Vellox samples count in both passes.
  if (record_.krotor_tested != 0 && sample.device == kTank1Device && record_.tank_index == 0) {
    packets = &r.tanks[0].packets;
  } else if (record_.krotor_tested != 0 && sample.device == kTank2Device && record_.tank_index == 1) {
    packets = &r.tanks[1].packets;
  } else if (record_.vellox_tested != 0 && sample.device == kVelloxDevice) {
    packets = &r.vellox.voltage.packets;
  } else {
    return;
  }
  // Tested before the packet is counted, so a row is added once, at its first counted sample from
  // any device. If its Vellox reports first, later tank samples find a non-zero count and add
  // nothing.
  if (r.tanks[0].packets == 0 && r.tanks[1].packets == 0 && r.vellox.voltage.packets == 0) ++record_.rows_reporting;
  ++*packets;
  ++record_.packets;
  if (logging()) {
    debug_printf(DLOG_TS "%sprocess_srm_high_speed_data setting row[%d]res_rec=%d res_rec=%d\n",
                 get_current_time_us(), name_, row, static_cast<int>(*packets), static_cast<int>(record_.packets));
  }
  mark_gui_due(false);
  // Keeps the index within the row's two tank slots; an index out of range falls back to slot 0.
  const int tank_slot = record_.tank_index < std::min<uint32_t>(record_.tank_count, 2)
                            ? static_cast<int>(record_.tank_index)
                            : 0;
  // At most two measurements of a sample are used, even if its count says more.
  const int fields = std::min<int>(sample.count, 2);
  for (int i = 0; i < fields; ++i) {
    process_srm_high_speed_data_pair(row, tank_slot, sample.device, sample.measurements[static_cast<std::size_t>(i)]);
  }
  if (logging() && acted_state() != state()) {
    debug_printf(DLOG_TS "%sprocess_srm_high_speed_data state changed from %s to %s calling _update_state\n",
                 get_current_time_us(), name_, state_name(system_state_number(acted_state())),
                 state_name(system_state_number(state())));
  } else if (logging()) {
    debug_printf(DLOG_TS "%sprocess_srm_high_speed_data results updated calling _update_state\n", get_current_time_us(),
                 name_);
  }
  _update_state();
}

void SystemVoltageCurrentTest::process_srm_high_speed_data_pair(int row, int tank_slot, uint8_t device,
                                                                const HighSpeedMeasurement& field) {
  // The state is checked again for each measurement, and everything but voltage is ignored.
  if (state() != CheckState::Active || field.kind != kHighSpeedVoltage) return;
  GuiSystemRowRecord& r = record_.rows[row];
  const bool data_stage = stage() == kData;
  const bool vellox = device == kVelloxDevice;
  if (!vellox && device != kTank1Device && device != kTank2Device) return;
  // Field a is the minimum and b the average. Readings from every stage are passed on, with a flag
  // that tells the data stage from the others.
  add_supply_voltage_pair(vellox ? r.vellox.voltage : r.tanks[tank_slot], field.a, field.b, data_stage);
  ++(vellox ? record_.vellox_voltage_pairs : record_.krotor_voltage_pairs);
  // The log gathers only while a period is open. The last argument is twice the average instead of
  // a + b, since a is a minimum: a = 90 and b = 100 pass 200.
  if (csv_period_open()) {
    (vellox ? csv_stats_.vellox : csv_stats_.krotor).add(row, field.a, field.b, 2u * field.b);
  }
  if (logging()) {
    debug_printf(DLOG_TS "%sstate=%s stage=%s process_srm_high_speed_data_pair.voltage row=%d min %4xh %4u. %5.2fV"
                         "   avg %4xh %4u. %5.2fV\n",
                 get_current_time_us(), name_, state_name(system_state_number(state())), stage_name(stage()), row,
                 field.a, field.a, field.a / kSupplyCountsPerVolt, field.b, field.b, field.b / kSupplyCountsPerVolt);
  }
}

void SystemVoltageCurrentTest::process_srm_voltage_current_response(
    const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet) {
  // Hundredths of a volt: 1234 stands for 12.34 V.
  const uint16_t idle_x100 = packet.off_x100;
  const uint16_t active_x100 = packet.on_x100;
  const bool trace = logging() || opt::d_kv_voltage_current_test != 0;
  if (trace) {
    debug_printf(DLOG_TS "%sprocess_srm_voltage_current_response srm=%d id=%d stat=%d perc=%d off=%.2fV on=%.2fV\n",
                 get_current_time_us(), name_, packet.module, packet.id, packet.status, packet.percent,
                 idle_x100 / 100.0, active_x100 / 100.0);
  }
  // Checked after the trace, so responses outside a run are still logged. The module number
  // indexes two arrays and comes straight from the packet, so the bound has to hold before either
  // is used.
  if (state() != CheckState::Active || packet.module >= kGuiKalvornModules) return;
  if (fold_kalvorn_voltages(record_.kalvorn[packet.module], &csv_stats_.kalvorn[packet.module], idle_x100,
                            active_x100, packet.module, trace)) {
    // The GUI is refreshed only if the fold reports that it took the voltages.
    mark_gui_due(false);
  }
}

void SystemVoltageCurrentTest::_send_data_wanted_packet(bool on) {
  _send_high_speed_data_wanted_packet(on);
  // The Kalvorn test runs only in the data stage; in any other stage a wanted request still sends
  // it a disable.
  _send_kalvorn_testing_packet(on && stage() == kData);
}

void SystemVoltageCurrentTest::_send_high_speed_data_wanted_packet(bool on) {
  if (record_.krotor_tested == 0 && record_.vellox_tested == 0) return;
  uint16_t devices = 0;
  // One bit per device: the second tank with the Vellox gives 0x0002 | 0x0004 = 0x0006. A single
  // request never asks for both tanks.
  if (record_.krotor_tested != 0) devices = record_.tank_index == 0 ? 0x0001 : 0x0002;
  if (record_.vellox_tested != 0) devices |= 0x0004;
  // Turning off names the same devices but asks for no fields.
  const uint16_t fields = on ? 0x0001 : 0;
  if (logging()) {
    debug_printf(DLOG_TS "%s_send_high_speed_data_wanted_packet devices_wanted=%04xh data_fields_wanted=%04xh\n",
                 get_current_time_us(), name_, devices, fields);
  }
  outputs_.post_high_speed_data_request(devices, fields);
}

void SystemVoltageCurrentTest::_send_kalvorn_testing_packet(bool on) {
  if (record_.kalvorn_tested == 0) return;
  // The module's ramp and hold fill the data stage but for two seconds.
  const int seconds = static_cast<int>(record_.data_us / 1'000'000) - 2;
  KalvornTestCommand command;
  command.sub_command = ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST;
  command.id = 1;
  command.enable = on ? 1 : 0;
  command.pressure = kKalvornPressure;
  // Hold time: what two ramps leave over, at five counts per second. For 9 s a ramp is 9 / 3 = 3 s
  // and the hold 9 - 6 = 3 s, so both fields are 15. A remainder goes to the hold: 10 s would give
  // 4 s of hold and 3 s of ramp.
  command.first = static_cast<uint8_t>(5 * (seconds - 2 * (seconds / 3)));
  command.second = static_cast<uint8_t>(5 * (seconds / 3));
  if (logging()) {
    debug_printf(DLOG_TS "%s_send_kalvorn_testing_packet sending to SRMs id=%d enab=%d pres=%d hold=%d ramp=%d\n",
                 get_current_time_us(), name_, command.id, command.enable, command.pressure, command.first,
                 command.second);
  }
  outputs_.post_kalvorn_test(command);
}

void SystemVoltageCurrentTest::_planter_control_start_or_continue_test(int tank, float speed_mph, uint32_t rps) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = speed_mph;
  packet.tank = 1;
  packet.ramp_s = 0.0f;
  for (auto& targets : packet.targets) {
    // Each entry has one target per tank: tank 0 at 80 rps gives {80, 0}, tank 1 gives {0, 80} and
    // -1 gives {80, 80}.
    targets[0] = tank == -1 || tank == 0 ? static_cast<float>(rps) : 0.0f;
    targets[1] = tank == -1 || tank == 1 ? static_cast<float>(rps) : 0.0f;
  }
  if (logging()) {
    debug_printf(DLOG_TS "%s_planter_control_start_or_continue_test sending PLANTER_CONTROL_IN_START_CAL_OR_TEST "
                         "cott=%d tank=%d speed=%.2f rps=%.1f\n",
                 get_current_time_us(), name_, kCode, tank, static_cast<double>(speed_mph),
                 static_cast<double>(rps));
  }
  outputs_.post_start_cal_or_test(packet);
}

void SystemVoltageCurrentTest::_planter_control_stop_test() {
  // The data requests end and the speeds go to zero before the test mode itself is stopped. The
  // first two send nothing for devices this run does not test.
  _send_high_speed_data_wanted_packet(false);
  _send_kalvorn_testing_packet(false);
  _planter_control_start_or_continue_test(-1, 0.0f, 0);
  if (logging()) {
    debug_printf(DLOG_TS "%s_planter_control_stop_test sending PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us(), name_);
  }
  outputs_.post_stop_cal_or_test(kCode);
}

bool SystemVoltageCurrentTest::post_gui_record() {
  // State, stage and remaining time are brought up to date only here, so the record's own copies
  // can lag behind between posts.
  record_.state = system_state_number(state());
  record_.stage = stage();
  record_.remaining_us = remaining_us(record_.total_us);
  return outputs_.post_gui_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, &record_, sizeof record_);
}

void SystemVoltageCurrentTest::_csv_clear() {
  if (logging()) debug_printf(DLOG_TS "%s_csv_clear\n", get_current_time_us(), name_);
  csv_stats_ = SystemCsvStats{};
}

bool SystemVoltageCurrentTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "%s_csv_write_header\n", get_current_time_us(), name_);
  // Takes the larger of configured and reporting rows, then caps it: 16 configured, 18 reporting
  // and a layout of 12 rows give at most 12.
  const uint32_t rows = std::min<uint32_t>({std::max(record_.rows_count, record_.rows_reporting),
                                            layout_.num_rows, static_cast<uint32_t>(kGuiSystemRows)});
  const std::string title =
      "[System Voltage Current Health Check " + csv_date_text(wall_s(), now_us()) + "]\n";
  // The period writer takes the same mutex, so header and periods cannot interleave in the file.
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  return HealthCheckCsvLog::write_header(kCsvPath, title,
                                         system_csv_columns(record_.kalvorn_tested != 0, static_cast<int>(rows)));
}

void SystemVoltageCurrentTest::_csv_period_write() {
  // Outside a run the period is closed and nothing is written; the gathered figures stay until the
  // next clear.
  if (state() != CheckState::Active) {
    schedule_csv(0);
    return;
  }
  if (!csv_period_open()) return;
  SystemCsvPeriod period;
  // Taken once, so the row's time and the trace refer to the same moment.
  const int64_t now = now_us();
  period.usec_since_start = now - run_start_us();
  period.seconds = period.usec_since_start / 1e6;
  period.trace_prefix = logging() ? name_ : nullptr;
  // One-based in the log, unlike tank_index.
  period.tank_number = record_.tank_index + 1;
  period.stage = stage_name(stage());
  period.kalvorn = record_.kalvorn_tested != 0;
  period.vellox = record_.vellox_tested != 0;
  period.krotor = record_.krotor_tested != 0;
  period.row_count = static_cast<int>(record_.rows_count);
  // The larger of the expected and the reporting positions, capped at one more than the rows and
  // at the record's module count: 16 rows allow up to 17 positions.
  const uint32_t positions = std::max(record_.kalvorn_positions, record_.kalvorn_positions_reporting);
  period.kalvorn_positions = static_cast<int>(std::min<uint32_t>(
      {positions, layout_.num_rows + 1, static_cast<uint32_t>(kGuiKalvornModules)}));
  if (logging()) {
    debug_printf(DLOG_TS "%s_csv_period_write stage=%s time from start=%.6f\n", get_current_time_us(), name_,
                 period.stage, period.seconds);
  }
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  // Appends, so each period lands after the header and the earlier periods.
  std::FILE* file = std::fopen(kCsvPath, "a");
  if (file == nullptr) {
    if (logging())
      debug_printf(DLOG_TS "%s_csv_period_write returning because fopen failed\n", get_current_time_us(), name_);
    // The period's figures are dropped when the log cannot be opened, and the next write time is
    // left as it was.
    _csv_clear();
    return;
  }
  // Counted from the time the write was due, not from now, so lateness does not add up: a write
  // due at 3.5 s but done at 3.6 s is followed by one due at 4.0 s.
  schedule_csv(csv_next_write_us() + kCsvPeriodUs);
  if (logging()) {
    debug_printf(DLOG_TS "%s_csv_period_write stage=%s _csv_next_write_usec=start+%.6f which is now+%.6f\n",
                 get_current_time_us(), name_, period.stage, (csv_next_write_us() - run_start_us()) / 1e6,
                 (csv_next_write_us() - now) / 1e6);
  }
  write_system_csv_period(file, period, csv_stats_);
  std::fclose(file);
  // Each period must hold only its own samples, so the figures are cleared once written.
  _csv_clear();
}

bool SystemVoltageCurrentTest::export_csv(uint32_t serial_number) {
  static constexpr const char* kPaths[] = {kCsvPath};
  static constexpr const char* kNames[] = {"Orvane_System_Voltage_Current_Test.csv"};
  // The 1 is the number of entries in both arrays, which have to stay the same length.
  return csv_log_.export_files(kPaths, kNames, 1, serial_number);
}
