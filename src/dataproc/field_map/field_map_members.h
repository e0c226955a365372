// What the data processing thread keeps for field-map logging: the state,
// the pending requests and the record being filled.
#pragma once

#include <cstdint>
#include <memory>

namespace veltrin::event {
class FieldMapLegacyDataEvent;
class FieldMapSidedressDataEvent;
}  // namespace veltrin::event

enum FieldMapState : int32_t { IDLE = 0, WAIT_FOR_SEEDS = 1, ACTIVELY_LOGGING = 2, PAUSED = 3 };

struct FieldMapMembers {
  int32_t field_map_state = IDLE;
  int32_t field_map_restart_request = 1;
  int32_t field_map_stop_request = 1;
  int32_t field_map_stop_for_reset = 0;
  int64_t record_time_us = 0;
  std::shared_ptr<veltrin::event::FieldMapLegacyDataEvent> legacy_record;
  std::shared_ptr<veltrin::event::FieldMapSidedressDataEvent> sidedress_record;
};
