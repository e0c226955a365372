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

// Holds the accessor so that it is built before the streamer's base
// subscribes to responses: a response arriving at once finds it whole.
template <typename Accessor>
struct StreamingCoverageAccessorHolder {
  Accessor accessor;
};

template <typename Accessor>
class StreamingCoverage : private StreamingCoverageAccessorHolder<Accessor>, public StreamingCoverageBase {
 public:
  StreamingCoverage(const std::shared_ptr<TileMap>& map, typename Accessor::TileReceived on_received)
      : StreamingCoverageAccessorHolder<Accessor>{Accessor(map, std::move(on_received))} {}
  // No response or status handler runs once this returns.
  ~StreamingCoverage() override { stopEvents(); }

 protected:
  std::string readTile(uint32_t x, uint32_t y, uint32_t /*z*/) override { return this->accessor.read(x, y); }
  void writeTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes) override {
    this->accessor.write(x, y, z, bytes);
  }
};

extern template class StreamingCoverage<StreamingCoverageTileMapAccessor>;

}  // namespace veltrin::mapping
