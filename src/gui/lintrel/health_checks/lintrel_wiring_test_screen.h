// The setup/wiring health check (window 123, calibration id 6): view 0
// prepares, view 1 asks to lift the auto-load switches beside the motor
// picture, view 2 follows the swath-section and motor steps by title and
// draws the swath grids (or the motor panel, the motor under test framed)
// over the row strips, each tested row framed by whether it was expected
// and detected. A completed run opens the results (124); rows that failed
// to load are named in a popup. GTK thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gui/lintrel/health_check_base/lintrel_diagram_check_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

// "Row 3 failed to load." or "Rows 2-4 and 7 failed to load." over the
// first `rows` entries of the flags (non-zero: failed).
std::string lintrel_failed_rows_text(std::span<const int8_t> failed, int rows);

class LintrelWiringTestScreen final : public LintrelDiagramCheckScreen {
 public:
  static constexpr int32_t kCalibration = 6;
  static constexpr int kResultsWindow = 124;

  explicit LintrelWiringTestScreen(int32_t window_id);

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  void draw_view(cairo_t* cr) override;
  // The rows and the motor of the current step, in the running view.
  void mark_diagram(const GuiDataImpl& data) override;

 private:
  GuiImage motor_picture_{"./images/DriveMotorCalibration.png", 31, 271, -1, -1};
};

}  // namespace Gui
