// The per-cycle calls and the periodic tasks of the data processing thread
// (50 ms, 200 ms, 1 s, 5 s, the performance task and the 60 s task, and the
// fake row-fail events of a test option), with the times of their last
// runs. A task runs in the first cycle whose now is more than its period
// past its last run (all start at 0), once however late it is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/change_set/config_data_snapshot.h"
#include "io/disk_usage.h"

namespace veltrin::event {
class EventObject;
}
namespace veltrin::config {
class ConfigRef;
}
struct NeighbourObjects;
struct PlanterLiftState;
struct system_info_data;
class ModuleBlockFeeds;

// The calls of the periodic work that leave the thread's own objects.
class PeriodicServices {
 public:
  virtual ~PeriodicServices() = default;
  // Per cycle.
  virtual void check_peripherals(int32_t comm_reset_pending, int32_t field_changed) = 0;
  virtual void send_kv_status() = 0;
  // 200 ms: the gyro-offset record to the GUI.
  virtual void post_gyro_offset() = 0;
  // 1 s.
  virtual void check_not_planting(int64_t now_us, int64_t last_new_seed_time_us) = 0;
  virtual void check_down_force_sensors(int64_t now_us) = 0;
  virtual void performance_sample() = 0;
  virtual bool kalvorn_down_force() = 0;
  virtual void post_system_event(int32_t code, const std::string& text) = 0;
  virtual void jump_to_window(int32_t window, int32_t param1, int32_t param2) = 0;
  virtual void store_forward_acceleration(float g) = 0;
  virtual void forced_event_step(bool system_ready) = 0;
  virtual void sleep_us(int64_t duration_us) = 0;
  // 5 s.
  virtual void nearby_field_prompt(int64_t now_us) = 0;
  virtual void check_planting_season() = 0;
  virtual void notify_old_glimora_sensors() = 0;
  virtual void audio_codec_check() = 0;
  // Performance task: measure_data_drive gives the data drive's figures
  // (nothing when they cannot be read), publish_system_info follows a
  // change of them; performance_take takes the collected figures, into a
  // published event with with_event.
  virtual std::optional<DiskUsage> measure_data_drive() = 0;
  virtual void publish_system_info() = 0;
  virtual void performance_take(bool with_event, int64_t now_us) = 0;
  // 60 s.
  virtual void notify_storage_nearly_full(int64_t now_us) = 0;
  virtual void notify_acres_since_backup(int64_t now_us) = 0;
  virtual void memory_stats_step(int64_t now_us) = 0;
  // The field summary with the thread's configuration snapshot.
  virtual void field_summary_update_liquid(float total) = 0;
  virtual void field_summary_auto_save() = 0;
  // The fake row-fail test: raises (state 1) or clears (0) a system event of a row.
  virtual void system_log_event_text(int32_t code, int32_t row, int32_t state) = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
};

// The members of the thread's record the periodic work reads and writes.
struct PeriodicInputs {
  system_info_data& system_info;
  const PlanterLiftState& lift_state;
  const int32_t& kv_planting_value;  // as send_kv_status leaves it
  int32_t& kv_disabled_notice_shown;
  int16_t& srm_forward_acceleration;  // 30000 = 1 g
  uint16_t& gyro_offset_state;
  int64_t& gyro_offset_remaining_us;
  uint16_t& gyro_offset_state_changes;
  int64_t gyro_offset_start_us = 0;
  int32_t comm_reset_pending = 0;
  int32_t field_changed = 0;
  int32_t system_mode = 0;
  int32_t planter_control_status = 0;
  uint8_t incab_switches = 0;
  bool processed_format = false;
  int64_t last_new_seed_time_us = 0;
  int64_t planting_seen_time_us = 0;
  // The thread's configuration copy; null: none.
  const ThreadComm::ConfigData* thread_config = nullptr;
};

class PeriodicTasks {
 public:
  static constexpr int64_t k50MsUs = 50'000;
  static constexpr int64_t k200MsUs = 200'000;
  static constexpr int64_t kSecondUs = 1'000'000;
  static constexpr int64_t k5SUs = 5'000'000;
  static constexpr int64_t kPerformanceUs = 15'000'000;
  static constexpr int64_t k60SUs = 60'000'000;
  static constexpr int64_t kGyroOffsetAnswerUs = 5'000'000;
  static constexpr int64_t kKalvornNoticeDelayUs = 5'000'000;
  static constexpr int64_t kSimulatedI2cErrorSleepUs = 6'000'000;
  static constexpr uint16_t kGyroOffsetCounting = 1;
  static constexpr uint16_t kGyroOffsetTimedOut = 4;
  static constexpr int32_t kKalvornDisabledEvent = 971;
  static constexpr int32_t kDownForceWindow = 76;
  static constexpr int32_t kFakeRowFailEvent = 5;

  PeriodicTasks(NeighbourObjects& objects, ModuleBlockFeeds& blocks, PeriodicServices& services)
      : objects_(objects), blocks_(blocks), services_(services) {}

  // The per-cycle calls, then the periodic tasks due at now_us.
  void run(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us);

 private:
  void per_cycle(const PeriodicInputs& in, const veltrin::config::ConfigRef& config);
  void every_50ms(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us);
  void every_200ms(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us);
  void gyro_offset_countdown(const PeriodicInputs& in, int64_t now_us);
  void every_second(const PeriodicInputs& in, int64_t now_us);
  void every_5s(const PeriodicInputs& in, const veltrin::config::ConfigRef& config, int64_t now_us);
  void performance_task(const PeriodicInputs& in, int64_t now_us);
  void update_disk_usage(system_info_data& info);
  void every_60s(const PeriodicInputs& in, int64_t now_us);
  void fake_row_fail_events(int64_t now_us);
  // The calibration of the d_start_calibration option, once, when the
  // planter is lifted.
  void start_debug_calibration(const PlanterLiftState& lift);
  // The test command of the d_start_test_command option, once, when the
  // module network is up.
  void start_debug_test(const system_info_data& info);
  // The kDose quick test of the d_start_kdose_quick_test option, once,
  // when every row the configuration enables for its product reports
  // serving it.
  void start_debug_kdose_quick_test(const system_info_data& info, const veltrin::config::ConfigRef& config);

  NeighbourObjects& objects_;
  ModuleBlockFeeds& blocks_;
  PeriodicServices& services_;
  int64_t last_50ms_us_ = 0;
  int64_t last_200ms_us_ = 0;
  int32_t previous_comm_reset_pending_ = 0;
  int32_t previous_field_changed_ = 0;
  int64_t last_second_us_ = 0;
  int64_t last_5s_us_ = 0;
  int64_t last_performance_us_ = 0;
  int64_t last_60s_us_ = 0;
  int64_t last_fake_events_us_ = 0;
  bool debug_calibration_started_ = false;
  bool debug_test_started_ = false;
  bool debug_kdose_quick_test_started_ = false;
};
