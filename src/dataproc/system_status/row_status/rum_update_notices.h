// The firmware update progress of the row unit modules and of the Glimora
// sensors: the record's updating flags and percentages, the first update
// report's status and field-map stop, and one popup per update.
#pragma once

#include <cstdint>

class StatusOutputs;

class RumUpdateNotices {
 public:
  explicit RumUpdateNotices(StatusOutputs& outputs) : outputs_(outputs) {}

  // percent is clamped to 0..100. The first report below 100 of an update
  // sets *field_map_stop to 1.
  void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, bool glimora);

 private:
  StatusOutputs& outputs_;
  bool rum_notice_shown_ = false;
  bool glimora_notice_shown_ = false;
};
