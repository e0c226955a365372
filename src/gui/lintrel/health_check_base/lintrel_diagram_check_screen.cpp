/*
 * Refreshes the diagram first, then lets the base act on the test state, and calls mark_diagram()
 * last, so the marks go on fresh data and match the view just opened.
 */
#include "gui/lintrel/health_check_base/lintrel_diagram_check_screen.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_check_diagram.h"

namespace Gui {

LintrelDiagramCheckScreen::LintrelDiagramCheckScreen(int32_t window_id, const LintrelCheckTraits& traits)
    : LintrelHealthCheckScreen(window_id, traits) {
  prepare_check_diagram(diagram_);
}

void LintrelDiagramCheckScreen::update(GuiData data, int first) {
  if (data) diagram_.update(data);
  LintrelHealthCheckScreen::update(data, first);
  if (data) mark_diagram(*data);
}

}  // namespace Gui
