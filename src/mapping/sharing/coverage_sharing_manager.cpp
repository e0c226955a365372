// The coverage streamer of the planted map, rebuilt for every map attached,
// fed with the tiles around the tractor and the planted tiles written.
#include "mapping/sharing/coverage_sharing_manager.h"

#include <utility>

#include "debuglog/debug_log.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "geo/tiles/tile_source.h"
#include "mapping/sharing/streaming_coverage.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kTileRequestRadius = 2;

// Runs on the thread that delivered the tile: touches nothing of the manager.
void on_cloud_tile_received(const CoverageSharingManager::RedrawPoster& post_redraw,
                            const std::shared_ptr<Tile>& tile) {
  const TilePoint point = tile->point();
  post_redraw(GenericRectangle<MapPoint>{MapPoint{point.x * kTileSide, point.y * kTileSide},
                                         MapPoint{(point.x + 1) * kTileSide, (point.y + 1) * kTileSide}});
  if (opt::d_mapping != 0) {
    debug_printf(DLOG_TS "MIO: Redrawing tile from cloud: %u, %u\n", get_current_time_us(), point.x, point.y);
  }
}

}  // namespace

CoverageSharingManager::CoverageSharingManager(RedrawPoster post_redraw)
    : window_([this](TilePoint point) { request_tile(point); }, kTileRequestRadius),
      post_redraw_(std::move(post_redraw)) {}

CoverageSharingManager::~CoverageSharingManager() = default;

void CoverageSharingManager::set_map(std::shared_ptr<TileMap> map, const std::string& uuid) {
  map_ = std::move(map);
  if (!map_) {
    streamer_.reset();
    return;
  }
  auto streamer = StreamingCoverageBase::create<StreamingCoverage<StreamingCoverageTileMapAccessor>>(
      map_,
      [post_redraw = post_redraw_](const std::shared_ptr<Tile>& tile) { on_cloud_tile_received(post_redraw, tile); });
  streamer->setTileLimits(map_->format.zoom, tile_bytes(map_->format.bits_per_pixel));
  // The old streamer goes only once the new one exists.
  streamer_ = std::move(streamer);
  streamer_->setUUID(uuid);
  streamer_->setEnabled(streaming_enabled_);
  window_.refresh();
}

void CoverageSharingManager::set_tractor_location(MapPoint location) {
  if (!map_) return;
  window_.update(to_tile_point(zoom23_to_zoom(location, map_->format.zoom)));
}

void CoverageSharingManager::write_tile(std::shared_ptr<Tile> tile) {
  if (streamer_) streamer_->tileWritten(map_, tile);
}

void CoverageSharingManager::set_streaming_coverage_mode(bool enabled) {
  if (enabled == streaming_enabled_) return;
  streaming_enabled_ = enabled;
  debug_printf(DLOG_TS "MIO: Changing streaming coverage mode to %s\n", get_current_time_us(),
               enabled ? "enabled" : "disabled");
  if (streamer_) streamer_->setEnabled(enabled);
}

void CoverageSharingManager::request_tile(TilePoint point) {
  if (!streamer_) return;
  const uint32_t zoom = map_->format.zoom;
  if (opt::d_mapping != 0) {
    debug_printf(DLOG_TS "MIO: Requesting tile from cloud: %u, %u @ %u\n", get_current_time_us(), point.x, point.y,
                 zoom);
  }
  streamer_->sendTile(point.x, point.y, zoom, std::string());
}

}  // namespace veltrin::mapping
