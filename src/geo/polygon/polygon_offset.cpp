// Ring offsetting with the angle literals and float/double mix of the stored
// boundaries' maker, so offsets come out pixel for pixel the same.
#include "geo/polygon/polygon_offset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geo/geo_log.h"
#include "geo/geometry/point_geometry.h"
#include "geo/map_angles.h"
#include "geo/polygon/ring_orientation.h"

namespace veltrin::mapping {
namespace {

// This literal and the quarter turns below are rounded, not exact multiples of pi, and candidate
// coordinates are truncated to whole pixels, so replacing one by a more exact value can move an
// offset point by a pixel.
constexpr double kFullTurn = 6.2831853072;
constexpr double kQuarterTurn = 1.5707963705062866;
// The same value as kQuarterTurn, held as a float, so a corner has to exceed two quarter turns
// before it gets an arc; a straight corner of 180 degrees goes to the bisector.
constexpr float kQuarterTurnFloat = 1.5707964f;
constexpr float kArcStep = 0.2617994f;  // 15 degrees
// Thinning tolerance as a share of the distance: an offset of 8 pixels drops points within 1 pixel
// of the last kept one.
constexpr float kFilterFactor = 0.125f;
constexpr float kMiterLimitFactor = 3.0f;
// From this many thinned points on, a bisector point lies at the plain distance, without the
// stretch for sharp corners.
constexpr size_t kDenseRingSize = 100;
// The closing point counts, so this is a closed triangle.
constexpr size_t kMinimumSourceSize = 4;
constexpr size_t kMinimumFilteredSize = 3;
constexpr float kTinyDistance = 0.1f;
// Bounds the memory of one offset; far beyond any boundary of a field.
constexpr size_t kMaxFillPoints = size_t{1} << 24;
// Beyond this many turns an angle is reduced with fmod before the turn loops.
constexpr double kLargestLoopedAngle = 64 * kFullTurn;

double offset_degrees(double radians) { return radians * 180.0 / kMapPi; }

// Truncation towards zero, clamped to the grid's coordinates.
uint32_t to_coordinate(double value) {
  // The negated test also sends NaN to 0. Both clamps come before the cast because converting a
  // double outside the range of uint32_t is undefined.
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

bool is_usable_distance(float distance) { return std::isfinite(distance) && distance != 0.0f; }

// One walk over a filtered ring, appending offset and correspondence points.
class OffsetWalk {
 public:
  // The distance loses its sign here, so turn alone carries the side the ring moves to. The ring
  // and both lists are held by reference and must outlive the walk.
  OffsetWalk(const std::vector<MapPoint>& ring, float distance, bool turn, std::vector<MapPoint>& offset,
             std::vector<MapPoint>* correspondence)
      : ring_(ring), d_(std::fabs(distance)), turn_(turn), offset_(offset), correspondence_(correspondence) {}

  // Handles one corner: measures the angle on the side the ring moves to, then places an arc when
  // it is above 180 degrees or one bisector point otherwise. When the closeness test turns every
  // candidate away, the last offset point is repeated, so the walk still adds something for this
  // corner once it has placed a first point.
  void process(size_t i) {
    const size_t n = ring_.size();
    const MapPoint point = ring_[i];
    // Indices wrap, so the first point takes the last one of the ring as its neighbour.
    const MapPoint previous = ring_[(i + n - 1) % n];
    const MapPoint next = ring_[(i + 1) % n];
    GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 153,
               "Polygon: processing point (" << point.x << "," << point.y << ")");
    // y flipped: angles run counter-clockwise from east on a north-up map.
    const double a_previous = std::atan2(static_cast<double>(point.y) - static_cast<double>(previous.y),
                                         static_cast<double>(previous.x) - static_cast<double>(point.x));
    const double a_next = std::atan2(static_cast<double>(point.y) - static_cast<double>(next.y),
                                     static_cast<double>(next.x) - static_cast<double>(point.x));
    double corner = 0.0;
    double half = 0.0;
    double bisector = 0.0;
    if (turn_) {
      // Sweeps clockwise from the previous side to the next. At the north-east corner of a
      // clockwise square the previous point lies west (180 degrees) and the next south (-90), so
      // the corner is 270, half is 135 and the bisector is 45, pointing out to the north-east.
      corner = normalize_angle(a_previous - a_next);
      half = corner * 0.5;
      bisector = normalize_angle(a_previous - half);
    } else {
      // The same corner swept counter-clockwise is -90 - 180 = -270, normalized to 90; the
      // bisector is 180 + 45 = 225 degrees, pointing into the square.
      corner = normalize_angle(a_next - a_previous);
      half = corner * 0.5;
      bisector = normalize_angle(a_previous + half);
    }
    GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 173,
               "  Polygon: angle_between_vectors = " << offset_degrees(corner)
                                                     << ", bisect_angle = " << offset_degrees(bisector));
    // The angle beyond one quarter turn, narrowed to float before the comparison. It is also the
    // end of the arc, whose last quarter turn before the next side gets no points.
    const auto excess = static_cast<float>(corner - kQuarterTurn);
    MapPoint rejected{};
    if (excess > kQuarterTurnFloat) {
      if (place_arc(i, point, a_previous, corner, excess, rejected)) return;
    } else if (place_bisector(i, point, half, bisector, rejected)) {
      return;
    }
    // With no offset point so far there is nothing to repeat, so the corner adds nothing to either
    // list.
    if (offset_.empty()) {
      GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 254, "  Polygon: WARNING, did not process this point");
      return;
    }
    log_added(245, point, rejected);
    // Repeating the last point and noting this corner beside it keeps the two lists in step, entry
    // for entry.
    offset_.push_back(offset_.back());
    if (correspondence_ != nullptr) correspondence_->push_back(point);
  }

 private:
  // Puts points at the plain distance around an outside corner and returns true when at least one
  // was kept; a rejected step is skipped without ending the arc.
  bool place_arc(size_t i, MapPoint point, double a_previous, double corner, float excess, MapPoint& rejected) {
    GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 184,
               "  Polygon: angle is greater than 180 (" << offset_degrees(corner) << "), filling in points");
    bool placed = false;
    // Starts a quarter turn from the previous side, square to it. For the 270 degree corner above,
    // the excess is 180, so candidates lie at 180 - 90 = 90 degrees, then 75, 60 and so on. The
    // caller has already checked excess against this first value, so at least one step is tried.
    for (float fill = kQuarterTurnFloat; excess > fill; fill += kArcStep) {
      const double angle = turn_ ? normalize_angle(a_previous - fill) : normalize_angle(a_previous + fill);
      GEO_LOG_AT(
          polygon_logger(), kMapTrace, kPolygonSource, 195,
          "  Polygon: filling in point at " << offset_degrees(angle) << ", fill angle = " << offset_degrees(fill));
      const MapPoint candidate = candidate_at(point, d_, angle);
      if (is_close_point(ring_, candidate, d_, i)) {
        rejected = candidate;
        continue;
      }
      add(202, point, candidate);
      placed = true;
    }
    return placed;
  }

  // Places the single point of a corner of up to 180 degrees, or returns false and hands the
  // candidate back for the log.
  bool place_bisector(size_t i, MapPoint point, double half, double bisector, MapPoint& rejected) {
    float along = d_;
    if (ring_.size() < kDenseRingSize) {
      // Dividing by the sine of half the corner keeps the point a full distance from both sides:
      // at 90 degrees, 10 pixels become about 14.1. A 30 degree corner would need about 3.9
      // distances and is held at 3. A corner of 0 divides by zero, and the infinite result is held
      // at 3 as well.
      along = std::min(kMiterLimitFactor * d_, static_cast<float>(d_ / std::sin(half)));
    }
    const MapPoint candidate = candidate_at(point, along, bisector);
    if (is_close_point(ring_, candidate, d_, i)) {
      rejected = candidate;
      return false;
    }
    add(232, point, candidate);
    return true;
  }

  static MapPoint candidate_at(MapPoint point, float along, double angle) {
    // The sine is subtracted because angles run counter-clockwise while y grows south.
    return MapPoint{to_coordinate(point.x + along * std::cos(angle)), to_coordinate(point.y - along * std::sin(angle))};
  }

  // Both lists grow together here, which lets a caller read the source point of an offset point at
  // the same index.
  void add(int line, MapPoint point, MapPoint candidate) {
    log_added(line, point, candidate);
    offset_.push_back(candidate);
    if (correspondence_ != nullptr) correspondence_->push_back(point);
  }

  static void log_added(int line, MapPoint point, MapPoint candidate) {
    GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, line,
               "  Polygon: adding points, orig:(" << point.x << "," << point.y << "), new:(" << candidate.x << ","
                                                  << candidate.y << ")");
  }

  const std::vector<MapPoint>& ring_;
  float d_;
  bool turn_;
  std::vector<MapPoint>& offset_;
  std::vector<MapPoint>* correspondence_;
};

// Rows are numbered from 1. The gap of commas moves y into the column of its own list, while x
// shares one column across the lists.
void log_points(const std::vector<MapPoint>& points, int line, const char* gap) {
  for (size_t k = 0; k < points.size(); ++k) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, line, k + 1 << "," << points[k].x << gap << points[k].y);
  }
}

// The points of every list of one offset, at the fatal level.
void log_offset_table(const std::vector<MapPoint>& source, const std::vector<MapPoint>& filled,
                      const std::vector<MapPoint>& filtered, const std::vector<MapPoint>& offset,
                      const std::vector<MapPoint>* correspondence) {
  veltrin::logging::Logger& logger = polygon_logger();
  // The rows are written at the fatal level but only while tracing is on; leaving here also skips
  // the loops over the points.
  if (!logger.isEnabledFor(kMapTrace) || !logger.isEnabledFor(kMapFatal)) return;
  GEO_LOG_AT(logger, kMapFatal, kPolygonSource, 275,
             "Points in polygons.  Count orig=" << source.size() << ", fill=" << filled.size()
                                                << ", filtered=" << filtered.size() << ", offset=" << offset.size());
  GEO_LOG_AT(logger, kMapFatal, kPolygonSource, 276, "index,X,orig,fill,filtered,offset");
  log_points(source, 278, ",");
  log_points(filled, 281, ",,");
  log_points(filtered, 284, ",,,");
  log_points(offset, 287, ",,,,");
  if (correspondence == nullptr) return;
  GEO_LOG_AT(logger, kMapFatal, kPolygonSource, 293,
             "Polygon: orig size = " << source.size() << ", filtered size = " << filtered.size()
                                     << ", offset size = " << offset.size());
  for (size_t k = 0; k < correspondence->size() && k < offset.size(); ++k) {
    const MapPoint c = (*correspondence)[k];
    GEO_LOG_AT(logger, kMapFatal, kPolygonSource, 299,
               "Polygon: " << c.x << "," << c.y << "," << offset[k].x << "," << offset[k].y);
  }
}

}  // namespace

// Adds each corner and then the points along the side after it. The last source point is taken as
// the repeat of the first and is not added.
bool fill_ring(const std::vector<MapPoint>& source, float distance, std::vector<MapPoint>& out) {
  out.clear();
  const float d = std::fabs(distance);
  if (!is_usable_distance(d)) return false;
  for (size_t k = 0; k + 1 < source.size(); ++k) {
    out.push_back(source[k]);
    // A side of 25 pixels at distance 10 gives 2.5 steps, so points at 10 and 20. A side of 20
    // puts its second point at or next to the following corner, and thinning then drops one of the
    // two.
    const float steps = distance_to(source[k], source[k + 1]) / d;
    // The corner just added can take the list past the limit, so the room stops at 0 instead of
    // wrapping around.
    const size_t room = out.size() < kMaxFillPoints ? kMaxFillPoints - out.size() : 0;
    // Checked before the cast to int, so the count stays in range; a step count that is not a
    // number fails too.
    if (!(steps <= static_cast<float>(room))) return false;
    const int count = static_cast<int>(steps);
    GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 404, "adding " << count << " points after index " << k);
    if (count <= 0) continue;
    const double theta = std::atan2(static_cast<double>(source[k + 1].y) - static_cast<double>(source[k].y),
                                    static_cast<double>(source[k + 1].x) - static_cast<double>(source[k].x));
    const double cos_theta = std::cos(theta);
    const double sin_theta = std::sin(theta);
    for (int j = 1; j <= count; ++j) {
      // Multiplied out from the corner rather than summed up, so rounding does not build up along
      // a long side.
      const float along = static_cast<float>(j) * d;
      out.push_back(
          MapPoint{to_coordinate(source[k].x + along * cos_theta), to_coordinate(source[k].y + along * sin_theta)});
    }
  }
  return true;
}

void filter_ring(const std::vector<MapPoint>& points, float tolerance, std::vector<MapPoint>& out) {
  out.clear();
  if (points.empty()) return;
  const float t = std::fabs(tolerance);
  out.push_back(points[0]);
  GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 372,
             "Polygon: filter, adding point (" << points[0].x << "," << points[0].y << ")");
  size_t kept = 0;
  for (size_t j = 1; j < points.size(); ++j) {
    // Measured from the last kept point, not the last one seen, so a run of tiny steps cannot
    // vanish whole. With a tolerance of 1.25 and points at 0, 1, 2 and 3, the points at 0 and 2
    // stay.
    const float distance = distance_to(points[kept], points[j]);
    if (distance > t) {
      out.push_back(points[j]);
      GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 381,
                 "Polygon: filter, adding point (" << points[j].x << "," << points[j].y << "), dist " << distance
                                                   << " > " << t);
      kept = j;
    } else {
      GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 385,
                 "Polygon: filter, skipping point (" << points[j].x << "," << points[j].y << "), dist " << distance
                                                     << " < " << t);
    }
  }
  GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 390,
             "Polygon: orig polygon size = " << points.size() << ", filtered polygon size =" << out.size());
}

// Scans the whole ring for each candidate, so the cost of an offset grows with the square of the
// thinned ring's size. A point exactly at the distance does not count as close.
bool is_close_point(const std::vector<MapPoint>& ring, MapPoint candidate, float distance, size_t index) {
  if (index >= ring.size()) return false;
  // Written as j + 2 so that index 0 does not wrap below zero. Index 5 compares points 0 to 3 here
  // and from 6 on below; index 0 leaves out only itself, so the last point of the ring is
  // compared.
  for (size_t j = 0; j + 2 <= index; ++j) {
    const float apart = distance_to(ring[j], candidate);
    if (distance > apart) {
      GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 86,
                 "  Throwing away a close point, i = " << index << ", j = " << j << ", " << apart);
      return true;
    }
  }
  for (size_t j = index + 1; j < ring.size(); ++j) {
    const float apart = distance_to(ring[j], candidate);
    if (distance > apart) {
      GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 94,
                 "  Throwing away a close point, i = " << index << ", j = " << j << ", " << apart);
      return true;
    }
  }
  return false;
}

double normalize_angle(double angle) {
  // Subtracting turns from an infinite angle would not end.
  if (!std::isfinite(angle)) return angle;
  // Leaves less than one turn, with the sign kept, so the loops below stay short for huge angles.
  if (std::fabs(angle) > kLargestLoopedAngle) angle = std::fmod(angle, kFullTurn);
  while (angle < -kFullTurn) angle += kFullTurn;
  while (angle > kFullTurn) angle -= kFullTurn;
  // Turns -90 degrees into 270. A positive full turn is not reduced to 0.
  if (angle < 0) angle += kFullTurn;
  return angle;
}

bool offset_polygon(const PolygonPart<MapPoint>& source, PolygonPart<MapPoint>* correspondence, float distance,
                    PolygonPart<MapPoint>& offset) {
  GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 104, "Polygon: offset = " << distance);
  offset.kind = source.kind;
  offset.flags = source.flags;
  // Cleared before source is read, so offset must not be the same object as source.
  offset.points.clear();
  if (!is_usable_distance(distance)) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, 106, "Polygon: offset distance must be a non-zero number");
    return false;
  }
  const std::vector<MapPoint>& points = source.points;
  if (points.size() < kMinimumSourceSize) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, 112, "Polygon: not enough points to offset from");
    return false;
  }
  std::vector<MapPoint> filled;
  if (!fill_ring(points, distance, filled)) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, 118, "Polygon: too many points to offset");
    return false;
  }
  std::vector<MapPoint> filtered;
  // The product is negative for a negative distance; filter_ring uses its size only.
  filter_ring(filled, distance * kFilterFactor, filtered);
  if (filtered.size() < kMinimumFilteredSize) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, 124, "Polygon: not enough points left in filtered polygon");
    return false;
  }
  // Reached only after the checks above, so a ring refused there leaves correspondence untouched.
  // Its points are appended to, not cleared.
  if (correspondence != nullptr) {
    correspondence->kind = source.kind;
    correspondence->flags = source.flags;
  }
  // Taken from the source points, closing point included, because the sum does not close the ring
  // itself. A ring without area gets turn false whatever the sign of the distance.
  const int32_t direction = orientation(points);
  GEO_LOG_AT(polygon_logger(), kMapTrace, kPolygonSource, 136, "Polygon: direction = " << direction);
  // Turning this way moves a positive distance away from the enclosed region.
  const bool turn =
      (direction == kRingClockwise && distance > 0) || (direction == kRingCounterClockwise && distance < 0);

  std::vector<MapPoint>* correspondence_points = correspondence != nullptr ? &correspondence->points : nullptr;
  OffsetWalk walk(filtered, distance, turn, offset.points, correspondence_points);
  // The last thinned point gets no offset of its own but still serves as a neighbour of the first
  // and of the one before it.
  for (size_t i = 0; i + 1 < filtered.size(); ++i) walk.process(i);
  if (offset.points.empty()) {
    GEO_LOG_AT(polygon_logger(), kMapFatal, kPolygonSource, 262, "offset: no points in new polygon");
    return false;
  }
  // Closes the ring, with the first source point as the partner of the closing point.
  offset.points.push_back(offset.points.front());
  if (correspondence_points != nullptr) correspondence_points->push_back(points.front());
  log_offset_table(points, filled, filtered, offset.points, correspondence_points);
  return true;
}

// The result is true whatever becomes of the parts; a part that was left out shows only by its
// absence from destination.
bool offset_boundary(const MultipartPolygon<MapPoint>& source, MultipartPolygon<MapPoint>& destination,
                     float hole_distance, float exterior_distance, bool keep_unshifted, bool exteriors, bool holes) {
  // Emptied before source is read, so the two must be different objects.
  destination.parts.clear();
  destination.value = source.value;
  destination.style = source.style;
  for (const PolygonPart<MapPoint>& part : source.parts) {
    float distance = 0.0f;
    if (part.kind == kExteriorRing && exteriors) {
      distance = exterior_distance;
    } else if (part.kind == kInteriorRing && holes) {
      distance = hole_distance;
    } else {
      // Other kinds, and kinds whose flag is off, are left out even when keep_unshifted is set.
      continue;
    }
    if (std::fabs(distance) < kTinyDistance) {
      if (keep_unshifted) destination.parts.push_back(part);
      continue;
    }
    // The part is built in place and taken off again when the offset fails, so no half-built ring
    // stays behind.
    destination.parts.emplace_back();
    if (!offset_polygon(part, nullptr, distance, destination.parts.back())) destination.parts.pop_back();
  }
  return true;
}

}  // namespace veltrin::mapping
