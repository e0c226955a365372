/*
 * Shows the figures of one planter row and lets the operator step between rows, open detail pages
 * and replay the seed strip. Showing the screen picks a row and fills it through set_row, then
 * subscribes to the tick, and each later update refills the groups from the model. The fill
 * methods leave codes behind in members, which decide the colours and which touches open a page.
 * Zoom, offset and the paused flag belong to the strip alone: the replay buttons change them and
 * draw passes them on.
 */
#include "gui/home/row_details/row_details_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "gui/dashboard_base/level_two/level2_base_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/down_force_details.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/row_details/row_details_layout.h"
#include "gui/live_seed/live_seed_panel.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "gui/live_seed/live_seed_view.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "packets/gps_status_block.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kRowDetailsContentStyle = 9;
constexpr int32_t kRowDetailsConfigAdvancedWindow = 70;
constexpr int32_t kRowDetailsAdvancedGpsPage = 5;
constexpr int kRowDetailsLastZoom = kLiveSeedLastScreenZoom;
// The live-seed view with its distance scale.
constexpr int kRowDetailsLiveSeedLayout = 0;
constexpr Rect kRowDetailsLiveSeedStrip{6, 362, 526, 110};
constexpr Rect kRowDetailsNoInnerRect{0, 0, 0, 0};
// The three down-force lines, then the placement cell (absolute).
constexpr std::array<Rect, RowDetailsScreen::kStatusCells> kRowDetailsCellRects{{
    {7, 173, 182, 40},
    {7, 215, 182, 40},
    {7, 257, 182, 40},
    {9, 311, 300, 44},
}};
constexpr int kRowDetailsPlacementCell = 3;
// The placement cell's code: yellow while the blink shows it.
constexpr int kRowDetailsPlacementCode = 3;

// All four edges count as inside: for the placement cell, x from 9 to 309 and y from 311 to 355.
bool row_details_holds(const Rect& r, double x, double y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

}  // namespace

// The speed status is tested first, so status 0 with fix state 5 gives "Speed\n--" and not
// "Unstable\nGPS". Fix states without a case, such as 3 and 4, end in "GPS\nError".
TextSpec gps_state_text(int speed_status, int fix_state) {
  if (speed_status == 0 || speed_status == 13) return {0, "Speed\n--", nullptr};
  switch (fix_state) {
    case 0:
    case 8:
      return {0, "No\nGPS", nullptr};
    case 1:
    case 7:
      return {0, "No GPS\nReadings", nullptr};
    case 2:
    case 6:
      return {0, "Too Few\nSatellites", nullptr};
    case 5:
      return {0, "Unstable\nGPS", nullptr};
    default:
      return {0, "GPS\nError", nullptr};
  }
}

RowDetailsScreen::RowDetailsScreen(int32_t window_id) : ConfigScreen(window_id) {
  // Before the boxes: the buttons take the content origin while the screen is not yet framed.
  set_setting_buttons(row_details_buttons.data(), buttons_.data(), kRowDetailsButtons);
  set_text_boxes(row_details_boxes().data(), boxes_.data(), kRowDetailsBoxes);
  // The update passes this same code each time, so there only a change of blink phase makes the
  // placement cell redraw.
  cells_[kRowDetailsPlacementCell].code = kRowDetailsPlacementCode;
}

void RowDetailsScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int32_t row_param = 1;
  show_with_params(data, widget, 0, &row_param);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  // Read only after show_with_params, which takes in the window's parameters. The row is then
  // passed by pointer, so select_active_row can replace a disabled row before it is shown.
  int32_t row = side_param1();
  if (data) data->select_active_row(&row);
  set_row(row, 1);
  // Must follow set_row, whose update refreshes the population code; tested earlier, it would be
  // the code of the row shown before. For a row that is planting, the zoom stays as it was last
  // left.
  if (population_code_ == kNotPlantingCode) zoom_ = kRowDetailsLastZoom;
  if (data) data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
}

// The row is 0-based and the title 1-based: row 0 reads "Row 1 Details". With refresh other than 1
// the old figures stay until the next update.
void RowDetailsScreen::set_row(int row, int refresh) {
  row_ = row;
  set_window_params(row, 0, -1);
  set_title(TextArg(format_with_number(TextSpec{0, "Row %d Details", nullptr}, row + 1).c_str()));
  paused_ = false;
  if (refresh == 1) update(gui_data(), 1);
}

void RowDetailsScreen::update(GuiData data, int first) {
  if (!data) return;
  // Sampled once, before the groups are filled, so that everything coloured in this update blinks
  // in the same phase.
  blink_ = data->blink_phase_slow();
  const int units = data->display_config().display_units;
  fill_population(*data, units);
  fill_singulation(*data, units);
  fill_down_force(*data, units);
  fill_vacuum(*data, units);
  fill_ride(*data, units);
  fill_speed(*data, units);
  fill_loss(*data, units);
  fill_placement(*data, units);
  set_cell(kRowDetailsPlacementCell, kRowDetailsPlacementCode);
  if (first == 1) {
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  } else {
    // The strip is queued on every later update because its picture moves even when no code
    // changes; the status cells queue themselves in set_cell.
    queue_redraw(kRowDetailsLiveSeedStrip);
  }
}

void RowDetailsScreen::colour_button(int button, int code) {
  const int blink = code == 3 || code == 5 ? blink_ : 0;
  buttons_[static_cast<std::size_t>(button)].set_style(drawing_area(), code, blink);
}

void RowDetailsScreen::set_cell(int cell, int code) {
  StatusCell& shown = cells_[static_cast<std::size_t>(cell)];
  // Only codes 3 and 5 blink. For the others the phase is stored as 0, so code 1 compares equal at
  // both phases and returns early, while code 3 redraws whenever the phase flips.
  const int blink = code == 3 || code == 5 ? blink_ : 0;
  if (shown.code == code && shown.blink == blink) return;
  shown.code = code;
  shown.blink = blink;
  queue_redraw(kRowDetailsCellRects[static_cast<std::size_t>(cell)]);
}

void RowDetailsScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  // The scale's labels are painted with the strip and are not text boxes, so they are added to the
  // base's list here.
  const std::vector<std::string>& labels = painted_live_seed_labels();
  texts->insert(texts->end(), labels.begin(), labels.end());
}

void RowDetailsScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kRowDetailsContentStyle, 0);
  draw_setting_buttons(cr);
  for (int i = 0; i < kStatusCells; ++i) {
    const StatusCell& cell = cells_[static_cast<std::size_t>(i)];
    // These rectangles are absolute, unlike the layout tables: each y is that of the cell's label
    // box plus 51, so 122 becomes 173 and 260 becomes 311. The frames come after the buttons they
    // lie on and before the texts, which would otherwise be covered.
    draw_tile_frame(cr, kRowDetailsCellRects[static_cast<std::size_t>(i)], kRowDetailsNoInnerRect, cell.code, true,
                    blink_);
  }
  draw_text_boxes(cr);
  draw_frame(cr);
  draw_live_seed_view(cr, drawing_area(), kRowDetailsLiveSeedStrip, row_, zoom_, offset_feet_, paused_,
                      kRowDetailsLiveSeedLayout);
}

void RowDetailsScreen::update_enter_label() { update_nav_buttons(); }

void RowDetailsScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

int RowDetailsScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int button_index, EditResult*) {
  switch (button_index) {
    case kDownForceButton:
      show_down_force_details();
      break;
    case kVacuumButton:
      if (vacuum_status_ != 0) show_window(kLevel2VacuumWindow, 0, 0, 1, -1);
      break;
    case kSpeedButton:
      // The GPS page opens only when the speed is simulated or the fix is unstable or unusable;
      // otherwise the touch does nothing.
      if (simulated_ == 1 || fix_state_ == kGpsStateUnstable || fix_state_ == kGpsStateUnusable) {
        show_window(kRowDetailsConfigAdvancedWindow, 1, kRowDetailsAdvancedGpsPage, 1, -1);
      }
      break;
    case kPlacementButton:
      // The placement button also spans the seed strip, so the touch point is checked and only the
      // cell itself opens the page.
      if (row_details_holds(kRowDetailsCellRects[kRowDetailsPlacementCell], event->x, event->y))
        show_window(kLevel2PlacementWindow, 0, 0, 1, -1);
      break;
    // The replay cases change state without queuing a redraw; the next update queues the strip.
    case kRewindButton:
      rewind();
      break;
    case kPlayPauseButton:
      paused_ = !paused_;
      break;
    case kForwardButton:
      forward();
      break;
    default:
      break;
  }
  return item;
}

// While running, this widens the view by one zoom step and returns to offset 0. While paused, it
// moves back by one view length, stopping where the view would pass the longest distance. With a
// view of 15 feet and a longest of 40, the offset goes 15, then 25 instead of 30, since 30 + 15
// exceeds 40. At the widest zoom the offset stays 0.
void RowDetailsScreen::rewind() {
  if (!paused_) {
    zoom_ = std::min(zoom_ + 1, kRowDetailsLastZoom);
    offset_feet_ = 0.0f;
    return;
  }
  const float step = kLiveSeedZoomFeet[static_cast<std::size_t>(zoom_)];
  const float longest = kLiveSeedZoomFeet[kRowDetailsLastZoom];
  offset_feet_ += step;
  if (offset_feet_ + step > longest) offset_feet_ = longest - step;
}

// Mirrors rewind: narrows the view while running, down to zoom 0, and moves the offset back
// towards 0 while paused. After a clamped offset of 25 with a view of 15, the steps are 10 and
// then 0.
void RowDetailsScreen::forward() {
  if (!paused_) {
    zoom_ = std::max(zoom_ - 1, 0);
    offset_feet_ = 0.0f;
    return;
  }
  offset_feet_ = std::max(0.0f, offset_feet_ - kLiveSeedZoomFeet[static_cast<std::size_t>(zoom_)]);
}

int RowDetailsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void RowDetailsScreen::browse_enter() { show_window(kRowSelectionWindow, 0, 0, 1, -1); }

void RowDetailsScreen::browse_up() {
  const GuiData data = gui_data();
  if (data) set_row(data->next_row_index(row_), 1);
}

void RowDetailsScreen::browse_down() {
  const GuiData data = gui_data();
  if (data) set_row(data->previous_row_index(row_), 1);
}

int RowDetailsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
