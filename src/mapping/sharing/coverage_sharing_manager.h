// Keeps one coverage streamer for the planted map of the mapping I/O
// thread, asks for the tiles around the tractor and passes planted tiles
// on. Used by the mapping I/O thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geo/map_point.h"
#include "mapping/sharing/tile_request_window.h"

namespace veltrin::mapping {

class Tile;
class TileMap;
class StreamingCoverageBase;

class CoverageSharingManager {
 public:
  // Gets the redraw rectangle of a tile received from the cloud, on the
  // thread that delivered it.
  using RedrawPoster = std::function<void(const GenericRectangle<MapPoint>&)>;

  explicit CoverageSharingManager(RedrawPoster post_redraw);
  ~CoverageSharingManager();
  CoverageSharingManager(const CoverageSharingManager&) = delete;
  CoverageSharingManager& operator=(const CoverageSharingManager&) = delete;

  void set_map(std::shared_ptr<TileMap> map, const std::string& uuid);
  void set_tractor_location(MapPoint location);
  void write_tile(std::shared_ptr<Tile> tile);
  void set_streaming_coverage_mode(bool enabled);
  void request_tile(TilePoint point);

 private:
  std::shared_ptr<StreamingCoverageBase> streamer_;
  bool streaming_enabled_ = false;
  TileRequestWindow window_;
  std::shared_ptr<TileMap> map_;
  RedrawPoster post_redraw_;
};

}  // namespace veltrin::mapping
