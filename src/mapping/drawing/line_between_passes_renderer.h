// Builds the line along the seam between the new pass and planted ground:
// fed once per sample with the planter's outer edge point on one side and
// whether that edge runs along planted ground, it grows simplified
// polylines in a vector map, which stores them. Points are at zoom 20.
//
// States: no line, or growing one. An active sample with no line starts
// one; while active the line gains at most one point per whole second, and
// its saved form keeps only heading turns above 2 degrees, points forced
// every 759 map units and forced end points; 20 saved points roll over into
// a new line that begins with the last. When the edge leaves planted ground
// the renderer marks the spot and gathers samples: back within 10 feet, they
// join the line; more than 10 feet away, the line is finished.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

class VectorMap;
struct ActiveLine;

class LineBetweenPassesRenderer {
 public:
  explicit LineBetweenPassesRenderer(std::shared_ptr<VectorMap> vector_map);
  // The gathered samples join the line; the vector map stores it when it goes.
  ~LineBetweenPassesRenderer();
  LineBetweenPassesRenderer(const LineBetweenPassesRenderer&) = delete;
  LineBetweenPassesRenderer& operator=(const LineBetweenPassesRenderer&) = delete;

  // dirty (may be null) grows by every segment drawn.
  void add_position(uint64_t time_us, GenericRectangle<MapPoint>* dirty, MapPoint point, bool active, float heading);
  // Finishes the line, if any, and forgets the samples' times.
  void start_over();

  static constexpr float kHeadingChangeDeg = 2.0f;
  static constexpr float kMaxSegmentUnits = 759.0f;
  static constexpr double kCompleteDistanceFt = 10.0;
  static constexpr std::size_t kMaxSavedPoints = 20;

 private:
  struct PendingSample {
    float heading;
    MapPoint point;
  };

  void append_point(float heading, bool forced, GenericRectangle<MapPoint>* dirty, MapPoint point);
  // Every gathered sample but the first joins the line; the list is emptied.
  void join_pending(GenericRectangle<MapPoint>* dirty);
  double feet_between(MapPoint a, MapPoint b) const;
  void finish_line();

  std::shared_ptr<VectorMap> vector_map_;
  ActiveLine* line_ = nullptr;
  MapPoint last_point_{};
  float last_heading_ = 0.0f;
  uint64_t last_time_us_ = 0;
  std::vector<PendingSample> pending_;
  double feet_per_unit_ = 0.0;
};

}  // namespace veltrin::mapping
