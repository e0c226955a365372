// The voltage/current health check (window 125, calibration id 5): view 0
// prepares, view 1 waits for the test's first report, view 2 asks to lift
// the auto-load switches beside the motor picture, view 3 follows the five
// steps by title over the module diagram. A completed run opens the
// results (126). GTK thread only.
#pragma once

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_diagram_check_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

class LintrelVoltageTestScreen final : public LintrelDiagramCheckScreen {
 public:
  static constexpr int32_t kCalibration = 5;
  static constexpr int kResultsWindow = 126;

  explicit LintrelVoltageTestScreen(int32_t window_id);

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  void draw_view(cairo_t* cr) override;

 private:
  GuiImage motor_picture_{"./images/DriveMotorCalibration.png", 31, 271, -1, -1};
};

}  // namespace Gui
