/*
 * Decides where Back leads by testing the open editor, then the wizard, then return_after_edit.
 * Each case that stays on the screen returns early, and the rest fall through to the previous
 * window.
 */
#include "gui/config_screen/lintrel_editor_back.h"

#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"

namespace Gui {

void lintrel_editor_back(ConfigScreen& screen) {
  const SelectionWindow& editor = screen.selection_window();
  if (editor.is_open() && editor.active_item() != 0) {
    WizardHook* wizard = current_wizard();
    if (wizard != nullptr && !wizard->matches_current_step(screen.window_id(), -1, 0)) {
      wizard->next_step(0);
      return;
    }
    if (screen.return_after_edit() != 1) {
      screen.select_item(0, -1, 1);
      return;
    }
  }
  show_previous_window(1);
}

}  // namespace Gui
