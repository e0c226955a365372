// Turns the planter location blocks into seed samples and coverage on the
// mapping control thread: sequences them, draws planted and overplanted
// areas, moves the tractor icon, and hands changed tiles and the tractor
// position to the mapping I/O thread. Also handles the coverage drawing's
// other packets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "geo/map_point.h"

class ClockSource;

namespace veltrin::mapping {

class FieldMapSet;
class PlantedBlocks;
class Tile;
struct MappingControlState;
struct SeedSample;

// Where coverage tiles, their status and the tractor position go.
struct CoverageIoPort {
  std::function<void(int32_t slot, std::shared_ptr<Tile> tile)> write_tile;
  std::function<void(MapPoint location)> tractor_location;
  std::function<void(const std::shared_ptr<Tile>& tile, uint32_t set, uint32_t clear)> tile_status;
};

inline constexpr int64_t kDirtyMergeIntervalUs = 350'000;
inline constexpr int64_t kTileFlushDelayUs = 15'000'000;

class PlantingLocationHandler {
 public:
  PlantingLocationHandler(MappingControlState& state, FieldMapSet& maps, CoverageIoPort io, ClockSource& clock);

  // The packets of the coverage drawing; false for any other type.
  bool handle(int32_t type, void* packet);
  void on_sample(std::unique_ptr<SeedSample> sample);

 private:
  void draw_planting(const SeedSample& sample);
  void attach_tile_callbacks(PlantedBlocks& blocks, int32_t slot);
  void move_icon(const SeedSample& sample);
  void log_row_locations() const;
  void merge_dirty_when_due();
  void set_target_seed_spacing(float feet);
  void include_cloud_tile(const GenericRectangle<MapPoint>& area);
  void show_tile_status(const Tile& tile);

  MappingControlState& state_;
  FieldMapSet& maps_;
  CoverageIoPort io_;
  ClockSource& clock_;
};

}  // namespace veltrin::mapping
