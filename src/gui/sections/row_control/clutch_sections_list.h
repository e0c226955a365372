// The clutch sections check list of the control screens: one row per swath
// section naming its planter rows, checked while the section plants, open
// only while swath control runs by hand; every touch of a row sends the
// whole 54-section plan. GTK thread only.
#pragma once

struct SwathSectionStatus;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class SelectionWindow;

// Opens item's list "Clutch Sections" when available and the swath mode is
// manual; otherwise closes the editor (item 0). Returns whether it opened.
bool open_clutch_sections_list(SelectionWindow& editor, int item, bool available,
                               const veltrin::config::PlanterConfig& config, const SwathSectionStatus& swath);

// Posts the list's check marks as the planting of sections 0 to 53.
void post_clutch_sections_plan(SelectionWindow& editor);

}  // namespace Gui
