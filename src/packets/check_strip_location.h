// One Benchmark Strip location as the check-strip controller keeps it and as
// the packet that registers a prescription's strip locations carries it.
#pragma once

#include <cstddef>
#include <cstdint>

struct CheckStripLocation {
  uint8_t valid = 0;      // non-zero when the location is registered
  uint8_t completed = 0;  // non-zero when the strip is done or cancelled
  // Seeds per acre of pass 0 and pass 1; 0 or less means no such pass.
  double population[2] = {};
  uint32_t x = 0;  // zoom-23 map point
  uint32_t y = 0;
};
static_assert(offsetof(CheckStripLocation, completed) == 1);
static_assert(offsetof(CheckStripLocation, population) == 8);
static_assert(offsetof(CheckStripLocation, x) == 24);
static_assert(offsetof(CheckStripLocation, y) == 28);
static_assert(sizeof(CheckStripLocation) == 32);
