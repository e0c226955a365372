// The tab bar of the setup area: "Plant", "Systems", "Crops", "Diagnose"
// and "Data" across the top of the content area, each opening its screen.
#include <gtk/gtk.h>

#include <numbers>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

// The five tabs run from x 2 to 447 (2 + 5 × 89) and from y 51 to 96; a blank filler shape takes
// the remaining 91 up to kFillerEnd.
constexpr int kTabX = 2;
constexpr int kTabY = 51;
constexpr int kTabWidth = 89;
constexpr int kTabHeight = 45;
constexpr int kTabBottom = kTabY + kTabHeight;
constexpr int kFillerEnd = 538;
constexpr double kCornerRadius = 12;
constexpr RgbColor kSelectedTab{102 / 255.0, 27 / 255.0, 24 / 255.0};
constexpr RgbColor kTab{9 / 255.0, 100 / 255.0, 33 / 255.0};
constexpr RgbColor kBaseLine{220 / 255.0, 218 / 255.0, 213 / 255.0};
constexpr int kPlantSetupWindow = 11;
constexpr int kUltraSetupWindow = 59;
constexpr int kTestStandMode = 4;
constexpr int kLiquidMode = 2;

// A tab with rounded top corners, filled and outlined in black.
void draw_tab_shape(cairo_t* cr, double x, double w, RgbColor fill) {
  const double top = kTabY;
  const double bottom = kTabBottom;
  cairo_new_path(cr);
  cairo_move_to(cr, x, bottom);
  // cairo_arc first joins the current point to the start of its arc with a straight line, so the
  // left side and the top edge come from the two arc calls without a cairo_line_to.
  cairo_arc(cr, x + kCornerRadius, top + kCornerRadius, kCornerRadius, std::numbers::pi, 1.5 * std::numbers::pi);
  cairo_arc(cr, x + w - kCornerRadius, top + kCornerRadius, kCornerRadius, 1.5 * std::numbers::pi,
            2 * std::numbers::pi);
  cairo_line_to(cr, x + w, bottom);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
  // Keeps the path, so the stroke below can outline the same shape; a plain cairo_fill would clear
  // it.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

const char* ConfigScreen::tab_label(int tab, int system_mode) {
  switch (tab) {
    case 0:
      // Modes 4 and 2 rename this tab, but tab_window only tells mode 4 apart: "Lintrel\nLiquid"
      // opens window 11 just as "Plant" does.
      if (system_mode == kTestStandMode) return TextSpec{0, "Ultra", nullptr}.translated();
      if (system_mode == kLiquidMode) return TextSpec{0, "Lintrel\nLiquid", nullptr}.translated();
      return TextSpec{0, "Plant", nullptr}.translated();
    case 1:
      return TextSpec{0, "Systems", nullptr}.translated();
    case 2:
      return TextSpec{0, "Crops", nullptr}.translated();
    case 3:
      return TextSpec{0, "Diagnose", nullptr}.translated();
    case 4:
      return TextSpec{0, "Data", nullptr}.translated();
    default:
      return "";
  }
}

int ConfigScreen::tab_window(int tab, int system_mode) {
  switch (tab) {
    case 0:
      return system_mode == kTestStandMode ? kUltraSetupWindow : kPlantSetupWindow;
    case 1:
      return 63;
    case 2:
      return 32;
    case 3:
      return kDiagnosticsWindow;
    case 4:
      return 64;
    // Tabs 5 and 6 have no shape in the bar. They reach windows 59 and 11 whatever the system
    // mode, and draw_tab_bar highlights tab 0 for them.
    case 5:
      return kUltraSetupWindow;
    case 6:
      return kPlantSetupWindow;
    default:
      return -1;
  }
}

void ConfigScreen::set_tab_bar(int shown, int active_tab) {
  tab_bar_shown_ = shown;
  active_tab_ = active_tab;
}

void ConfigScreen::draw_tab_bar(cairo_t* cr) {
  if (tab_bar_shown_ == 0) return;
  // The shapes are drawn without this origin, while the hit rectangles that tab_at reads have it
  // added; with no drawing area it stays 0, 0.
  GtkAllocation origin{};
  if (drawing_area() != nullptr) gtk_widget_get_allocation(drawing_area(), &origin);
  const int selected = active_tab_ == 5 || active_tab_ == 6 ? 0 : active_tab_;
  const int mode = system_mode();
  cairo_save(cr);
  for (int i = 0; i < kTabCount; ++i) {
    const int x = kTabX + kTabWidth * i;
    draw_tab_shape(cr, x, kTabWidth, i == selected ? kSelectedTab : kTab);
    tab_rects_[static_cast<std::size_t>(i)] = {origin.x + x, origin.y + kTabY, kTabWidth, kTabHeight};
  }
  const int filler_x = kTabX + kTabWidth * kTabCount;
  draw_tab_shape(cr, filler_x, kFillerEnd - filler_x, kTab);
  // Drawn after the shapes and with the line width of 2 that draw_tab_shape left set, so it covers
  // their black bottom edges at y 96.
  cairo_set_source_rgb(cr, kBaseLine.red, kBaseLine.green, kBaseLine.blue);
  cairo_move_to(cr, 0, kTabBottom);
  cairo_line_to(cr, 540, kTabBottom);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int i = 0; i < kTabCount; ++i) {
    // One pixel inside the tab on either side: tab 1 spans x 91 to 180, its label 92 to 179.
    const Rect label_rect{3 + kTabWidth * i, kTabY, kTabWidth - 2, kTabHeight};
    const TextArg label(tab_label(i, mode));
    draw_text_box(cr, &label_rect, 0, &label, nullptr, kAlignCentre, 16, 16, 0, kTab, kWhite);
  }
}

// Tests the rectangles of the last drawn bar. Both edges count as inside, so neighbours share one
// and the lower index wins: with the origin at 0, x 91 is tab 0.
int ConfigScreen::tab_at(double x, double y) const {
  for (int i = 0; i < kTabCount; ++i) {
    const Rect& r = tab_rects_[static_cast<std::size_t>(i)];
    if (x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) return i;
  }
  return -1;
}

void ConfigScreen::tab_pressed(int tab) {
  // The tab is captured by value, so it is still known when the answer arrives.
  confirm_leave([this, tab](int answer) { on_tab_confirmed(tab, answer); });
}

void ConfigScreen::on_tab_confirmed(int tab, int answer) {
  if (answer == 1) open_tab(tab);
}

void ConfigScreen::open_tab(int tab) {
  const int window = tab_window(tab, system_mode());
  // A tab without a window gives -1 and leaves the current window showing.
  if (window >= 0) show_window(window, -1, -1, 1, -1);
}

}  // namespace Gui
