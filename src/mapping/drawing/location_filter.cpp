// The filter's states: idle, starting a pass (records held) and passing.
#include "mapping/drawing/location_filter.h"

#include <algorithm>

#include "options/options.h"

namespace veltrin::mapping {
namespace {

constexpr std::size_t kPassStartRecords = 5;
constexpr int64_t kPassStartSpanUs = 3'000'000;
constexpr float kPassMinSpeedMph = 0.3f;
constexpr float kPassMaxSpeedMph = 15.0f;
constexpr int64_t kPassIdleLimitUs = 600'000'000;

}  // namespace

LocationFilter::LocationFilter() = default;

void LocationFilter::set_draw_lag(uint32_t records) { draw_lag_ = records; }

void LocationFilter::set_draw_always(int32_t value) { draw_always_ = value; }

void LocationFilter::set_correction_level(int32_t level) { correction_level_ = level; }

bool LocationFilter::eligible(const PlantingLocation& record) const {
  if (record.lifted != 0 || record.testing != 0) return false;
  if (record.width_ft == 0.0f || (record.position.x == 0 && record.position.y == 0)) return false;
  if (opt::disable_mapping != 0) return false;
  return record.mapping_possible == 1 || correction_level_ == 1;
}

void LocationFilter::add(std::unique_ptr<PlantingLocation> record) {
  bool planting = false;
  if (draw_always_ != 0) {
    planting = true;
    record->planting = 1;
    std::fill(std::begin(record->row_planting), std::end(record->row_planting), uint8_t{1});
  } else {
    planting = eligible(*record) && record->planting != 0;
  }
  last_was_planting_ = planting;
  switch (state_) {
    case State::kIdle:
      if (planting) {
        state_ = State::kStarting;
        held_.push_back(std::move(record));
        return;
      }
      break;
    case State::kStarting:
      if (planting) {
        const float speed = record->speed_mph;
        held_.push_back(std::move(record));
        if (held_.size() >= kPassStartRecords && held_.back()->time_us - held_.front()->time_us > kPassStartSpanUs &&
            speed > kPassMinSpeedMph && speed < kPassMaxSpeedMph) {
          start_pass();
        }
        return;
      }
      reset();
      break;
    case State::kPassing:
      if (planting) {
        last_planting_us_ = record->time_us;
        queue_for_drawing(std::move(record));
        return;
      }
      if (record->time_us - last_planting_us_ > kPassIdleLimitUs) {
        reset();
      } else if (draw_always_ != 0 || eligible(*record)) {
        queue_for_drawing(std::move(record));
        return;
      }
      break;
  }
  icon_.push_back(std::move(record));
}

void LocationFilter::start_pass() {
  state_ = State::kPassing;
  last_planting_us_ = held_.back()->time_us;
  while (!held_.empty()) {
    queue_for_drawing(std::move(held_.front()));
    held_.pop_front();
  }
}

void LocationFilter::queue_for_drawing(std::unique_ptr<PlantingLocation> record) {
  overplant_.push_back(record.get());
  drawing_.push_back(std::move(record));
}

PlantingLocation* LocationFilter::pop_overplant() {
  if (overplant_.empty()) return nullptr;
  PlantingLocation* record = overplant_.front();
  overplant_.pop_front();
  return record;
}

std::unique_ptr<PlantingLocation> LocationFilter::pop_draw() {
  const std::size_t kept = overplant_.size() + (last_was_planting_ ? draw_lag_ : 0);
  if (drawing_.size() <= kept) return nullptr;
  std::unique_ptr<PlantingLocation> record = std::move(drawing_.front());
  drawing_.pop_front();
  return record;
}

std::unique_ptr<PlantingLocation> LocationFilter::pop_icon() {
  if (icon_.empty()) return nullptr;
  std::unique_ptr<PlantingLocation> record = std::move(icon_.front());
  icon_.pop_front();
  return record;
}

void LocationFilter::reset() {
  held_.clear();
  drawing_.clear();
  overplant_.clear();
  state_ = State::kIdle;
  draw_always_ = 0;
  last_was_planting_ = false;
}

}  // namespace veltrin::mapping
