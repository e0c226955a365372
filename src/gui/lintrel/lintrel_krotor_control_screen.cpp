#include "gui/lintrel/lintrel_krotor_control_screen.h"

#include <memory>

#include "gui/sections/lintrel_krotor_control_producer.h"

namespace Gui {

namespace {

constexpr ControlPanelMasks kControlChangeMasks{0x440402, 0, 0xE, 0};
constexpr Rect kDetailColumn{171, 51, 200, 329};
constexpr Rect kControlOutlines[] = {{1, 281, 170, 99}, {371, 281, 170, 99}, kDetailColumn};

}  // namespace

LintrelKRotorControlScreen::LintrelKRotorControlScreen(int32_t window_id)
    : ControlPanelScreen(window_id, kControlChangeMasks) {
  auto producer = std::make_unique<LintrelKRotorControlSectionsProducer>();
  producer_ = producer.get();
  add_producer(std::move(producer));
}

void LintrelKRotorControlScreen::after_refresh() {
  // The map tile in the detail column draws anew at every refresh.
  queue_redraw(kDetailColumn);
}

void LintrelKRotorControlScreen::draw_over_sections(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  for (const Rect& r : kControlOutlines) {
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace Gui
