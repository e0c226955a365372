// The kDose rate set points screen (window 196): the eight liquid rate set
// points of one fertility product (param3), each edited on the keypad and
// stored in its own change set. GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseRateSetupScreen final : public KDoseProductScreen {
 public:
  static constexpr int kSetPoints = 8;
  static constexpr int kButtons = 9;
  static constexpr int kSetPointEntry = 1;

  explicit KDoseRateSetupScreen(int32_t window_id);
  ~KDoseRateSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  int set_point() const { return set_point_; }

 private:
  // The stored set point, 0 where the product's list holds none.
  float stored_rate(int set_point) const;

  std::array<SettingButton, kButtons> buttons_;
  int set_point_ = 0;
};

}  // namespace Gui
