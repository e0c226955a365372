// What the setup screens' keypad editors share: offsets shown in inches, a
// change set per edit that reports a refused commit, the operation's
// verdict handed back to the framework, and Back while an editor is open.
// GTK thread only.
#pragma once

#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

// Offsets are stored in feet and shown in inches, or centimetres in metric
// units, which their limits do not carry.
inline constexpr double kOffsetInchesPerFoot = 12.0;
inline constexpr double kCentimetresPerInch = 2.54;

// A stored offset in feet as its keypad shows it.
double shown_offset(double feet, bool metric);

// A shown offset (inches, or centimetres in metric units) in stored feet.
double stored_offset_feet(double shown, bool metric);

// A new change set whose refused commit shows its sentence.
veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> setup_change_set();

// A refused edit's sentence in a popup; nothing for an accepted one or a
// refusal without a sentence.
void show_refused_edit(const veltrin::config::ValidationResult& verdict);

// An edit made outside an editor on a change set of its own, whose verdict
// the operator sees: the edit's refusal at once, the commit's when the
// manager refuses it. Returns the edit's verdict.
template <typename Edit>
veltrin::config::ValidationResult reported_edit(Edit edit) {
  const veltrin::config::ValidationResult verdict = edit(setup_change_set());
  show_refused_edit(verdict);
  return verdict;
}

// 0 when the verdict accepts (the editor closes); else item, with the
// verdict's message for the popup.
int edit_outcome(const veltrin::config::ValidationResult& verdict, int item, EditResult* result);

// Back with an editor open: a running wizard steps back, a screen opened to
// return after the edit goes back a window, else the editor closes. With
// no editor open, the previous window.
void back_from_setup_editor(ConfigScreen& screen);

}  // namespace Gui
