// The kDose product flow rate adjustment screen (window 199): the product's
// flow adjustment in whole percent, moved by "-" and "+" within the field's
// limits and stored only by Enter; Back leaves without storing. GTK thread
// only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseProductSetupFlowRateAdjustmentScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 2;
  static constexpr int kBoxes = 3;
  static constexpr int kLessButton = 0;
  static constexpr int kMoreButton = 1;
  static constexpr int kValueBox = 2;

  explicit KDoseProductSetupFlowRateAdjustmentScreen(int32_t window_id);
  ~KDoseProductSetupFlowRateAdjustmentScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int adjustment() const { return adjustment_; }

 private:
  // The value box and which of "-" and "+" still move.
  void show_adjustment();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> text_box_rows_;
  std::array<TextBox, kBoxes> text_boxes_;
  int adjustment_ = 0;
  int stored_adjustment_ = 0;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
};

}  // namespace Gui
