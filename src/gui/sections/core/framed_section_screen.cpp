/*
 * Shows a section list inside the standard frame and pages it with the up and down buttons.
 * Showing the screen attaches, places and subscribes but does not refresh; update fills the list
 * and sets the arrows. The scroll position lives in the list, and the arrows are worked out from
 * it again after each update or scroll.
 */
#include "gui/sections/core/framed_section_screen.h"

#include <gtk/gtk.h>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/screen_registry.h"
#include "util/rgb_color.h"

namespace Gui {

namespace {

constexpr int kSectionArrowLit = 8;
constexpr int kSectionArrowUnlit = 0;
// The dark grey behind the list.
constexpr RgbColor kFramedSectionBackground{20 / 255.0, 20 / 255.0, 20 / 255.0};

}  // namespace

FramedSectionScreen::FramedSectionScreen(int32_t window_id, int32_t separators, int32_t clamp_first_row,
                                         const Rect& area, SectionScreenMasks masks)
    : BaseScreen(window_id), list_(separators, clamp_first_row), area_(area), masks_(masks) {}

FramedSectionScreen::~FramedSectionScreen() {
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void FramedSectionScreen::collect_shown_texts(std::vector<std::string>* texts) {
  BaseScreen::collect_shown_texts(texts);
  list_.collect_shown_texts(texts);
}

void FramedSectionScreen::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextArg(screen_title(window_id())));
  list_.set_area(drawing_area(), area_);
  // Without this a screen shown again could open where it was last scrolled.
  list_.scroll_to_top();
  if (data) data->register_subscriber(this, window_id(), masks_.word0, masks_.word1, 0, 0);
}

void FramedSectionScreen::update(GuiData data, int first) {
  list_.update(data);
  // Follows the list's refresh, which can change whether there is more to scroll to.
  show_arrows();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void FramedSectionScreen::show_arrows() {
  set_up_button(TextArg(), 0, list_.can_scroll_up() ? kSectionArrowLit : kSectionArrowUnlit);
  set_down_button(TextArg(), 0, list_.is_overflowing() ? kSectionArrowLit : kSectionArrowUnlit);
}

void FramedSectionScreen::draw(cairo_t* cr) {
  cairo_set_source_rgb(cr, kFramedSectionBackground.red, kFramedSectionBackground.green,
                       kFramedSectionBackground.blue);
  // Fills the whole clip area, so it must come before the list and the frame or it would cover
  // them.
  cairo_paint(cr);
  list_.draw(cr);
  draw_frame(cr);
}

void FramedSectionScreen::press(GtkWidget*, GdkEventButton* event) {
  if (event != nullptr) list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
}

void FramedSectionScreen::release(GtkWidget*, GdkEventButton*) {}

void FramedSectionScreen::up_release(GtkWidget*, GdkEventButton*) {
  list_.scroll_up();
  // Scrolling does not go through update, so the arrows are set again here.
  show_arrows();
}

void FramedSectionScreen::down_release(GtkWidget*, GdkEventButton*) {
  list_.scroll_down();
  show_arrows();
}

}  // namespace Gui
