// Questions the calibration and health-check hubs ask of the planter
// configuration and of the GUI data's lift state.
#pragma once

#include "i18n/text_spec.h"

struct LiftStateGuiBlock;
struct PlanterLiftState;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// "Uncalibrated", "Calibrated", "Custom" for 0 to 2, else "Unknown".
TextSpec calibration_status_display_text(int status);

// The product at index exists, is not disabled and is not named "Disabled".
bool fertility_product_is_active(const veltrin::config::PlanterConfig& config, int index);

bool drive_system_is_hydraulic(const veltrin::config::PlanterConfig& config);

// Some lift input is present: the CPM's, the Lintrel module's height, the
// SRM's planter height or a row-unit module's.
bool lift_source_usable(const LiftStateGuiBlock& block);

// The planter lift state record as the GUI data carries it.
PlanterLiftState lift_state_of(const LiftStateGuiBlock& block);

}  // namespace Gui
