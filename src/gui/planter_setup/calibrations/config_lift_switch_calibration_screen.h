// The lift switch calibration screen (window 47): three planter positions
// as percentages of the lift sensor's span, captured step by step from the
// live reading (steps 1 to 3) or typed in (steps 4 to 6), checked and
// stored with their calibration status. Step 0 is idle. With a planter
// control system the values are named for drive engagement. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_setup/calibrations/lift_switch_calibration_layout.h"

namespace Gui {

class ConfigLiftSwitchCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kCaptureFirst = 1;
  static constexpr int kCaptureThird = 3;
  static constexpr int kTypeFirst = 4;
  static constexpr int kTypeThird = 6;

  explicit ConfigLiftSwitchCalibrationScreen(int32_t window_id);
  ~ConfigLiftSwitchCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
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

  int step() const;
  float live_percentage() const { return live_percentage_; }
  bool calibration_exists() const { return calibration_exists_; }
  bool engagement_mode() const { return engagement_mode_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // The three stored percentages of the GUI's configuration.
  struct StoredValues {
    float lowered;
    float lifted;
    float planting;
  };
  StoredValues stored_values() const;
  void load_working_values();
  // The value buttons' labels by mode and their values by step.
  void show_values(int step);
  void show_value(int index, bool shown, float value);
  // Saves the working values with the third; true when stored.
  bool save(float third, bool captured, EditResult* result);
  void log_capture(const char* name, float value) const;

  std::array<SettingButton, kLiftCalButtonCount> buttons_;
  std::array<TextBoxDescriptor, kLiftCalTextBoxCount> text_box_rows_;
  std::array<TextBox, kLiftCalTextBoxCount> text_boxes_;
  float working_lowered_ = 0.0f;
  float working_lifted_ = 0.0f;
  float live_percentage_ = 0.0f;
  bool calibration_exists_ = false;
  bool engagement_mode_ = false;
  int metric_units_ = 0;
};

}  // namespace Gui
