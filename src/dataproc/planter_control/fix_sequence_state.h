// What the per-fix control sequence keeps from one fix to the next.
#pragma once

#include <cstdint>

struct FixSequenceState {
  int32_t reported_boundary_hold = -1;
};
