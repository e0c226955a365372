// The weight management manual setup screen (window 134): the hitch and
// wing mechanical advantages, the manual wing force commands and the four
// cylinder diameters, each on a setting button that opens a number pad
// for its field. Forces are kept in pounds and diameters in inches, shown
// in kilograms and centimetres when the display units are metric. GTK
// thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class WeightMgmtManualSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 8;
  // The items of the manual wing force commands: they close after every
  // entry, accepted or not.
  static constexpr int kLeftWingCommandItem = 3;
  static constexpr int kRightWingCommandItem = 4;

  explicit WeightMgmtManualSetupScreen(int32_t window_id);
  ~WeightMgmtManualSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  int scroll(int direction, int accelerated) override;

  int metric() const { return metric_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
  int metric_ = 0;
};

}  // namespace Gui
