// Test helper: a coverage streamer over one tile map that forwards its tile
// reads and writes to a tile map accessor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "mapping/sharing/streaming_coverage_base.h"
#include "mapping/sharing/streaming_coverage_tile_map_accessor.h"

class AccessorStreamer : public veltrin::mapping::StreamingCoverageBase {
 public:
  AccessorStreamer(const std::shared_ptr<veltrin::mapping::TileMap>& map,
                   veltrin::mapping::StreamingCoverageTileMapAccessor::TileReceived received)
      : accessor_(map, std::move(received)) {}

 protected:
  std::string readTile(uint32_t x, uint32_t y, uint32_t) override { return accessor_.read(x, y); }
  void writeTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes) override {
    accessor_.write(x, y, z, bytes);
  }

 private:
  veltrin::mapping::StreamingCoverageTileMapAccessor accessor_;
};
