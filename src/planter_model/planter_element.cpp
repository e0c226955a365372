// Setting an element up from the configuration record by its type, the
// per-fix update that carries the parent's state to the element, and the
// element's trace fields.
#include "planter_model/planter_element.h"

#include <cmath>
#include <ostream>

#include "planter_model/heading_trig_cache.h"
#include "planter_model/planter_model.h"
#include "planter_model/planter_model_config.h"
#include "util/elapsed_time.h"

namespace veltrin::planting::planter_model {
namespace {

// Five seconds in microseconds. The result reaches the track-following pivot, which then stops
// trusting the path between the two fixes.
constexpr int64_t kGapUs = 5'000'000;
// The flags an element takes from its parent after its own update.
constexpr uint8_t kFlagsFromParentAtEnd =
    STATE_RADIUS_KNOWN | STATE_HEADING_KNOWN | STATE_HEADING_CORRECTED | STATE_FORWARD | STATE_SOURCE_FLAG;

void set_offset(PlanterElement& element, const PlanterModelOffset& offset, float sign) {
  element.x = sign * offset.x;
  element.y = sign * offset.y;
  element.z = sign * offset.z;
}

// Pixels rounded half away from zero, when the value is a pixel offset at all.
bool round_pixels(float value, int64_t* pixels) {
  // This is 2 to the 32nd. The test is negated so that NaN fails too, which keeps the cast to
  // int64_t defined.
  constexpr float kLimit = 4294967296.0f;
  if (!(std::fabs(value) < kLimit)) return false;
  *pixels = static_cast<int64_t>(std::round(value));
  return true;
}

// More than kGapUs from earlier to later; a negative difference is no gap.
bool is_gap(int64_t later, int64_t earlier) { return elapsed_usec(later, earlier) > kGapUs; }

// Relies on the enum order: the tractor parts, the antenna, the hitch and the planter are numbered
// 2 to 7 without a break.
bool is_chain_type(int32_t type) { return type >= ELEMENT_TRACTOR_ORIGIN && type <= ELEMENT_PLANTER; }

}  // namespace

// Clears what setup() derives from the configuration, so a branch that sets nothing leaves the
// element at its parent. The index, the group, the state and the last angles survive a new
// configuration.
void PlanterElement::clear_offsets() {
  x = y = z = 0.0f;
  arm = width = full_width = coverage_shift = 0.0f;
  hitch_pivot = false;
  articulated = false;
}

void PlanterElement::setup(const PlanterModelConfig& config) {
  // A type outside the enum, including the default 0, leaves the element exactly as it was,
  // without setting reserved.
  if (type < ELEMENT_UNUSED || type > ELEMENT_PRODUCT_SECTION) return;
  clear_offsets();
  // The chain from tractor to planter passes its parent's speeds on unchanged. Rows, sections and
  // exit points get speeds scaled to their own turn radius in update().
  scale_speeds = !is_chain_type(type);
  reserved = true;
  // With the antenna on the planter the chain is walked the other way, from planter to tractor, so
  // the tractor parts take their offsets with the sign reversed.
  const bool on_planter = config.gps_on_planter != 0;
  const bool articulated_tractor = config.articulated != 0;
  switch (type) {
    case ELEMENT_TRACTOR_ORIGIN:
      if (!on_planter) {
        set_offset(*this, config.gps_offset, -1.0f);
        articulated = articulated_tractor;
      } else if (articulated_tractor) {
        set_offset(*this, config.pivot_offset, -1.0f);
      }
      break;
    case ELEMENT_REAR_SECTION:
      if (on_planter) {
        set_offset(*this, config.hitch_offset, -1.0f);
      } else if (articulated_tractor) {
        set_offset(*this, config.rear_axle_offset, 1.0f);
        hitch_pivot = true;
      }
      break;
    case ELEMENT_ARTICULATION_JOINT:
      if (articulated_tractor) {
        if (on_planter) {
          set_offset(*this, config.rear_axle_offset, -1.0f);
        } else {
          set_offset(*this, config.pivot_offset, 1.0f);
        }
      }
      break;
    case ELEMENT_HITCH:
      set_offset(*this, on_planter ? config.gps_offset : config.hitch_offset, on_planter ? -1.0f : 1.0f);
      break;
    case ELEMENT_PLANTER:
      set_offset(*this, config.planter_offset, 1.0f);
      arm = config.exit1_offset.x;
      // The configured offsets share one origin. Subtracting the antenna's offset makes both the
      // position and the arm relative to the antenna.
      if (on_planter) {
        x -= config.gps_offset.x;
        y -= config.gps_offset.y;
        z -= config.gps_offset.z;
        arm -= config.gps_offset.x;
        articulated = true;
      } else {
        hitch_pivot = config.hitch_pivots != 0;
      }
      return;  // the planter's arm is the exit line's
    case ELEMENT_DRIVE_SECTION:
    case ELEMENT_SERIAL_DRIVE:
    case ELEMENT_SWATH_SECTION:
    case ELEMENT_PRODUCT_SECTION:
      fit_rows(config);
      break;
    case ELEMENT_ROW:
      // A row outside the configured count keeps the cleared zero offsets and zero width. The last
      // test bounds the index even when row_count is larger than kPlanterModelRows.
      if (index >= 0 && index < config.row_count && index < kPlanterModelRows) {
        const PlanterModelOffset& exit = config.row_exit[index] == 2 ? config.exit2_offset : config.exit1_offset;
        // The parent is the planter, so its offset is taken off. An exit at -20 ft with the
        // planter at -15 ft puts the row at -5 ft.
        x = exit.x - config.planter_offset.x;
        y = config.row_lateral[index] - config.planter_offset.y;
        z = exit.z - config.planter_offset.z;
        // Inches to feet: a spacing of 30 gives 2.5.
        width = config.row_spacing / 12.0f;
      }
      break;
    case ELEMENT_EXIT1_LEFT:
    case ELEMENT_EXIT1_CENTER:
    case ELEMENT_EXIT1_RIGHT:
    case ELEMENT_EXIT2_LEFT:
    case ELEMENT_EXIT2_CENTER:
    case ELEMENT_EXIT2_RIGHT:
      place_exit_line(config);
      break;
    default:  // the antenna and unused elements sit at their parent
      break;
  }
  // Without a separate exit arm, the turn-radius model pivots over the element's own forward
  // offset.
  arm = x;
}

// Places the left, centre or right point of one seed-exit line relative to the planter. The left
// and right points take the lateral position of the first row found on that exit, searching from
// their own end of the row list.
void PlanterElement::place_exit_line(const PlanterModelConfig& config) {
  const bool second = type >= ELEMENT_EXIT2_LEFT;
  // Depends on the six exit types being consecutive: ELEMENT_EXIT2_RIGHT is 17, 17 - 12 = 5, and 5
  // % 3 = 2, the right side.
  const int side = (type - ELEMENT_EXIT1_LEFT) % 3;  // 0 left, 1 centre, 2 right
  const uint8_t wanted_exit = second ? 2 : 1;
  // The value for the centre point, and the fallback for a side when no row uses this exit. It
  // becomes 0 once the planter's offset is subtracted below.
  y = config.planter_offset.y;
  if (side != 1) {
    const int rows = config.row_count < kPlanterModelRows ? config.row_count : kPlanterModelRows;
    for (int step = 0; step < rows; ++step) {
      const int row = side == 0 ? step : rows - 1 - step;
      const uint8_t exit = config.row_exit[row] == 2 ? 2 : 1;
      if (exit == wanted_exit) {
        y = config.row_lateral[row];
        break;
      }
    }
  }
  x = (second ? config.exit2_offset.x : config.exit1_offset.x) - config.planter_offset.x;
  y -= config.planter_offset.y;
  z = -config.planter_offset.z;
}

void PlanterElement::update(const PlanterElementState& parent, const PlanterModel& model) {
  if (type == ELEMENT_UNUSED) {
    state.set(STATE_VALID, false);
    return;
  }
  // The gap, the flags and the heading of the last fix must be taken before the assignments below
  // overwrite them.
  const bool gap = is_gap(parent.gps_time_us, state.gps_time_us);
  const uint8_t previous_flags = state.flags;
  const float previous_heading = state.heading;

  state.set(STATE_VALID, true);
  state.clock_us = parent.clock_us;
  state.gps_time_us = parent.gps_time_us;
  state.set(STATE_GPS_VALID, parent.has(STATE_GPS_VALID));
  state.set(STATE_LOCATION_OK, parent.has(STATE_LOCATION_OK));
  state.weight = parent.weight;
  state.pivot_arm_from_offset = parent.pivot_arm_from_offset;
  // The track-following pivot converts pixels to feet with this scale, so it must be copied before
  // update_pivot() runs.
  state.scale = parent.scale;

  // A radius of 0 stands for no turn. Otherwise the element's distance from the turn centre
  // follows from its offsets, and the sign stays the parent's. With x = -20, y = 10 and a parent
  // radius of 100 it is about 111.8; with -100 it is about -92.2.
  if (parent.radius == 0.0f) {
    state.radius = 0.0f;
  } else {
    const float along = y + parent.radius;
    state.radius = std::copysign(std::sqrt(x * x + along * along), parent.radius);
  }

  // Order matters: the pivot step reads the element's map point of the last fix, the articulation
  // step may replace the heading it sets, and update_map_point() needs the final heading.
  update_pivot(parent, model, gap, previous_flags, previous_heading);
  update_articulation(parent, previous_heading);

  state.width = width;
  state.full_width = full_width;
  update_map_point(parent);
  state.interval_us = parent.interval_us;

  // Both radii have the same sign, so the ratio is never negative. At radius 111.8 against the
  // parent's 100, a speed of 5 becomes 5.59. On a straight run the speeds are copied.
  const bool scaled = scale_speeds && state.radius != 0.0f && parent.radius != 0.0f;
  const float ratio = scaled ? state.radius / parent.radius : 1.0f;
  state.travelled = scaled ? parent.travelled * ratio : parent.travelled;
  state.speed = scaled ? parent.speed * ratio : parent.speed;
  state.speed_check = scaled ? parent.speed_check * ratio : parent.speed_check;

  // Replaces just the masked flags and keeps the validity flags set above. The result is what the
  // next update sees as previous_flags.
  state.flags = static_cast<uint8_t>((state.flags & ~kFlagsFromParentAtEnd) | (parent.flags & kFlagsFromParentAtEnd));
  last_radius = state.radius;
  last_heading = state.heading;
}

void PlanterElement::update_map_point(const PlanterElementState& parent) {
  state.map_x = parent.map_x;
  state.map_y = parent.map_y;
  // Without a positive scale, or with NaN, the element stays on the parent's map point.
  if (!(state.scale > 0.0f)) return;
  const HeadingTrig t = heading_trig(trig, state.heading);
  int64_t east = 0;
  int64_t north = 0;
  // Rotates the forward and right offsets into east and north, then divides by feet per pixel. At
  // heading 0, x = -20, y = 10 and scale 0.5 give 20 east and -40 north. If either value cannot be
  // rounded, neither coordinate moves.
  if (!round_pixels((t.cos_t * x + t.sin_t * y) / state.scale, &east) ||
      !round_pixels((t.cos_t90 * x + t.sin_t90 * y) / state.scale, &north)) {
    return;
  }
  state.map_x = static_cast<uint32_t>(static_cast<int64_t>(parent.map_x) + east);
  // Map y grows southwards, so north is subtracted. The sum is made in 64 bits and wraps modulo 2
  // to the 32nd when it is stored.
  state.map_y = static_cast<uint32_t>(static_cast<int64_t>(parent.map_y) - north);
}

// The angles and weight are those of the last pivot step that computed them; an element that does
// not swivel leaves them untouched.
void PlanterElement::write_csv(std::ostream& out) const {
  out << last_radius << ',' << last_heading << ',' << angle_a << ',' << angle_b << ',' << hitch_angle << ',' << weight
      << ',';
}

}  // namespace veltrin::planting::planter_model
