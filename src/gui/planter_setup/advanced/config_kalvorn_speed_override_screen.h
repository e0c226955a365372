// The hidden Kalvorn speed override screen (window 177): the access code
// typed on a digit pad beside a caution text; the display setting's code
// posts the override that lets the Kalvorn cylinders energize with the
// planter stationary, then the screen returns with a confirmation. Any
// other entry only shows a popup and leaves the pad open. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class ConfigKalvornSpeedOverrideScreen final : public ConfigScreen {
 public:
  static constexpr int kTextBoxes = 3;
  static constexpr int kHeadingBox = 0;
  static constexpr int kCautionBox = 1;
  static constexpr int kWarningBox = 2;
  // Editor items.
  static constexpr int kAccessCodePad = 1;

  explicit ConfigKalvornSpeedOverrideScreen(int32_t window_id);
  ~ConfigKalvornSpeedOverrideScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
};

}  // namespace Gui
