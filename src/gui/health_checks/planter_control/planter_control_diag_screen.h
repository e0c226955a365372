// The planter control diagnostics screen (window 136): what the planter
// control module reports of the planter, read only: its position (the
// lift state; a press opens the lift switch calibration), its state and
// its latch. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/health_checks/planter_control/planter_control_diag_buttons.h"

namespace Gui {

class PlanterControlDiagScreen final : public ConfigScreen {
 public:
  static constexpr int kPositionButton = 0;
  static constexpr int kStateButton = 1;
  static constexpr int kLatchButton = 2;

  explicit PlanterControlDiagScreen(int32_t window_id);
  ~PlanterControlDiagScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override { update_nav_buttons(); }
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) override { return item; }
  int apply_value(int item, const char*, int, double, EditResult*) override { return item; }
  void browse_enter() override;
  int scroll(int, int) override { return 0; }

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kPlanterControlDiagButtonCount> buttons_;
};

}  // namespace Gui
