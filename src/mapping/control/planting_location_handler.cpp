/*
 * Feeds planter location blocks through the state's sample filter and acts on what comes out:
 * blocks go to the overplant detector, main samples are drawn and move the icon, and the other
 * samples only move the icon. Drawing changes tiles in the write caches, whose callbacks pass them
 * to the I/O port. Changed map areas gather in the planted and cloud rectangles until an icon move
 * hands them to the view, at most once per 350 ms. The state and the field map set are held by
 * reference and must outlive the handler.
 */
#include "mapping/control/planting_location_handler.h"

#include <array>
#include <cstring>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/tiles/tile.h"
#include "geo/view/map_transform.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/process_overplanted.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_location_block.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kLocationZoom = 23;
constexpr uint32_t kTileSidePixels = 256;

}  // namespace

PlantingLocationHandler::PlantingLocationHandler(MappingControlState& state, FieldMapSet& maps, CoverageIoPort io,
                                                 ClockSource& clock)
    : state_(state), maps_(maps), io_(std::move(io)), clock_(clock) {}

// The type alone decides how packet is cast, so the two must match.
bool PlantingLocationHandler::handle(int32_t type, void* packet) {
  switch (type) {
    case MAPPING_CONTROL_IN_PLANTING_LOCATION: {
      const auto& bytes = static_cast<const MappingControlPlanterLocationPacket*>(packet)->location;
      PlanterLocationBlock block;
      static_assert(sizeof(block) == kPlanterLocationBytes);
      // The packet carries raw bytes, so they are copied into a block of the same size; reading
      // them through a cast pointer could break alignment and aliasing rules.
      std::memcpy(&block, bytes.data(), sizeof(block));
      on_sample(std::make_unique<SeedSample>(seed_sample_from_block(block, state_.row_width_ft)));
      return true;
    }
    case MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS:
      state_.filter.set_force(static_cast<const MappingControlValuePacket*>(packet)->value);
      return true;
    case MAPPING_CONTROL_IN_TARGET_SEED_SPACING:
      set_target_seed_spacing(static_cast<const MappingControlFloatPacket*>(packet)->value);
      return true;
    case MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED: {
      const auto* rect = static_cast<const MappingControlRectPacket*>(packet);
      include_cloud_tile(
          GenericRectangle<MapPoint>{MapPoint{rect->min_x, rect->min_y}, MapPoint{rect->max_x, rect->max_y}});
      return true;
    }
    case MAPPING_CONTROL_IN_TILE_STATUS_CHANGED: {
      const auto* tile_packet = static_cast<const MappingControlTilePacket*>(packet);
      // Redraws only while tile status display is on; the packet counts as handled either way.
      if (opt::d_show_tile_status != 0 && tile_packet->tile) show_tile_status(*tile_packet->tile);
      return true;
    }
    default:
      return false;
  }
}

void PlantingLocationHandler::on_sample(std::unique_ptr<SeedSample> sample) {
  // The sample is read here and in the next steps first, because the filter takes it over below.
  state_.mapping_possible = sample->reliable;
  state_.current_position = pixel_to_lat_lon(sample->position, kLocationZoom);
  maps_.on_location(*sample);
  if (sample->restart == 1 || sample->restart_pass == 1) maps_.restart_at(sample->time_us);
  // Set before the add, so that a change of the disabled state already applies to this sample.
  state_.filter.set_blocked(state_.mapping_disabled);
  state_.filter.add(std::move(sample));

  // pop_block gives a plain pointer that nothing here frees, while pop_main and pop_other hand
  // over ownership. Each queue is drained completely for every sample.
  while (SeedSample* overplant = state_.filter.pop_block()) {
    ProcessOverplanted* detector = maps_.overplant_detector();
    // Detection waits for planting_seen, which draw_planting sets; blocks popped before that are
    // passed over without a check.
    if (detector != nullptr && maps_.planting_seen && !state_.mapping_disabled) {
      detector->process(*overplant, state_.correction_level);
    }
  }
  while (std::unique_ptr<SeedSample> drawn = state_.filter.pop_main()) {
    // With mapping disabled the sample is still taken out and still moves the icon, but leaves no
    // coverage.
    if (!state_.mapping_disabled) draw_planting(*drawn);
    move_icon(*drawn);
  }
  while (std::unique_ptr<SeedSample> moved = state_.filter.pop_other()) move_icon(*moved);
}

void PlantingLocationHandler::draw_planting(const SeedSample& sample) {
  // Without an open planted map planting_seen keeps its value and no blocks are asked for.
  if (!maps_.planted_map_open()) return;
  maps_.planting_seen = true;
  maps_.ensure_blocks([this](PlantedBlocks& blocks, int32_t slot) { attach_tile_callbacks(blocks, slot); });
  if (PlantedBlocks* planted = maps_.planted_blocks()) planted->update(sample, state_.correction_level);
}

// Routes the tiles of one write cache to the I/O port. The callbacks hold this, so the handler
// must be alive whenever a cache calls them. Slots other than the planted map only write their
// tiles; they touch neither the tile status nor the flush deadline.
void PlantingLocationHandler::attach_tile_callbacks(PlantedBlocks& blocks, int32_t slot) {
  TileWriteCache& cache = *blocks.get_write_cache();
  if (slot != kPlantedMapSlot) {
    cache.set_writer([this, slot](const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>& tile) {
      io_.write_tile(slot, tile);
    });
    return;
  }
  cache.set_writer([this](const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>& tile) {
    // The port takes the bits to set, then the bits to clear: a write clears the modified bit that
    // the change callback below sets.
    if (opt::d_show_tile_status != 0) io_.tile_status(tile, 0, TILE_STATUS_MODIFIED);
    io_.write_tile(kPlantedMapSlot, tile);
    // Each planted tile write moves the deadline to 15 s after itself: writes at 100 s and 110 s
    // leave it at 125 s, not 115 s.
    state_.flush_deadline_us = clock_.monotonic_us() + kTileFlushDelayUs;
  });
  if (opt::d_show_tile_status != 0) {
    cache.set_change_callback(
        [this](const std::shared_ptr<Tile>& tile) { io_.tile_status(tile, TILE_STATUS_MODIFIED, 0); });
  }
}

void PlantingLocationHandler::move_icon(const SeedSample& sample) {
  // The width counts as zero while the sample is not planting, even if width_ft holds a value.
  state_.current_width_ft = sample.planting != 0 ? sample.width_ft : 0.0f;
  state_.overlay.take_position(sample);
  state_.icon_moved = true;
  io_.tractor_location(sample.position);
  if (opt::d_mapping != 0 || opt::d_detailed_log != 0) log_row_locations();
  merge_dirty_when_due();
}

// Each icon point at zoom 23 and where it lands on the map view.
void PlantingLocationHandler::log_row_locations() const {
  const std::array<MapPoint, 5> points = state_.overlay.row_loc_points();
  std::array<OutputPoint, 5> screen;
  const MapTransform& view = map_view_transform();
  for (std::size_t i = 0; i < points.size(); ++i) {
    screen[i] = view.map_to_screen(zoom23_to_zoom(points[i], static_cast<uint32_t>(view.zoom)));
  }
  debug_printf(DLOG_TS "RowLoc:  %u,%u %d,%d  %u,%u %d,%d  %u,%u %d,%d  %u,%u %d,%d  %u,%u %d,%d\n",
               get_current_time_us(), points[0].x, points[0].y, screen[0].x, screen[0].y, points[1].x, points[1].y,
               screen[1].x, screen[1].y, points[2].x, points[2].y, screen[2].x, screen[2].y, points[3].x, points[3].y,
               screen[3].x, screen[3].y, points[4].x, points[4].y, screen[4].x, screen[4].y);
}

void PlantingLocationHandler::merge_dirty_when_due() {
  const int64_t now = clock_.monotonic_us();
  // With the last merge at 1,000,000 us, a call at 1,349,999 returns here and one at 1,350,000
  // goes on.
  if (now - state_.last_dirty_merge_us < kDirtyMergeIntervalUs) return;
  state_.view->auto_pan_check();
  // The rectangle is emptied once handed over, so the next merge covers only what changed since.
  if (GenericRectangle<MapPoint>* planted = maps_.planted_dirty(); planted != nullptr && !planted->empty) {
    state_.view->mark_map_rect_dirty("planted", *planted);
    planted->make_empty();
  }
  if (GenericRectangle<MapPoint>* cloud = maps_.cloud_dirty(); cloud != nullptr && !cloud->empty) {
    state_.view->mark_map_rect_dirty("cloud", *cloud);
    cloud->make_empty();
  }
  // Set even when both rectangles were empty, so the pan check keeps to the same interval.
  state_.last_dirty_merge_us = now;
}

void PlantingLocationHandler::set_target_seed_spacing(float feet) {
  state_.target_seed_spacing_ft = feet;
  maps_.set_history_distance_ft(feet);
}

// Only grows the cloud rectangle; the view learns of it at the next merge that is due, which takes
// an icon move. Without a cloud rectangle the call has no effect.
void PlantingLocationHandler::include_cloud_tile(const GenericRectangle<MapPoint>& area) {
  GenericRectangle<MapPoint>* cloud = maps_.cloud_dirty();
  if (cloud == nullptr) return;
  cloud->include(area.min);
  cloud->include(area.max);
}

void PlantingLocationHandler::show_tile_status(const Tile& tile) {
  const TilePoint point = tile.point();
  // Tile indices become pixel corners: tile (3, 5) spans (768, 1280) to (1024, 1536). The area
  // goes to the view directly, not through the timed merge.
  const MapPoint lower{point.x * kTileSidePixels, point.y * kTileSidePixels};
  const MapPoint upper{(point.x + 1) * kTileSidePixels, (point.y + 1) * kTileSidePixels};
  state_.view->include_dirty_pixels(GenericRectangle<MapPoint>{lower, upper});
}

}  // namespace veltrin::mapping
