// The coverage streamer bound to a tile map: tiles are read for sending and
// received tiles merged in through an accessor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "mapping/sharing/streaming_coverage_base.h"
#include "mapping/sharing/streaming_coverage_tile_map_accessor.h"

namespace veltrin::mapping {

template <typename Accessor>
class StreamingCoverage : public StreamingCoverageBase {
 public:
  StreamingCoverage(const std::shared_ptr<TileMap>& map, typename Accessor::TileReceived on_received)
      : accessor_(map, std::move(on_received)) {}

 protected:
  std::string readTile(uint32_t x, uint32_t y, uint32_t /*z*/) override { return accessor_.read(x, y); }
  void writeTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes) override {
    accessor_.write(x, y, z, bytes);
  }

 private:
  Accessor accessor_;
};

extern template class StreamingCoverage<StreamingCoverageTileMapAccessor>;

}  // namespace veltrin::mapping
