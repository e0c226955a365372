// The heading tracker's debug-log lines. The queue, filter and backup lines
// are written with d_planter_model; the other traces with d_planter_model
// or d_detailed_log; the direction flips always. Each function checks its
// option before it formats anything.
#pragma once

#include <cstdint>

#include "planter_model/planter_element_state.h"

namespace heading_trace {

using State = veltrin::planting::planter_model::PlanterElementState;

void calculated_heading(float heading, float summed_ft, int points_between, int taken);
void old_heading(float heading, float previous_heading);
// "Heading:" after the filter.
void heading(int taken, float unfiltered, const State& root, float heading_less_offset, int queue_size,
             float elapsed_ft, int use_given_heading);
void radius(float radius, int k, int j1, int j2, const State& c, const State& b, const State& a);
void filtered_heading(float heading, float filtered, float mean, float max, float min, int accepted);

enum class QueueStep { kUpdate, kAdd, kRemove };
void queue(QueueStep step, int queue_size, float elapsed_ft);
void planter_flip_inputs(int new_reading, const State& root, float speed_mph, float receiver_heading);

void backup_without_heading();
void backup_middle_reversed();
struct BackupInputs {
  int direction_changed = 0;
  int heading_adjusted = 0;
  int forward = 0;
  int planting = 0;
  int stop_count = 0;
  float delta_heading = 0.0f;
};
void backup_block(const BackupInputs& inputs, const State& root, const State& a, const State& b, const State& c);

void planting_forces_forward();
void corrected_too_long(double limit_ft, double corrected_ft);
void too_fast_for_reverse(double limit_mph, double average_mph);

enum class Flip { kForwardFromAdjusted, kAdjustedFromForward, kReverseFromForward, kForwardFromBackwards };
void flip(Flip flip, int reason);
void flip_no_change(int reason, int forward, int heading_adjusted, int direction_changed);

}  // namespace heading_trace
