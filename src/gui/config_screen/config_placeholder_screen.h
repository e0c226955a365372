// A configuration screen not built yet: the standard frame with its
// registry title, and its window id and name in the content area. Asked for
// an item (a wizard's step, a "param2"), it opens an empty editor for it;
// Enter closes the editor, and the arrows and touches change nothing, so a
// running wizard moves on as on any configuration screen.
#pragma once

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigPlaceholderScreen : public ConfigScreen {
 public:
  explicit ConfigPlaceholderScreen(int32_t window_id);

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

 private:
  TextBox label_box_;
};

}  // namespace Gui
