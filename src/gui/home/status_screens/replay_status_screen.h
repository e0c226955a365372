// The replay status screen (window 6), opened by the dashboard's replay
// tile: one text in the content area, rebuilt every second from the GUI
// data (replay_status_text.h). Nothing on it is edited; Enter and Back go
// back. GTK thread only.
#pragma once

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ReplayStatusScreen final : public ConfigScreen {
 public:
  explicit ReplayStatusScreen(int32_t window_id);
  ~ReplayStatusScreen() override;

  // Title, the closed editor, and a subscription to the one-second tick.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Rebuilds the text; redraws the whole screen when first is 1.
  void update(GuiData data, int first) override;
  // The frame, the content panel and the text.
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  TextBox& text_box() { return text_box_; }

 private:
  TextBox text_box_;
};

}  // namespace Gui
