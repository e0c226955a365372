// A screen not built yet: the standard frame with its registry title, and
// its window id and name in the content area. Touches do nothing; Home,
// Enter and Back leave it as on every framed screen.
#pragma once

#include "gui/screen_base/base_screen.h"

namespace Gui {

// The look every placeholder shares: the id and name centred in the content
// area over a dark grey screen.
void init_placeholder_label(TextBox& label, int32_t window_id);
void paint_placeholder_background(cairo_t* cr);

class PlaceholderScreen : public BaseScreen {
 public:
  explicit PlaceholderScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

 private:
  TextBox label_box_;
};

}  // namespace Gui
