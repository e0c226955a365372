// The row selection screen (window 176): the planter's rows as a list;
// touching a planted row opens the row details screen (window 5) for it.
// Enter opens the first row, up the first planted row and down the last.
// It keeps no configuration and sends no commands. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class RowSelectionScreen final : public ConfigScreen {
 public:
  static constexpr int kMostRows = 54;
  static constexpr int kRowList = 1;

  explicit RowSelectionScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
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

  int row_count() const { return row_count_; }
  bool row_enabled(int row) const { return row >= 0 && row < row_count_ && enabled_[static_cast<std::size_t>(row)]; }

 private:
  // The first (or last) enabled row, 0 when none is.
  int first_enabled() const;
  int last_enabled() const;

  int row_count_ = 0;
  std::array<bool, kMostRows> enabled_{};
  bool redraw_on_update_ = false;
};

}  // namespace Gui
