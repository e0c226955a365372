/*
 * Shows a static label inside the standard frame. The constructor lays out the label once from the
 * window id, each show binds it to the drawing area and sets the title, and draw paints
 * background, frame and label in that order. Nothing changes between shows, so update is empty.
 */
#include "gui/screen_base/placeholder_screen.h"

#include <string>

#include "gui/widgets/palette.h"
#include "gui/window/screen_registry.h"

namespace Gui {

namespace {

// The id and name, centred in the content area.
constexpr Rect kLabelRect{1, 51, 538, 428};
constexpr RgbColor kContentColor{20 / 255.0, 20 / 255.0, 20 / 255.0};

}  // namespace

void init_placeholder_label(TextBox& label, int32_t window_id) {
  const std::string text = std::to_string(window_id) + "\n" + screen_name(window_id);
  const TextArg arg(text.c_str());
  label.set_geometry(nullptr, &kLabelRect, kAlignCentre, 24, 13, 0);
  label.set_appearance(0, 0, 0, kContentColor, kWhite);
  label.set_text(nullptr, &arg, nullptr);
}

void paint_placeholder_background(cairo_t* cr) {
  cairo_set_source_rgb(cr, kContentColor.red, kContentColor.green, kContentColor.blue);
  cairo_paint(cr);
}

PlaceholderScreen::PlaceholderScreen(int32_t window_id) : BaseScreen(window_id) {
  init_placeholder_label(label_box_, window_id);
}

void PlaceholderScreen::show_screen(GuiData, GtkWidget* widget) {
  // attach comes first: set_title is ignored on a screen never attached, and drawing_area is null
  // until then.
  attach(widget);
  label_box_.set_widget(drawing_area());
  set_title(TextArg(screen_title(window_id())));
}

void PlaceholderScreen::update(GuiData, int) {}

void PlaceholderScreen::draw(cairo_t* cr) {
  // The background covers the whole clip, so it must precede the frame and label or it would hide
  // them.
  paint_placeholder_background(cr);
  draw_frame(cr);
  label_box_.draw(cr);
}

void PlaceholderScreen::press(GtkWidget*, GdkEventButton*) {}
void PlaceholderScreen::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
