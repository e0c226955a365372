/*
 * Converts offsets between stored feet and keypad units, reports refused edits and commits, and
 * handles Back for the setup screens.
 */
#include "gui/config_screen/setup_value_entry.h"

#include "gui/gui_data/commit_verdicts.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

// 2.5 feet show as 30 inches, or as 76.2 centimetres in metric units; stored_offset_feet reverses
// both steps.
double shown_offset(double feet, bool metric) {
  const double inches = feet * kOffsetInchesPerFoot;
  return metric ? inches * kCentimetresPerInch : inches;
}

double stored_offset_feet(double shown, bool metric) {
  const double inches = metric ? shown / kCentimetresPerInch : shown;
  return inches / kOffsetInchesPerFoot;
}

veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> setup_change_set() {
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  return handle;
}

void show_refused_edit(const veltrin::config::ValidationResult& verdict) {
  if (verdict.ok || verdict.message.empty()) return;
  Popup popup;
  popup.set_text(verdict.message.c_str());
  popup.post();
}

// Returning item keeps that editor active, and 0 stands for no editor. The message is written only
// on a refusal.
int edit_outcome(const veltrin::config::ValidationResult& verdict, int item, EditResult* result) {
  result->ok = verdict.ok;
  if (verdict.ok) return 0;
  result->message = verdict.message;
  return item;
}

void back_from_setup_editor(ConfigScreen& screen) {
  if (!screen.selection_window().is_open() || screen.selection_window().active_item() == 0) {
    show_previous_window(1);
    return;
  }
  // The wizard is asked before return_after_edit, so a running wizard decides even on a screen
  // opened for a single edit.
  if (WizardHook* wizard = current_wizard()) {
    wizard->back_step();
    return;
  }
  if (screen.return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  screen.select_item(0, -1, 0);
}

}  // namespace Gui
