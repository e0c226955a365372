// The Lintrel/kRotor control screen (window 77): the framed control panels
// of the row drives and of swath control, one section list over the content
// area refilled by its producer at every refresh, drawn with the outlines
// of the clutch strip's ends and of the detail column. GTK thread only.
#pragma once

#include "gui/sections/control_panel_screen.h"

namespace Gui {

class LintrelKRotorControlSectionsProducer;

class LintrelKRotorControlScreen final : public ControlPanelScreen {
 public:
  explicit LintrelKRotorControlScreen(int32_t window_id);

  LintrelKRotorControlSectionsProducer& producer() { return *producer_; }

 private:
  void after_refresh() override;
  void draw_over_sections(cairo_t* cr) override;

  LintrelKRotorControlSectionsProducer* producer_;
};

}  // namespace Gui
