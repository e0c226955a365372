// The Lintrel module orientation screen (window 62): twelve mounting
// positions in three groups (lying label up, lying label down, standing);
// a press stores the position through one change set and returns. The
// configured position's label is yellow. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigLNMOrientationScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 12;
  static constexpr int kBoxes = 4;

  explicit ConfigLNMOrientationScreen(int32_t window_id);
  ~ConfigLNMOrientationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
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
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_;
  std::array<TextBox, kBoxes> boxes_;
};

}  // namespace Gui
