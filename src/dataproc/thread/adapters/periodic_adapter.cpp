/*
 * Carries out the side effects of the periodic tasks by passing them on to the thread's record,
 * the objects in its parts, the status object or program-wide calls such as the event log and the
 * GUI block posts. The adapter keeps nothing between calls, so what one call changes is seen by
 * the next only through those shared objects. Time normally arrives from the caller as now_us;
 * check_peripherals has no such argument and reads the thread's clock instead.
 */
#include "dataproc/thread/adapters/periodic_adapter.h"

#include <chrono>
#include <thread>

#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

// Collects the inputs from the system info, the record and the population figures, then leaves it
// to the record's kv_status step to decide whether there is anything to send.
void ThreadPeriodicServices::send_kv_status() {
  data_proc& record = parts_.record;
  KvStatusInputs inputs;
  inputs.system_status = system_info().system_status;
  inputs.system_mode = record.system_mode;
  // The field called summary_first takes the population's planter interval in milliseconds.
  inputs.summary_first = parts_.population().planter_interval_ms;
  inputs.ground_speed = record.speed.ground_speed;
  inputs.kalvorn = kalvorn_down_force();
  // An empty result posts nothing. kv_planting_value is passed by address, so the step can change
  // the value that the record's reset_own_state puts back to 1.
  if (const auto values = record.kv_status.step(inputs, record.lift_state, &record.kv_planting_value)) {
    ThreadComm::post_comm_in(new_kv_status_command(*values));
  }
}

void ThreadPeriodicServices::post_gyro_offset() {
  post_gui_block(GUI_DATA_IN_GYRO_OFFSET, parts_.record.gyro_offset.record);
}

void ThreadPeriodicServices::performance_sample() { parts_.performance.sample(); }

// The GPS status block carries it to the GUI's forward acceleration boxes.
void ThreadPeriodicServices::store_forward_acceleration(float g) {
  parts_.objects.gps_monitor.block.forward_acceleration = g;
}

bool ThreadPeriodicServices::kalvorn_down_force() { return ThreadComm::kalvorn_down_force(parts_.planter()); }

// Passes -1 and true in the places where system_log_event_text passes its row and its state.
void ThreadPeriodicServices::post_system_event(int32_t code, const std::string& text) {
  syslog_post_event(code, -1, true, 1, text.c_str(), nullptr);
}

void ThreadPeriodicServices::jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  post_jump_to_window(window, param1, param2);
}

// Blocks the calling thread for at least this long, and for no time when the duration is zero or
// negative.
void ThreadPeriodicServices::sleep_us(int64_t duration_us) {
  std::this_thread::sleep_for(std::chrono::microseconds(duration_us));
}

// The record compares the season first and returns when it is unchanged, so frequent calls cost
// little.
void ThreadPeriodicServices::check_planting_season() { parts_.record.check_planting_season(); }

// The data drive is the one holding the working folder.
std::optional<DiskUsage> ThreadPeriodicServices::measure_data_drive() { return measure_disk_usage("."); }

void ThreadPeriodicServices::publish_system_info() { system_info().publish(); }

void ThreadPeriodicServices::forced_event_step(bool system_ready) { parts_.forced_event.step(system_ready); }

void ThreadPeriodicServices::audio_codec_check() { parts_.audio_codec.run(system_info().hardware_version); }

void ThreadPeriodicServices::performance_take(bool with_event, int64_t now_us) {
  const system_info_data& info = system_info();
  // The percentage becomes a fraction: 37 percent used is handed over as 0.37.
  const DiskUsage disk{info.storage_used_percent / 100.0, info.storage_size_bytes};
  // The report may give no event, and then nothing is published.
  if (auto event = parts_.performance.report(disk, with_event, now_us)) publish(std::move(event));
}

void ThreadPeriodicServices::memory_stats_step(int64_t now_us) { parts_.performance.memory_step(now_us); }

void ThreadPeriodicServices::field_summary_update_liquid(float total) {
  parts_.objects.field_summary.update_liquid(parts_.record.config, total);
}

void ThreadPeriodicServices::field_summary_auto_save() { parts_.objects.field_summary.auto_save(parts_.record.config); }

// A nonzero state of either sign is logged as true, and the text is left empty.
void ThreadPeriodicServices::system_log_event_text(int32_t code, int32_t row, int32_t state) {
  syslog_post_event(code, row, state != 0, 0, "", nullptr);
}

void ThreadPeriodicServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}

// The periodic tasks give this step no time: the thread's clock is read.
void ThreadPeriodicServices::check_peripherals(int32_t comm_reset_pending, int32_t field_changed) {
  status_.check_peripherals(comm_reset_pending, field_changed, parts_.clock.monotonic_us());
}

void ThreadPeriodicServices::check_not_planting(int64_t now_us, int64_t last_new_seed_time_us) {
  status_.operator_notices().check_not_planting(parts_.record.locations, now_us, last_new_seed_time_us);
}

void ThreadPeriodicServices::check_down_force_sensors(int64_t now_us) {
  status_.operator_notices().check_down_force_sensors(now_us);
}

// The distance goes in by address, so the prompt works on the record's own figure, which
// reset_row_data sets to 0.
void ThreadPeriodicServices::nearby_field_prompt(int64_t now_us) {
  status_.nearby_field_prompt().prompt(&parts_.record.speed.distance_without_seeds, now_us);
}

void ThreadPeriodicServices::notify_old_glimora_sensors() { status_.operator_notices().notify_old_glimora_sensors(); }

// The time is dropped because the notice takes none.
void ThreadPeriodicServices::notify_storage_nearly_full(int64_t) {
  status_.operator_notices().notify_storage_nearly_full();
}

void ThreadPeriodicServices::notify_acres_since_backup(int64_t now_us) {
  status_.operator_notices().notify_acres_since_backup(now_us);
}
