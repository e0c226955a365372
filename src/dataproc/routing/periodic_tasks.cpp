/*
 * Runs the timed work of the data processing thread from one entry point. run makes the per-cycle
 * calls, then measures each task's period against one now_us, the shortest period first, and calls
 * the tasks whose turn has come. The tasks work on the shared objects behind objects_ and blocks_
 * and go through services_ for the rest, while the references in PeriodicInputs let them write
 * results straight back to the caller's record. Order matters in places: the 60 s task is reached
 * only through the performance task, which refreshes the disk figures it reports. The debug
 * starters are polled every 5 s and latch after one start.
 */
#include "dataproc/routing/periodic_tasks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "FieldMapData.pb.h"
#include "config/change_set/config_ref.h"
#include "config_manager/change_classes.h"
#include "dataproc/down_force/down_force_thread_inputs.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/processed_data_wanted.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/messages/diagnostic_data_message.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/test_stand/test_stand_inputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr float kForwardAccelerationPerG = 30000.0f;
constexpr int32_t kFakeRowFailRows[] = {1, 3, 15};
constexpr int32_t kSidedressMode = 2;
constexpr int32_t kPeriodicTestStandMode = 4;

// Takes the task's turn when more than period_us passed since its last run.
bool due(int64_t& last_us, int64_t period_us, int64_t now_us) {
  // The test is strict: with a last run at 0 and a 50,000 us period, 50,000 is too early and
  // 50,001 runs. The last run becomes now, not last plus period, so missed periods are not made
  // up: after a late run at 130,000 the next turn comes after 180,000.
  if (now_us - last_us <= period_us) return false;
  last_us = now_us;
  return true;
}

}  // namespace

void PeriodicTasks::run(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us) {
  per_cycle(in, config);
  if (due(last_50ms_us_, k50MsUs, now_us)) every_50ms(in, config, now_us);
  objects_.health_checks.update_all(in.incab_switches, in.system_info, now_us);
  // A rise is exactly 0 to 1 on either flag; a flag held at 1 gives one rise, because the previous
  // values are stored at the end of this step in every cycle.
  const bool rising = (in.comm_reset_pending == 1 && previous_comm_reset_pending_ == 0) ||
                      (in.field_changed == 1 && previous_field_changed_ == 0);
  // Tested by hand instead of through due, because a rise must run the event step early without
  // using up the 200 ms turn. When both hold, the event step still runs once, ahead of the 200 ms
  // task.
  const bool due_200ms = now_us - last_200ms_us_ > k200MsUs;
  if (due_200ms || rising) blocks_.lintrel_event_step(in.comm_reset_pending, in.field_changed);
  if (due_200ms) {
    every_200ms(in, config, now_us);
    last_200ms_us_ = now_us;
  }
  previous_comm_reset_pending_ = in.comm_reset_pending;
  previous_field_changed_ = in.field_changed;
  if (due(last_second_us_, kSecondUs, now_us)) every_second(in, now_us);
  if (due(last_5s_us_, k5SUs, now_us)) every_5s(in, config, now_us);
  const int64_t since_performance = now_us - last_performance_us_;
  // The shorter of the two periods wins: a perf_interval of 5 runs the task after 5 s, while 60
  // still runs it after 15 s. The option is widened to 64 bits before the multiplication so that
  // the microseconds cannot overflow 32 bits.
  if (since_performance > kPerformanceUs || since_performance > int64_t{opt::perf_interval} * kSecondUs) {
    performance_task(in, now_us);
    last_performance_us_ = now_us;
    // Tested only in a cycle that ran the performance task, so the spacing is rounded up to a
    // performance run: with runs just over 7 s apart, the 60 s task comes with the ninth, at about
    // 63 s.
    if (due(last_60s_us_, k60SUs, now_us)) every_60s(in, now_us);
  }
  fake_row_fail_events(now_us);
}

void PeriodicTasks::per_cycle(const PeriodicInputs& in, const veltrin::config::ConfigRef& config) {
  services_.check_peripherals(in.comm_reset_pending, in.field_changed);
  if (in.system_mode == kPeriodicTestStandMode) calvex_ultra_update(test_stand_inputs(config, in.system_info));
  services_.send_kv_status();
  // Any nonzero value counts here, and there is no edge test as in run, so the counts are cleared
  // in every cycle while a flag stays set.
  if (in.comm_reset_pending != 0 || in.field_changed != 0) {
    objects_.population_monitor.population_clear_clutch_counts();
  }
  // A field change alone does not reset this one; only a pending comm reset does.
  if (in.comm_reset_pending != 0) {
    objects_.liquid_no_flow.reset();
  }
}

void PeriodicTasks::every_50ms(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us) {
  objects_.down_force_control.tick(
      config.config(),
      down_force_tick_inputs(in.system_info, in.lift_state, {objects_.population_monitor.record(), objects_.srm_events},
                             in.planter_control_status, now_us, objects_.down_force_status.get().active_sensors));
  // Asked of the control after its tick, so the status published for this turn goes with the
  // control's latest state and not with that of 50 ms ago.
  in.system_info.set_lift_switch_status(
      lift_switch_status_code(in.lift_state, objects_.down_force_control.lift_switch_event_active()));
  objects_.nimbrel_log.request_pages(
      nimbrel_log_inputs(in.system_info, ThreadComm::kalvorn_down_force(config.config()), now_us));
}

void PeriodicTasks::every_200ms(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us) {
  objects_.cab_control_monitor.incab_periodic(now_us, in.system_info);
  krotor_insecticide_tick(objects_.krotor_insecticide, config.config(), now_us);
  vr_state_periodic(objects_.vr_drive_state, objects_.manual_vr, config.config(), in.system_info, now_us);
  swath_status_tick(objects_.swath_status, config.config(), now_us);
  // Handed over before step, so that the levels of this turn are in place when the flow is
  // stepped.
  objects_.kdose_flow.set_tank_levels(objects_.counters.tank_levels());
  objects_.kdose_flow.step(in.system_info, now_us);
  blocks_.send_wprism_block_if_due(now_us);
  objects_.swath_clutch_cal.update_state();
  objects_.autoload_status.autoload_status_update();
  objects_.liquid_motor_cal.simulate();
  objects_.liquid_motor_cal.step();
  blocks_.cpm_cycle_step();
  blocks_.cpm_control_step();
  objects_.srm_events.update(config, in.system_info);
  gyro_offset_countdown(in, now_us);
}

void PeriodicTasks::gyro_offset_countdown(const PeriodicInputs& in, int64_t now_us) {
  if (in.gyro_offset_state != kGyroOffsetCounting) return;
  // Counts down from the start time: started at 10,000,000 and now 12,000,000 leaves 3,000,000 us.
  // At exactly 15,000,000 nothing is left and the state becomes timed out.
  in.gyro_offset_remaining_us = in.gyro_offset_start_us + kGyroOffsetAnswerUs - now_us;
  if (in.gyro_offset_remaining_us <= 0) {
    in.gyro_offset_state = kGyroOffsetTimedOut;
    ++in.gyro_offset_state_changes;
    // Clamped because the turn can come late; the posted record then shows 0 and not a negative
    // time.
    in.gyro_offset_remaining_us = 0;
  }
  // Posted on each counting turn, including the one that times out. After that the state is no
  // longer counting, so the check at the top ends the posts from here.
  services_.post_gyro_offset();
}

void PeriodicTasks::every_second(const PeriodicInputs& in, int64_t now_us) {
  objects_.nimbrel_log.post_view();
  services_.check_not_planting(now_us, in.last_new_seed_time_us);
  services_.check_down_force_sensors(now_us);
  blocks_.average_tessikfirmer(now_us);
  blocks_.expire_diagnostic_readings();
  services_.performance_sample();
  // Without a configuration copy the snapshot is not ticked in this second; the rest of the task
  // goes on.
  if (in.thread_config != nullptr) {
    objects_.snapshot.tick(*in.thread_config, snapshot_inputs(in.system_info, in.system_mode));
  }
  // The diagnostic event is gathered and built only when processed data is wanted, which spares
  // the work otherwise.
  if (processed_data_wanted(in.processed_format)) {
    std::vector<SrmSlotDiagnostics> slots;
    blocks_.add_srm_diagnostic_data(slots);
    DiagnosticInput input;
    const auto& can = in.system_info.can_stats;
    input.bus_a_error_x10[0] = can[0][0] * 10.0;
    input.bus_a_error_x10[1] = can[0][1] * 10.0;
    input.bus_b_error_x10[0] = can[1][0] * 10.0;
    input.bus_b_error_x10[1] = can[1][1] * 10.0;
    input.slots = slots;
    auto event = std::make_shared<veltrin::event::DiagnosticDataEvent>(now_us);
    build_diagnostic_data(input, event->message());
    services_.publish(event);
  }
  // Needs more than 5 s since planting_seen_time_us, a Kalvorn down force configuration and a
  // control that is not enabled. The shown flag is set here and not cleared here, so the event and
  // the window jump come once until the owner of the record sets it back to 0.
  if (in.system_info.planting != 0 && now_us - in.planting_seen_time_us > kKalvornNoticeDelayUs &&
      in.kv_disabled_notice_shown == 0 && services_.kalvorn_down_force() &&
      objects_.down_force_control.block().enabled == 0) {
    services_.post_system_event(kKalvornDisabledEvent, "Kalvorn disabled while planting.");
    in.kv_disabled_notice_shown = 1;
    services_.jump_to_window(kDownForceWindow, 0, 0);
  }
  if (in.system_mode != kSidedressMode)
    services_.field_summary_update_liquid(objects_.lintrel_liquid_control.applied_volume());
  const float acceleration_g = static_cast<float>(in.srm_forward_acceleration) / kForwardAccelerationPerG;
  // Zeroed once read, so a second in which no new value arrives stores 0 g instead of repeating
  // the old one. A raw 15000 gives 0.5 g.
  in.srm_forward_acceleration = 0;
  if (opt::d_detailed_log)
    debug_printf(DLOG_TS "data_proc SRM forward acceleration: %.4fG\n", get_current_time_us(),
                 static_cast<double>(acceleration_g));
  services_.store_forward_acceleration(acceleration_g);
  services_.forced_event_step(in.system_info.system_status == 2);
  // Holds up the cycle for 6 s. The tasks that follow in this cycle still use the now_us from
  // before the sleep.
  if (opt::simulate_i2c_errors) services_.sleep_us(kSimulatedI2cErrorSleepUs);
}

void PeriodicTasks::every_5s(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us) {
  services_.nearby_field_prompt(now_us);
  services_.check_planting_season();
  services_.notify_old_glimora_sensors();
  services_.audio_codec_check();
  objects_.swath_clutch_cal.update_sensor_kinds(in.system_info);
  objects_.srm_row_tracker.step_5s(in.system_info);
  start_debug_calibration(in.lift_state);
  start_debug_test(in.system_info);
  start_debug_kdose_quick_test(in.system_info, config);
}

void PeriodicTasks::start_debug_calibration(const PlanterLiftState& lift) {
  // The latch is set only past this check, so a planter that is still down is simply tried again
  // at the next 5 s turn.
  if (opt::d_start_calibration == 0 || debug_calibration_started_ || !lift.is_lifted()) return;
  debug_calibration_started_ = true;
  void* memory = ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket));
  ThreadComm::data_proc_in_post(new (memory)
                                    DataProcCalibrationPacket{PROC_CMD_START_CALIBRATION, opt::d_start_calibration, 0});
}

void PeriodicTasks::start_debug_kdose_quick_test(const system_info_data& info,
                                                 const veltrin::config::ConfigRef& config) {
  // The option counts products from 1, so that 0 can mean off: 1 tests product 0, and 0 gives -1
  // and returns below.
  const int32_t product = opt::d_start_kdose_quick_test - 1;
  if (product < 0 || debug_kdose_quick_test_started_) return;
  const KDoseProductView view(objects_.kdose_flow.status().products, info);
  KDoseTestRows rows;
  rows.update(config.config(), product);
  // Every row the configuration enables for the product has booted.
  bool any = false;
  for (int row = 0; row < kKDoseStatusRows; ++row) {
    if (!rows.enabled[static_cast<std::size_t>(row)]) continue;
    // One enabled row that does not yet serve the product puts off the whole test; as the latch is
    // not set, the next 5 s turn looks again.
    if (!view.row_serves_product(row, product)) return;
    any = true;
  }
  // With no enabled row the loop passes without a check, so this keeps an empty product from
  // starting a test.
  if (!any) return;
  debug_kdose_quick_test_started_ = true;
  void* memory = ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<1>));
  ThreadComm::data_proc_in_post(new (memory) DataProcValuesPacket<1>{PROC_CMD_START_KDOSE_QUICK_TEST, {product}});
}

void PeriodicTasks::start_debug_test(const system_info_data& info) {
  if (opt::d_start_test_command == 0 || debug_test_started_ || !module_network_up(info)) return;
  debug_test_started_ = true;
  // Zeroed room for the parameters of any test command.
  constexpr std::size_t kSize = std::max(
      {sizeof(DataProcValuesPacket<4>), sizeof(DataProcRowFlagsPacket), sizeof(DataProcPumpCalibrationPacket)});
  void* memory = ThreadComm::data_proc_in_alloc(kSize);
  if (memory == nullptr) return;
  std::memset(memory, 0, kSize);
  // Only the type is filled in, through the four-value layout, which relies on type having the
  // same place in the other layouts. The parameters stay 0.
  static_cast<DataProcValuesPacket<4>*>(memory)->type = opt::d_start_test_command;
  ThreadComm::data_proc_in_post(memory);
}

void PeriodicTasks::performance_task(const PeriodicInputs& in, int64_t now_us) {
  // Refreshed first, so a 60 s task in the same cycle reports the new disk figures.
  update_disk_usage(in.system_info);
  services_.performance_take(processed_data_wanted(in.processed_format), now_us);
}

// Figures that cannot be read leave the last ones in place.
void PeriodicTasks::update_disk_usage(system_info_data& info) {
  const std::optional<DiskUsage> disk = services_.measure_data_drive();
  if (!disk) return;
  const auto percent = static_cast<float>(disk->used_fraction * 100.0);
  // An exact compare: unchanged figures publish nothing, while a change in either one, however
  // small, stores both and publishes.
  if (info.storage_used_percent == percent && info.storage_size_bytes == disk->size_bytes) return;
  info.storage_used_percent = percent;
  info.storage_size_bytes = disk->size_bytes;
  services_.publish_system_info();
}

void PeriodicTasks::every_60s(const PeriodicInputs& in, int64_t now_us) {
  services_.notify_storage_nearly_full(now_us);
  services_.notify_acres_since_backup(now_us);
  services_.field_summary_auto_save();
  services_.memory_stats_step(now_us);
  PlantingDiagInputs report;
  report.serial_number = in.system_info.serial_number;
  // Taken from the wall clock and not from now_us; the integer division drops the part second, so
  // 1,999,999 us gives 1.
  report.wall_seconds = get_current_time_us() / kSecondUs;
  report.disk_total_bytes = in.system_info.storage_size_bytes;
  report.disk_used_percent = in.system_info.storage_used_percent;
  const gps_status& gps = objects_.gps_monitor.block;
  report.gps_comm_quality_percent = gps.comm_quality;
  report.sentence_rates = gps.sentence_rates;
  objects_.planting_diagnostics.send_planting_diag(now_us, report);
}

void PeriodicTasks::fake_row_fail_events(int64_t now_us) {
  // The option is both switch and period, in microseconds. At 0 or below it returns before due,
  // leaving the last run time untouched.
  if (opt::system_log_freq_test <= 0 || !due(last_fake_events_us_, opt::system_log_freq_test, now_us)) return;
  // Raises the event for all three rows, then clears it for the same rows in the same call: six
  // events a turn, with no row left raised.
  for (const int32_t row : kFakeRowFailRows) services_.system_log_event_text(kFakeRowFailEvent, row, 1);
  for (const int32_t row : kFakeRowFailRows) services_.system_log_event_text(kFakeRowFailEvent, row, 0);
}
