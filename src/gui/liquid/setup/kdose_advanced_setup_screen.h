// The kDose advanced setup screen (window 184): the fertility system's
// no-seed mode and the number of products the display works with, both
// hidden until the fifth Down press on this screen; the count of presses
// lasts for the run. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class KDoseAdvancedSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kNoSeedButton = 12;
  static constexpr int kProductsButton = 14;

  explicit KDoseAdvancedSetupScreen(int32_t window_id);
  ~KDoseAdvancedSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool unlocked() const;

 private:
  std::array<SettingButton, kButtons> buttons_;
  int unlock_presses_ = 0;
};

}  // namespace Gui
