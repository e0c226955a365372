/*
 * Answers yes-or-no questions about the planter configuration and unpacks the lift state from the
 * GUI's data. The lift block is a plain run of bytes laid out like PlanterLiftState, so values are
 * found by that struct's member offsets. A change to the struct's layout therefore changes what is
 * read here, and the block's writer must use the same layout.
 */
#include "gui/shared/service/calibration_hub_queries.h"

#include <cstddef>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/text/enum_names/enum_names.h"
#include "dataproc/lift/planter_lift_state.h"
#include "packets/gui_lift_state_block.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::config::PlanterConfig_Planter;

uint8_t lift_byte(const LiftStateGuiBlock& block, std::size_t offset) { return block.state[offset]; }

}  // namespace

TextSpec calibration_status_display_text(int status) { return veltrin::config::kCalibrationStatusNames.name(status); }

bool fertility_product_is_active(const PlanterConfig& config, int index) {
  const auto& products = config.fertility().product();
  // An index outside the list, negative or equal to its size, means no product and must be caught
  // before the access below.
  if (index < 0 || index >= products.size()) return false;
  const PlanterConfig_Fertility_Product& product = products[index];
  return product.control_style() != PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED &&
         product.blend_name() != "Disabled";
}

bool drive_system_is_hydraulic(const PlanterConfig& config) {
  return config.planter().drive_system() == PlanterConfig_Planter::DRIVE_SYSTEM_HYDRAULIC;
}

// Looks at the presence flags and the row count, not at the lifted flags: a source that reports
// "not lifted" is still usable.
bool lift_source_usable(const LiftStateGuiBlock& block) {
  return lift_byte(block, offsetof(PlanterLiftState, cpm_present)) != 0 ||
         lift_byte(block, offsetof(PlanterLiftState, lift_sensor_present)) != 0 ||
         lift_byte(block, offsetof(PlanterLiftState, srm_present)) != 0 ||
         lift_byte(block, offsetof(PlanterLiftState, row_count)) != 0;
}

// Copies member by member, so a member added to PlanterLiftState reaches the callers only when a
// line for it is added here.
PlanterLiftState lift_state_of(const LiftStateGuiBlock& block) {
  PlanterLiftState state;
  const auto byte = [&](std::size_t offset) { return block.state[offset]; };
  const auto percent = [&](std::size_t offset) {
    float value = 0.0f;
    // The bytes are copied into a float because the byte buffer can't be read through a float
    // pointer without breaking aliasing and perhaps alignment.
    std::memcpy(&value, block.state.data() + offset, sizeof value);
    return value;
  };
  state.known = byte(offsetof(PlanterLiftState, known));
  state.lift_sensor_calibrated = byte(offsetof(PlanterLiftState, lift_sensor_calibrated));
  state.cpm_present = byte(offsetof(PlanterLiftState, cpm_present));
  state.cpm_lifted = byte(offsetof(PlanterLiftState, cpm_lifted));
  state.lift_sensor_present = byte(offsetof(PlanterLiftState, lift_sensor_present));
  state.lift_sensor_lifted = byte(offsetof(PlanterLiftState, lift_sensor_lifted));
  state.srm_present = byte(offsetof(PlanterLiftState, srm_present));
  state.srm_state = byte(offsetof(PlanterLiftState, srm_state));
  state.row_count = byte(offsetof(PlanterLiftState, row_count));
  state.row_lifted = byte(offsetof(PlanterLiftState, row_lifted));
  state.lift_sensor_height = percent(offsetof(PlanterLiftState, lift_sensor_height));
  state.srm_height = percent(offsetof(PlanterLiftState, srm_height));
  return state;
}

}  // namespace Gui
