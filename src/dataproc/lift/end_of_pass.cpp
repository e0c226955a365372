// Expiry of the lift inputs and the end-of-pass state machine.
#include <cmath>

#include "dataproc/lift/planter_lift_state.h"
#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace {

// Pass-state traces appear with either the lift option or the detailed log option.
bool lift_pass_logging() { return opt::d_lift != 0 || opt::d_detailed_log != 0; }

}  // namespace

// Zeroes each input whose latest message is at least 5 s old and returns whether a publication may
// be due. With now = 12,000,000 an input last heard at 7,000,000 expires and one at 7,000,001
// stays. The input times are not reset, so a silent input returns true on every pass; publish()
// then compares the bytes and limits the repeats.
bool PlanterLiftState::expire_inputs(int64_t now, bool planting) {
  // Written so that no input time, however far off, overflows.
  const auto stale = [now](int64_t since) { return since <= now - kInputLifetimeUs; };
  bool changed = false;
  // Cleared on each pass, so set_lift_sensor() ignores the reported lifted flag only for as long
  // as the simulation options hold.
  simulated_lowering = 0;
  if (opt::sim != 0 && opt::d_lowered_when_planting != 0) {
    const uint8_t lifted = planting ? 0 : 1;
    changed = lift_sensor_present != 1 || lift_sensor_lifted != lifted;
    lift_sensor_present = 1;
    simulated_lowering = 1;
    lift_sensor_lifted = lifted;
  } else if (stale(lift_sensor_time_us)) {
    lift_sensor_present = lift_sensor_lifted = 0;
    lift_sensor_height = 0.0f;
    changed = true;
  }
  if (stale(cpm_time_us)) {
    cpm_present = cpm_lifted = 0;
    changed = true;
  }
  if (stale(srm_time_us)) {
    srm_present = srm_state = 0;
    srm_height = 0.0f;
    changed = true;
  }
  if (stale(row_time_us)) {
    row_count = row_lifted = 0;
    changed = true;
  }
  return changed;
}

void PlanterLiftState::step_pass_state(float heading, int64_t now, bool planting) {
  const bool lifted = is_lifted();
  switch (pass_state) {
    case LOWERED:
      if (!lifted) break;
      // Kept from the moment of lift, so the turn is measured against the heading the planter had
      // then and not against the previous loop pass.
      heading_at_lift = heading;
      pass_state = LIFTED;
      if (lift_pass_logging()) {
        debug_printf(DLOG_TS "End of pass lowered -> LIFTED %.0f\n", clock->wall_us(), static_cast<double>(heading));
      }
      break;
    case LIFTED: {
      if (!lifted) {
        // The distance is kept here, so a short lift in mid-field does not restart the 500 ft
        // count.
        pass_state = LOWERED;
        if (lift_pass_logging()) debug_printf(DLOG_TS "End of pass lifted -> LOWERED\n", clock->wall_us());
        break;
      }
      if (pass_distance_ft < kPassDistanceFt) {
        if (lift_pass_logging()) {
          debug_printf(DLOG_TS "End of pass check (heading %.0f -> %.0f, %.0f feet)\n", clock->wall_us(),
                       static_cast<double>(heading_at_lift), static_cast<double>(heading),
                       static_cast<double>(pass_distance_ft));
        }
        break;
      }
      // The absolute value lets a change of either sign count: with the threshold of 120, a change
      // of -119 waits and -120 ends the pass.
      if (std::fabs(veltrin::mapping::heading_change(heading_at_lift, heading)) <
          static_cast<float>(pass_heading_threshold))
        break;
      ++pass_count;
      pass_state = LIFTED_PASS_COMPLETE;
      if (lift_pass_logging()) {
        debug_printf(DLOG_TS
                     "End of pass detected -> LIFTED_PASS_COMPLETE (pass %d, heading %.0f -> %.0f, %.0f feet)\n",
                     clock->wall_us(), pass_count, static_cast<double>(heading_at_lift), static_cast<double>(heading),
                     static_cast<double>(pass_distance_ft));
      }
      // Zeroed so that the next pass has to collect its own 500 ft. pass_count lies within the
      // published bytes, so publish() sees a difference and sends.
      pass_distance_ft = 0.0f;
      update_known();
      publish(now);
      break;
    }
    case LIFTED_PASS_COMPLETE:
      if (lifted) break;
      pass_state = LOWERED_PASS_COMPLETE;
      if (lift_pass_logging()) {
        debug_printf(DLOG_TS "End of pass complete -> LOWERED_PASS_COMPLETE\n", clock->wall_us());
      }
      break;
    case LOWERED_PASS_COMPLETE:
      // Lifting again before planting resumes goes back without counting, so repeated lifts during
      // one turn add one pass, not several.
      if (lifted) {
        pass_state = LIFTED_PASS_COMPLETE;
        if (lift_pass_logging()) {
          debug_printf(DLOG_TS "End of pass complete -> LIFTED_PASS_COMPLETE\n", clock->wall_us());
        }
      } else if (planting) {
        pass_state = LOWERED;
        if (lift_pass_logging()) debug_printf(DLOG_TS "End of pass complete -> LOWERED\n", clock->wall_us());
      }
      break;
    default:
      break;
  }
}

void PlanterLiftState::end_of_pass_check(float heading, int64_t now, bool planting, std::string_view field) {
  const bool changed = expire_inputs(now, planting);
  // A new field drops the collected distance but keeps pass_count. If the planter is down,
  // step_pass_state() moves on to LOWERED_PASS_COMPLETE in this same call.
  if (field != field_identity) {
    pass_state = LIFTED_PASS_COMPLETE;
    pass_distance_ft = 0.0f;
    if (lift_pass_logging()) {
      debug_printf(DLOG_TS "End of pass field change -> LIFTED_PASS_COMPLETE\n", clock->wall_us());
    }
    field_identity.assign(field);
  }
  const int32_t before = pass_count;
  step_pass_state(heading, now, planting);
  // A pass end has published already.
  if (pass_count != before) return;
  if (changed) {
    update_known();
    publish(now);
  }
}
