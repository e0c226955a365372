// The crop limits screen (window 27): the alert limits of the active crop
// that the live seeding figures are judged against, each on a button that
// opens a list of usual values with "Other" for a keypad. Down in the
// singulation and spacing lists cycles the dashboard display mode, and
// leaving them with the mode turned OFF asks first. Every edit is one
// change set. In sidedress mode the screen hands over to the liquid
// alerts at once. GTK thread only.
#pragma once

#include <array>
#include <functional>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_setup/advanced/config_limits_layout.h"

namespace veltrin::config {
class PlanterConfig_Crop;
}  // namespace veltrin::config

namespace Gui {

class ConfigLimitsScreen final : public ConfigScreen {
 public:
  // Editor items.
  static constexpr int kPopulationLimitList = 1;
  static constexpr int kPopulationLimitPad = 2;
  static constexpr int kAutoTargetList = 3;
  static constexpr int kPopulationAlarmList = 4;
  static constexpr int kPopulationAlarmPad = 5;
  static constexpr int kSingulationList = 6;
  static constexpr int kSingulationPad = 7;
  static constexpr int kSmoothRideList = 8;
  static constexpr int kSmoothRidePad = 9;
  static constexpr int kSpacingList = 10;
  static constexpr int kSpacingPad = 11;
  static constexpr int kGroundContactList = 12;
  static constexpr int kGroundContactPad = 13;
  static constexpr int kMisplacementList = 14;
  static constexpr int kSriPad = 15;

  explicit ConfigLimitsScreen(int32_t window_id);
  ~ConfigLimitsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void confirm_leave(std::function<void(int)> proceed) override;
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

  int metric() const { return metric_; }
  int display_mode_at_list_open() const { return display_mode_at_list_open_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::PlanterConfig_Crop& crop() const;
  int requested_item() const;
  void fill_editor(int item);
  void fill_list(int item, float current);
  void fill_misplacement_list();
  void show_display_mode();
  // The value of a keypad item written with the item's operation; the item
  // to show next. write_value takes it in the display units, as the lists
  // hold them, write_stored in stored units, as a typed text is read.
  int write_value(int item, double value, EditResult* result);
  int write_stored(int item, float number, EditResult* result);
  void apply_display_row(int item, int row);
  void open_keypad_of(int item);
  void cycle_display_mode();

  std::array<SettingButton, kLimitsButtonCount> buttons_;
  std::array<TextBoxDescriptor, kLimitsTextBoxCount> text_box_rows_;
  std::array<TextBox, kLimitsTextBoxCount> text_boxes_;
  int metric_ = 0;
  int display_mode_at_list_open_ = 0;
  // param2 of the last show, cleared once another item opens.
  int requested_item_ = 0;
};

}  // namespace Gui
