// Windows 158 (Kalvorn) and 159 (Nimbrel): every active row's applied
// force and ground contact as bars, with a strip of setting buttons for
// the planter-wide figures that opens the down-force control. On the
// Nimbrel screen Enter becomes the hold button while the Nimbrel system is
// present. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/level_two/level2_base_screen.h"
#include "gui/dashboard_base/row_charts/level2_down_force_charts.h"

namespace Gui {

// The name of a downforce control mode: "Light", "Standard", "Heavy",
// "Custom", "Manual", else "Unknown".
TextSpec down_force_control_mode_name(int32_t mode);

// What both screens share: the record pointers, the values-valid flag and
// the control mode, refreshed at each update.
class Level2DownForceScreen : public Level2BaseScreen {
 public:
  using Level2BaseScreen::Level2BaseScreen;

  // Titled "DownForce Details".
  void show_screen(GuiData data, GtkWidget* widget) override;

  bool values_valid() const { return input_.values_valid; }

 protected:
  // Reads the GUI data into the chart input.
  void refresh(GuiData data);
  // The control mode button, then one value per further button from
  // `values` (false: the placeholder).
  void show_button_values(SettingButton* buttons, int count, const float* values, const bool* valid);
  // The strip's rectangles lie in the content area.
  void place_buttons(const SettingButtonDescriptor* rows, SettingButton* buttons, int count);

  DownForceChartInput input_;
  int display_units_ = 0;
  bool nimbrel_present_ = false;
};

class Level2NimbrelScreen final : public Level2DownForceScreen {
 public:
  static constexpr int kButtons = 6;

  explicit Level2NimbrelScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // "Row\nDetails", or the hold button while the Nimbrel system is present.
  void update_enter_label() override;
  // A setting button opens the down-force control (its target); other
  // touches go to the row bars.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  // Without the Nimbrel system the row selection; with it a hold request
  // while a hold is available.
  void leave() override;
  void draw_gauges(cairo_t* cr) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
};

class Level2KalvornScreen final : public Level2DownForceScreen {
 public:
  static constexpr int kButtons = 5;

  explicit Level2KalvornScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
};

}  // namespace Gui
