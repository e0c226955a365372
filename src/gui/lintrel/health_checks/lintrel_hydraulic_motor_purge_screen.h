// The hydraulic motor purge (window 131, calibration id 10): view 0
// prepares and its button starts the purge, view 1 waits for the lifted
// auto-load switches, view 2 purges for a second. The screen follows the
// purge state in every view, comes back to view 0 after each purge (or
// takes the wizard's next step, or goes back when opened to return), and
// stops the purge on every way out. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_health_check_screen.h"

namespace Gui {

class LintrelHydraulicMotorPurgeScreen final : public LintrelHealthCheckScreen {
 public:
  static constexpr int32_t kCalibration = 10;

  explicit LintrelHydraulicMotorPurgeScreen(int32_t window_id);
  ~LintrelHydraulicMotorPurgeScreen() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  void browse_up() override;
  void back() override;
  void home() override;
  void on_popup_answer(int tag, int button) override;

 protected:
  int read_test_state(const GuiDataImpl& data) const override;
  bool is_end_state(int state) const override;
  bool handle_state(const GuiDataImpl& data, int state) override;
  void draw_view(cairo_t* cr) override;

 private:
  void stop_purge() const;
  // After a purge: the wizard's next step, back when opened to return, or
  // view 0 for another purge.
  void take_return_path();
  static void post_purge_popup(const char* text);

  cairo_surface_t* motor_image_ = nullptr;
};

}  // namespace Gui
