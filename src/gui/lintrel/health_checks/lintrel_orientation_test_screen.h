// The LNM orientation health check (window 129, calibration id 9): view 0
// prepares, view 1 shows the first driving step and its Enter ("Next")
// starts the check, view 2 follows the next three steps, counting down the
// ten seconds of driving (below 0 while the test stays in that step). A
// completed run opens the results (130). GTK thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/lintrel/health_check_base/lintrel_health_check_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

class LintrelOrientationTestScreen final : public LintrelHealthCheckScreen {
 public:
  static constexpr int32_t kCalibration = 9;
  static constexpr int kResultsWindow = 130;

  explicit LintrelOrientationTestScreen(int32_t window_id);

  void update(GuiData data, int first) override;
  void open_editor(int item, int sub) override;
  void browse_enter() override;

  int64_t drive_start_us() const { return drive_start_us_; }

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  TextArg enter_text() const override;
  void draw_view(cairo_t* cr) override;

 private:
  // The step's picture replaces the previous one unless it is nullptr.
  void show_step(const char* title, const char* instruction, const char* remark, const char* picture);
  void show_countdown();

  int64_t drive_start_us_ = 0;
  std::unique_ptr<GuiImage> step_picture_;
};

}  // namespace Gui
