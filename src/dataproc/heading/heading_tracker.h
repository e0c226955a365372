// The heading tracker: turns the stream of GPS fixes into the state of the
// GPS antenna that drives the planter model: its map point, a heading that
// stays sound at low speed, a turn radius, and whether the tractor moves
// forward or backs up.
//
// It queues the points of about the last 100 ft of travel. The heading is
// the bearing from a point at least 5 ft back to the newest point, filtered
// over the last points; the radius is that of the circle through three
// points 10 ft apart. A bearing that swings round by 95 to 265 degrees
// after a stop means the tractor is backing up: the heading is then turned
// by 180 degrees so it stays the way the tractor faces ("corrected"). The
// tracker returns to forward when the planter plants, above 5 mph on
// average, or after 1000 ft of corrected travel.
//
// Direction states (forward, heading_adjusted): (1, 0) forward; (0, 1)
// reversing; (1, 1) forward with the heading turned by 180.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "planter_model/planter_element_state.h"

namespace Comm {
struct GpsFix;
}

class HeadingPointQueue;

class HeadingTracker {
 public:
  using State = veltrin::planting::planter_model::PlanterElementState;

  HeadingTracker();
  ~HeadingTracker();
  HeadingTracker(const HeadingTracker&) = delete;
  HeadingTracker& operator=(const HeadingTracker&) = delete;

  // One call per GPS fix. The flags are compared with 1; filter_size is the
  // fix's heading filter size (points averaged for heading and radius).
  void update(const Comm::GpsFix& fix, uint8_t filter_size, int require_gps_valid, int use_given_heading, int gps_valid,
              int location_ok, float given_heading, float speed, float speed_check, int source_flag, int planting,
              int pivot_arm_from_offset);

  // Flips the direction for reason; with apply (or reasons 3 and 4) the
  // heading is turned at once, else at the next update.
  void set_direction(int reason, int apply);

  int is_forward() const { return forward_; }
  int heading_adjusted() const { return heading_adjusted_; }

  // The GPS antenna's state; its type is the model's GPS antenna element.
  const State& root() const { return root_; }

  // The position of the latest fix, degrees.
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }

  int point_count() const;
  float elapsed_ft() const { return elapsed_ft_; }
  float corrected_ft() const { return corrected_ft_; }
  float average_speed_mph() const { return average_speed_mph_; }
  int stop_count() const { return stop_count_; }

  // Twelve fields, each with 8 digits and followed by ",".
  void write_csv(std::ostream& out) const;

 private:
  using enum veltrin::planting::planter_model::PlanterStateFlag;

  void check_direction(int planting);
  // True when the root was queued.
  bool update_queue(const Comm::GpsFix& fix, int require_gps_valid);
  // The index of the point limit_ft of travel behind start; summed_ft (when
  // given) takes the distance summed.
  int index_behind(float limit_ft, int start, float* summed_ft) const;
  float filtered_heading(int n) const;
  float average_radius(int n) const;
  // True when it flipped to reversing.
  bool detect_backup(const State& a, const State& b, const State& c, int planting);
  void clear_points();
  int compute_heading(int use_given_heading, float given_heading, int planting);
  void compute_radius(uint8_t filter_size);

  State root_;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  std::unique_ptr<HeadingPointQueue> points_;
  float elapsed_ft_ = 0.0f;
  float corrected_ft_ = 0.0f;
  float average_speed_mph_ = 0.0f;
  int64_t total_us_ = 0;
  int32_t heading_offset_ = 0;
  int32_t forward_ = 1;
  int32_t stop_count_ = 0;
  int32_t direction_changed_ = 0;
  float last_speed_mph_ = 0.0f;
  float last_distance_ft_ = 0.0f;
  int32_t heading_adjusted_ = 0;
  float delta_heading_ = 0.0f;
};
