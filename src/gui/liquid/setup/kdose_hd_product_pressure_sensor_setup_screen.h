// The kDose HD pressure sensor setup screen (window 188): the voltage range
// and full-scale pressure of one product's custom pressure sensor, each
// edit in its own change set. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseHDProductPressureSensorSetupScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 2;
  static constexpr int kRangeList = 1;
  static constexpr int kMaximumEntry = 2;

  explicit KDoseHDProductPressureSensorSetupScreen(int32_t window_id);
  ~KDoseHDProductPressureSensorSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
};

}  // namespace Gui
