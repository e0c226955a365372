// The square of tiles around the tractor and the requests for its new tiles.
#include "mapping/sharing/tile_request_window.h"

#include <utility>

namespace veltrin::mapping {

TileRequestWindow::TileRequestWindow(Request request, uint32_t radius)
    : request_(std::move(request)), radius_(radius) {}

void TileRequestWindow::update(TilePoint centre) {
  // Corners wrap like the unsigned coordinates; a wrapped square (lower
  // corner above the upper one) asks for nothing.
  const uint32_t min_x = centre.x - radius_;
  const uint32_t min_y = centre.y - radius_;
  const uint32_t max_x = centre.x + radius_;
  const uint32_t max_y = centre.y + radius_;
  for (uint64_t y = min_y; y <= max_y; ++y) {
    for (uint64_t x = min_x; x <= max_x; ++x) {
      const TilePoint tile{static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
      if (!last_.contains(tile)) request_(tile);
    }
  }
  last_ = GenericRectangle<TilePoint>{TilePoint{min_x, min_y}, TilePoint{max_x + 1, max_y + 1}};
}

void TileRequestWindow::refresh() {
  const TilePoint centre = last_.centre();
  last_.make_empty();
  update(centre);
}

}  // namespace veltrin::mapping
