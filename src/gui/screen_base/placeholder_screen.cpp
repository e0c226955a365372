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

PlaceholderScreen::PlaceholderScreen(int32_t window_id) : BaseScreen(window_id) {
  const std::string label = std::to_string(window_id) + "\n" + screen_name(window_id);
  const TextArg text(label.c_str());
  label_box_.set_geometry(nullptr, &kLabelRect, kAlignCentre, 24, 13, 0);
  label_box_.set_appearance(0, 0, 0, kContentColor, kWhite);
  label_box_.set_text(nullptr, &text, nullptr);
}

void PlaceholderScreen::show_screen(GuiData, GtkWidget* widget) {
  attach(widget);
  label_box_.set_widget(drawing_area());
  set_title(TextArg(screen_title(window_id())));
}

void PlaceholderScreen::update(GuiData, int) {}

void PlaceholderScreen::draw(cairo_t* cr) {
  cairo_set_source_rgb(cr, kContentColor.red, kContentColor.green, kContentColor.blue);
  cairo_paint(cr);
  draw_frame(cr);
  label_box_.draw(cr);
}

void PlaceholderScreen::press(GtkWidget*, GdkEventButton*) {}
void PlaceholderScreen::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
