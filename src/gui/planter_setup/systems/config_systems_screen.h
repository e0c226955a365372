// The Systems tab (window 63): picture buttons that open the setup screen of
// each installed system, the calibration hub and the health-checks hub.
// Which buttons show, their captions and which may be pressed follow the
// configuration, the detected hardware and the system mode; with planter
// control hardware Enter, up and down open its diagnostics. It edits
// nothing. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigSystemsScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 11;
  static constexpr int kTextBoxes = 13;
  // Buttons.
  static constexpr int kGpsButton = 0;
  static constexpr int kDisplayButton = 1;
  static constexpr int kNimbrelButton = 2;
  static constexpr int kRumsButton = 3;
  static constexpr int kLiquidButton = 4;
  static constexpr int kInsecticideButton = 5;
  static constexpr int kKDoseButton = 6;
  static constexpr int kLintrelButton = 7;
  static constexpr int kLowerRumsButton = 8;
  static constexpr int kCalibrationButton = 9;
  static constexpr int kHealthChecksButton = 10;

  explicit ConfigSystemsScreen(int32_t window_id);
  ~ConfigSystemsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  bool planter_control() const { return planter_control_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  // The window button i opens.
  static int button_window(int i);

 private:
  void show_button(int i, bool shown);
  void enable_button(int i, bool enabled);
  void show_box(int i, bool shown);
  void set_box_text(int i, const char* text);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  bool planter_control_ = false;
  bool down_force_hardware_ = false;
};

}  // namespace Gui
