// The advanced crop adjustments screen (window 16): the active crop's base
// population and incremental change of the hybrid-switching serial drive,
// each on a button that opens the serial drive edit screen for it. The
// buttons answer only while the planter has an enabled serial drive;
// otherwise a press says the values are not available. It edits nothing
// itself. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigAdvancedAdjustScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kBasePopulationButton = 0;
  static constexpr int kIncrementalChangeButton = 1;

  explicit ConfigAdvancedAdjustScreen(int32_t window_id);
  ~ConfigAdvancedAdjustScreen() override;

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
  int scroll(int direction, int accelerated) override;

  int metric() const { return metric_; }
  int opened_for_edit() const { return opened_for_edit_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& crop_title() { return crop_title_[0]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 1> crop_title_row_;
  std::array<TextBox, 1> crop_title_;
  int opened_for_edit_ = 0;
  int metric_ = 0;
};

}  // namespace Gui
