/*
 * Thins a stream of edge points into lines that a vector map stores, each in two forms: saved,
 * which is simplified, and displayed, which takes every point put on the line. add_position picks
 * the step from the active flag, line_ and pending_; after a line's first point, new points reach
 * it through append_point, whether they come straight from a sample or are replayed by
 * join_pending. Samples are gathered only while a line exists, so pending_ is empty whenever line_
 * is null.
 */
#include "mapping/drawing/line_between_passes_renderer.h"

#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "mapping/drawing/dirty_point.h"
#include "mapping/drawing/vector_map.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kLineZoom = 20;
constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;

bool tracing_lines() { return opt::d_planted_map != 0; }

// Compares whole seconds of the clock, not the time between samples: 1.9 s and 2.1 s differ, 2.1 s
// and 2.9 s are the same.
bool same_second(uint64_t a_us, uint64_t b_us) {
  return a_us / kMicrosecondsPerSecond == b_us / kMicrosecondsPerSecond;
}

// Both wrap tests keep 359 -> 1 from counting as a turn.
bool heading_changed(float heading, float last) {
  constexpr float kLimit = LineBetweenPassesRenderer::kHeadingChangeDeg;
  // The plain difference for 359 to 1 is 358, but 1 + 360 - 359 = 2 is not above the limit, so no
  // turn is reported. The wrap tests are needed only for a heading of at most 2 degrees, since
  // from any larger one the way across north is already a turn.
  return std::fabs(heading - last) > kLimit && (heading > kLimit || std::fabs(heading + 360.0f - last) > kLimit) &&
         (last > kLimit || std::fabs(heading - 360.0f - last) > kLimit);
}

}  // namespace

LineBetweenPassesRenderer::LineBetweenPassesRenderer(std::shared_ptr<VectorMap> vector_map)
    : vector_map_(std::move(vector_map)) {}

LineBetweenPassesRenderer::~LineBetweenPassesRenderer() {
  GenericRectangle<MapPoint> discarded;
  join_pending(&discarded);
}

double LineBetweenPassesRenderer::feet_between(MapPoint a, MapPoint b) const {
  return static_cast<double>(distance_to(a, b)) * feet_per_unit_;
}

void LineBetweenPassesRenderer::finish_line() {
  vector_map_->finish_line(line_);
  line_ = nullptr;
}

void LineBetweenPassesRenderer::add_position(uint64_t time_us, GenericRectangle<MapPoint>* dirty, MapPoint point,
                                             bool active, float heading) {
  if (feet_per_unit_ == 0.0) {
    feet_per_unit_ = ground_resolution(pixel_to_lat_lon(point, kLineZoom).latitude, kLineZoom);
  }
  if (active && line_ == nullptr) {
    if (tracing_lines()) debug_printf(DLOG_TS "LineBetweenPassesRenderer: Starting new polygon\n", get_current_time_us());
    line_ = vector_map_->start_line();
    line_->saved.push_back(point);
    line_->displayed.push_back(point);
    last_heading_ = heading;
    last_point_ = point;
    last_time_us_ = time_us;
    return;
  }
  if (line_ == nullptr) return;
  if (active) {
    // Runs before the once-a-second test, so the gathered samples join even when this sample
    // itself is skipped.
    join_pending(dirty);
    if (same_second(time_us, last_time_us_)) return;
    append_point(heading, false, dirty, point);
    last_time_us_ = time_us;
    return;
  }
  if (!pending_.empty() && feet_between(point, pending_.front().point) > kCompleteDistanceFt) {
    if (tracing_lines()) debug_printf(DLOG_TS "LineBetweenPassesRenderer: Completing polygon\n", get_current_time_us());
    // The gathered samples are dropped, not joined, so the line ends at the spot marked when the
    // edge left.
    finish_line();
    pending_.clear();
    return;
  }
  if (pending_.empty()) {
    // Where the edge left planted ground.
    if (feet_between(point, last_point_) > kCompleteDistanceFt) {
      const MapPoint left = last_point_;
      append_point(last_heading_, true, dirty, left);
      pending_.push_back({last_heading_, left});
    } else {
      append_point(heading, true, dirty, point);
      pending_.push_back({heading, point});
    }
    last_time_us_ = time_us;
    return;
  }
  if (same_second(time_us, last_time_us_)) return;
  pending_.push_back({heading, point});
  last_time_us_ = time_us;
}

void LineBetweenPassesRenderer::start_over() {
  if (line_ != nullptr) {
    finish_line();
    pending_.clear();
  }
  last_time_us_ = 0;
}

void LineBetweenPassesRenderer::join_pending(GenericRectangle<MapPoint>* dirty) {
  // Starts at 1 because the front sample was already appended when the edge left.
  for (std::size_t i = 1; i < pending_.size(); ++i) append_point(pending_[i].heading, false, dirty, pending_[i].point);
  pending_.clear();
}

void LineBetweenPassesRenderer::append_point(float heading, bool forced, GenericRectangle<MapPoint>* dirty,
                                             MapPoint point) {
  std::vector<MapPoint>& saved = line_->saved;
  if (heading_changed(heading, last_heading_)) {
    if (tracing_lines()) {
      debug_printf(DLOG_TS "LineBetweenPassesRenderer: Heading changed from %.1f to %.1f\n", get_current_time_us(),
                   static_cast<double>(last_heading_), static_cast<double>(heading));
    }
    saved.push_back(last_point_);
    saved.push_back(point);
    last_heading_ = heading;
  } else {
    // Saves the previous point, not the new one that went too far. With points 300 units apart on
    // a straight run, 300 and 600 are not saved; at 900 the distance passes 759 and 600 is saved.
    if (!saved.empty() && distance_to(saved.back(), point) > kMaxSegmentUnits && !(saved.back() == last_point_)) {
      if (tracing_lines()) {
        debug_printf(DLOG_TS "LineBetweenPassesRenderer: Reached maximum line length, forcing a point\n",
                     get_current_time_us());
      }
      saved.push_back(last_point_);
    }
    if (forced) {
      saved.push_back(point);
      last_heading_ = heading;
    }
  }
  // The previous end is included too, so the rectangle covers the whole new segment.
  if (!line_->displayed.empty()) add_dirty_point(dirty, line_->displayed.back());
  add_dirty_point(dirty, point);
  line_->displayed.push_back(point);
  // One call can save two points, taking 19 to 21, so a test for equality could miss the limit.
  if (saved.size() >= kMaxSavedPoints) {
    if (tracing_lines()) {
      debug_printf(DLOG_TS "LineBetweenPassesRenderer: Reached maximum point count, starting a new polygon\n",
                   get_current_time_us());
    }
    // Copied first because saved refers to the line that finish_line gives up.
    const MapPoint joint = saved.back();
    finish_line();
    line_ = vector_map_->start_line();
    line_->saved.push_back(joint);
    line_->displayed.push_back(joint);
  }
  last_point_ = point;
}

}  // namespace veltrin::mapping
