// The bottom strip of sidedressing: the Lintrel sidedress liquid's applied
// rate and pressure on panels of their status colours, and setting
// buttons that switch between variable rate from the prescription and a
// manual target and nudge the manual target by the configured step. A
// change goes to the data processing thread and into the saved
// variable-rate settings. GTK thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/config_screen/setting_button.h"
#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardSidedressDUV : public BoxedTile<4> {
 public:
  static constexpr int kButtonCount = 6;
  static constexpr int kModeButton = 0;
  static constexpr int kCurrentRxButton = 1;
  static constexpr int kNextRxButton = 2;
  static constexpr int kTargetButton = 3;
  static constexpr int kPlusButton = 4;
  static constexpr int kMinusButton = 5;

  DashboardSidedressDUV();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The body, the rate and pressure panels, the boxes and the buttons.
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Opens the liquid control window.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
  // The mode switch and the two adjust buttons; the others are the
  // release's.
  bool setting_button_released(int32_t window, int index, GtkWidget* widget, GdkEventButton* event) override;

  SettingButton& button(int i) { return buttons_[i]; }
  int rate_status() const { return rate_status_; }
  int pressure_status() const { return pressure_status_; }

 private:
  void show_mode(GtkWidget* widget);
  void show_visibility(GtkWidget* widget);
  void switch_mode();
  void adjust_target(float delta);
  // The command to the data processing thread and the saved settings.
  void send_change(std::optional<int32_t> new_mode, std::optional<double> new_rate);

  SettingButton buttons_[kButtonCount];
  float step_ = 0.5f;
  int32_t mode_ = 0;
  bool liquid_configured_ = false;
  bool motor_present_ = false;
  bool module_detected_ = false;
  bool prescription_ = false;
  float target_rate_ = 0.0f;
  int rate_status_ = 0;
  int pressure_status_ = 0;
};

}  // namespace Gui
