/*
 * Shows one SectionList as a whole screen and passes drawing, touches and scrolling on to it.
 * show_screen sets the list's area, subscribes to the change bits in the traits and runs the first
 * update itself; later updates refresh the list and the arrows. The arrows mirror can_scroll_up
 * and is_overflowing, so update_enter_label must follow whatever moves or refills the list.
 */
#include "gui/test_stand/section_list_config_screen.h"

#include <gtk/gtk.h>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kListPanelStyle = 10;
constexpr Rect kListPanel{1, 51, 538, 428};
constexpr int kListArrowLit = 8;
constexpr int kListArrowUnlit = 0;

}  // namespace

SectionListConfigScreen::SectionListConfigScreen(int32_t window_id, const SectionListScreenTraits& traits)
    : ConfigScreen(window_id), traits_(traits), list_(traits.separators, 1) {}

SectionListConfigScreen::~SectionListConfigScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void SectionListConfigScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  list_.set_area(drawing_area(), traits_.area);
  list_.scroll_to_top();
  set_title(TextSpec{0, traits_.title, nullptr});
  if (data) data->register_subscriber(this, window_id(), traits_.mask0, traits_.mask1, 0, 0);
  update(data, 1);
}

void SectionListConfigScreen::update(GuiData data, int first) {
  if (!data) return;
  list_.update(data);
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void SectionListConfigScreen::draw(cairo_t* cr) {
  // The panel is painted first, since the list is drawn over it.
  draw_button(cr, kListPanel, kListPanelStyle, 0);
  draw_frame(cr);
  list_.draw(cr);
}

void SectionListConfigScreen::back() { show_previous_window(1); }

void SectionListConfigScreen::update_enter_label() {
  update_nav_buttons();
  enter_box().set_text(drawing_area(), TextArg(translate(traits_.enter_label)));
  set_up_button(TextArg(), 0, list_.can_scroll_up() ? kListArrowLit : kListArrowUnlit);
  set_down_button(TextArg(), 0, list_.is_overflowing() ? kListArrowLit : kListArrowUnlit);
}

void SectionListConfigScreen::open_editor(int item, int) {
  // The list takes the place of a selection table, so whatever item is asked for, the window is
  // opened in closed mode.
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int SectionListConfigScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  // The list gets the position of the touch rather than a row, and a call without an event presses
  // nothing.
  if (event != nullptr) list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  return item;
}

int SectionListConfigScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void SectionListConfigScreen::browse_up() {
  // The same test that lights the arrow guards the step, so an unlit Up does nothing.
  if (!list_.can_scroll_up()) return;
  list_.scroll_up();
  update_enter_label();
}

void SectionListConfigScreen::browse_down() {
  if (!list_.is_overflowing()) return;
  list_.scroll_down();
  update_enter_label();
}

int SectionListConfigScreen::scroll(int, int) { return 0; }

}  // namespace Gui
