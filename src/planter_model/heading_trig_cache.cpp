// The travel angle's cosines and sines, with the map grid's value of pi.
#include "planter_model/heading_trig_cache.h"

#include <cmath>

#include "geo/map_angles.h"

namespace veltrin::planting::planter_model {

// The cache starts with heading 0 and its own trig values, so it needs no empty flag. A NaN
// heading never equals the cached one and is recomputed at each call.
const HeadingTrig& HeadingTrigCache::values(float heading) {
  if (heading != heading_) {
    trig_ = compute(heading);
    heading_ = heading;
  }
  return trig_;
}

HeadingTrig HeadingTrigCache::compute(float heading) {
  using veltrin::mapping::kMapHalfPi;
  using veltrin::mapping::kMapPi;
  // Heading 0 gives 90, 270 gives -180 and 300 gives 150.
  const double degrees = heading > 270.0f ? 450.0 - heading : 90.0 - heading;
  const double t = degrees * kMapPi / 180.0;
  return HeadingTrig{static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)),
                     static_cast<float>(std::cos(t - kMapHalfPi)), static_cast<float>(std::sin(t - kMapHalfPi))};
}

}  // namespace veltrin::planting::planter_model
