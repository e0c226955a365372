// The kDose product swath calibration screen (window 198): where the
// product's liquid leaves against the seed exit, and its typed swath start
// and stop offsets. Up opens the GPS setup, Down the GPS offset check;
// Back and Home cancel the swath clutch calibration. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseProductSwathCalibrationScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 3;
  static constexpr int kBoxes = 3;
  static constexpr int kStartEntry = 1;
  static constexpr int kStopEntry = 2;

  explicit KDoseProductSwathCalibrationScreen(int32_t window_id);
  ~KDoseProductSwathCalibrationScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // "%.0f in", or × 2.54 with " cm" in metric units.
  std::string offset_text(float inches) const;
  int item() const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> text_box_rows_;
  std::array<TextBox, kBoxes> text_boxes_;
};

// " %u %s %s the seed exit " of the product's application position
// (whole inches or centimetres, rounded), or "Not Set" at 0.
std::string kdose_liquid_exit_text(float application_position, bool metric);

}  // namespace Gui
