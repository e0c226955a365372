// The coordinates of every offset share one builder (offset_limits.h one
// level up); each offset field has its own label, used by the three
// builders of its context, PlanterConfig_CTOffset_<x|y|z>_limits_<context>.
#pragma once

#define ORV_OFFSET_LIMITS(ROW, BUILT, ANY) \
  BUILT(PlanterConfig_CTOffset, x)         \
  BUILT(PlanterConfig_CTOffset, y)         \
  BUILT(PlanterConfig_CTOffset, z)

#define ORV_OFFSET_CONTEXTS(CONTEXT)                       \
  CONTEXT(tractor_pivot, "tractor pivot offset")           \
  CONTEXT(rear_axle, "rear axle offset")                   \
  CONTEXT(gps, "GPS offset")                               \
  CONTEXT(hitch, "hitch offset")                           \
  CONTEXT(boundary_recording, "boundary recording offset") \
  CONTEXT(planter, "planter offset")                       \
  CONTEXT(exit1, "exit 1 offset")                          \
  CONTEXT(exit2, "exit 2 offset")                          \
  CONTEXT(sidedress_wheel, "sidedress wheel offset")       \
  CONTEXT(sidedress_exit, "sidedress exit offset")
