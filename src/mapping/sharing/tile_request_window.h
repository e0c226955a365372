// Asks for the tiles of a square around the tractor that the last square
// did not hold.
#pragma once

#include <cstdint>
#include <functional>

#include "geo/map_point.h"

namespace veltrin::mapping {

class TileRequestWindow {
 public:
  using Request = std::function<void(TilePoint)>;

  TileRequestWindow(Request request, uint32_t radius);

  void update(TilePoint centre);
  // Asks again for every tile of the last square.
  void refresh();

 private:
  Request request_;
  uint32_t radius_;
  GenericRectangle<TilePoint> last_;
};

}  // namespace veltrin::mapping
