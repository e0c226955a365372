// The base of the Lintrel health-check results screens (124, 126, 128,
// 130): a configuration screen without editors that shows a stored record,
// subscribed to the stored results (and, where its values have units, to
// unit changes); Enter and Back go back, past the test screen when the
// results were opened at the end of its run. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class LintrelResultsScreen : public ConfigScreen {
 public:
  LintrelResultsScreen(int32_t window_id, int test_window);
  ~LintrelResultsScreen() override;

  void back() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

 protected:
  // The common show with the title and the subscription, then update(data, 1).
  void show_results(GuiData data, GtkWidget* widget, const char* title, bool follows_units);

 private:
  int test_window_;
};

}  // namespace Gui
