// The detail panel of the Lintrel/kRotor control screen while drives or
// swath sections are detected and nothing else is wanted there: the run
// screen's map tile in small form over the population (thousands),
// singulation and spacing figures. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

class RowControlMapSection final : public Section {
 public:
  static constexpr int32_t kPopulationBox = 1;
  static constexpr int32_t kSingulationBox = 3;
  static constexpr int32_t kSpacingBox = 5;

  RowControlMapSection();

  // Keeps x, y and width; the figures lie below the nominal height.
  void set_position(GtkWidget* widget, const Rect& rect) override;
  void update(GuiData data);
  // Three frames behind the figures, the map tile when there is one, then
  // the figures.
  void draw(cairo_t* cr) override;

 private:
  void show_percent(TextBox& box, int32_t status, float percent);

  int32_t units_ = 0;
};

}  // namespace Gui
