/*
 * Shows the level-two pages and steps between them, by hand or on a timer. Browsing, holding a
 * scroll button and the timed update all end in show_page, which finds the next page that may be
 * shown and opens its window. The autoscroll state is shared by all these screens, because each
 * step can hand over to another screen object that must carry on with the same direction and
 * deadline. Touching a row's rectangle opens the details of that row.
 */
#include "gui/dashboard_base/level_two/level2_base_screen.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/planter/planter_texts.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kContentStyle = 9;
constexpr int kLevel2TitleStyle = 13;
constexpr int kWhiteText = 1;

constexpr int kDownForcePage = 3;
constexpr int kFirstLiquidPage = 10;
// Taken off the autoscroll delay, so an update that arrives slightly before the full second still
// turns the page.
constexpr int64_t kPageEarlyUs = 100'000;

using veltrin::config::PlanterConfig_Fertility_Product;

// The windows of pages 0 to 11 (page 3 without Kalvorn; -1: never paged).
constexpr int32_t kPageWindows[kLevel2Pages] = {kLevel2PopulationWindow,
                                                kLevel2SingulationWindow,
                                                kLevel2SriWindow,
                                                kLevel2NimbrelWindow,
                                                kLevel2EconomicLossWindow,
                                                kLevel2RideQualityWindow,
                                                kLevel2PlacementWindow,
                                                kLevel2VacuumWindow,
                                                -1,
                                                -1,
                                                kLevel2KDoseMeridoxProduct1Window,
                                                kLevel2KDoseMeridoxProduct2Window};

// The right and bottom edges are outside, so a point on the border of two adjoining rectangles
// belongs to one only.
bool holds(const Rect& r, double x, double y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

int window_to_autoscroll_page(int32_t window) {
  if (window == kLevel2KalvornWindow) return kDownForcePage;
  // Population gets no page although it is entry 0 of the table; callers that need it test for its
  // window themselves.
  if (window == kLevel2PopulationWindow) return kNoLevel2Page;
  for (int page = 0; page < kLevel2Pages; ++page) {
    if (kPageWindows[page] == window) return page;
  }
  return kNoLevel2Page;
}

Level2Autoscroll& level2_autoscroll() {
  static Level2Autoscroll autoscroll;
  return autoscroll;
}

Level2BaseScreen::Level2BaseScreen(int32_t window_id, ClockSource& clock) : ConfigScreen(window_id), clock_(clock) {
  forget_row_rects();
}

void Level2BaseScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (data) shown_ = data;
  show_with_params(data, widget);
  if (data) data->register_subscriber(this, window_id(), kOneSecondBit, 0, 0, 0);
  set_title_style(kLevel2TitleStyle);
  // Autoscroll survives only when the screen was reached from population or another page of the
  // table, the Kalvorn window included. Coming from elsewhere ends it.
  if (prev_window() != kLevel2PopulationWindow && window_to_autoscroll_page(prev_window()) == kNoLevel2Page)
    level2_autoscroll().level2_autoscroll_active = false;
}

void Level2BaseScreen::update(GuiData data, int) {
  if (data) {
    shown_ = data;
    // Kept for page_to_window, which picks the window of page 3 by it.
    kalvorn_ = veltrin::config::is_kalvorn_down_force(data->config().config.config());
  }
  const Level2Autoscroll& autoscroll = level2_autoscroll();
  if (autoscroll.level2_autoscroll_active && clock_.monotonic_us() >= autoscroll.level2_autoscroll_deadline)
    show_page(autoscroll.level2_autoscroll_direction);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Level2BaseScreen::back() {
  level2_autoscroll().level2_autoscroll_active = false;
  show_previous_window(1);
}

// A page out of range or without a window falls back to this screen's own window.
int32_t Level2BaseScreen::page_to_window(int page) const {
  if (page == kDownForcePage && kalvorn_) return kLevel2KalvornWindow;
  if (page < 0 || page >= kLevel2Pages || kPageWindows[page] < 0) return window_id();
  return kPageWindows[page];
}

bool Level2BaseScreen::page_available(int page) const {
  if (page < kFirstLiquidPage) return true;
  const GuiData data = model();
  if (!data) return false;
  const auto& fertility = data->config().config.config().fertility();
  // Page 10 is product 0 and page 11 is product 1. A product missing from the configuration,
  // disabled or with the blend name "Disabled" has no page.
  const int product = page - kFirstLiquidPage;
  if (product >= fertility.product_size()) return false;
  const auto& settings = fertility.product(product);
  return settings.control_style() != PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED &&
         settings.blend_name() != "Disabled";
}

void Level2BaseScreen::show_page(int direction) {
  Level2Autoscroll& autoscroll = level2_autoscroll();
  const GuiData data = model();
  // Population has no autoscroll page, so its start is set to 0 here.
  const int start =
      window_id() == kLevel2PopulationWindow ? 0 : std::min(window_to_autoscroll_page(window_id()), kLevel2Pages - 1);
  int current = start;
  int next = start;
  // At most one full round in either direction, wrapping between 11 and 0. Paging forward by hand
  // from page 7 passes 8 and 9, which have no window, then takes 10 if product 0 is available,
  // else tries 11, else wraps to 0.
  for (int step = 0; step < kLevel2Pages; ++step) {
    next = direction == 1 ? current + 1 : current - 1;
    if (next < 0) next = kLevel2Pages - 1;
    if (next >= kLevel2Pages) next = 0;
    const bool candidate = kPageWindows[next] >= 0 && page_available(next);
    const bool flagged = data && data->display_config().autoscroll_pages[static_cast<std::size_t>(next)] == 1;
    // Autoscroll stops only at flagged pages, browsing by hand at any available one. Coming back
    // to start also ends the search, so with no page flagged the screen stays where it is.
    if (candidate && (next == start || flagged || !autoscroll.level2_autoscroll_active)) break;
    current = next;
  }
  // The deadline comes first and lies at least 0.9 s ahead: the updates of
  // the page's show never step again inside the switch.
  if (autoscroll.level2_autoscroll_active) {
    const int64_t delay = std::max<int64_t>(data ? data->display_config().autoscroll_delay : 1, 1);
    // A delay of 5 sets the deadline 5,000,000 - 100,000 = 4,900,000 us ahead; a delay of 0 or
    // missing data counts as 1 s.
    autoscroll.level2_autoscroll_deadline = clock_.monotonic_us() + delay * 1'000'000 - kPageEarlyUs;
  }
  show_window(page_to_window(next), -1, -1, 0, -1);
}

void Level2BaseScreen::draw(cairo_t* cr) {
  draw_button(cr, kLevel2Content, kContentStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  // Cleared before the gauges are drawn, so touches cannot hit a row left over from an earlier
  // drawing.
  forget_row_rects();
  cairo_save(cr);
  draw_gauges(cr);
  cairo_restore(cr);
  draw_frame(cr);
}

void Level2BaseScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(kWhiteText, 0, TextSpec{0, "Row\nDetails", nullptr});
}

void Level2BaseScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

int Level2BaseScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  // The first rectangle that holds the touch wins and its index goes to the details window; a
  // touch outside them all does nothing.
  for (int row = 0; row < kLevel2RowRects; ++row) {
    if (!holds(row_rects_[static_cast<std::size_t>(row)], event->x, event->y)) continue;
    show_window(kRowDetailsWindow, row, 0, 1, -1);
    break;
  }
  return item;
}

int Level2BaseScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void Level2BaseScreen::browse_enter() { leave(); }

void Level2BaseScreen::browse_up() {
  Level2Autoscroll& autoscroll = level2_autoscroll();
  // The release that ends a hold also arrives here. It is dropped once, since it would otherwise
  // stop the autoscroll that the hold has just started.
  if (autoscroll.level2_swallow_release) {
    autoscroll.level2_swallow_release = false;
    return;
  }
  autoscroll.level2_autoscroll_active = false;
  show_page(-1);
}

void Level2BaseScreen::browse_down() {
  Level2Autoscroll& autoscroll = level2_autoscroll();
  if (autoscroll.level2_swallow_release) {
    autoscroll.level2_swallow_release = false;
    return;
  }
  autoscroll.level2_autoscroll_active = false;
  show_page(1);
}

int Level2BaseScreen::scroll(int direction, int) {
  Level2Autoscroll& autoscroll = level2_autoscroll();
  // Further calls while the button is held are ignored, or each would turn another page.
  if (autoscroll.level2_autoscroll_active) return 0;
  autoscroll.level2_autoscroll_direction = direction;
  autoscroll.level2_autoscroll_active = true;
  // Set before show_page, because the release may reach the screen that show_page opens; that
  // screen finds the flag in the shared state.
  autoscroll.level2_swallow_release = true;
  show_page(direction);
  return 0;
}

void Level2BaseScreen::leave() { show_window(kRowSelectionWindow, 0, 0, 1, -1); }

void Level2BaseScreen::forget_row_rects() { row_rects_.fill(kNoRowRect); }

}  // namespace Gui
