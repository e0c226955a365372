/*
 * Remembers one press until the field's record arrives; press() records it and lets settle() judge
 * it at once.
 */
#include "gui/shared/setup_data/headlands_entry.h"

#include "gui/navigation/current_window.h"

namespace Gui {

HeadlandsEntry::Verdict HeadlandsEntry::press(bool record_received, bool has_boundary) {
  held_ = true;
  pressed_in_ = window_switch_count();
  return settle(record_received, has_boundary);
}

HeadlandsEntry::Verdict HeadlandsEntry::settle(bool record_received, bool has_boundary) {
  // Checked before the record, so a switch away and back also drops the press.
  if (held_ && window_switch_count() != pressed_in_) held_ = false;
  if (!held_ || !record_received) return Verdict::kWait;
  held_ = false;
  return has_boundary ? Verdict::kOpen : Verdict::kNoBoundary;
}

}  // namespace Gui
