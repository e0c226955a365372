/*
 * Keeps one process-wide pointer, replaced by each set and never deleted here; setting null clears
 * it.
 */
#include "gui/dashboard_base/tiles/bottom_strip_links.h"

namespace Gui {

namespace {

BottomStripLinks* installed_bottom_strip_links = nullptr;

}  // namespace

BottomStripLinks* bottom_strip_links() { return installed_bottom_strip_links; }

void set_bottom_strip_links(BottomStripLinks* links) { installed_bottom_strip_links = links; }

}  // namespace Gui
