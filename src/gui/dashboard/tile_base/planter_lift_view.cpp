/*
 * Reads single bytes of the lift block at the offsets of PlanterLiftState's fields, so the block
 * must keep that struct's layout, and returns the answer of the first input that qualifies.
 */
#include "gui/dashboard/tile_base/planter_lift_view.h"

#include <cstddef>

#include "dataproc/lift/planter_lift_state.h"
#include "packets/gui_lift_state_block.h"

namespace Gui {

namespace {

uint8_t byte_at(const LiftStateGuiBlock& block, std::size_t offset) { return block.state[offset]; }

}  // namespace

bool planter_is_lifted(const LiftStateGuiBlock& block) {
  if (byte_at(block, offsetof(PlanterLiftState, cpm_present)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, cpm_lifted)) != 0;
  }
  const bool lift_sensor = byte_at(block, offsetof(PlanterLiftState, lift_sensor_present)) == 1;
  // A sensor that is present but not calibrated is passed over, yet it also bars the SRM below, so
  // the row inputs decide.
  if (lift_sensor && byte_at(block, offsetof(PlanterLiftState, lift_sensor_calibrated)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, lift_sensor_lifted)) != 0;
  }
  if (!lift_sensor && byte_at(block, offsetof(PlanterLiftState, srm_present)) == 1) {
    return byte_at(block, offsetof(PlanterLiftState, srm_state)) != 0;
  }
  return byte_at(block, offsetof(PlanterLiftState, row_count)) != 0 &&
         byte_at(block, offsetof(PlanterLiftState, row_lifted)) == 1;
}

}  // namespace Gui
