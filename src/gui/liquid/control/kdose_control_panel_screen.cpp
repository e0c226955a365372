/*
 * Supplies the show, refresh, draw, press and tank keypad steps that the derived control screens
 * call from their own overrides. A show opens the product screen, settles the window parameters,
 * places the section list and registers for GUI data; the destructor withdraws that registration.
 * Refresh and draw look the flow tile up by product index on each call, so a change of product
 * leaves no stale tile pointer behind. Tank levels are held in gallons and converted only for the
 * keypad text.
 */
#include "gui/liquid/control/kdose_control_panel_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/limits/limit_tables.h"
#include "config/text/values/number_parse.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/control_panel_screen.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Configuration, display settings, units and the 333 ms tick; the swath
// status; the kDose status and the tank levels.
constexpr uint32_t kControlPanelMask0 = 0x1C04;
constexpr uint32_t kControlPanelMask1 = 0x8;
constexpr uint32_t kControlPanelMask3 = 0x102;
constexpr int kLevel2FirstProductWindow = 167;
constexpr int kFirstFlowTile = 73;
constexpr int kFramedTileSize = 11;
constexpr int kTileFrameWidth = 10;
constexpr int kTileFrameMargin = 5;
constexpr RgbColor kControlEditorBackground{0.4, 0.106, 0.094};

// A null widget and a key that was never set both read as 0, since g_object_get_data gives NULL
// for an unknown key.
int widget_param(GtkWidget* widget, const char* key) {
  return widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), key)) : 0;
}

}  // namespace

KDoseControlPanelScreen::KDoseControlPanelScreen(int32_t window_id, ProductParam param)
    : KDoseProductScreen(window_id, param) {}

KDoseControlPanelScreen::~KDoseControlPanelScreen() {
  // The registration in show_control_panel holds this pointer, so it has to be withdrawn before
  // the object goes.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseControlPanelScreen::show_control_panel(GuiData data, GtkWidget* widget, bool param1_returns,
                                                 int history_item) {
  show_product_screen(data, widget, true, param1_returns);
  // Has to follow the show, which takes the item to open from the widget's parameters. Writing 0
  // in the item slot makes a later return to this window land on the panel instead of the keypad.
  if (history_item > 0 && open_item() == history_item) {
    set_window_params(widget_param(widget, "param1"), 0, param3());
  }
  sections_.set_area(drawing_area(), kControlPanelArea);
  selection_window().set_background_colour(kControlEditorBackground);
  if (data) {
    data->register_subscriber(this, window_id(), kControlPanelMask0, kControlPanelMask1, 0, kControlPanelMask3);
  }
}

void KDoseControlPanelScreen::refresh_panel(GuiData data) {
  sections_.update(data);
  // Tile numbers run on from 73, so product 2 uses tile 75. Without such a tile only the sections
  // are refreshed.
  if (DashboardButton* tile = DashboardButtonCollection::button(kFirstFlowTile + product_index())) {
    tile->update(data, false);
  }
}

void KDoseControlPanelScreen::draw_panel(cairo_t* cr, std::span<const Rect> outlines) {
  sections_.draw(cr);
  if (DashboardButton* tile = DashboardButtonCollection::button(kFirstFlowTile + product_index())) {
    // The tile's draw also returns the status that colours the frame, so it has to come before the
    // stroke.
    const int status = tile->draw(window_id(), kFramedTileSize, kFlowTileRect, cr);
    cairo_save(cr);
    set_status_source_color(cr, status);
    cairo_set_line_width(cr, kTileFrameWidth);
    // A stroke straddles its path: 10 wide on a path 5 outside the tile, it covers the 10 pixels
    // around the tile and none of the tile itself. The tile at 6, 390 of 530 by 100 gets the path
    // 1, 385 of 540 by 110.
    cairo_rectangle(cr, kFlowTileRect.x - kTileFrameMargin, kFlowTileRect.y - kTileFrameMargin,
                    kFlowTileRect.w + 2 * kTileFrameMargin, kFlowTileRect.h + 2 * kTileFrameMargin);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  // The half pixel offset keeps a 1 wide line sharp: x 1 with width 170 runs from 1.5 to 170.5 and
  // fills exactly pixel columns 1 and 170.
  for (const Rect& r : outlines) cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void KDoseControlPanelScreen::press_panel(const GdkEventButton* event) {
  if (event == nullptr) return;
  if (kdose_point_in(kFlowTileRect, event->x, event->y)) {
    // Index 0 opens window 167 and a higher index opens 168.
    show_window(kLevel2FirstProductWindow + (product_index() != 0 ? 1 : 0), -1, -1, 1, -1);
    return;
  }
  sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
}

void KDoseControlPanelScreen::set_control_title(const char* word) {
  const veltrin::config::PlanterConfig& current = config();
  GString* title = g_string_new(nullptr);
  veltrin::config::fertility_product_name(title, current, product_index(), false);
  // The fallback counts from 1, so index 0 without a name reads "Product 1".
  if (title->len == 0) {
    g_string_assign(title, format_with_number(TextSpec{0, "Product %d", nullptr}, product_index() + 1).c_str());
  }
  g_string_append_c(title, ' ');
  g_string_append(title, TextSpec{0, word, nullptr}.translated());
  g_string_append(title, " (");
  veltrin::config::fertility_product_type_name(title, current, product_index(), true);
  g_string_append_c(title, ')');
  set_title(TextArg(title->str));
  // TRUE frees the characters along with the GString, so title->str is gone after this.
  g_string_free(title, TRUE);
}

void KDoseControlPanelScreen::open_tank_level_entry(int item) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kNumberPad,
              TextSpec{0, metric() ? "Current Tank Level (liters)" : "Current Tank Level (gallons)", nullptr}.translated(),
              -1, -1);
  // Without GUI data, or with a product index outside the tank record, the keypad starts at 0.0.
  const double gallons =
      data() && product_index() < kKDoseProductCount
          ? data()->live().kdose_tank_record.remaining_gallons[static_cast<std::size_t>(product_index())]
          : 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", shown(gallons, kKDoseLitresPerGallon));
  editor.set_edit_text(-1, text);
}

bool KDoseControlPanelScreen::send_tank_level(const char* text, EditResult* result) {
  double gallons = 0.0;
  // Converts the entry to gallons and fills result on refusal; the false return tells the caller's
  // apply_value to keep the keypad open.
  if (!kdose_checked_entry(text, kKDoseLitresPerGallon, metric(),
                           veltrin::config::PlanterConfig_Fertility_CTProduct_tank_volume_limits(), &gallons, result)) {
    return false;
  }
  post_tank_level(product_index(), gallons);
  return true;
}

}  // namespace Gui
