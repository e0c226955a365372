// Tests of the travel angle's cached cosines and sines.
#include "planter_model/heading_trig_cache.h"

#include <gtest/gtest.h>

namespace veltrin::planting::planter_model {
namespace {

// A new cache must be usable before any heading was set. The checks are exact on purpose: the
// cosine of a float half pi comes out slightly off zero, so a plainly computed start would fail.
TEST(HeadingTrigCacheTest, StartsFilledForHeadingZero) {
  HeadingTrigCache cache;
  EXPECT_EQ(cache.heading(), 0.0f);
  const HeadingTrig& start = cache.values(0.0f);
  EXPECT_EQ(start.cos_t, 0.0f);
  EXPECT_EQ(start.sin_t, 1.0f);
  EXPECT_EQ(start.cos_t90, 1.0f);
  EXPECT_EQ(start.sin_t90, 0.0f);
}

// The expected values follow from t = 90 - heading and t90 = t - 90. For 300 degrees t is -210,
// with cosine -0.866 and sine 0.5, and t90 is -300, with 0.5 and 0.866. Successive headings
// differ, so the cache has to refill for each one.
TEST(HeadingTrigCacheTest, ValuesOfCompassHeadingsTable) {
  struct Case {
    float heading;
    HeadingTrig expected;
  };
  const Case cases[] = {
      {90.0f, {1.0f, 0.0f, 0.0f, -1.0f}},
      {180.0f, {0.0f, -1.0f, -1.0f, 0.0f}},
      {270.0f, {-1.0f, 0.0f, 0.0f, 1.0f}},
      {300.0f, {-0.8660254f, 0.5f, 0.5f, 0.8660254f}},
      {45.0f, {0.7071068f, 0.7071068f, 0.7071068f, -0.7071068f}},
  };
  HeadingTrigCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    const HeadingTrig cached = cache.values(c.heading);
    EXPECT_EQ(cache.heading(), c.heading);
    EXPECT_NEAR(cached.cos_t, c.expected.cos_t, 1e-6);
    EXPECT_NEAR(cached.sin_t, c.expected.sin_t, 1e-6);
    EXPECT_NEAR(cached.cos_t90, c.expected.cos_t90, 1e-6);
    EXPECT_NEAR(cached.sin_t90, c.expected.sin_t90, 1e-6);
    const HeadingTrig direct = heading_trig(nullptr, c.heading);
    // Exact, not near: the cached values must come from the same calculation as the direct call.
    EXPECT_EQ(direct.cos_t, cached.cos_t);
    EXPECT_EQ(direct.sin_t90, cached.sin_t90);
  }
}

}  // namespace
}  // namespace veltrin::planting::planter_model
