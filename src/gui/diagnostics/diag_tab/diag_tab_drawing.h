// The drawing of the Diagnose tab's system diagram in diagram coordinates:
// the system boxes in their state colours joined by connectors, the
// location boxes chained from the display or cab control box, the notes
// text and the colour legend. GTK thread (cairo).
#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "gui/diagnostics/diag_tab/diag_tab_layout.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/widgets/rect.h"

namespace Gui {

// What the diagram shows of the diagnostic model.
struct DiagTabView {
  DiagTabView();

  DiagTabStates states{};
  std::array<std::string, kDiagSystemTypes> labels;
  int location_count = 0;
  std::array<std::string, kDiagTabLocations> location_labels;
  std::array<DiagState, kDiagTabLocations> location_states{};
  // Every location connector is highlighted while the chain is at fault;
  // otherwise the one into fault_location (-1 none).
  bool chain_fault = false;
  int fault_location = -1;
  // Every location up to 55 is drawn, the missing ones as "D".
  bool forced_systems = false;
  std::string notes_text;
};

// The state's fill with a 2-pixel rounded border, the label centred at the
// largest size from 16 down to 8 that fits.
void draw_system_box(cairo_t* cr, const char* label, DiagState state, const Rect& rect);

// White and 2 pixels wide; highlighted red and 6 pixels wide while the
// blink phase is on.
void draw_diag_connector(cairo_t* cr, const DiagTabLine& line, bool highlighted, bool blink_on);

void draw_diag_tab(cairo_t* cr, const DiagTabView& view, const DiagTabScene& scene, bool blink_on);

}  // namespace Gui
