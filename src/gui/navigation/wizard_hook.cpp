/*
 * Holds a plain pointer to the running wizard without owning it; whoever sets it also has to clear
 * it.
 */
#include "gui/navigation/wizard_hook.h"

namespace Gui {

namespace {
WizardHook* running_wizard = nullptr;
}  // namespace

WizardHook* current_wizard() { return running_wizard; }
void set_current_wizard(WizardHook* wizard) { running_wizard = wizard; }

}  // namespace Gui
