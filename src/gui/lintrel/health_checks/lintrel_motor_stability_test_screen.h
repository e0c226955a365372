// The motor stability health check (window 127, calibration id 8): view 0
// prepares, view 1 asks to lift the auto-load switches beside the motor
// picture, view 2 follows the four subtests over the module diagram,
// titled with the subtest, its speed in the display units and the
// percentage done. A completed run opens the results (128). GTK thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/lintrel/health_check_base/lintrel_diagram_check_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

// The speed of subtest 0..3 in mph, or in km/h in metric units.
double lintrel_stability_speed(int subtest, bool metric);
// "Step 2 of 4 - 7.0 MPH - 45%" ("km/h" in metric units); "" for a subtest
// outside 0..3.
std::string lintrel_stability_step_title(int subtest, int percent, bool metric);

class LintrelMotorStabilityTestScreen final : public LintrelDiagramCheckScreen {
 public:
  static constexpr int32_t kCalibration = 8;
  static constexpr int kResultsWindow = 128;

  explicit LintrelMotorStabilityTestScreen(int32_t window_id);

  void update(GuiData data, int first) override;

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  void draw_view(cairo_t* cr) override;

 private:
  int handled_subtest_ = -1;
  GuiImage motor_picture_{"./images/DriveMotorCalibration.png", 31, 271, -1, -1};
};

}  // namespace Gui
