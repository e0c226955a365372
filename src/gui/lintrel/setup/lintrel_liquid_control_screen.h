// The Lintrel liquid control screen (window 108): the operator's run-time
// control of the Lintrel row-unit product. It shows whether the drive is
// off, automatic, on its default rate or manual, switches between automatic
// and manual, sets the manual rate by steps or set points, shows the
// prescription rates, flow, pressure, population, singulation and spacing
// with the field map and the population chart, and leads on to the liquid
// calibration screen. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/lintrel/setup/lintrel_liquid_control_tables.h"
#include "packets/gui_live_records.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class LintrelLiquidControlScreen final : public ConfigScreen {
 public:
  static constexpr int kStateButton = 0;
  static constexpr int kCurrentRxButton = 1;
  static constexpr int kNextRxButton = 2;
  static constexpr int kPlusButton = 3;
  static constexpr int kMinusButton = 4;
  static constexpr int kSpinButton = 5;
  static constexpr int kSensorButton = 6;
  static constexpr int kPresetButton = 7;
  static constexpr int kFirstSetPoint = 8;
  static constexpr int kSetPoints = 8;
  static constexpr int kManualRateBox = 0;
  static constexpr int kPopulationBox = 2;
  static constexpr int kSingulationBox = 4;
  static constexpr int kSpacingBox = 6;
  static constexpr int kRateUnitBox = 7;
  static constexpr int kRateBox = 8;
  static constexpr int kPressureUnitBox = 10;
  static constexpr int kPressureBox = 11;

  explicit LintrelLiquidControlScreen(int32_t window_id);
  ~LintrelLiquidControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  bool granular() const;
  bool manual_view() const;
  bool lintrel_ready() const;
  void show_state_line();
  void show_rates();
  void show_figures(GuiData data);
  void show_layout();
  // Posts command 16 and stores what changed; the verdict's message goes
  // to result.
  void apply(int new_mode, double new_rate, EditResult* result);
  double to_display_rate(double stored) const;

  std::array<SettingButton, kLintrelLiquidControlButtonCount> buttons_;
  std::array<TextBoxDescriptor, kLintrelLiquidControlBoxCount> box_rows_;
  std::array<TextBox, kLintrelLiquidControlBoxCount> boxes_;
  GuiLiquidStatusRecord status_{};
  bool lnm_present_ = false;
  bool metric_ = false;
  bool sidedress_ = false;
  int product_kind_ = 0;
  bool sensor_available_ = false;
  bool seeding_switch_off_ = false;
  bool rx_available_ = false;
  // The last seen values, only to decide what to relabel and redraw.
  bool first_update_ = true;
  bool shown_granular_ = false;
  bool shown_lnm_present_ = false;
  bool shown_motor_ready_ = false;
  uint8_t shown_mode_ = 0;
  uint8_t shown_mode2_ = 0;
  bool shown_rx_available_ = false;
  bool shown_switch_off_ = false;
  bool shown_sensor_available_ = false;
  int32_t shown_flow_style_ = 0;
  int32_t shown_pressure_style_ = 0;
};

}  // namespace Gui
