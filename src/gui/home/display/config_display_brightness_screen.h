// The display brightness screen (window 53): manual or automatic backlight
// control and its level on a vertical slider, edited in a working copy of
// the display settings that is applied to the backlight at every change
// and stored only by Enter; Back, Home and a tab apply the stored settings
// again. The arrows step the level (by 5 or 10 while held), a touch on the
// slider sets it. On request it shows the light sensor's voltage and the
// backlight's duty cycle. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "config/display/display_config.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

inline constexpr int kBrightnessButtonCount = 4;
inline constexpr int kBrightnessTextBoxCount = 2;
inline constexpr int kBrightnessModeButton = 0;
inline constexpr int kBrightnessDiagnosticsButton = 1;
inline constexpr int kBrightnessSampleButton = 2;
inline constexpr int kBrightnessSliderButton = 3;
// The slider, window coordinates.
inline constexpr Rect kBrightnessSlider{450, 135, 50, 330};

// "<first>:  <volts> V\n<second>:  <duty>%" with the labels translated.
std::string format_backlight_diagnostics(const char* sensor_label, float volts, const char* duty_label, int duty);

// The marker band of the slider for a mode and its level.
Rect brightness_marker(int mode, int intensity, int adjustment);

class ConfigDisplayBrightnessScreen final : public ConfigScreen {
 public:
  explicit ConfigDisplayBrightnessScreen(int32_t window_id);
  ~ConfigDisplayBrightnessScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;
  void tab_pressed(int tab) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  const DisplayConfig& working() const { return working_; }
  bool diagnostics_shown() const { return diagnostics_shown_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  bool working_differs() const;
  // The backlight from the working copy, the slider redrawn, Enter relabelled.
  void apply_working();
  void apply_stored() const;
  void set_level_at(double y);

  std::array<SettingButton, kBrightnessButtonCount> buttons_;
  std::array<TextBoxDescriptor, kBrightnessTextBoxCount> text_box_rows_;
  std::array<TextBox, kBrightnessTextBoxCount> text_boxes_;
  DisplayConfig working_;
  float sensor_volts_ = 0.0f;
  bool diagnostics_shown_ = false;
  cairo_surface_t* sample_ = nullptr;
  bool sample_loaded_ = false;
};

}  // namespace Gui
