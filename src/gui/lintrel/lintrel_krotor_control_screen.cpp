#include "gui/lintrel/lintrel_krotor_control_screen.h"

#include <gtk/gtk.h>

#include <memory>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_krotor_control_producer.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/screen_registry.h"

namespace Gui {

namespace {

constexpr uint32_t kControlChangeMask0 = 0x440402;
constexpr uint32_t kControlChangeMask1 = 0xE;
constexpr Rect kControlBackground{1, 51, 538, 428};
constexpr int kControlBackgroundStyle = 9;
constexpr Rect kDetailColumn{171, 51, 200, 329};
constexpr Rect kControlOutlines[] = {{1, 281, 170, 99}, {371, 281, 170, 99}, kDetailColumn};

}  // namespace

LintrelKRotorControlScreen::LintrelKRotorControlScreen(int32_t window_id) : BaseScreen(window_id) {
  auto producer = std::make_unique<LintrelKRotorControlSectionsProducer>();
  producer_ = producer.get();
  sections_.add_producer(std::move(producer));
}

LintrelKRotorControlScreen::~LintrelKRotorControlScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelKRotorControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextArg(screen_title(window_id())));
  sections_.set_area(drawing_area(), kLintrelControlArea);
  if (data) data->register_subscriber(this, window_id(), kControlChangeMask0, 0, kControlChangeMask1, 0);
  update(data, 1);
}

void LintrelKRotorControlScreen::update(GuiData data, int first) {
  sections_.update(data);
  // The map tile in the detail column draws anew at every refresh.
  queue_redraw(kDetailColumn);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelKRotorControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kControlBackground, kControlBackgroundStyle, 0);
  sections_.draw(cr);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  for (const Rect& r : kControlOutlines) {
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_frame(cr);
}

void LintrelKRotorControlScreen::press(GtkWidget*, GdkEventButton*) {}

void LintrelKRotorControlScreen::release(GtkWidget*, GdkEventButton* event) {
  sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
}

}  // namespace Gui
