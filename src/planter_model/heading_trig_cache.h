// The cosines and sines of one heading's travel angle t (450 - heading
// above 270 degrees, else 90 - heading), kept for the heading last asked
// for: every element of a model's planter side shares its heading, so they
// are computed once per fix.
#pragma once

namespace veltrin::planting::planter_model {

struct HeadingTrig {
  float cos_t = 0.0f;
  float sin_t = 1.0f;
  float cos_t90 = 1.0f;  // cos(t - 90 degrees)
  float sin_t90 = 0.0f;  // sin(t - 90 degrees)
};

class HeadingTrigCache {
 public:
  // The values of heading, recomputed when it differs from the cached one.
  const HeadingTrig& values(float heading);
  float heading() const { return heading_; }

  // The values of heading computed without a cache.
  static HeadingTrig compute(float heading);

 private:
  float heading_ = 0.0f;
  HeadingTrig trig_;
};

// Through the cache when there is one.
inline HeadingTrig heading_trig(HeadingTrigCache* cache, float heading) {
  return cache != nullptr ? cache->values(heading) : HeadingTrigCache::compute(heading);
}

}  // namespace veltrin::planting::planter_model
