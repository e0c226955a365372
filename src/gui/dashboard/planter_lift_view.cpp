/*
 * Reads the planter's lift record out of the raw bytes in the GUI data, finding each field by its
 * offset in PlanterLiftState. One function copies the fields into a record; the other decides from
 * the same bytes whether the planter is up, without building the record. Both depend on the block
 * having the struct's exact layout.
 */
#include "gui/dashboard/planter_lift_view.h"

#include <cstddef>
#include <cstring>

#include "dataproc/lift/planter_lift_state.h"
#include "packets/gui_lift_state_block.h"

namespace Gui {

namespace {

uint8_t byte_at(const LiftStateGuiBlock& block, std::size_t offset) { return block.state[offset]; }

}  // namespace

// Stops the build if the record changes so that srm_height no longer fits in the block, where the
// copy below would read past its end.
static_assert(offsetof(PlanterLiftState, srm_height) + sizeof(float) <= sizeof(LiftStateGuiBlock::state),
              "the GUI data carries the SRM's planter height");

PlanterLiftState planter_lift_state_of(const LiftStateGuiBlock& block) {
  PlanterLiftState state;
  // Copied bytewise because a float inside a byte array need not be aligned for a direct read.
  const auto percent = [&](std::size_t offset) {
    float value = 0.0f;
    std::memcpy(&value, block.state.data() + offset, sizeof value);
    return value;
  };
  state.known = byte_at(block, offsetof(PlanterLiftState, known));
  state.lift_sensor_calibrated = byte_at(block, offsetof(PlanterLiftState, lift_sensor_calibrated));
  state.cpm_present = byte_at(block, offsetof(PlanterLiftState, cpm_present));
  state.cpm_lifted = byte_at(block, offsetof(PlanterLiftState, cpm_lifted));
  state.lift_sensor_present = byte_at(block, offsetof(PlanterLiftState, lift_sensor_present));
  state.lift_sensor_lifted = byte_at(block, offsetof(PlanterLiftState, lift_sensor_lifted));
  state.srm_present = byte_at(block, offsetof(PlanterLiftState, srm_present));
  state.srm_state = byte_at(block, offsetof(PlanterLiftState, srm_state));
  state.row_count = byte_at(block, offsetof(PlanterLiftState, row_count));
  state.row_lifted = byte_at(block, offsetof(PlanterLiftState, row_lifted));
  state.lift_sensor_height = percent(offsetof(PlanterLiftState, lift_sensor_height));
  state.srm_height = percent(offsetof(PlanterLiftState, srm_height));
  return state;
}

bool planter_is_lifted(const LiftStateGuiBlock& block) {
  // Presence must be exactly 1, while the lifted byte counts with any nonzero value.
  if (byte_at(block, offsetof(PlanterLiftState, cpm_present)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, cpm_lifted)) != 0;
  }
  const bool lift_sensor = byte_at(block, offsetof(PlanterLiftState, lift_sensor_present)) == 1;
  if (lift_sensor && byte_at(block, offsetof(PlanterLiftState, lift_sensor_calibrated)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, lift_sensor_lifted)) != 0;
  }
  // A lift sensor that is present but not calibrated rules out the SRM too, so the row inputs
  // decide then.
  if (!lift_sensor && byte_at(block, offsetof(PlanterLiftState, srm_present)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, srm_state)) != 0;
  }
  // With no row inputs either, the planter counts as lowered.
  return byte_at(block, offsetof(PlanterLiftState, row_count)) != 0 &&
         byte_at(block, offsetof(PlanterLiftState, row_lifted)) == 1;
}

}  // namespace Gui
