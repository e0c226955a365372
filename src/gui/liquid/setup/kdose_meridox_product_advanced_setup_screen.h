// The kDose Meridox advanced setup screen (window 190): the fertility
// system's no-seed mode, shown after the fifth Down press of each visit
// and chosen from a list in its own change set. GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseMeridoxProductAdvancedSetupScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kNoSeedButton = 12;
  static constexpr int kNoSeedList = 1;

  explicit KDoseMeridoxProductAdvancedSetupScreen(int32_t window_id);
  ~KDoseMeridoxProductAdvancedSetupScreen() override;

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
  int down_count_ = 0;
};

}  // namespace Gui
