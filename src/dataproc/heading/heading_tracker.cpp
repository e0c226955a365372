// The heading tracker's per-fix update, its point queue and the heading and
// radius filters.
#include "dataproc/heading/heading_tracker.h"

#include <cmath>
#include <ostream>

#include "comm/gps/gps_fix.h"
#include "dataproc/heading/heading_point_queue.h"
#include "dataproc/heading/heading_trace.h"
#include "geo/geometry/point_geometry.h"
#include "geo/map_point.h"

namespace {

// The ground resolution at this zoom turns map-point distances into the feet used by the limits
// below, so it has to match the scale of to_map_point.
constexpr uint32_t kHeadingMapZoom = 23;
constexpr float kHeadingQueueFt = 100.0f;
constexpr float kHeadingBackFt = 5.0f;
// index_behind can stop short of 5 ft where the direction changes; a baseline is still accepted
// while it is longer than this.
constexpr float kHeadingMinimumSumFt = 2.5f;
constexpr float kHeadingMinimumTravelFt = 0.1f;
constexpr float kHeadingBackupPointFt = 1.0f;
constexpr float kHeadingRadiusPointFt = 10.0f;
constexpr float kHeadingRadiusMinimumPerimeterFt = 10.0f;
constexpr float kHeadingRadiusMinimumElapsedFt = 20.0f;
// Given to the root when the newest two points differ in direction; so large a radius is close to
// a straight path.
constexpr float kHeadingRadiusDirectionChanged = 1000.0f;
constexpr float kHeadingStopMph = 1.5f;
constexpr int64_t kHeadingLongestGapUs = 15'000'000;
constexpr int64_t kHeadingHeartbeatIntervalUs = 1'000'000;
// mph per foot per microsecond.
constexpr double kHeadingMphPerFtPerUs = 681818.2;

using HeadingState = HeadingTracker::State;

veltrin::mapping::MapPoint heading_map_point(const HeadingState& state) {
  return veltrin::mapping::MapPoint{state.map_x, state.map_y};
}

bool heading_directions_agree(const HeadingState& a, const HeadingState& b) {
  namespace model = veltrin::planting::planter_model;
  // Only these two bits are compared, so points may differ in their validity or known flags and
  // still agree.
  constexpr uint8_t kDirectionFlags = model::STATE_FORWARD | model::STATE_HEADING_CORRECTED;
  return (a.flags & kDirectionFlags) == (b.flags & kDirectionFlags);
}

// Count, sum, least and greatest of the values added.
struct HeadingSpread {
  int count = 0;
  float sum = 0.0f;
  float min = 0.0f;
  float max = 0.0f;

  void add(float value) {
    // The first value sets both limits; otherwise the initial 0 would stay as the least of a set
    // of positive values.
    if (count == 0 || value < min) min = value;
    if (count == 0 || value > max) max = value;
    sum += value;
    ++count;
  }
  // The mean without the least and the greatest; at least 3 values.
  float trimmed_mean() const { return (sum - min - max) / static_cast<float>(count - 2); }
};

// Visits the newest n points, newest first, while they agree with the root
// in direction and hold the flag known, until visit answers false.
template <typename Visit>
void heading_walk_newest(const HeadingPointQueue& points, const HeadingState& root, int n, uint8_t known, Visit visit) {
  // The newest point is at size() - 1, so i starts at 1; the caller keeps n within size().
  for (int i = 1; i <= n; ++i) {
    const HeadingState& point = points[points.size() - i];
    if (!heading_directions_agree(point, root) || !point.has(known) || !visit(point)) return;
  }
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete HeadingPointQueue, which the
// header only declares.
HeadingTracker::HeadingTracker() = default;
HeadingTracker::~HeadingTracker() = default;

int HeadingTracker::point_count() const { return points_ ? points_->size() : 0; }

// Fills the root from the fix, queues a copy, then computes heading and radius on the root and
// writes results back into the queued copy. When the fix is not queued, or fewer than three points
// are, it ends before that computation and the root keeps its earlier heading and radius.
void HeadingTracker::update(const Comm::GpsFix& fix, uint8_t filter_size, int require_gps_valid, int use_given_heading,
                            int gps_valid, int location_ok, float given_heading, float speed, float speed_check,
                            int source_flag, int planting, int pivot_arm_from_offset) {
  if (!points_) points_ = std::make_unique<HeadingPointQueue>();
  latitude_ = fix.latitude;
  longitude_ = fix.longitude;
  root_.set(STATE_VALID, true);
  root_.clock_us = fix.position_time;
  root_.gps_time_us = fix.gps_time;

  const veltrin::mapping::LatLon position{fix.latitude, fix.longitude};
  root_.scale = static_cast<float>(veltrin::mapping::ground_resolution(fix.latitude, kHeadingMapZoom));
  const veltrin::mapping::MapPoint point = position.to_map_point();
  root_.map_x = point.x;
  root_.map_y = point.y;

  // Cleared for each fix, because update_queue sets them only when it can measure against a queued
  // point; stale values would be added to the sums again.
  root_.travelled = 0.0f;
  root_.interval_us = 0;
  root_.weight = filter_size;
  root_.pivot_arm_from_offset = pivot_arm_from_offset == 1 ? 1 : 0;
  root_.speed = speed;
  root_.speed_check = speed_check;
  root_.set(STATE_GPS_VALID, gps_valid == 1);
  root_.set(STATE_LOCATION_OK, location_ok == 1);
  root_.set(STATE_SOURCE_FLAG, source_flag == 1);

  // Runs before queueing, so that the queued copy carries any direction flags it changes.
  check_direction(planting);
  const bool added = update_queue(fix, require_gps_valid);
  if (!added && (fix.events & Comm::kGpsEventHeartbeat) != 0) root_.interval_us = kHeadingHeartbeatIntervalUs;
  if (!added || points_->size() < 3) return;

  const int taken = compute_heading(use_given_heading, given_heading, planting);

  const int size = points_->size();
  // The copy was queued before this fix's heading was computed. It gets the heading as it stands
  // ahead of the filter, so that filtered_heading can include it; the forward flag is copied again
  // because compute_heading may have flipped the direction.
  State& newest = (*points_)[size - 1];
  newest.travelled = root_.travelled;
  newest.heading = root_.heading;
  newest.set(STATE_FORWARD, root_.has(STATE_FORWARD));

  const float unfiltered = root_.heading;
  // The flag is still off for the first heading after clear_points, which therefore passes
  // unfiltered.
  if (root_.has(STATE_HEADING_KNOWN)) root_.heading = filtered_heading(filter_size);
  if (root_.has(STATE_LOCATION_OK)) root_.set(STATE_HEADING_KNOWN, true);
  newest.set(STATE_HEADING_KNOWN, root_.has(STATE_HEADING_KNOWN));
  newest.set(STATE_HEADING_CORRECTED, root_.has(STATE_HEADING_CORRECTED));
  heading_trace::heading(taken, unfiltered, root_, root_.heading - static_cast<float>(heading_offset_), size,
                         elapsed_ft_, use_given_heading);

  // The circle needs two steps of 10 ft, hence more than 20 ft in the queue.
  if (elapsed_ft_ > kHeadingRadiusMinimumElapsedFt) compute_radius(filter_size);
}

// The heading as given or as the bearing from a point 5 ft back, the
// backup check, and the correction of a reversing tractor. 1 when a
// heading was taken.
int HeadingTracker::compute_heading(int use_given_heading, float given_heading, int planting) {
  const int size = points_->size();
  int taken = 0;
  if (use_given_heading == 1) {
    root_.heading = given_heading;
    taken = 1;
  } else if (elapsed_ft_ > kHeadingBackFt) {
    float summed_ft = 0.0f;
    const int behind = index_behind(kHeadingBackFt, size - 1, &summed_ft);
    // While the antenna barely moves, position noise would set the bearing, so the earlier heading
    // is kept.
    if (root_.travelled > kHeadingMinimumTravelFt && summed_ft > kHeadingMinimumSumFt) {
      root_.heading =
          veltrin::mapping::heading_between_points(heading_map_point(root_), heading_map_point((*points_)[behind]));
      taken = 1;
    }
    heading_trace::calculated_heading(root_.heading, summed_ft, size - 1 - behind, taken);
  }
  if (taken == 0) return 0;

  const int j1 = index_behind(kHeadingBackupPointFt, size - 1, nullptr);
  const int j2 = index_behind(kHeadingBackupPointFt, j1, nullptr);
  // The three points must be distinct: index_behind returns its start when that point disagrees
  // with the root, and j2 equals j1 when b is already the oldest point. With points 0.4 ft apart
  // and the newest at 9, j1 is 6 and j2 is 3.
  if (j2 != j1 && j1 != size - 1) {
    const State& b = (*points_)[j1];
    if (detect_backup((*points_)[j2], b, (*points_)[size - 1], planting)) {
      const float previous = root_.heading;
      // The heading stored at b replaces the bearing that swung round. It is turned here so that
      // the correction below turns it back: with b at 90 the root gets 270, the offset becomes
      // -180 and the result is 90 again.
      float heading = b.heading;
      if (heading_adjusted_ == 1) heading = heading >= 180.0f ? heading - 180.0f : heading + 180.0f;
      root_.heading = heading;
      heading_trace::old_heading(heading, previous);
    }
  }

  if (heading_adjusted_ == 1) {
    // The sign keeps the turned heading within 0 to 360: 90 becomes 270, and 270 becomes 90.
    heading_offset_ = root_.heading >= 180.0f ? -180 : 180;
    corrected_ft_ += root_.travelled;
    root_.set(STATE_HEADING_CORRECTED, true);
    root_.heading += static_cast<float>(heading_offset_);
  } else {
    root_.set(STATE_HEADING_CORRECTED, false);
    corrected_ft_ = 0.0f;
    heading_offset_ = 0;
  }
  return 1;
}

// The radius of the circle through points 10 ft apart, negative turning
// right, then filtered.
void HeadingTracker::compute_radius(uint8_t filter_size) {
  const int size = points_->size();
  State& newest = (*points_)[size - 1];
  const State& previous = (*points_)[size - 2];
  const int k = size - 1;
  const int j1 = index_behind(kHeadingRadiusPointFt, k, nullptr);
  const int j2 = index_behind(kHeadingRadiusPointFt, j1, nullptr);
  const State& a = (*points_)[j2];
  const State& b = (*points_)[j1];
  const State& c = newest;
  // Three points across a change of direction do not describe one turn, so no circle is computed
  // for them.
  if (heading_directions_agree(a, b) && heading_directions_agree(b, c)) {
    float radius = veltrin::mapping::turn_radius(heading_map_point(a), heading_map_point(b), heading_map_point(c),
                                                 c.scale, kHeadingRadiusMinimumPerimeterFt);
    // Wrapped to the short way round: 355 at b and 5 at c give -350, then 10, a right turn, so the
    // radius becomes negative.
    float turn = c.heading - b.heading;
    if (turn > 180.0f) {
      turn -= 360.0f;
    } else if (turn < -180.0f) {
      turn += 360.0f;
    }
    if (turn > 0.0f) radius = -radius;
    root_.radius = radius;
    heading_trace::radius(radius, k, j1, j2, c, b, a);
    // The queued point keeps the unfiltered radius, which is what average_radius reads.
    newest.radius = radius;
  }
  // After such a change average_radius finds fewer than three agreeing points and returns this
  // value as it is.
  if (!heading_directions_agree(newest, previous)) root_.radius = kHeadingRadiusDirectionChanged;
  if (root_.has(STATE_RADIUS_KNOWN)) root_.radius = average_radius(filter_size);
  if (root_.has(STATE_LOCATION_OK)) root_.set(STATE_RADIUS_KNOWN, true);
  newest.set(STATE_RADIUS_KNOWN, root_.has(STATE_RADIUS_KNOWN));
}

// Measures the fix against the newest queued point, not against the previous fix, so travel during
// fixes that are not queued is counted when the next one is.
bool HeadingTracker::update_queue(const Comm::GpsFix& fix, int require_gps_valid) {
  HeadingPointQueue& points = *points_;
  last_speed_mph_ = 0.0f;
  last_distance_ft_ = 0.0f;
  heading_trace::queue(heading_trace::QueueStep::kUpdate, points.size(), elapsed_ft_);

  if (points.size() > 1) {
    const State& newest = points[points.size() - 1];
    const int64_t dt = root_.gps_time_us - newest.gps_time_us;
    root_.interval_us = dt;
    // Time running backwards, a gap over 15 s or a required but invalid GPS state breaks the
    // track, and the queue starts again. The reference newest must not be used after clear_points.
    // A dt of 0 clears nothing and leaves the travel at 0, which also avoids dividing by it.
    if (dt < 0 || dt > kHeadingLongestGapUs || (require_gps_valid == 1 && !root_.has(STATE_GPS_VALID))) {
      clear_points();
      root_.interval_us = 0;
    } else if (dt > 0) {
      root_.travelled =
          veltrin::mapping::distance_to(heading_map_point(root_), heading_map_point(newest)) * root_.scale;
      last_distance_ft_ = root_.travelled;
      // 3 ft in 1,000,000 us gives about 2.05 mph; 2 ft gives about 1.36 mph and counts as a stop.
      last_speed_mph_ = static_cast<float>(root_.travelled / static_cast<double>(dt) * kHeadingMphPerFtPerUs);
      if (last_speed_mph_ < kHeadingStopMph) ++stop_count_;
    }
  }

  const int new_reading = (fix.events & Comm::kGpsEventNewPosition) != 0 ? 1 : 0;
  heading_trace::planter_flip_inputs(new_reading, root_, last_speed_mph_, fix.heading);

  bool added = false;
  if (new_reading == 1 && (require_gps_valid < 1 || root_.has(STATE_GPS_VALID)) && root_.has(STATE_LOCATION_OK)) {
    points.push_back(root_);
    // Both sums have to cover the queued points, since the trimming below subtracts what is added
    // here.
    elapsed_ft_ += root_.travelled;
    total_us_ += root_.interval_us;
    heading_trace::queue(heading_trace::QueueStep::kAdd, points.size(), elapsed_ft_);
    added = true;
  }

  // Trimming leaves at least three points, the number update needs. At 101 ft with 2 ft on the
  // oldest point, one removal brings the sum to 99 and ends the loop, provided the queue is below
  // capacity.
  while (points.size() > 3 && (elapsed_ft_ >= kHeadingQueueFt || points.size() >= HeadingPointQueue::kCapacity)) {
    const State oldest = points.pop_front();
    elapsed_ft_ -= oldest.travelled;
    total_us_ -= oldest.interval_us;
    heading_trace::queue(heading_trace::QueueStep::kRemove, points.size(), elapsed_ft_);
    // The same speed limit as on arrival, so a slow point takes its stop with it. A zero interval
    // is caught before the division, and the test on stop_count_ keeps the count from going
    // negative.
    const bool was_stop =
        oldest.travelled == 0.0f || oldest.interval_us == 0 ||
        oldest.travelled / static_cast<double>(oldest.interval_us) * kHeadingMphPerFtPerUs < kHeadingStopMph;
    if (was_stop && stop_count_ > 0) --stop_count_;
  }

  // Taken after trimming, so it covers the points still queued; with no time summed the speed is
  // 0.
  average_speed_mph_ =
      total_us_ > 0 ? static_cast<float>(elapsed_ft_ / static_cast<double>(total_us_) * kHeadingMphPerFtPerUs) : 0.0f;
  return added;
}

// Walks back adding each point's travelled, the distance from the point before it. With 2 ft
// steps, a limit of 5 and start at 10, points 10, 9 and 8 sum to 6 and the result is 7. If the
// queue runs out first, the result is 0 and the sum may be short of the limit.
int HeadingTracker::index_behind(float limit_ft, int start, float* summed_ft) const {
  const HeadingPointQueue& points = *points_;
  float sum = 0.0f;
  int result = 0;
  for (int i = start; i >= 1; --i) {
    if (i >= points.size()) {
      result = start;
      break;
    }
    const State& point = points[i];
    // The first disagreeing point is itself the result; its own travel, from further back, is left
    // out of the sum.
    if (!heading_directions_agree(point, root_)) {
      result = i;
      break;
    }
    sum += point.travelled;
    // The test i < start puts this result at least two points back, even when the first step alone
    // exceeds the limit.
    if (sum >= limit_ft && i < start) {
      result = i - 1;
      break;
    }
  }
  if (summed_ft != nullptr) *summed_ft = sum;
  return result;
}

float HeadingTracker::filtered_heading(int n) const {
  const HeadingPointQueue& points = *points_;
  // The whole window must be queued before anything is averaged, which also keeps the walk inside
  // the queue.
  if (n < 1 || points.size() < n) return root_.heading;
  HeadingSpread spread;
  float previous = 0.0f;
  heading_walk_newest(points, root_, n, STATE_HEADING_KNOWN, [&](const State& point) {
    float heading = point.heading;
    if (spread.count > 0) {
      // Brings each heading onto the same turn as its neighbour: 358, 2 and 4 become 358, 362 and
      // 364. The trimmed mean is then 362, which is brought back to 2 below.
      if (heading - previous > 200.0f) {
        heading -= 360.0f;
      } else if (heading - previous < -200.0f) {
        heading += 360.0f;
      }
      // A jump of more than 90 degrees ends the walk; the points gathered so far still count.
      if (std::fabs(heading - previous) > 90.0f) return false;
    }
    spread.add(heading);
    previous = heading;
    return true;
  });
  // trimmed_mean divides by count - 2, so it needs three values.
  if (spread.count < 3) return root_.heading;
  float result = spread.trimmed_mean();
  if (result < 0.0f) {
    result += 360.0f;
  } else if (result > 360.0f) {
    result -= 360.0f;
  }
  heading_trace::filtered_heading(root_.heading, result, spread.sum / static_cast<float>(spread.count), spread.max,
                                  spread.min, spread.count);
  return result;
}

// When the signs all match, the magnitudes are trimmed and the sign is put back: -50, -60 and -100
// give -60. With mixed signs the more frequent sign wins, a tie goes to positive, and the plain
// mean of that side is used: 100, 120 and -300 give 110.
float HeadingTracker::average_radius(int n) const {
  const HeadingPointQueue& points = *points_;
  if (n < 1 || points.size() < n) return root_.radius;
  HeadingSpread magnitudes;
  int positive = 0;
  float positive_sum = 0.0f;
  float negative_sum = 0.0f;
  heading_walk_newest(points, root_, n, STATE_RADIUS_KNOWN, [&](const State& point) {
    if (point.radius >= 0.0f) {
      ++positive;
      positive_sum += point.radius;
    } else {
      negative_sum += point.radius;
    }
    magnitudes.add(std::fabs(point.radius));
    return true;
  });
  if (magnitudes.count < 3) return root_.radius;
  const int negative = magnitudes.count - positive;
  if (negative == magnitudes.count) return -magnitudes.trimmed_mean();
  if (positive == magnitudes.count) return magnitudes.trimmed_mean();
  return positive >= negative ? positive_sum / static_cast<float>(positive)
                              : negative_sum / static_cast<float>(negative);
}

// The root keeps its heading, radius and direction; only the known flags go, so the next values
// are taken without averaging. points_ must already exist.
void HeadingTracker::clear_points() {
  points_->clear();
  root_.set(STATE_RADIUS_KNOWN, false);
  root_.set(STATE_HEADING_KNOWN, false);
  elapsed_ft_ = 0.0f;
  total_us_ = 0;
  stop_count_ = 0;
  direction_changed_ = 0;
  corrected_ft_ = 0.0f;
}

void HeadingTracker::write_csv(std::ostream& out) const {
  // The precision stays set on the caller's stream afterwards.
  out.precision(8);
  // The antenna has no angles a and b and no hitch angle.
  constexpr float kNoAngle = 0.0f;
  out << heading_offset_ << ',' << forward_ << ',' << last_speed_mph_ << ',' << last_distance_ft_ << ',' << root_.radius
      << ',' << corrected_ft_ << ',' << (root_.has(STATE_HEADING_KNOWN) ? 1 : 0) << ',' << stop_count_ << ','
      << delta_heading_ << ',' << kNoAngle << ',' << kNoAngle << ',' << kNoAngle << ',';
}
