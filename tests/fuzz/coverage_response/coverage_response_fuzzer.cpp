// A coverage response of any bytes, published as the companion link
// publishes them, to a streamer over a map of zoom 20 and 1 bit per pixel:
// it changes at most the one tile it names, and only one on the map.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "fuzz/support/fuzz_support.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "support/accessor_streamer.h"

using namespace veltrin::mapping;

namespace {

constexpr uint32_t kFuzzCoverageResponse = 0xCC300;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));
  {
    AccessorStreamer streamer(map, nullptr);
    streamer.setUUID("f");
    streamer.setTileLimits(20, tile_bytes(1));
    auto future = std::make_shared<veltrin::event::EventFuture>();
    veltrin::event::EventDispatcherRegistry::instance().dispatch(
        std::make_shared<veltrin::event::EventObjectWrapper<::ByteBuffer>>(
            veltrin::event::EventInfo{kFuzzCoverageResponse, 192}, ::ByteBuffer(data, static_cast<uint32_t>(size)),
            future));
    require(!future->waitFor(60));
  }
  std::vector<TilePoint> points;
  map->list_tiles(points);
  require(points.size() <= 1);
  for (TilePoint point : points) {
    require(point.x < (1u << 20) && point.y < (1u << 20));
    require(map->get_tile(point)->get_data()->segment.length == tile_bytes(1));
  }
  fuzz::drain_debug_log();
  return 0;
}
