// The Lintrel advanced setup (window 48), a hidden dealer screen: the radar
// speed threshold and the speed, duty-cycle, PID, early-start and start-up
// tuning of the Lintrel drive control on two pages of buttons, each edited
// on the keypad in stored units, and the response mode list that sets the
// PWM per RPS and the proportional constant together. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigLintrelHiddenScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 29;
  static constexpr int kFirstPageTwoButton = 20;
  static constexpr int kResponseModeItem = 25;

  explicit ConfigLintrelHiddenScreen(int32_t window_id);
  ~ConfigLintrelHiddenScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int page() const { return page_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void show_page(int page);

  std::array<SettingButton, kButtons> buttons_;
  bool metric_ = false;
  int page_ = 1;
};

}  // namespace Gui
