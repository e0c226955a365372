/*
 * Rebuilds the wizard's list of three editor steps on one advanced setup window, clearing the old
 * list first so that building again does not add the steps twice.
 */
#include "gui/planter_setup/systems/config_lnm_bump_hold_wizard.h"

namespace Gui {

namespace {

constexpr int kLintrelAdvancedWindow = 48;
constexpr int kBumpPercentItem = 22;
constexpr int kHoldPercentItem = 23;
constexpr int kResponseModeItem = 25;

}  // namespace

void ConfigLnmBumpHoldWizard::build_steps(GuiData) {
  clear_steps();
  add_step(kBumpPercentItem, kLintrelAdvancedWindow, -1, kBumpPercentItem, 0);
  add_step(kResponseModeItem, kLintrelAdvancedWindow, -1, kResponseModeItem, 1);
  add_step(kHoldPercentItem, kLintrelAdvancedWindow, -1, kHoldPercentItem, 0);
}

}  // namespace Gui
