// The block sample of one seed sample: per row the centre, the left and
// right extents and the neighbour edge at the planted map's zoom, derived
// from the neighbouring rows' spacing; beyond the outer rows the planted map
// itself is probed, and the outer edge points for the lines between passes
// are half a row width out.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

struct SeedSample;
class TileReadCache;

struct RowBlockExtent {
  MapPoint centre;
  MapPoint right;
  MapPoint left;
  // The left neighbour's right extent, or left itself without a neighbour.
  MapPoint left_neighbour_edge;
  int seeding = 0;
  int valid = 1;
  // 1 once a strip ending here has been processed.
  int drawn = 0;
  int left_index = -1;
};

struct BlockSample {
  std::vector<RowBlockExtent> rows;
  uint64_t time_us = 0;
  uint64_t elapsed_base_us = 0;
  MapPoint left_outer;
  MapPoint right_outer;
  int left_map_extended = 0;
  int right_map_extended = 0;
  float heading = 0.0f;
  // Against the newest sample queued before: degrees in -180..180, feet and seconds.
  float heading_change = 0.0f;
  double distance_ft = 0.0;
  MapPoint position;
  float dt_s = 0.0f;
};

struct BlockLayout {
  float row_width_ft = 0.0f;
  float edge_probe_factor = 1.5f;
  bool probe_map = false;
  bool pass_lines = false;
};

// The rows of sample at the zoom of planted (read to probe beyond the outer rows).
BlockSample make_block_sample(const SeedSample& sample, const BlockLayout& layout, TileReadCache& planted);

}  // namespace veltrin::mapping
