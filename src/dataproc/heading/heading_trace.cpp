// The heading tracker's debug-log lines.
#include "dataproc/heading/heading_trace.h"

#include <cinttypes>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace heading_trace {
namespace {

using enum veltrin::planting::planter_model::PlanterStateFlag;

// The narrower gate: the detailed log option alone does not turn these lines on.
bool heading_model_lines_on() { return opt::d_planter_model != 0; }
bool heading_lines_on() { return opt::d_planter_model != 0 || opt::d_detailed_log != 0; }
int heading_flag_bit(const State& state, uint8_t flag) { return state.has(flag) ? 1 : 0; }

}  // namespace

void calculated_heading(float heading, float summed_ft, int points_between, int taken) {
  if (!heading_lines_on()) return;
  // DLOG_TS takes the time as its own conversion, so the clock value has to come first after the
  // format, here and in the other lines.
  debug_printf(DLOG_TS "Calculated Heading:  %3.2f, %.2f, %d, %d\n", get_current_time_us(), heading, summed_ft,
               points_between, taken);
}

void old_heading(float heading, float previous_heading) {
  if (!heading_model_lines_on()) return;
  // The first number is the heading in use, the second the one it replaces.
  debug_printf(DLOG_TS "Using old heading of %.3f instead of %.3f\n", get_current_time_us(), heading, previous_heading);
}

void heading(int taken, float unfiltered, const State& root, float heading_less_offset, int queue_size,
             float elapsed_ft, int use_given_heading) {
  if (!heading_lines_on()) return;
  // The values print in a fixed order without labels, flags as 1 or 0 between the figures, so an
  // inserted value would shift the meaning of those after it.
  debug_printf(DLOG_TS "Heading:  %d, %3.2f, %3.2f, %d, %d, %d, %3.2f, %d, %.2f, %u, %.2f, %d\n", get_current_time_us(),
               taken, unfiltered, root.heading, heading_flag_bit(root, STATE_FORWARD),
               heading_flag_bit(root, STATE_HEADING_KNOWN), heading_flag_bit(root, STATE_HEADING_CORRECTED),
               heading_less_offset, heading_flag_bit(root, STATE_GPS_VALID), root.travelled,
               static_cast<unsigned>(queue_size), elapsed_ft, use_given_heading);
}

void radius(float radius, int k, int j1, int j2, const State& c, const State& b, const State& a) {
  if (!heading_lines_on()) return;
  // The points print from c to a, each as time, map_x and map_y; PRId64 matches the 64-bit time on
  // platforms where long differs in size.
  debug_printf(DLOG_TS "Radius:  %.2f,  %d, %d, %d,  %" PRId64 ", %u, %u,  %" PRId64 ", %u, %u,  %" PRId64 ", %u, %u\n",
               get_current_time_us(), radius, k, j1, j2, c.gps_time_us, c.map_x, c.map_y, b.gps_time_us, b.map_x,
               b.map_y, a.gps_time_us, a.map_x, a.map_y);
}

void filtered_heading(float heading, float filtered, float mean, float max, float min, int accepted) {
  if (!heading_model_lines_on()) return;
  // The mean is followed by the maximum and then the minimum, in the order of the parameters; the
  // last number is the accepted count.
  debug_printf(DLOG_TS "Filter Heading Debug: State=%3.2f, Filtered=%3.2f, Avg=%3.2f, Max=%3.2f, Min =%3.2f, Size=%d\n",
               get_current_time_us(), heading, filtered, mean, max, min, accepted);
}

// Only reports: the caller supplies size and distance, and the step selects the tag at the end of
// the line. A step outside the three cases prints nothing.
void queue(QueueStep step, int queue_size, float elapsed_ft) {
  if (!heading_model_lines_on()) return;
  const auto size = static_cast<unsigned>(queue_size);
  switch (step) {
    case QueueStep::kUpdate:
      debug_printf(DLOG_TS "Queue Size = %u, Elapsed Distance = %.2f[Update]\n", get_current_time_us(), size,
                   elapsed_ft);
      break;
    case QueueStep::kAdd:
      debug_printf(DLOG_TS "Queue Size = %u, Elapsed Distance = %.2f [Add Pt]\n", get_current_time_us(), size,
                   elapsed_ft);
      break;
    case QueueStep::kRemove:
      debug_printf(DLOG_TS "Queue Size = %u, Elapsed Distance = %.2f [Remove Pt]\n", get_current_time_us(), size,
                   elapsed_ft);
      break;
  }
}

void planter_flip_inputs(int new_reading, const State& root, float speed_mph, float receiver_heading) {
  if (!heading_model_lines_on()) return;
  // The heading group shows root's heading, the receiver's, then the known and corrected flags;
  // the radius is followed by its own known flag.
  debug_printf(DLOG_TS
               "Debug Planter Flip: New Reading[%d], GPS Valid[%d], Distance[%5.2f], Speed[%3.2f], Direction[%d], "
               "Heading[%3.2f/%3.2f/%d/%d], Radius[%5.2f / %d]] \n",
               get_current_time_us(), new_reading, heading_flag_bit(root, STATE_GPS_VALID), root.travelled, speed_mph,
               heading_flag_bit(root, STATE_FORWARD), root.heading, receiver_heading,
               heading_flag_bit(root, STATE_HEADING_KNOWN), heading_flag_bit(root, STATE_HEADING_CORRECTED),
               root.radius, heading_flag_bit(root, STATE_RADIUS_KNOWN));
}

// detect_backup returns right after this line, so no Backup Debug block follows from that call.
void backup_without_heading() {
  if (!heading_model_lines_on()) return;
  debug_printf(DLOG_TS "Don't attempt to detect a backup if the middle pt heading is not known\n",
               get_current_time_us());
}

// Comes before the block, whose delta heading then already has the 180 degrees taken out.
void backup_middle_reversed() {
  if (!heading_model_lines_on()) return;
  debug_printf(DLOG_TS "Planter Point B is in reverse subtract 180 degrees from heading.\n", get_current_time_us());
}

void backup_block(const BackupInputs& inputs, const State& root, const State& a, const State& b, const State& c) {
  if (!heading_model_lines_on()) return;
  // One clock reading serves the whole block, so its lines carry the same time and can be grouped
  // in a busy log.
  const int64_t now = get_current_time_us();
  debug_printf(DLOG_TS "Backup Debug:\n", now);
  debug_printf(DLOG_TS "  Direction Change = %d\n", now, inputs.direction_changed);
  debug_printf(DLOG_TS "  Heading Adjust Flag = %d\n", now, inputs.heading_adjusted);
  // The leading number is the tracker's own forward_ field, while ABC are the flags stored with
  // the points.
  debug_printf(DLOG_TS "  Forward Flag  = %d ABC[%d/%d/%d]\n", now, inputs.forward, heading_flag_bit(a, STATE_FORWARD),
               heading_flag_bit(b, STATE_FORWARD), heading_flag_bit(c, STATE_FORWARD));
  debug_printf(DLOG_TS "  Planting = %d\n", now, inputs.planting);
  debug_printf(DLOG_TS "  Location Quality = %d ABC[%d/%d/%d]\n", now, heading_flag_bit(root, STATE_LOCATION_OK),
               heading_flag_bit(a, STATE_LOCATION_OK), heading_flag_bit(b, STATE_LOCATION_OK),
               heading_flag_bit(c, STATE_LOCATION_OK));
  debug_printf(DLOG_TS "  Heading Known = %d ABC[%d/%d/%d]\n", now, heading_flag_bit(root, STATE_HEADING_KNOWN),
               heading_flag_bit(a, STATE_HEADING_KNOWN), heading_flag_bit(b, STATE_HEADING_KNOWN),
               heading_flag_bit(c, STATE_HEADING_KNOWN));
  // The leading flag is root's, not the heading_adjusted_ field printed above. The two can differ
  // after a backup, since set_direction(0, 0) changes the field without touching the flag.
  debug_printf(DLOG_TS "  Heading Corrected = %d ABC[%d/%d/%d]\n", now, heading_flag_bit(root, STATE_HEADING_CORRECTED),
               heading_flag_bit(a, STATE_HEADING_CORRECTED), heading_flag_bit(b, STATE_HEADING_CORRECTED),
               heading_flag_bit(c, STATE_HEADING_CORRECTED));
  debug_printf(DLOG_TS "  Tractor Stop Count = %d\n", now, inputs.stop_count);
  // This is the turn that detect_backup holds against its 95 and 265 limits. The root heading it
  // was computed from is not in the block, just the headings of the three points.
  debug_printf(DLOG_TS "  Delta Heading [%f] ABC[%3.2f/%3.2f/%3.2f]\n", now, inputs.delta_heading, a.heading, b.heading,
               c.heading);
  debug_printf(DLOG_TS "  Distance ABC[%2.2f/%2.2f/%2.2f]\n", now, a.travelled, b.travelled, c.travelled);
  debug_printf(DLOG_TS "  Speed ABC[%2.2f/%2.2f/%2.2f]\n", now, a.speed, b.speed, c.speed);
}

// Logged before set_direction, so the cause stands above the flip line: planting while in reverse
// with the heading adjusted gives this line, then forward [1] from backwards.
void planting_forces_forward() {
  if (!heading_lines_on()) return;
  debug_printf(DLOG_TS "Planter is planting, force to forward direction\n", get_current_time_us());
}

// The limit comes first, then the distance that passed it; the speed line below keeps the same
// order.
void corrected_too_long(double limit_ft, double corrected_ft) {
  if (!heading_lines_on()) return;
  debug_printf(DLOG_TS "Tractor direction flipped due to correcting the heading too long [%3.2lf/%3.2lf]\n",
               get_current_time_us(), limit_ft, corrected_ft);
}

void too_fast_for_reverse(double limit_mph, double average_mph) {
  if (!heading_lines_on()) return;
  debug_printf(DLOG_TS "Tractor is moving too fast to be in reverse [%2.2lf/%2.2lf]\n", get_current_time_us(),
               limit_mph, average_mph);
}

void flip(Flip flip, int reason) {
  // No option gate here: flips are logged whatever the two options say, so direction changes can
  // be followed without the heading lines.
  const int64_t now = get_current_time_us();
  switch (flip) {
    case Flip::kForwardFromAdjusted:
      debug_printf(DLOG_TS "Planter flip -> forward [%d] from forward adjusted\n", now, reason);
      break;
    case Flip::kAdjustedFromForward:
      debug_printf(DLOG_TS "Planter flip -> forward adjusted [%d] from forward\n", now, reason);
      break;
    case Flip::kReverseFromForward:
      debug_printf(DLOG_TS "Planter flip -> reverse [%d] from forward\n", now, reason);
      break;
    case Flip::kForwardFromBackwards:
      debug_printf(DLOG_TS "Planter flip -> forward [%d] from backwards\n", now, reason);
      break;
  }
}

void flip_no_change(int reason, int forward, int heading_adjusted, int direction_changed) {
  // Also ungated. The order is reason, forward, adjusted, changed: reason 4 while plainly forward
  // prints [4/1/0/0] when direction_changed is 0.
  debug_printf(DLOG_TS "Planter flip no change [%d/%d/%d/%d]\n", get_current_time_us(), reason, forward,
               heading_adjusted, direction_changed);
}

}  // namespace heading_trace
