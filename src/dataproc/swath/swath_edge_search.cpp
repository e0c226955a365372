// The edge search of the swath distances: a walk along the travel
// direction in row-spacing steps that refines to single map cells near a
// confirmed change, and the map reads and scale it rests on.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "PlanterConfig.pb.h"
#include "dataproc/swath/swath_distance_state.h"
#include "dataproc/swath/swath_trace.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/geometry/point_geometry.h"
#include "options/options.h"

using veltrin::mapping::MapPoint;
using veltrin::planting::planter_model::STATE_FORWARD;

namespace {

constexpr uint32_t kFullZoom = 23;
constexpr double kLookAheadFt = 100.0;
// Sideways offsets beyond this many pixels (about 65 miles) are not searched.
constexpr double kMaxOffsetPixels = 1 << 30;

// value + 0.5 truncated, or 0 when that is not a number of int range.
int rounded_count(double value) {
  const double rounded = value + 0.5;
  // The negated comparison also turns away NaN and infinity, whose cast to int would be undefined.
  if (!(std::fabs(rounded) < kMaxOffsetPixels)) return 0;
  return static_cast<int>(rounded);
}

uint32_t moved(uint32_t coordinate, int64_t delta) {
  return static_cast<uint32_t>(static_cast<int64_t>(coordinate) + delta);
}

}  // namespace

const SwathDistanceState::Map* SwathDistanceState::governing_map() const {
  // The swath map comes first. Its zoom, not the plantable map's, then sets the fine step and the
  // cell corner a distance is measured to, although is_no_plant goes on reading both.
  if (swath_.attached != 0 && map_coverage_enabled_ != 0) return &swath_;
  if (plantable_.attached != 0 && boundary_control_enabled_ != 0) return &plantable_;
  return nullptr;
}

void SwathDistanceState::update_scale(MapPoint point) {
  const Map* map = governing_map();
  if (map == nullptr) map = swath_.attached != 0 ? &swath_ : plantable_.attached != 0 ? &plantable_ : nullptr;
  if (map == nullptr) {
    fine_step_ = 1;
    feet_per_pixel_ = 0.0f;
  } else {
    // Zoom-23 pixels along one map cell: a map at zoom 21 gives 1 << 2 = 4. The minimum keeps a
    // zoom above 23 from wrapping the unsigned shift count.
    fine_step_ = 1 << (kFullZoom - std::min(map->format.zoom, kFullZoom));
    const double latitude = veltrin::mapping::pixel_to_lat_lon(MapPoint{0, point.y}, kFullZoom).latitude;
    feet_per_pixel_ = static_cast<float>(veltrin::mapping::ground_resolution(latitude, kFullZoom));
  }
  if (feet_per_pixel_ > 0.0f) {
    // Inches to feet to pixels: a spacing of 30 at 0.05 ft per pixel gives a row step of 50 and a
    // look-ahead of 2000.
    const double row_spacing_ft = config_.config().planter().effective_row_spacing() / 12.0;
    row_step_ = rounded_count(row_spacing_ft / feet_per_pixel_);
    look_ahead_ = rounded_count(kLookAheadFt / feet_per_pixel_);
  } else {
    row_step_ = 0;
    look_ahead_ = 0;
  }
  scale_valid_ = 1;
}

void SwathDistanceState::update_travel_angle(float heading, int forward) {
  if (forward != 0) {
    const veltrin::mapping::HeadingCache unit = veltrin::mapping::heading_cache(heading);
    heading_cos_ = unit.unit_x;
    heading_sin_ = unit.unit_y;
  } else {
    // Backing up: the walk goes the other way. Computed from the turned
    // angle, which can differ by one unit from the forward values negated.
    const double degrees = heading > 270.0f ? 450.0 - heading : 90.0 - heading;
    const double angle = degrees * std::numbers::pi / 180.0 + std::numbers::pi;
    heading_cos_ = static_cast<int>(std::cos(angle) * 1024.0 + 0.5);
    // For heading 0 the turned angle is 270 degrees: -1024 + 0.5 truncates to -1023.
    heading_sin_ = static_cast<int>(std::sin(angle) * 1024.0 + 0.5);
  }
  last_heading_ = heading;
  last_forward_ = forward;
}

MapPoint SwathDistanceState::sideways(MapPoint point, int pixels) const {
  return veltrin::mapping::rotate_offset_by_unit_vector(point, 0, pixels, heading_cos_, heading_sin_);
}

int SwathDistanceState::is_no_plant(MapPoint point) {
  // A planted cell settles it; an unplanted one still has to pass the plantable map. Without a map
  // that counts, all ground is ground to plant.
  if (swath_.attached != 0 && map_coverage_enabled_ != 0) {
    const uint32_t planted =
        swath_.cache->tile_map_get_pixel(veltrin::mapping::zoom23_to_zoom(point, swath_.format.zoom));
    if ((planted & 0xFFu) != 0) return 1;
  }
  if (plantable_.attached != 0 && boundary_control_enabled_ != 0) {
    const uint32_t plantable =
        plantable_.cache->tile_map_get_pixel(veltrin::mapping::zoom23_to_zoom(point, plantable_.format.zoom));
    return (plantable_inverted_ ? plantable != 0 : plantable == 0) ? 1 : 0;
  }
  return 0;
}

// Two agreeing cells are needed: for width 50 those at -25 and 25, or, when just one of them
// agrees, that one and the cell at 50 on its side.
bool SwathDistanceState::confirm_edge(MapPoint point, int width, int state) {
  const int half = width / 2;
  const bool left = is_no_plant(sideways(point, -half)) == state;
  const bool right = is_no_plant(sideways(point, half)) == state;
  if (left && right) return true;
  if (left) return is_no_plant(sideways(point, -width)) == state;
  if (right) return is_no_plant(sideways(point, width)) == state;
  return false;
}

// expect is in is_no_plant's numbers: 1 walks over ground not to plant until there is ground to
// plant. An unusable scale or heading gives -1, like a search that finds no edge.
float SwathDistanceState::find_edge(const SwathSectionLocation& entry, float offset_ft, int expect) {
  const auto& state = entry.state;
  const float entry_scale = state.scale;
  if (!(entry_scale > 0.0f) || !std::isfinite(entry_scale) || !std::isfinite(state.heading)) return -1.0f;
  const MapPoint at{state.map_x, state.map_y};
  // The steps keep the latitude of the first search after a map change; the distance itself is
  // multiplied by the entry's own scale.
  if (scale_valid_ == 0) update_scale(at);
  const int forward = state.has(STATE_FORWARD) ? 1 : 0;
  // Must come before any sideways call, which uses the stored cosine and sine.
  if (state.heading != last_heading_ || forward != last_forward_) update_travel_angle(state.heading, forward);

  MapPoint start = at;
  if (offset_ft != 0.0f) {
    const double pixels = static_cast<double>(offset_ft) / entry_scale;
    if (!(std::fabs(pixels) < kMaxOffsetPixels)) return -1.0f;
    start = sideways(at, rounded_count(pixels));
  }
  if (opt::d_planter_control != 0) trace_search_start(at, offset_ft, start, look_ahead_);

  const int64_t cos = heading_cos_;
  const int64_t sin = heading_sin_;
  // Confirming a cell to plant takes half the sideways reach of one not to plant.
  const int width = expect == 1 ? row_step_ / 2 : row_step_;
  int step = std::max(row_step_, 1);
  for (int g = 0; g < look_ahead_; g += step) {
    const MapPoint probe{moved(start.x, (cos * g + 512) / 1024), moved(start.y, -((sin * g + 512) / 1024))};
    const int found = is_no_plant(probe);
    if (found == expect || !confirm_edge(probe, width, found)) continue;
    // A coarse hit past the start is provisional and is checked one row step further on; one that
    // can be returned must still hold two row steps on.
    const int further = fine_step_ < step && step <= g ? row_step_ : 2 * row_step_;
    const MapPoint second = veltrin::mapping::offset_by_unit_vector(probe, further, heading_cos_, heading_sin_);
    if (is_no_plant(second) != found || !confirm_edge(second, width, found)) continue;
    // A fine hit is final, and so is one at the start, which has no earlier step to go back over.
    // Otherwise, with steps of 50 and 4, a hit at 100 sets g back to 50 and the walk goes on at
    // 54, 58 and so on.
    if (step <= fine_step_ || g < step) {
      // Tested before snapping to the cell, whose corner may lie away from a start that is already
      // on the other kind of ground.
      if (probe == start) return 0.0f;
      MapPoint corner = probe;
      if (const Map* map = governing_map(); map != nullptr && map->format.zoom < kFullZoom) {
        const uint32_t shift = kFullZoom - map->format.zoom;
        const MapPoint cell = veltrin::mapping::zoom23_to_zoom(probe, map->format.zoom);
        corner = MapPoint{cell.x << shift, cell.y << shift};
      }
      return veltrin::mapping::distance_to(corner, start) * entry_scale;
    }
    // A change between two coarse steps: walk the last one again cell by cell.
    g -= step;
    step = fine_step_;
  }
  return -1.0f;
}
