/*
 * Checks each seeding row of a sample against the main tracker's planted map, passes the filtered
 * copy to the overplant tracker and marks the closed outer edges on the caller's sample.
 */
#include "mapping/drawing/process_overplanted.h"

#include "geo/cache/tile_read_cache.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/seed_sample.h"

namespace veltrin::mapping {

ProcessOverplanted::ProcessOverplanted(std::shared_ptr<PlantedBlocks> main_tracker,
                                       std::shared_ptr<PlantedBlocks> overplant_tracker)
    : main_tracker_(std::move(main_tracker)), overplant_tracker_(std::move(overplant_tracker)) {}

void ProcessOverplanted::process(SeedSample& sample, int32_t mode) {
  // Taken before the loop, so edge flags set below reach the caller's sample but not the overplant
  // tracker.
  SeedSample copy = sample;
  const std::shared_ptr<TileReadCache> planted = main_tracker_->get_read_cache();
  const int rows = sample_rows(sample);
  for (int row = 0; row < rows; ++row) {
    copy.row_seeding[row] = 0;
    if (sample.row_seeding[row] != 1) continue;
    // The lookup needs the point at the map's own zoom.
    const MapPoint point = zoom23_to_zoom(sample.row_point[row], planted->format.zoom);
    if (planted->tile_map_get_pixel(point) != kPlantedValue) continue;
    copy.row_seeding[row] = 1;
    if (row == 0) sample.left_edge_closed = 1;
    if (row == rows - 1) sample.right_edge_closed = 1;
  }
  overplant_tracker_->update(copy, mode);
}

}  // namespace veltrin::mapping
