// The data processing thread's whole state, one record the thread body
// keeps on its stack: started once, run cycle by cycle until a stop is
// asked, then shut down. Commands, packet handlers and feeds of the thread
// read and change its members; everything leaving the record goes through
// CycleServices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "comm/gps/gps_fix.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/display/display_config.h"
#include "dataproc/commands/gyro_offset.h"
#include "dataproc/field_map/field_map_members.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/location/speed_step.h"
#include "dataproc/replay/replay_state.h"
#include "dataproc/seeds/alarm_sounds.h"
#include "dataproc/thread/program_links/cycle_services.h"
#include "dataproc/thread/module_outputs/kv_status.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/stop_flag.h"

inline constexpr int64_t kLongCycleUs = 2000000;

// The inputs of the last field-map format check.
struct FieldMapFormatKey {
  int32_t features = 0;
  int32_t electric_drives = 0;
  int32_t kalvorn = 0;
  int32_t processed_format = 0;
  int32_t seed_source = 0;

  bool operator==(const FieldMapFormatKey&) const = default;
};

// Work one step or cycle leaves for a later one.
struct PendingWork {
  int32_t reset_all_pending = 1;
  int32_t reset_row_data_pending = 0;
  int32_t reset_population_pending = 0;
  int32_t tk_reset_pending = 0;
  int32_t comm_reset_pending = 0;
  int32_t field_changed = 0;
};

class data_proc {
 public:
  explicit data_proc(CycleServices& services);
  data_proc(const data_proc&) = delete;
  data_proc& operator=(const data_proc&) = delete;

  void start();
  // One cycle: the checks and resets, at most one command and one
  // data-communication packet (waiting up to 100 ms), then the work that
  // follows the state.
  void run();
  void shutdown();
  // Every 5 s: follows the planting season of the wall clock; in the replay
  // modes the recorded data is looked up again.
  void check_planting_season();

  std::array<uint8_t, kPlanterLocationBytes> planter_location{};
  DisplayConfig display_settings{};
  ThreadComm::ConfigData config;  // the thread's configuration copy
  int32_t system_mode = 0;
  int32_t previous_system_mode = -1;
  int32_t replay_lookup = 0;
  AlarmSummary alarm;
  AlarmSoundState sounds;
  AlarmJumpState alarm_jump;
  PlantingToneState planting_tone;
  int32_t kv_planting_value = 1;
  SeedAccumulators seeds;
  LocationQueue locations;
  int32_t singulation_unstable = 0;
  int32_t singulation_not_applicable = 0;
  int32_t new_position = 0;
  Comm::GpsFix position{};
  SpeedStepState speed;  // ground speed and the counters of the speed step
  std::array<int32_t, 4> slot_notices{};
  int32_t loss_of_power_reported = 0;
  int32_t remote_viewer = 0;
  int32_t previous_remote_viewer = 0;
  int64_t master_time_offset_us = 0;
  uint8_t incab_switches = 0;
  int32_t planter_control_status = 0;
  int64_t last_ready_time_us = 0;
  PendingWork pending;
  std::string current_field_number;
  int32_t config_received = 0;
  FieldMapMembers field_map;
  int64_t last_replay_hit_us = 0;
  PlanterLiftState lift_state;
  int32_t vc_test_kind = 0;
  int32_t last_gps_time_s = 0;
  int32_t demo_mode_copy = 0;
  int32_t kv_disabled_notice_shown = 0;
  GyroOffset gyro_offset;
  int64_t previous_cycle_us = 0;
  int32_t daisy_chain_event_posted = 0;
  int16_t srm_forward_acceleration = 0;
  FieldMapFormatKey format_key;
  ReplayState replay_state;
  KvStatusSender kv_status;

 private:
  // Steps 1 to 12 of a cycle.
  void check_remote_viewer();
  void follow_system_mode();
  FieldMapFormatKey format_inputs() const;
  void check_field_map_format();
  void keep_field_map_records();
  void take_command();
  void send_module_reset();
  void reset_own_state();
  void reset_row_data();
  void reset_population();
  int64_t take_packet();
  // Steps 13 to 24.
  void after_packet(int64_t now_us);
  void alarm_work(int64_t now_us);
  void gps_monitoring(int64_t now_us);
  void reset_after_lack_of_seeds(int64_t now_us);
  void check_cycle_gap(int64_t now_us);

  CycleServices& services_;
};

// The thread body's work: construct the record, start it, run cycles while
// no stop is requested (checked before each cycle), shut it down.
void run_data_proc(CycleServices& services, StopFlag& stop);
