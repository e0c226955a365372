// The down force tile's boxes: titles, loads in pounds (kilograms in
// metric units), the margin and the ground contact in percent; its refresh
// from the down-force block, its frames and its release.
#include "gui/dashboard/system_tiles/dashboard_down_force.h"

#include <array>

#include "PlanterConfig.pb.h"
#include "gui/dashboard/system_tiles/down_force_rows.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "options/options.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_DownForce;

constexpr uint32_t kDownForceMask0 = 0x4081820;
constexpr uint32_t kDownForceMask1 = 0x40000;
// Any other display mode asks for the lowest and highest rows, which update_row_figures() grants
// only in the large class with two or more valid rows.
constexpr int kAverageDisplayMode = 1;
constexpr int kAlertStatus = 4;
constexpr int kGoodStatus = 1;

// The figures' frames, relative to the tile.
constexpr Rect kLowFrame{1, 30, 87, 47};
constexpr Rect kHighFrame{94, 30, 87, 47};
// Spans both row frames: the low one starts at 1 and the high one ends at 94 + 87 = 181 = 1 + 180.
// Queuing this one area therefore repaints either form.
constexpr Rect kAverageFrame{1, 30, 180, 47};

// The margin and the ground contact frames of a size class; null for a
// class the tile has no frames in.
const Rect* margin_frame(int size_class) {
  // The frames are static because their addresses are returned and used after the function has
  // ended.
  static constexpr Rect kLarge{1, 81, 180, 46};
  static constexpr Rect kSix{1, 29, 180, 40};
  static constexpr Rect kTall{1, 29, 150, 40};
  switch (size_class) {
    case kLargeTileClass:
      return &kLarge;
    case kSixTileClass:
      return &kSix;
    case kTallTileClass:
      return &kTall;
    default:
      // On null, store_frame_status() still stores the status but queues no area, and draw()
      // leaves the frame out.
      return nullptr;
  }
}

const Rect* ground_contact_frame(int size_class) {
  static constexpr Rect kLarge{1, 132, 180, 46};
  static constexpr Rect kSix{1, 74, 180, 40};
  static constexpr Rect kTall{1, 74, 150, 40};
  switch (size_class) {
    case kLargeTileClass:
      return &kLarge;
    case kSixTileClass:
      return &kSix;
    case kTallTileClass:
      return &kTall;
    default:
      return nullptr;
  }
}

constexpr RgbColor kDownForceText{0, 0, 0};

// A box that shows a fixed text only.
TileTextBoxFormat down_force_title_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kDownForceText, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// A load in pounds, in kilograms in metric units.
TileTextBoxFormat down_force_load_row(int32_t id) {
  TileTextBoxFormat row = down_force_title_row(id);
  row.format = "%.0f";
  row.scale = kPoundsToKilograms;
  row.units_text = tile_text(" lbs");
  row.alt_units_text = tile_text(" kg");
  row.placeholder = "--";
  return row;
}

// A load that shows 0 below zero.
TileTextBoxFormat down_force_margin_row(int32_t id) {
  TileTextBoxFormat row = down_force_load_row(id);
  // This format has no conversion, so it prints a plain 0. It applies below the switch point of
  // 0.0 taken over from the title row, and format2 from there on: -35 shows 0, 120 shows 120.
  row.format = "0";
  row.format2 = "%.0f";
  return row;
}

// "Low %d" or "High %d" of a row number.
TileTextBoxFormat down_force_row_number_row(int32_t id, const char* format, const char* placeholder) {
  TileTextBoxFormat row = down_force_title_row(id);
  row.format = tile_text(format);
  row.placeholder = tile_text(placeholder);
  return row;
}

// Kept in id order, because update() addresses the boxes by these same numbers: 2 is the average
// load, 3 and 4 the lowest row, 5 and 6 the highest, 8 the margin and 11 the ground contact.
// Moving an entry means changing those indices too.
std::array<TileTextBoxFormat, DashboardDownForce::kBoxCount> down_force_rows = {{
    down_force_title_row(0),
    down_force_title_row(1),
    down_force_load_row(2),
    down_force_row_number_row(3, "Low %d", "Low"),
    down_force_load_row(4),
    down_force_row_number_row(5, "High %d", "High"),
    down_force_load_row(6),
    down_force_title_row(7),
    down_force_margin_row(8),
    down_force_title_row(9),
    down_force_title_row(10),
    // Ground contact in percent, "100" from 99.95.
    {11, 0, kTileBoxGrey, kDownForceText, "%.0f", tile_text("100"), 99.95f, 1.0f, tile_text("%"), tile_text("%"), "--"},
}};

}  // namespace

DashboardDownForce::DashboardDownForce() : BoxedTile(4) {
  set_text_boxes(down_force_rows.data(), down_force_layouts.data(), boxes_, kBoxCount);
}

void DashboardDownForce::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kDownForceMask0, kDownForceMask1, 0, 0);
}

// The status is stored even when there is no area to queue, so draw() has the current one once the
// tile gets a size class with that frame.
void DashboardDownForce::store_frame_status(int* stored, int status, const Rect* area) {
  if (*stored == status) return;
  *stored = status;
  if (area != nullptr) queue_redraw_rect(*area, 0);
}

void DashboardDownForce::update(GuiData data, bool force) {
  if (!data) return;
  const DownForceStatus& block = data->live().down_force;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  bool redraw = force;
  // A change of the overall status recolours the tile body, so it redraws the whole tile; a change
  // of a single frame's status queues only that frame.
  if (block.overall_status != status()) {
    set_status(block.overall_status);
    redraw = true;
  }
  set_enabled(!data->system_mode_is_2());
  // False for a record with nothing recorded, which blanks the figures whatever the statuses say.
  const bool show = data->planting_data_record().kind != kReplayNothingRecorded;
  const bool figure = status_shows_figure(status());

  // With the refresh limit on, the row figures wait for the two-second bit unless the update is
  // forced. The margin and the ground contact below are refreshed on each call.
  const bool rows_due = opt::limit_gradient_refresh == 0 || force || (data->change_word(0) & kTwoSecondBit) != 0;
  if (rows_due) update_row_figures(data, figure, show);

  // Stored before the figure is set, since the next statement tests the new margin_status_. The
  // ground contact follows the same order.
  store_frame_status(&margin_status_, block.margin_status, margin_frame(size_class()));
  boxes_[8].set_float_value(widget, units, figure && margin_status_ != 0 && show, block.average_margin);

  store_frame_status(&ground_contact_status_, block.ground_contact_status, ground_contact_frame(size_class()));
  // A negative ground contact counts as no figure, in addition to a status of 0.
  boxes_[11].set_float_value(widget, units,
                             figure && ground_contact_status_ != 0 && block.average_ground_contact >= 0.0f && show,
                             block.average_ground_contact);

  if (redraw) queue_redraw();
}

void DashboardDownForce::update_row_figures(GuiData data, bool figure, bool show) {
  const DownForceStatus& block = data->live().down_force;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  const DownForceRowScan rows = show ? scan_down_force_rows(block) : DownForceRowScan{};
  const bool large = size_class() == kLargeTileClass;
  // The lowest and highest rows need two valid rows to differ. With one valid row the average form
  // is used even in the other display mode, and with none its figure is blank.
  const bool average =
      large && (data->display_config().down_force_display_mode == kAverageDisplayMode || rows.valid < 2);
  const bool low_high = large && !average;
  if (average) {
    boxes_[2].set_float_value(widget, units, figure && rows.valid > 0, block.average_load);
  } else if (low_high) {
    // Reached only with at least two valid rows, which is what the two indices from the scan rely
    // on.
    const DownForceRowStatus& lowest = block.rows[static_cast<std::size_t>(rows.lowest)];
    const DownForceRowStatus& highest = block.rows[static_cast<std::size_t>(rows.highest)];
    store_frame_status(&low_status_, lowest.row_status, &kLowFrame);
    store_frame_status(&high_status_, highest.row_status, &kHighFrame);
    // Row indices start at 0 and the shown numbers at 1, so index 0 reads "Low 1".
    boxes_[3].set_int_value(widget, units, figure, rows.lowest + 1);
    boxes_[4].set_float_value(widget, units, figure, lowest.average_load);
    boxes_[5].set_int_value(widget, units, figure, rows.highest + 1);
    boxes_[6].set_float_value(widget, units, figure, highest.average_load);
  }
  if (average != average_form_ || low_high != low_high_form_) {
    average_form_ = average;
    low_high_form_ = low_high;
    queue_redraw_rect(kAverageFrame, 0);
  }
  // In the large class one of the two forms is on; in the other classes neither is, so boxes 1 to
  // 6 are all hidden there.
  boxes_[1].set_hidden(!average_form_);
  boxes_[2].set_hidden(!average_form_);
  for (int i = 3; i <= 6; ++i) boxes_[i].set_hidden(!low_high_form_);
}

// Paints from the statuses and the form kept by the last update, without reading the data. The
// order matters: the body first, the frames on it, and the text last so that nothing covers it.
int DashboardDownForce::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), status());
  if (low_high_form_) {
    draw_tile_frame_at(cr, kLowFrame, low_status_);
    draw_tile_frame_at(cr, kHighFrame, high_status_);
  } else if (average_form_) {
    // The average has no status of its own: an overall status of 4 gives the alert frame, any
    // other the good one.
    draw_tile_frame_at(cr, kAverageFrame, status() == kAlertStatus ? kAlertStatus : kGoodStatus);
  }
  if (const Rect* frame = margin_frame(size_class)) draw_tile_frame_at(cr, *frame, margin_status_);
  if (const Rect* frame = ground_contact_frame(size_class)) draw_tile_frame_at(cr, *frame, ground_contact_status_);
  draw_text_boxes(cr);
  return status();
}

void DashboardDownForce::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (!status_shows_figure(status())) return;
  // Falls back to the shared data when the tile holds none. If that is null too, or the system is
  // not Kalvorn, the Nimbrel screen opens.
  const GuiData model = data() ? data() : gui_data();
  const bool kalvorn = model && model->config().config.config().down_force().down_force_system() ==
                                    PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  open_tile_window(kalvorn ? kLevel2KalvornWindow : kLevel2NimbrelWindow);
}

}  // namespace Gui
