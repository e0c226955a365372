// The heading of an element that swivels at a hitch behind its parent or
// follows an articulation joint. The turn-radius model solves the triangle
// of parent offset, pivot arm and turn radius and smooths the result; the
// track-following model points the element at the parent's new position.
#include <cmath>

#include "geo/geometry/point_geometry.h"
#include "geo/map_angles.h"
#include "planter_model/planter_element.h"
#include "planter_model/planter_model.h"
#include "planter_model/planter_model_trace.h"

namespace veltrin::planting::planter_model {
namespace {

constexpr float kTrackJumpFt = 1000.0f;
// At this hitch angle or beyond, either way, the element would point almost opposite to its
// parent.
constexpr float kTrackSnapAngle = 150.0f;
constexpr float kUnwrapLimit = 200.0f;
constexpr float kSmoothingJumpLimit = 120.0f;
constexpr float kStandingSpeed = 0.0001f;
// Holds the heading almost still: a candidate 10 degrees away moves it by about 0.0001 degrees.
constexpr float kStandingWeight = 100000.0f;
constexpr float kArticulatedPlanterWeightFactor = 3.5f;
constexpr float kArticulatedRearWeightFactor = 1.25f;

// acos in degrees; 180 at or below -1, 0 at or above 1 (and for NaN).
float acos_degrees(float v) {
  if (std::fabs(v) < 1.0f) return static_cast<float>(std::acos(v) * 180.0 / veltrin::mapping::kMapPi);
  return v < 0.0f ? 180.0f : 0.0f;
}

// value brought into [low, low + 360] by whole turns, as repeated adding
// or subtracting of 360 would; a value that is not finite stays.
float wrap_degrees(float value, float low) {
  const float high = low + 360.0f;
  if (!std::isfinite(value) || (value >= low && value <= high)) return value;
  float wrapped = std::fmod(value - low, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Repeated subtraction would stop at the upper end: 720 with low 0 becomes 360, not 0. A value
  // below low that lands on a whole turn becomes low.
  if (wrapped == 0.0f && value > high) wrapped = 360.0f;
  return wrapped + low;
}

// Within 200 degrees of reference by one turn.
float unwrap_against(float value, float reference) {
  // Keeps an average from running the long way round: 5 against a reference of 350 becomes 365.
  if (value - reference > kUnwrapLimit) return value - 360.0f;
  if (value - reference < -kUnwrapLimit) return value + 360.0f;
  return value;
}

// Into 0..360 by one turn.
float wrap_once(float heading) {
  if (heading < 0.0f) return heading + 360.0f;
  if (heading > 360.0f) return heading - 360.0f;
  return heading;
}

constexpr uint8_t kDirectionFlags = STATE_FORWARD | STATE_HEADING_CORRECTED;
constexpr uint8_t kTurnKnownFlags = STATE_RADIUS_KNOWN | STATE_HEADING_KNOWN;

}  // namespace

// Sets the heading by one of three ways. An element without a hitch, or one whose parent is not
// moving forward, turns rigidly with the parent.
void PlanterElement::update_pivot(const PlanterElementState& parent, const PlanterModel& model, bool gap,
                                  uint8_t previous_flags, float previous_heading) {
  if (!hitch_pivot || !parent.has(STATE_FORWARD)) {
    state.heading = parent.heading;
  } else if (model.configuration().pivot_mode != 0) {
    const bool heading_known = (previous_flags & STATE_HEADING_KNOWN) != 0 && parent.has(STATE_HEADING_KNOWN);
    update_track_pivot(parent, gap, heading_known);
  } else {
    update_turn_pivot(parent, model.configuration(), previous_flags, previous_heading);
  }
  // Child elements read these as parent.x and parent.y when they solve their own turn.
  state.x = x;
  state.y = y;
}

void PlanterElement::update_track_pivot(const PlanterElementState& parent, bool gap, bool heading_known) {
  using veltrin::mapping::MapPoint;
  // This model uses neither triangle nor smoothing, so values left by the turn-radius model are
  // cleared.
  angle_a = angle_b = weight = 0.0f;
  // Still the point of the last fix, because update() moves it after the pivot step.
  const MapPoint previous{state.map_x, state.map_y};
  const MapPoint parent_point{parent.map_x, parent.map_y};
  const float travelled = veltrin::mapping::distance_to(parent_point, previous) * state.scale;
  float new_heading = 0.0f;
  // The old point says nothing useful about the direction after a long gap or a jump, so the last
  // hitch angle is held: 20 degrees behind a parent at 350 gives 10.
  if (gap || travelled > kTrackJumpFt) {
    new_heading = wrap_degrees(hitch_angle + parent.heading, 0.0f);
  } else {
    // With no offset the element coincides with its parent and there is no direction between them
    // to measure.
    new_heading =
        x == 0.0f && y == 0.0f ? parent.heading : veltrin::mapping::heading_between_points(parent_point, previous);
    // A new heading of 10 behind a parent at 350 is -340, which wraps to 20.
    hitch_angle = wrap_degrees(new_heading - parent.heading, -180.0f);
  }
  // A folded-back angle is replaced by the parent's heading when the heading was known at both
  // fixes. hitch_angle keeps the measured value.
  const bool reversed = hitch_angle <= -kTrackSnapAngle || hitch_angle >= kTrackSnapAngle;
  state.heading = heading_known && reversed ? parent.heading : new_heading;
  trace_track_pivot(type, gap, parent.heading, hitch_angle, new_heading, state.heading, parent.map_x, parent.map_y,
                    previous.x, previous.y);
}

void PlanterElement::update_turn_pivot(const PlanterElementState& parent, const PlanterModelConfig& config,
                                       uint8_t previous_flags, float previous_heading) {
  // A straight run has no triangle to solve and the element trails directly behind.
  if (parent.radius == 0.0f) {
    hitch_angle = 0.0f;
  } else {
    const float radius = parent.radius;
    // Bit 0 makes the arm the element's own forward offset instead of the configured arm.
    const float pivot_arm = (parent.pivot_arm_from_offset & 1u) != 0 ? x : arm;
    // With radius 100, parent.x = 0 and an arm of -20, angle_a is 90, angle_b about 84.3 and the
    // hitch angle about 5.7. A radius of -100 gives about -5.7. When an offset exceeds the radius,
    // acos_degrees() saturates instead of returning NaN.
    angle_a = acos_degrees(-parent.x / radius);
    angle_b = acos_degrees(-0.5f * pivot_arm / radius);
    hitch_angle = 180.0f - angle_a - angle_b;
    trace_turn_pivot(type, angle_a, angle_b, hitch_angle, radius, parent.x, pivot_arm);
  }
  if (hitch_angle > kMaxHitchAngle) hitch_angle = kMaxHitchAngle;
  if (hitch_angle < -kMaxHitchAngle) hitch_angle = -kMaxHitchAngle;

  // Brought to the same turn as the previous heading, since the two are averaged below.
  const float candidate = unwrap_against(hitch_angle + parent.heading, previous_heading);
  const bool direction_changed = ((previous_flags ^ parent.flags) & kDirectionFlags) != 0;
  const bool turn_known = (parent.flags & kTurnKnownFlags) == kTurnKnownFlags;
  // The order of the tests decides. A changed direction or unknown turn drops the history;
  // standing still comes next, so a stationary element holds its heading even against a large
  // jump.
  if (direction_changed || !turn_known) {
    weight = 0.0f;
  } else if (parent.speed_check < kStandingSpeed) {
    weight = kStandingWeight;
  } else if (std::fabs(candidate - previous_heading) > kSmoothingJumpLimit) {
    weight = 0.0f;
  } else {
    float factor = 1.0f;
    if (config.articulated != 0 && type == ELEMENT_PLANTER) factor = kArticulatedPlanterWeightFactor;
    if (config.articulated != 0 && type == ELEMENT_REAR_SECTION) factor = kArticulatedRearWeightFactor;
    weight = static_cast<float>(parent.weight) * factor;
  }
  // A weight of 0 takes the candidate outright. With weight 3, previous 350 and candidate 365 the
  // result is 353.75. It can pass 360, hence the wrap below.
  const float weighted = (weight * previous_heading + candidate) / (weight + 1.0f);
  trace_heading_smoothing(type, parent.heading, candidate, previous_heading, weighted, weight, parent.speed);
  state.heading = wrap_once(weighted);
}

// Runs after update_pivot() and replaces its heading without smoothing. When the parent is not
// moving forward, the heading set there stands.
void PlanterElement::update_articulation(const PlanterElementState& parent, float previous_heading) {
  if (!articulated || !parent.has(STATE_FORWARD)) return;
  // 90 degrees means no bend. With x = -10 and radius 100 the angle is about 84.3, so the element
  // turns about 5.7 degrees from its parent.
  angle_b = x == 0.0f || parent.radius == 0.0f ? 90.0f : acos_degrees(-x / parent.radius);
  hitch_angle = 90.0f - angle_b;
  state.heading = wrap_once(unwrap_against(hitch_angle + parent.heading, previous_heading));
  state.x = x;
  state.y = y;
}

}  // namespace veltrin::planting::planter_model
