// The hex shaft tile's tables and its refresh from the hex-shaft block.
#include "gui/dashboard/seeding_tiles/dashboard_hex_shaft.h"

#include <algorithm>
#include <array>

#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

namespace {

// Passed as the first two masks of the subscription; the other two are 0.
constexpr uint32_t kHexShaftMask0 = 0x881000;
constexpr uint32_t kHexShaftMask1 = 0x40000;

// No reading, and the bounds of "Good" and of the held ends.
constexpr float kNoReading = 1000.0f;
// Errors within this bound never reach the number format, so a rounded "+0" or "-0" cannot appear:
// 0.75 reads "Good", 0.8 reads "+1".
constexpr float kGoodBound = 0.75f;
constexpr float kHeldBound = 99.9f;

// The first error box of each drive count (1 to 3).
constexpr std::array<int, 4> kFirstErrorBox = {0, 2, 3, 5};

// Titles need no format, as their texts come from the layout entries.
TileTextBoxFormat hex_title_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// An error in percent: "+" from 0 on.
TileTextBoxFormat hex_error_row(int32_t id) {
  // The threshold of 0 selects between the formats. The negative one needs no sign of its own,
  // since "%.0f" already prints the minus.
  return {id, 0, kTileBoxGrey, kTileBlack, "%.0f", "+%.0f", 0.0f, 1.0f, tile_text("%"), tile_text("%"), "--"};
}

// Boxes 0 and 1 are two versions of the title. In the small class box 0 has two lines, 37 high,
// above a single error; box 1 has one line, 22 high, to leave room for two or three errors stacked
// below it. In the wide class they are alike, and the errors stand side by side.
TileTextBoxLayout hex_layout(int32_t index, TileLayoutEntry wide, TileLayoutEntry small) {
  return {index, {{wide, small}}};
}

std::array<TileTextBoxFormat, DashboardHexShaft::kBoxCount> hex_rows = {{
    hex_title_row(0),
    hex_title_row(1),
    hex_error_row(2),
    hex_error_row(3),
    hex_error_row(4),
    hex_error_row(5),
    hex_error_row(6),
    hex_error_row(7),
}};

// Entry 0 holds size class 1, entry 1 size class 2.
std::array<TileTextBoxLayout, DashboardHexShaft::kBoxCount> hex_layouts = {{
    hex_layout(0, {1, tile_text("Hex Shaft Error"), {1, 0, 152, 38}, kTileBoxCentred, 21, 13, 6},
               {2, tile_text("Hex\nShaft"), {0, 2, 70, 37}, kTileBoxCentred, 15, 10, 3}),
    hex_layout(1, {1, tile_text("Hex Shaft Error"), {1, 0, 152, 38}, kTileBoxCentred, 21, 13, 6},
               {2, tile_text("Hex Shaft"), {0, 2, 70, 22}, kTileBoxCentred, 15, 10, 3}),
    hex_layout(2, {1, {}, {1, 38, 152, 42}, kTileBoxCentred, 28, 16, 6},
               {2, {}, {0, 40, 70, 38}, kTileBoxCentred, 26, 16, 6}),
    hex_layout(3, {1, {}, {1, 38, 70, 42}, kTileBoxCentred, 28, 16, 6},
               {2, {}, {0, 30, 70, 20}, kTileBoxCentred, 26, 16, 6}),
    hex_layout(4, {1, {}, {83, 38, 70, 42}, kTileBoxCentred, 28, 16, 6},
               {2, {}, {0, 58, 70, 20}, kTileBoxCentred, 26, 16, 6}),
    hex_layout(5, {1, {}, {1, 38, 46, 42}, kTileBoxCentred, 26, 16, 6},
               {2, {}, {0, 22, 70, 20}, kTileBoxCentred, 21, 9, 6}),
    hex_layout(6, {1, {}, {53, 38, 48, 42}, kTileBoxCentred, 26, 16, 6},
               {2, {}, {0, 43, 70, 20}, kTileBoxCentred, 21, 9, 6}),
    hex_layout(7, {1, {}, {107, 38, 46, 42}, kTileBoxCentred, 26, 16, 6},
               {2, {}, {0, 64, 70, 20}, kTileBoxCentred, 21, 9, 6}),
}};

// One drive's error: "--" without a figure or a reading, "Good" near 0,
// "+100" and "-100" at the ends, else the value with the box's formats.
void show_error(TextBox& box, GtkWidget* widget, int units, bool figure, float error) {
  static TextArg good = tile_text("Good");
  static TextArg plus_hundred = tile_text("+100");
  static TextArg minus_hundred = tile_text("-100");
  const TextArg no_suffix;
  // Must come before the bounds below: a reading of 1000 would otherwise pass for a held end and
  // show "+100".
  if (!figure || error == kNoReading || error == -kNoReading) {
    box.set_float_value(widget, units, 0, error);
  } else if (error >= -kGoodBound && error <= kGoodBound) {
    box.set_text(widget, &good, &no_suffix);
  } else if (error >= kHeldBound) {
    // The held texts are set with an empty suffix, so they appear without the percent sign that
    // the formatted values carry.
    box.set_text(widget, &plus_hundred, &no_suffix);
  } else if (error < -kHeldBound) {
    box.set_text(widget, &minus_hundred, &no_suffix);
  } else {
    box.set_float_value(widget, units, 1, error);
  }
}

}  // namespace

// The tables have static storage, so the pointers handed over stay valid for the life of the tile.
DashboardHexShaft::DashboardHexShaft() : BoxedTile(9) {
  set_text_boxes(hex_rows.data(), hex_layouts.data(), boxes_, kBoxCount);
}

void DashboardHexShaft::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kHexShaftMask0, kHexShaftMask1, 0, 0);
}

void DashboardHexShaft::update(GuiData data, bool force) {
  if (!data) return;
  const hex_shaft_error_t& block = data->live().hex_shaft;
  bool redraw = force;
  if (block.state != status()) {
    set_status(block.state);
    redraw = true;
  }
  set_enabled(!data->system_mode_is_2());
  // Evaluated after set_status, so it judges the status of this refresh. Without a figure the
  // drives in use still keep their boxes, which then show "--".
  const bool figure = status_shows_figure(status()) && data->planting_data_record().kind != kReplayNothingRecorded;
  // The clamp keeps the index into kFirstErrorBox and the drive index into error_pct in range. A
  // count of 0 is shown as one drive, a count of 5 as three.
  const int drives = std::clamp(block.drive_count, 1, 3);
  boxes_[0].set_hidden(drives != 1);
  boxes_[1].set_hidden(drives == 1);
  const int first = kFirstErrorBox[static_cast<std::size_t>(drives)];
  // The drive counts own separate boxes: one drive has box 2, two have 3 and 4, three have 5 to 7.
  // With two drives, first is 3, so 3 and 4 are shown and 2, 5, 6 and 7 are hidden.
  for (int i = 2; i < kBoxCount; ++i) boxes_[i].set_hidden(i < first || i >= first + drives);
  const int units = data->display_config().display_units;
  for (int drive = 0; drive < drives; ++drive) {
    // Hidden boxes are not refreshed; they get their value in the update that shows them.
    show_error(boxes_[first + drive], drawing_area(), units, figure, block.error_pct[static_cast<std::size_t>(drive)]);
  }
  if (redraw) queue_redraw();
}

}  // namespace Gui
