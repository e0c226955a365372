// The manual swath health check (window 122, calibration id 7): view 0
// explains the routine and its Enter ("Start\nRoutine") starts it; view 1
// follows the wait and the clutch activations by title and draws both
// modules' swath grids over the row strips, the rows that saw seed while
// the current section was on framed green. The check stores no result:
// completion says so in a popup. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_diagram_check_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

class LintrelManualSwathTestScreen final : public LintrelDiagramCheckScreen {
 public:
  static constexpr int32_t kCalibration = 7;

  explicit LintrelManualSwathTestScreen(int32_t window_id);

  void browse_enter() override;

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  TextArg enter_text() const override;
  // The routine's picture between the two texts of the first view; the
  // module diagram in the running view.
  void draw_view(cairo_t* cr) override;
  // The rows of the current section's record, in the running view.
  void mark_diagram(const GuiDataImpl& data) override;

 private:
  GuiImage routine_picture_{"./images/ManualSwathDiagram.png", 1, 271, -1, -1};
};

}  // namespace Gui
