// The Lintrel liquid calibration (window 109): pages for spinning the
// liquid motor by hand (calibration 11 runs while its page is shown), the
// eight application set points and the quick-adjust step, and the flow and
// pressure sensor settings. Every edit is one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigLintrelLiquidCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 9;
  static constexpr int kQuickAdjustButton = 8;
  static constexpr int kStatusBox = 1;
  // Pages.
  static constexpr int kSpinPage = 0;
  static constexpr int kSetPointsPage = 1;
  static constexpr int kSetPointPage = 2;
  static constexpr int kFlowCalPage = 3;
  static constexpr int kFlowWindowPage = 4;
  static constexpr int kPressureRangePage = 5;
  static constexpr int kPressureWindowPage = 6;
  static constexpr int kQuickAdjustPage = 7;

  explicit ConfigLintrelLiquidCalibrationScreen(int32_t window_id);
  ~ConfigLintrelLiquidCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void home() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  int page() const;
  int set_point_index() const { return set_point_index_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  // The set points' limits, in the unit the drive sections' product takes,
  // at the pad's one decimal.
  veltrin::config::ValueLimits<double> set_point_limits() const;
  void copy_state(GuiData data);
  void go_to(int next);
  void leave_cancelling();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 2> box_rows_;
  std::array<TextBox, 2> boxes_;
  TextArg liquid_hold_text_;
  TextArg granular_hold_text_;
  TextArg stop_autoload_text_;
  cairo_surface_t* picture_ = nullptr;
  bool picture_tried_ = false;
  bool metric_ = false;
  bool sidedress_ = false;
  int product_kind_ = 0;
  bool flow_available_ = false;
  bool pressure_available_ = false;
  bool autoload_active_ = true;
  int set_point_index_ = 0;
};

}  // namespace Gui
