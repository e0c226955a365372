// The periodic tasks' services over the thread's record, its performance
// figures and the program's calls.
#pragma once

#include "dataproc/routing/periodic_tasks.h"

// Forward declarations are enough here because the class holds only references; the source file
// includes the full types.
struct DataProcParts;
class SystemStatus;

// The adapter has no state of its own, so the order of its calls matters only through the objects
// behind the two references.
class ThreadPeriodicServices final : public PeriodicServices {
 public:
  // Neither object is owned or copied: both must outlive the adapter.
  ThreadPeriodicServices(DataProcParts& parts, SystemStatus& status) : parts_(parts), status_(status) {}

  void check_peripherals(int32_t comm_reset_pending, int32_t field_changed) override;
  void send_kv_status() override;
  void post_gyro_offset() override;
  void check_not_planting(int64_t now_us, int64_t last_new_seed_time_us) override;
  void check_down_force_sensors(int64_t now_us) override;
  void performance_sample() override;
  // Serves the periodic tasks and is also the source of one input of send_kv_status.
  bool kalvorn_down_force() override;
  void post_system_event(int32_t code, const std::string& text) override;
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override;
  void store_forward_acceleration(float g) override;
  void forced_event_step(bool system_ready) override;
  void sleep_us(int64_t duration_us) override;
  void nearby_field_prompt(int64_t now_us) override;
  void check_planting_season() override;
  void notify_old_glimora_sensors() override;
  void audio_codec_check() override;
  // The result is optional, so a caller has to handle the case without a measurement.
  std::optional<DiskUsage> measure_data_drive() override;
  void publish_system_info() override;
  void performance_take(bool with_event, int64_t now_us) override;
  void notify_storage_nearly_full(int64_t now_us) override;
  void notify_acres_since_backup(int64_t now_us) override;
  void memory_stats_step(int64_t now_us) override;
  void field_summary_update_liquid(float total) override;
  void field_summary_auto_save() override;
  void system_log_event_text(int32_t code, int32_t row, int32_t state) override;
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;

 private:
  // Written through as well as read: store_forward_acceleration, for example, sets a field of the
  // GPS block behind it.
  DataProcParts& parts_;
  SystemStatus& status_;
};
