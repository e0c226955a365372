// The Lintrel liquid alert limits (window 110): the active crop's upper and
// lower pressure limits and its flow deviation limit, each edited on the
// keypad in the display units and stored through one change set. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigAlertLintrelLiquidScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kUpperButton = 0;
  static constexpr int kLowerButton = 1;
  static constexpr int kFlowButton = 4;
  // Editor items.
  static constexpr int kUpperEntry = 1;
  static constexpr int kLowerEntry = 2;
  static constexpr int kFlowEntry = 3;

  explicit ConfigAlertLintrelLiquidScreen(int32_t window_id);
  ~ConfigAlertLintrelLiquidScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& crop_box() { return boxes_[0]; }

 private:
  const veltrin::config::PlanterConfig& config() const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 1> box_rows_;
  std::array<TextBox, 1> boxes_;
  bool metric_ = false;
};

}  // namespace Gui
