// The downforce control center (window 76): the operator's screen for
// Kalvorn or Nimbrel row downforce while planting. It shows the control
// mode, the target chart (the Kalvorn target force, or the Nimbrel target
// zone with the current ground contact and margin), the Nimbrel compressor
// figures and air gauges; its buttons pick the control mode, nudge the
// targets, and its arrows switch control on or off, request a hold and
// open the setup. Configuration changes are change sets; control commands
// are posted to the data processing thread. The layout step runs only when
// the mode, control enabled or the system changes; redraws are limited to
// the changed regions. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/downforce/down_force/down_force_chart.h"
#include "gui/downforce/down_force/down_force_control_tables.h"
#include "gui/widgets/text_box.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class DownForceControlScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = kDownForceControlButtons;
  static constexpr int kBoxes = kDownForceControlBoxes;
  // Buttons.
  static constexpr int kModeButton = 0;
  static constexpr int kKalvornTargetButton = 1;
  static constexpr int kDownTargetButton = 2;
  static constexpr int kDownUpButton = 3;
  static constexpr int kDownDownButton = 4;
  static constexpr int kLiftTargetButton = 5;
  static constexpr int kLiftUpButton = 6;
  static constexpr int kLiftDownButton = 7;
  static constexpr int kLeftButton = 8;
  static constexpr int kRightButton = 9;
  static constexpr int kStretchButton = 10;
  static constexpr int kSqueezeButton = 11;
  static constexpr int kFirstModeButton = 12;
  static constexpr int kManualModeButton = 16;
  static constexpr int kCompressorHoursButton = 17;
  static constexpr int kDutyCycleButton = 18;
  static constexpr int kAirTempButton = 19;
  static constexpr int kVoltageButton = 20;
  static constexpr int kAutoHoursButton = 21;
  static constexpr int kLiftOverrideButton = 22;
  static constexpr int kLiftOverrideUpButton = 23;
  static constexpr int kLiftOverrideDownButton = 24;
  static constexpr int kLoadPinButton = 25;
  static constexpr int kDetailsButton = 26;
  // Text boxes.
  static constexpr int kDownLabelBox = 0;
  static constexpr int kDownValueBox = 1;
  static constexpr int kLiftLabelBox = 2;
  static constexpr int kLiftValueBox = 3;
  static constexpr int kSupplyBox = 4;
  // Editor items.
  static constexpr int kModeList = 1;
  static constexpr int kDownTargetEntry = 2;
  static constexpr int kKalvornTargetEntry = 3;
  static constexpr int kLiftTargetEntry = 4;
  static constexpr int kLiftOverrideEntry = 5;
  // The question before enabling control with a missing sensor.
  static constexpr int kEnableTag = 1;

  explicit DownForceControlScreen(int32_t window_id);
  ~DownForceControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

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
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  bool kalvorn() const { return kalvorn_; }
  bool control_enabled() const { return control_enabled_ == 1; }
  int control_mode() const { return control_mode_; }
  // How many times the layout step ran (for the check that it runs only on
  // a change of mode, control enabled or system).
  int layout_count() const { return layout_count_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void layout();
  void place_mode_buttons();
  void show_lift_override(const veltrin::config::PlanterConfig& config);
  void show_compressor(const veltrin::config::PlanterConfig& config, GuiData data);
  void show_targets(const veltrin::config::PlanterConfig& config);
  void show_texts(const veltrin::config::PlanterConfig& config, GuiData data);
  void queue_region(const Rect& region);
  bool automatic_mode_refused();
  int choose_mode(int mode, EditResult* result);
  int step_target(int button_index, EditResult* result);
  void open_number_entry(int item, const char* title, const std::string& text);
  void post_enable(bool enable);
  void post_hold_request();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  // The texts of the chart and of the gauges, each kept laid out.
  ChartTexts chart_texts_;
  ChartTexts gauge_texts_;
  bool metric_ = false;
  bool kalvorn_ = false;
  bool control_available_ = false;
  int control_enabled_ = -1;
  int control_mode_ = -1;
  int laid_out_system_ = -1;
  int layout_count_ = 0;
  float ground_contact_ = 100.0f;
  float margin_ = 0.0f;
  uint8_t active_load_cells_ = 0;
  float drawn_kalvorn_target_ = -1.0f;
  bool down_adjustable_ = false;
  bool lift_adjustable_ = false;
};

}  // namespace Gui
