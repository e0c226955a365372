// Signed area sums in wrapping unsigned 64-bit arithmetic, read as signed
// once at the end, so coordinates near 2^32 never overflow a signed type.
#include "geo/polygon/ring_orientation.h"

namespace veltrin::mapping {

int64_t ring_signed_area_sum(const std::vector<MapPoint>& points) {
  uint64_t sum = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const MapPoint previous = points[i - 1];
    const MapPoint point = points[i];
    sum += static_cast<uint64_t>(point.y) * previous.x - static_cast<uint64_t>(point.x) * previous.y;
  }
  return static_cast<int64_t>(sum);
}

int32_t orientation(const std::vector<MapPoint>& points) {
  const int64_t sum = ring_signed_area_sum(points);
  if (sum > 0) return kRingClockwise;
  if (sum < 0) return kRingCounterClockwise;
  return kRingWithoutArea;
}

}  // namespace veltrin::mapping
