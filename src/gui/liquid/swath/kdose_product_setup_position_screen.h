// The kDose product application position screen (window 191): the distance
// from the liquid exit to the seed exit, typed on a keypad beside a
// picture, and whether the liquid leaves in front of (A) or behind (B) the
// seed exit, which gives the stored position its sign. Enter stores it in
// one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseProductSetupPositionScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 2;
  static constexpr int kBoxes = 3;
  static constexpr int kAheadButton = 0;
  static constexpr int kBehindButton = 1;
  static constexpr int kDistanceEntry = 1;
  static constexpr int kTypedBox = 1;
  static constexpr int kUnitBox = 2;

  explicit KDoseProductSetupPositionScreen(int32_t window_id);
  ~KDoseProductSetupPositionScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  bool ahead() const { return ahead_; }

 private:
  // The chosen direction's label yellow, the other white.
  void colour_labels();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> text_box_rows_;
  std::array<TextBox, kBoxes> text_boxes_;
  cairo_surface_t* picture_ = nullptr;
  bool picture_loaded_ = false;
  bool ahead_ = false;
};

}  // namespace Gui
