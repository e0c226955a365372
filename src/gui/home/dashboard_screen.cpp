// The run screen: placing the configured layout and painting and touching
// its tiles through the dashboard's collection.
#include "gui/home/dashboard_screen.h"

#include <gtk/gtk.h>

#include "config/display_config.h"
#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/dashboard/live_seed_demo_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/current_window.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr int32_t kSidedressStrip = 84;
constexpr uint32_t kDisplaySettingsBit = 0x800;
// The change masks of the dashboard's subscription.
constexpr uint32_t kDashboardMask0 = 0x8141a82;
constexpr uint32_t kDashboardMask1 = 0x10100;
constexpr uint32_t kDashboardMask2 = 0x12;
constexpr Rect kRightColumn{558, 96, 82, 384};

int system_mode(GuiData data) { return data ? data->live().system_info.system_mode : 0; }

}  // namespace

DashboardScreen::DashboardScreen(int32_t window_id) : BaseScreen(window_id) {}

int DashboardScreen::wanted_layout(GuiData data) const {
  return data ? layout_for_window(shown_window_, data, data->display_config()) : placed_layout_;
}

void DashboardScreen::relayout(GuiData data) {
  dashboard_collection().place_for_window(shown_window_, drawing_area(), bottom_strip_state().strip_tile, data, nullptr,
                                          false, 0, 0);
  placed_layout_ = dashboard_collection().layout();
  if (data) layout_snapshot_ = data->display_config().dashboard_layouts[static_cast<std::size_t>(placed_layout_)];
  queue_redraw(kRightColumn);
  // Placed tiles ask for their own cells; a cell without a tile is cleared.
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    const DashboardCell cell = dashboard_cell(dashboard_collection().layout(), slot);
    if (dashboard_collection().placed_tile(slot) == nullptr && !cell.rect.empty()) queue_redraw(cell.rect);
  }
}

void DashboardScreen::choose_shown_strip(int mode) {
  BottomStripState& strip = bottom_strip_state();
  const bool replay = mode == kReplayMode;
  if (replay && mode_at_show_ != kReplayMode) {
    strip.strip_tile = kReplayStatusStrip;
    return;
  }
  strip.strip_tile = strip.user_strip_tile;
  if ((strip.strip_tile == kLiveSeedStripId && replay) || strip.strip_tile == kDownForceControlStrip) {
    advance_bottom_strip(false);
  }
  if (strip.strip_tile == kReplayStatusStrip && !replay) advance_bottom_strip(false);
  if (strip.strip_tile == kDownForceControlStrip) advance_bottom_strip(false);
}

void DashboardScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int current = get_current_window();
  shown_window_ = current == kTestStandDashboardWindow ? kTestStandDashboardWindow : 0;
  attach(widget);
  if (system_mode(data) == kTestStandMode) shown_window_ = kTestStandDashboardWindow;
  BottomStripState& strip = bottom_strip_state();
  const int mode = system_mode(data);
  if (mode == kSidedressMode) {
    strip.strip_tile = kSidedressStrip;
  } else if (shown_window_ == kTestStandDashboardWindow) {
    strip.strip_tile = kTestStandLiveSeedStrip;
  } else {
    choose_shown_strip(mode);
    mode_at_show_ = mode;
  }
  relayout(data);
  if (!shown_before_ && opt::live_seed_demo != 0) live_seed_demo_show();
  shown_before_ = true;
  if (data) {
    data->register_subscriber(this, shown_window_, kDashboardMask0, kDashboardMask1, kDashboardMask2, 0);
  }
}

void DashboardScreen::update(GuiData data, int) {
  if (!data) return;
  BottomStripState& strip = bottom_strip_state();
  strip.autoscroll_active = shown_window_ == 0 && data->display_config().dashboard_autoscroll_mode == 0;
  const int layout = wanted_layout(data);
  bool again = layout != placed_layout_;
  if (!again && (data->change_word(0) & kDisplaySettingsBit) != 0) {
    again = data->display_config().dashboard_layouts[static_cast<std::size_t>(layout)] != layout_snapshot_;
  }
  if (again) relayout(data);
}

void DashboardScreen::draw(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  dashboard_collection().draw(cr);
}

void DashboardScreen::press(GtkWidget* widget, GdkEventButton* event) { dashboard_collection().press(widget, event); }

void DashboardScreen::release(GtkWidget* widget, GdkEventButton* event) {
  dashboard_collection().hit_test(widget, event, nullptr);
}

void DashboardScreen::motion(GtkWidget* widget, GdkEventMotion* event) { dashboard_collection().motion(widget, event); }

}  // namespace Gui
