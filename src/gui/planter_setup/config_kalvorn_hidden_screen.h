// The hidden Kalvorn setup screen (window 169): the Kalvorn configuration's
// response mode and row control mode as words, and the rows the row modules
// log at high speed (the depth sensors' planter rows) as a row list. It
// edits nothing. GTK thread only.
#pragma once

#include <glib.h>

#include <array>
#include <cstdint>
#include <string>

#include "gui/screen_base/base_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

// Empties text, then lists the rows 1..row_count that row_bit_matches
// selects (bit row - 1), runs joined with "-" and the rest with ", ";
// returns how many rows it selected. A null text gets nothing and gives 0.
int32_t format_row_list(GString* text, int row_count, uint64_t mask, int32_t selecting_value, int32_t exclude);

class ConfigKalvornHiddenScreen final : public BaseScreen {
 public:
  static constexpr int kLines = 3;

  explicit ConfigKalvornHiddenScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  // Reads the configuration's Kalvorn settings into the lines.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  // The shown value of line i: response mode, row control mode, rows.
  const std::string& value(int line) const { return values_[static_cast<std::size_t>(line)]; }

 private:
  std::array<TextBox, kLines> labels_;
  std::array<TextBox, kLines> value_boxes_;
  std::array<std::string, kLines> values_;
};

}  // namespace Gui
