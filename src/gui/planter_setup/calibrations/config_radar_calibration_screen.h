// The radar calibration screen (window 46): starts and stops the planter
// control thread's radar calibration, follows its status through the GUI
// data, stores a good result as calibrated, and takes a hand-typed pulses
// per foot (per metre with metric units) as custom. Its state is the
// selection window's item: 0 idle, 1 calibrating, 2 complete, 3 typed
// entry. Home leaves a running calibration running. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigRadarCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kCalibrating = 1;
  static constexpr int kComplete = 2;
  static constexpr int kTypedEntry = 3;
  static constexpr int kButtons = 3;
  static constexpr int kTextBoxes = 3;
  // Buttons and text boxes.
  static constexpr int kStartButton = 0;
  static constexpr int kDistanceButton = 1;
  static constexpr int kPulsesButton = 2;
  static constexpr int kInstructionsBox = 0;
  static constexpr int kIncreaseSpeedBox = 1;
  static constexpr int kCompleteBox = 2;

  explicit ConfigRadarCalibrationScreen(int32_t window_id);
  ~ConfigRadarCalibrationScreen() override;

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

  int state() const;
  int last_status() const { return last_status_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // Planter control packet 28: 1 starts, 0 stops.
  void send_command(int value);
  void start();
  float configured_pulses_per_foot() const;
  // The module's end of a run: a popup for statuses 5 to 8, then idle.
  void finish_run(int status);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  int metric_units_ = 0;
  int last_status_ = -1;
};

}  // namespace Gui
