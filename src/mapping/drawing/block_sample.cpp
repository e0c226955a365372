// Distances are feet turned into map units by the feet per unit of the
// planted map's zoom; points move along the heading turned a quarter left
// or right.
#include "mapping/drawing/block_sample.h"

#include <algorithm>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/geometry/point_geometry.h"
#include "mapping/drawing/seed_sample.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kSampleZoom = 23;

// One side beyond the outer rows.
struct OuterSide {
  // Nonzero keeps the extent at the row's centre: this side is neither probed nor widened.
  uint8_t closed;
  float bearing;
  // A half width from paint_full_width ends probing for the rest of the sample.
  bool half_width_stops_probing;
  HeadingCache direction{};
  // Filled only with pass_lines; otherwise it stays a default point.
  MapPoint outer{};
  int extended = 0;
};

}  // namespace

BlockSample make_block_sample(const SeedSample& sample, const BlockLayout& layout, TileReadCache& planted) {
  const uint32_t zoom = planted.format.zoom;
  // Feet per unit of the planted map, doubled for each zoom level below 23: at zoom 20 with 0.05
  // feet_per_unit the factor is 8 and the scale 0.4. The min keeps the subtraction from wrapping
  // at zooms above 23.
  const float scale = static_cast<float>(1u << (kSampleZoom - std::min(zoom, kSampleZoom))) * sample.feet_per_unit;
  const float half = layout.row_width_ft * 0.5f / scale;
  // With 2.5 ft rows, a max_row_gap of 2, a factor of 1.5 and scale 0.4 the probe lands 18.75
  // units out, while half is 3.125.
  const float reach = static_cast<float>(sample.max_row_gap) * layout.row_width_ft * layout.edge_probe_factor / scale;
  BlockSample block;
  block.time_us = sample.time_us;
  block.elapsed_base_us = sample.elapsed_base_us;
  block.heading = sample.heading;
  block.position = sample.position;
  const int rows = sample_rows(sample);
  block.rows.resize(static_cast<std::size_t>(rows));

  HeadingCache left_direction;
  HeadingCache right_direction;
  const float left_bearing = sample.heading - 90.0f;
  const float right_bearing = sample.heading + 90.0f;
  OuterSide left_side{sample.left_edge_closed, left_bearing, false};
  OuterSide right_side{sample.right_edge_closed, right_bearing, true};
  bool probing = layout.probe_map;
  // The extent beyond an outer row: the planted map where the probe finds
  // it, half a row width with paint_full_width, else the centre.
  const auto outer_extent = [&](MapPoint centre, OuterSide& side) {
    // Worked out ahead of the returns below, so the pass lines get their edge even on a closed
    // side or with probing off.
    if (layout.pass_lines) side.outer = offset_by_heading_cached(side.direction, half, side.bearing, centre);
    if (!probing || side.closed != 0) return centre;
    const MapPoint probe = offset_by_heading_cached(side.direction, reach, side.bearing, centre);
    if (planted.tile_map_get_pixel(probe) > 0) {
      side.extended = 1;
      return probe;
    }
    if (opt::paint_full_width == 0) return centre;
    // Set for the right side only: later rows of this sample that also have no neighbour on a side
    // then keep their centre there.
    if (side.half_width_stops_probing) probing = false;
    return offset_by_heading_cached(side.direction, half, side.bearing, centre);
  };

  // Rows run from left to right because each one reads the finished right extent of its left
  // neighbour.
  for (int i = 0; i < rows; ++i) {
    RowBlockExtent& row = block.rows[static_cast<std::size_t>(i)];
    row.centre = zoom23_to_zoom(sample.row_point[i], zoom);
    if (opt::d_planted_map != 0) {
      debug_printf(DLOG_TS "center row = %u,%u\n", get_current_time_us(), row.centre.x, row.centre.y);
    }
    row.seeding = sample.row_seeding[i];
    // Skips rows that are off, but goes at most max_row_gap away. From row 3 with a gap of 2 and
    // row 4 off, it stops at row 5 whether that is on or off. Running past the last row makes row
    // i an outer row.
    int right = i + 1;
    while (right < rows && sample.row_on[right] == 0 && right - i < sample.max_row_gap) ++right;
    int left = i - 1;
    while (left >= 0 && sample.row_on[left] == 0 && i - left < sample.max_row_gap) --left;
    row.left_index = left;
    if (left >= 0) {
      float gap = 0.0f;
      // Half the summed spacing is the extent: two spacings of 2.5 ft make 5 ft, so the edge lies
      // 2.5 ft out, or 6.25 units at scale 0.4.
      for (int k = left; k < i; ++k) gap += sample.row_spacing[k];
      row.left = offset_by_heading_cached(left_direction, gap / 2.0f / scale, left_bearing, row.centre);
      row.left_neighbour_edge = block.rows[static_cast<std::size_t>(left)].right;
    } else {
      row.left = outer_extent(row.centre, left_side);
      row.left_neighbour_edge = row.left;
    }
    if (right < rows) {
      float gap = 0.0f;
      // row_spacing[k] counts as the distance from row k to row k + 1, so this sum starts at i
      // where the left one ended at i - 1.
      for (int k = i; k < right; ++k) gap += sample.row_spacing[k];
      row.right = offset_by_heading_cached(right_direction, gap / 2.0f / scale, right_bearing, row.centre);
    } else {
      row.right = outer_extent(row.centre, right_side);
    }
    if (opt::d_planted_map != 0) {
      debug_printf(DLOG_TS
                   "seed row %i,%i,%i; left extents: %u,%u center: %u,%u right extents: %u,%u, valid=%i, "
                   "planted=%i\n",
                   get_current_time_us(), i, right, left, row.left.x, row.left.y, row.centre.x, row.centre.y,
                   row.right.x, row.right.y, row.valid, row.seeding);
    }
  }
  block.left_outer = left_side.outer;
  block.left_map_extended = left_side.extended;
  block.right_outer = right_side.outer;
  block.right_map_extended = right_side.extended;
  return block;
}

}  // namespace veltrin::mapping
