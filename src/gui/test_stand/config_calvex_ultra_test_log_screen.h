// The test stand's log (window 12): every stored run as a table row; a tap
// or Home makes the selected run the stand's current run, "Goto\nRun #"
// selects the first run at least the number typed. GTK thread only.
#pragma once

#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/test_stand/cx_ultra_log_source.h"

namespace Gui {

class ConfigCalvexUltraTestLogScreen final : public ConfigScreen {
 public:
  static constexpr int kTable = 1;
  static constexpr int kGoToRun = 2;

  explicit ConfigCalvexUltraTestLogScreen(int32_t window_id);
  ~ConfigCalvexUltraTestLogScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The title, then each shown run as one text: its cells with their
  // units, separated by "; ".
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void home() override;
  void back() override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  // Selects the first run numbered at least number, else the last.
  void go_to_run(int number);

 private:
  // Posts the load of the selected run; false without one.
  bool load_selected();
  void open_table();

  CXUltraLogSource source_;
  uint32_t log_changes_ = 0;
  int32_t current_test_ = 0;
};

}  // namespace Gui
