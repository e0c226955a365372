// Sorts planting location records into three queues: records to search for
// overplanting, records to draw and records that only move the icon. A pass
// is drawn only once it is under way: at least five planting records over
// more than three seconds at a planting speed.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "mapping/drawing/planting_location.h"

namespace veltrin::mapping {

class LocationFilter {
 public:
  LocationFilter();
  // While the last record was planting, the drawing queue keeps this many
  // records back.
  void set_draw_lag(uint32_t records);
  // Non-zero: every record counts as planting on all rows until reset.
  void set_draw_always(int32_t value);
  void set_correction_level(int32_t level);
  void add(std::unique_ptr<PlantingLocation> record);
  // Null when none is due.
  PlantingLocation* pop_overplant();
  std::unique_ptr<PlantingLocation> pop_draw();
  std::unique_ptr<PlantingLocation> pop_icon();
  void reset();

 private:
  enum class State { kIdle, kStarting, kPassing };

  bool eligible(const PlantingLocation& record) const;
  // The held records go to the overplant and drawing queues.
  void start_pass();
  void queue_for_drawing(std::unique_ptr<PlantingLocation> record);

  State state_ = State::kIdle;
  uint32_t draw_lag_ = 0;
  int32_t draw_always_ = 0;
  int32_t correction_level_ = 0;
  bool last_was_planting_ = false;
  int64_t last_planting_us_ = 0;
  std::deque<std::unique_ptr<PlantingLocation>> held_;
  std::deque<std::unique_ptr<PlantingLocation>> drawing_;
  // Records owned by drawing_, always its newest ones.
  std::deque<PlantingLocation*> overplant_;
  std::deque<std::unique_ptr<PlantingLocation>> icon_;
};

}  // namespace veltrin::mapping
