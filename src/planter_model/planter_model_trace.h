// The planter model's trace lines, written through its named logger at
// debug level when that logger is enabled for debug.
#pragma once

#include <cstdint>

namespace veltrin::planting::planter_model {

inline constexpr char kPlanterModelLoggerName[] = "veltrin.planting.planter_model";
inline constexpr unsigned kPlanterModelTraceLevel = 5;  // debug

// A track-following pivot: the gap flag, headings and the map points it used.
void trace_track_pivot(int32_t type, bool gap, float parent_heading, float hitch_angle, float new_heading,
                       float heading, uint32_t parent_x, uint32_t parent_y, uint32_t previous_x, uint32_t previous_y);
// A turn-radius pivot's triangle.
void trace_turn_pivot(int32_t type, float angle_a, float angle_b, float hitch_angle, float radius, float parent_x,
                      float arm);
// The smoothing of a turn-radius pivot's heading.
void trace_heading_smoothing(int32_t type, float parent_heading, float candidate, float previous_heading,
                             float weighted, float weight, float speed);

}  // namespace veltrin::planting::planter_model
