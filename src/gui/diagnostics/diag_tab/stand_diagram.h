// The Diagnose tab's fixed picture of the meter test stand, shown instead of
// the system diagram while the display runs the stand: the stand's module
// and sensors with the figures of its record, and the row module, drive and
// Vellox boxes of the devices present. GTK thread (cairo).
#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "gui/shared/diagnostic_state/diag_state.h"

namespace Gui {

struct GuiDisplayData;

// The figures, in the order of the picture's value boxes.
enum StandFigure : std::size_t {
  kStandVacuum,
  kStandFingerRevolutions,
  kStandMotorSpeed,
  kStandMiddleSeeds,
  kStandBottomSeeds,
  kStandSrmVolts,
  kStandFigures,
};

struct StandDiagramView {
  std::array<std::string, kStandFigures> figures;
  bool srm_present = false;
  bool drive_present = false;  // with the SRM only
  bool vellox_present = false;  // with the SRM only
  bool ksort = false;
  DiagState srm_state = DiagState::NONE;
  DiagState drive_state = DiagState::NONE;
  DiagState vellox_state = DiagState::NONE;
};

// The figures of the stand's record and of its row module's status.
StandDiagramView stand_diagram_view(const GuiDisplayData& live, bool ksort);

void draw_stand_diagram(cairo_t* cr, const StandDiagramView& view);

}  // namespace Gui
