// Operator notices of the data processing thread that belong to no module:
// missing down-force sensors, old seed sensors, nearly full storage,
// acres not yet backed up, a broken daisy chain and the system-not-planting
// warning. The one-shot notices fire at most once per run. Data processing
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "packets/gui_popup.h"

class FieldPromptServices;
class StatusOutputs;
struct LocationQueue;

class OperatorNotices {
 public:
  OperatorNotices(FieldPromptServices& services, StatusOutputs& outputs) : services_(services), outputs_(outputs) {}

  // Every second: names the rows whose configured down-force sensor was
  // not detected, once, 20 s after the first call while ready.
  void check_down_force_sensors(int64_t now_us);
  // Every second: sets or clears the record's not-planting warning.
  void check_not_planting(const LocationQueue& queue, int64_t now_us, int64_t last_new_seed_time_us);
  // Every 5 s.
  void notify_old_glimora_sensors();
  // Every 60 s: shows or withdraws the one storage popup; it stays shown
  // once a write of the run found the storage full.
  void notify_storage_nearly_full();
  // Every 60 s: at most hourly, after each further 500 unarchived acres.
  void notify_acres_since_backup(int64_t now_us);
  // On each device table of the row modules (55 entries of two 32-bit
  // words): system event 7 for the first entry marked broken, until a post
  // is accepted; event_posted is the thread's flag.
  void report_daisy_chain_break(std::span<const uint8_t> table, int32_t& event_posted);

 private:
  FieldPromptServices& services_;
  StatusOutputs& outputs_;
  int32_t down_force_notice_done_ = 0;
  int64_t down_force_check_start_us_ = 0;
  int32_t old_sensor_notice_shown_ = 0;
  std::optional<Gui::Popup> storage_full_popup_;
  int32_t backup_notice_acres_ = 0;
  int64_t backup_notice_time_us_ = 0;
};
