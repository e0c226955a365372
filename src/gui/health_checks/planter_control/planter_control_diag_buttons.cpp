/*
 * Builds the three cells of the diagnostics screen from one helper, so that they differ only in
 * place, label and the window they open.
 */
#include "gui/health_checks/planter_control/planter_control_diag_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kPlanterDiagStyle = 10;
constexpr int32_t kPlanterDiagLiftSwitchWindow = 47;
constexpr int32_t kPlanterDiagLabelAndValueLayout = 1;

SettingButtonDescriptor planter_diag_button(int32_t index, const char* label, int32_t window) {
  // Cells are 133 wide and start 135 apart, which leaves a gap of 2: index 2 starts at 270. A
  // window of -1 means that a press opens none.
  return {index,
          kPlanterDiagStyle,
          {index * 135, 46, 133, 96},
          TextSpec{0, label, nullptr},
          TextArg(),
          kPlanterDiagLabelAndValueLayout,
          TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          window,
          -1,
          -1,
          nullptr,
          0};
}

}  // namespace

const std::array<SettingButtonDescriptor, kPlanterControlDiagButtonCount> kPlanterControlDiagButtons = {{
    planter_diag_button(0, "Planter\nPosition", kPlanterDiagLiftSwitchWindow),
    planter_diag_button(1, "Planter\nState", -1),
    planter_diag_button(2, "Planter\nLatch", -1),
}};

}  // namespace Gui
