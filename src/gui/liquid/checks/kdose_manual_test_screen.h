// The kDose manual test (window 145) of one product (param1 0 or 1): what
// must be in place and what the test does; "Press to Test" checks for
// kDose HD and a default rate above 0, asks before the pump spins, and
// hands over to the product's diagnostics page (103 or 104, not on the
// history) in its manual rate test mode. GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class KDoseManualTestScreen final : public KDoseProductScreen {
 public:
  static constexpr int kBoxes = 3;
  // The confirmation's popup tag.
  static constexpr int kConfirmTag = 0;

  explicit KDoseManualTestScreen(int32_t window_id);
  ~KDoseManualTestScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void on_popup_answer(int tag, int button) override;
  void home() override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  void press_to_test();
  // Only the prepare state occurs, so nothing runs to stop; the leaving is logged.
  void abort_test_if_running() const;

  std::array<SettingButton, 1> buttons_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_;
  std::array<TextBox, kBoxes> boxes_;
};

}  // namespace Gui
