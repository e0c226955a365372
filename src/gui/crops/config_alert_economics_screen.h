// The crop economics (window 33): the active crop's ears and price per
// bushel (or metric ton), its ear losses and its three loss limits, each
// edited on the keypad and stored as shown through one change set. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigAlertEconomicsScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kEarsButton = 0;
  static constexpr int kPriceButton = 1;
  static constexpr int kModerateButton = 4;
  static constexpr int kSevereButton = 5;
  static constexpr int kAlarmButton = 10;
  // Editor items.
  static constexpr int kSkipEntry = 1;
  static constexpr int kEarsEntry = 5;
  static constexpr int kPriceEntry = 6;
  static constexpr int kAlarmEntry = 9;

  explicit ConfigAlertEconomicsScreen(int32_t window_id);
  ~ConfigAlertEconomicsScreen() override;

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
  std::array<std::string, 2> misplacement_labels_;
  bool metric_ = false;
};

}  // namespace Gui
