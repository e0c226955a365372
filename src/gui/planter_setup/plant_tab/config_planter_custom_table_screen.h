// The planter custom row table (window 35): the planter's rows five to a
// page, each with its distance from the planter centreline and its seed
// exit (front or back). A distance is typed on a keypad; a press on the
// exit swaps it, except on a single frame. Every edit is one change set.
// GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigPlanterCustomTableScreen final : public ConfigScreen {
 public:
  static constexpr int kLines = 5;
  static constexpr int kButtons = 2 * kLines;
  static constexpr int kTextBoxes = 3 + kLines;
  static constexpr int kPage = 0;
  static constexpr int kOffsetKeypad = 1;

  explicit ConfigPlanterCustomTableScreen(int32_t window_id);
  ~ConfigPlanterCustomTableScreen() override;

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

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int first_row() const { return first_row_; }
  int selected_row() const { return selected_row_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  uint32_t row_count() const;
  // The page's row numbers, distances and exits, then the cells.
  void refresh();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  bool metric_ = false;
  int first_row_ = 0;
  int selected_row_ = 0;
};

}  // namespace Gui
