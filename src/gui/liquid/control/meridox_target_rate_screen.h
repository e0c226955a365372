// The Meridox target rate screen (window 200): whether the active crop maps
// a Meridox product's row-by-row variation automatically ("Auto") or
// against a typed target rate. Up opens the product's level-2 kDose
// diagnostics. Every edit is one change set. GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/control/meridox_target_rate_boxes.h"
#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class MeridoxTargetRateScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 2;
  static constexpr int kAutoButton = 0;
  static constexpr int kTargetButton = 1;
  static constexpr int kTargetEntry = 1;

  explicit MeridoxTargetRateScreen(int32_t window_id);
  ~MeridoxTargetRateScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int item() const;
  // The target button's value: "%.2f %s" of the setting, "---" without the product.
  std::string setting_text() const;

 private:
  void show_page(bool page);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kMeridoxTargetRateBoxCount> text_box_rows_;
  std::array<TextBox, kMeridoxTargetRateBoxCount> text_boxes_;
};

}  // namespace Gui
