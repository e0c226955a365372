/*
 * Fills, draws and handles touches for one product's status tile from two tables, layouts and
 * formats, that are indexed by the same box numbers. update() works out the product's state, then
 * sets columns, lowest and highest rows and gradient in that order, because each step reads
 * members the step before has stored. draw() only paints what the last update left in those
 * members, and release() picks the window to open from them. A product that is absent or disabled
 * takes a separate path that clears the figures and shows two words instead.
 */
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_status.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <initializer_list>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/dashboard/tile_base/scaled_image.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/window/window_manager.h"
#include "options/options.h"

namespace Gui {

namespace {

using Product = veltrin::config::PlanterConfig_Fertility_Product;
using MeridoxStatus = DashboardKDoseMeridoxStatus;

// Indexed by the clamped product, so the order has to stay product 1, then product 2.
constexpr int kStatusTileIds[kKDoseProducts] = {28, 29};

// The classes of a layout row's five entries, the large cell first.
constexpr int kStatusClasses[5] = {kLargeTileClass, kSixTileClass, kTallTileClass, kWideTileClass, kSmallTileClass};

struct StatusFonts {
  int largest;
  int smallest;
  int step;
};
constexpr StatusFonts kFont21{21, 13, 6};
constexpr StatusFonts kFont18{18, 15, 3};
constexpr StatusFonts kFont14{14, 11, 3};
constexpr StatusFonts kFont45{45, 30, 10};
constexpr StatusFonts kFont28{28, 16, 6};
// Differs from kFont21 only in its smallest size, 12 instead of 13, for the low rate line of the
// wide and small cells.
constexpr StatusFonts kFont21Small{21, 12, 6};
constexpr StatusFonts kFont26{26, 16, 6};
constexpr StatusFonts kFont11{11, 8, 3};
constexpr StatusFonts kFont10{10, 8, 3};
constexpr StatusFonts kFont23{23, 15, 5};

// One cell of the table; an empty rect: the box is not shown in that class.
struct StatusCell {
  Rect rect;
  StatusFonts fonts;
};

// A box's entries in classes 0, 5, 6, 1 and 2.
TileTextBoxLayout status_layout(int index, std::initializer_list<StatusCell> cells, TextArg text = TextArg()) {
  // Entries follow the order of kStatusClasses, so a caller has to list exactly five cells: large,
  // six, tall, wide, small. A cell in the wrong place would give its rect to another size class.
  TileTextBoxLayout layout{index, {}};
  int j = 0;
  for (const StatusCell& cell : cells) {
    layout.entries[static_cast<std::size_t>(j)] = {
        kStatusClasses[j], text, cell.rect, kTileBoxCentred, cell.fonts.largest, cell.fonts.smallest, cell.fonts.step};
    ++j;
  }
  return layout;
}

constexpr Rect kNone{};

// The rate boxes of a column set at x positions (classes 0 and 5, then 6
// and 1), y 28 / 24 / 24 / 59 and heights 51 / 40 / 40 / 23.
TileTextBoxLayout rate_layout(int index, int x_large, int x_tall, int w_large, int w_tall, StatusFonts fonts) {
  // The small cell gets no rect for these boxes, which is why refresh_columns() falls back to one
  // column there. The wide cell uses the tall cell's x positions because both are 154 wide.
  return status_layout(index, {{{x_large, 28, w_large, 51}, fonts},
                               {{x_large, 24, w_large, 40}, fonts},
                               {{x_tall, 24, w_tall, 40}, fonts},
                               {{x_tall, 59, w_tall, 23}, fonts},
                               {kNone, fonts}});
}

// The target boxes of a column set: y 92 and 72, heights 18 and 13.
TileTextBoxLayout target_layout(int index, int x_large, int x_tall, int w_large, int w_tall) {
  // Only the three cells that can hold a gradient have target lines; in the wide and small cells
  // the rate stands alone.
  return status_layout(index, {{{x_large, 92, w_large, 18}, kFont14},
                               {{x_large, 72, w_large, 13}, kFont14},
                               {{x_tall, 72, w_tall, 13}, kFont14},
                               {kNone, kFont14},
                               {kNone, kFont14}});
}

// Each label is centred under a quarter of the gradient. In the large cell the boxes start at 23,
// 69 and 115 and are 46 wide, so their centres are 46, 92 and 138 of 184. refresh_gradient()
// computes its three label values for the same quarters.
TileTextBoxLayout scale_layout(int index, int x_large, int x_tall, int w_tall) {
  return status_layout(index, {{{x_large, 110, 46, 12}, kFont11},
                               {{x_large, 105, 46, 11}, kFont10},
                               {{x_tall, 105, w_tall, 11}, kFont10},
                               {kNone, kFont10},
                               {kNone, kFont10}});
}

// A box of the large cell only.
TileTextBoxLayout large_only_layout(int index, Rect rect, StatusFonts fonts) {
  return status_layout(index, {{rect, fonts}, {kNone, fonts}, {kNone, fonts}, {kNone, fonts}, {kNone, fonts}});
}

// A small lowest or highest row box of classes 5 and 6.
TileTextBoxLayout small_row_layout(int index, int x_six, int x_tall, int y) {
  // Callers pass y 62 for the one-column form, just above the gradient at 80, and y 94 for the
  // form with several columns, below their target line.
  return status_layout(index, {{kNone, kFont14},
                               {{x_six, y, 90, 16}, kFont14},
                               {{x_tall, y, 75, 16}, kFont14},
                               {kNone, kFont14},
                               {kNone, kFont14}});
}

// The index given to each layout equals its place in the array, 0 to 34, and the format table and
// the role constants below use the same numbers. Inserting a box means renumbering all of them
// together with kBoxCount.
std::array<TileTextBoxLayout, MeridoxStatus::kBoxCount> make_status_layouts() {
  return {{
      status_layout(0,
                    {{{0, 0, 184, 28}, kFont21},
                     {{0, 2, 184, 24}, kFont21},
                     {{0, 2, 154, 24}, kFont21},
                     {{0, 0, 154, 23}, kFont18},
                     {{0, 0, 70, 18}, kFont14}},
                    tile_text("Product")),
      status_layout(1, {{kNone, kFont14},
                        {kNone, kFont14},
                        {kNone, kFont14},
                        {{0, 23, 154, 17}, kFont14},
                        {{0, 17, 70, 18}, kFont14}}),
      status_layout(2, {{kNone, kFont14},
                        {kNone, kFont14},
                        {kNone, kFont14},
                        {{0, 42, 154, 17}, kFont14},
                        {{0, 42, 70, 17}, kFont14}}),
      status_layout(3, {{{0, 28, 184, 51}, kFont45},
                        {{0, 24, 184, 40}, kFont28},
                        {{0, 24, 154, 40}, kFont28},
                        {{0, 59, 154, 23}, kFont21Small},
                        {{0, 59, 70, 23}, kFont21Small}}),
      rate_layout(4, 5, 5, 82, 67, kFont45),
      rate_layout(5, 97, 82, 82, 67, kFont45),
      rate_layout(6, 5, 5, 51, 41, kFont28),
      rate_layout(7, 66, 56, 51, 41, kFont28),
      rate_layout(8, 128, 108, 51, 41, kFont28),
      rate_layout(9, 4, 4, 40, 35, kFont26),
      rate_layout(10, 47, 41, 40, 35, kFont26),
      rate_layout(11, 90, 78, 40, 35, kFont26),
      rate_layout(12, 133, 115, 40, 35, kFont26),
      status_layout(13,
                    {{{0, 80, 184, 12}, kFont14},
                     {{0, 58, 184, 12}, kFont14},
                     {{0, 58, 154, 12}, kFont14},
                     {kNone, kFont14},
                     {kNone, kFont14}},
                    tile_text("Target")),
      status_layout(14, {{kNone, kFont14}, {kNone, kFont14}, {kNone, kFont14}, {kNone, kFont14}, {kNone, kFont14}}),
      target_layout(15, 0, 0, 92, 77),
      target_layout(16, 92, 77, 92, 77),
      target_layout(17, 0, 0, 61, 51),
      target_layout(18, 61, 51, 61, 51),
      target_layout(19, 123, 103, 61, 51),
      target_layout(20, 4, 4, 40, 35),
      target_layout(21, 47, 41, 40, 35),
      target_layout(22, 90, 78, 40, 35),
      target_layout(23, 133, 115, 40, 35),
      scale_layout(24, 23, 19, 38),
      scale_layout(25, 69, 58, 38),
      scale_layout(26, 115, 97, 38),
      large_only_layout(27, {1, 125, 87, 25}, kFont18),
      large_only_layout(28, {1, 150, 87, 28}, kFont23),
      small_row_layout(29, 1, 1, 62),
      small_row_layout(30, 1, 1, 94),
      large_only_layout(31, {94, 125, 87, 25}, kFont18),
      large_only_layout(32, {94, 150, 87, 28}, kFont23),
      small_row_layout(33, 92, 77, 62),
      small_row_layout(34, 92, 77, 94),
  }};
}

// One table serves the tiles of both products. The tiles are given a pointer to it, so it has
// static lifetime and must not be changed for one product alone.
std::array<TileTextBoxLayout, MeridoxStatus::kBoxCount> kdose_status_layouts = make_status_layouts();

TileTextBoxFormat status_text_row(int id) { return {id, 0, kTileBoxGrey, {0, 0, 0}, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }
// One gallon per acre is 9.354 litres per hectare, the two units named in the units box. The text
// and row number rows have no unit to convert and carry 1.0 in that place.
TileTextBoxFormat status_rate_row(int id) {
  return {id, 0, kTileBoxGrey, {0, 0, 0}, tile_text("%.1f"), {}, 0.0f, 9.354f, {}, {}, "--"};
}
TileTextBoxFormat status_figure_row(int id) {
  return {id, 0, kTileBoxGrey, {0, 0, 0}, "%.1f", {}, 0.0f, 9.354f, {}, {}, {}};
}
TileTextBoxFormat status_row_number_row(int id, const char* format) {
  return {id, 0, kTileBoxGrey, {0, 0, 0}, tile_text(format), {}, 0.0f, 1.0f, {}, {}, {}};
}

// The first loop gives every box a plain text row with its own id, and the later loops overwrite
// the numeric ones, so the plain fill has to stay first. Box 13 lies inside the rate range but
// holds a word, hence its exception.
std::array<TileTextBoxFormat, MeridoxStatus::kBoxCount> make_status_rows() {
  std::array<TileTextBoxFormat, MeridoxStatus::kBoxCount> rows{};
  for (int i = 0; i < MeridoxStatus::kBoxCount; ++i) rows[static_cast<std::size_t>(i)] = status_text_row(i);
  for (int i = 3; i <= 23; ++i) rows[static_cast<std::size_t>(i)] = i == 13 ? status_text_row(i) : status_rate_row(i);
  for (const int i : {24, 25, 26, 28, 32}) rows[static_cast<std::size_t>(i)] = status_figure_row(i);
  for (const int i : {27, 29, 30}) rows[static_cast<std::size_t>(i)] = status_row_number_row(i, "Low %d");
  for (const int i : {31, 33, 34}) rows[static_cast<std::size_t>(i)] = status_row_number_row(i, "High %d");
  return rows;
}

std::array<TileTextBoxFormat, MeridoxStatus::kBoxCount> kdose_status_rows = make_status_rows();

// Boxes by role.
constexpr int kMeridoxHeaderBox = 0;
constexpr int kFieldProductBox = 1;
constexpr int kUnitsBox = 2;
constexpr int kTargetLabelBox = 13;
constexpr int kFirstScaleBox = 24;
constexpr int kLowestLabelBox = 27;
constexpr int kLowestRateBox = 28;
constexpr int kLowestSmallBox = 29;
constexpr int kLowestSmallSecondBox = 30;
constexpr int kHighestLabelBox = 31;
constexpr int kHighestRateBox = 32;
constexpr int kHighestSmallBox = 33;
constexpr int kHighestSmallSecondBox = 34;
// The first rate and target box of each column count 0..4.
constexpr int kFirstRateBox[5] = {-1, 3, 4, 6, 9};
// Indexed by column count, with -1 for no columns, so a count of 0 must not be used as an index.
// Three columns, for example, use rate boxes 6 to 8 and target boxes 17 to 19. Box 14, the target
// of a single column, has an empty rect in all classes: there the gradient's middle label gives
// the target.
constexpr int kFirstTargetBox[5] = {-1, 14, 15, 17, 20};

// The lower part of each side, redrawn when its row's state changes.
constexpr Rect kLowestSide{-1, 123, 91, 57};
// Each side is its frame grown by 2 on all edges: the frame at 94, 125 with size 87 by 53 becomes
// 92, 123 with size 91 by 57. The frame's outline is then repainted whole, so a moved frame needs
// its side moved too.
constexpr Rect kHighestSide{92, 123, 91, 57};
constexpr Rect kLowestFrame{1, 125, 87, 53};
constexpr Rect kHighestFrame{94, 125, 87, 53};
constexpr int kRowTouchTop = 122;
constexpr double kProductMarkerReach = 12;
constexpr double kRowMarkerReach = 7;

// Any product number is forced to 0 or 1, because product_ later indexes the tile ids and the live
// products without another check.
int status_product_index(int product) { return std::clamp(product, 0, kKDoseProducts - 1); }

// Statuses 0 and 13 mark a tile without a figure.
bool shows_figure(int status) { return status != 0 && status != 13; }

bool gradient_class(int size_class) {
  return size_class == kLargeTileClass || size_class == kSixTileClass || size_class == kTallTileClass;
}

void set_plain_text(TextBox& box, GtkWidget* widget, const char* text) {
  const TextArg arg(text);
  box.set_text(widget, &arg, nullptr);
}

void fill_diamond(cairo_t* cr, double x, double y, double reach) {
  cairo_move_to(cr, x, y + reach);
  cairo_line_to(cr, x + reach, y);
  cairo_line_to(cr, x, y - reach);
  cairo_line_to(cr, x - reach, y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The frame of a side: the tile's status, but the alert colour on a good
// tile whose row on that side is alerting or failing.
int side_frame_status(int tile_status, int row_state) {
  // With tile status 1, a row in state 5 gives frame status 4. With tile status 3 the same row
  // leaves the frame at 3, so the frames of a tile that is not applying keep the tile's own
  // status.
  return tile_status == 1 && row_state >= 4 && row_state <= 7 ? 4 : tile_status;
}

// A column's applied rate and target: a Meridox product's one column shows
// its measured rate against its target, the others their sections'.
float kdose_column_rate(const KDoseProductStatus& block, int column, bool meridox) {
  // The column is ignored for Meridox, since refresh_columns() gives it exactly one.
  return meridox ? kdose_applied_rate(block, true) : kdose_section_rate(block, column);
}

float kdose_column_target(const KDoseProductStatus& block, int column, bool meridox) {
  return meridox ? block.target : kdose_section_target(block, column);
}

}  // namespace

// The product is clamped twice because the base class is built before product_ and needs the tile
// id already.
DashboardKDoseMeridoxStatus::DashboardKDoseMeridoxStatus(int product)
    : BoxedTile(static_cast<uint32_t>(kStatusTileIds[status_product_index(product)])),
      product_(status_product_index(product)) {
  set_text_boxes(kdose_status_rows.data(), kdose_status_layouts.data(), boxes_, kBoxCount);
}

DashboardKDoseMeridoxStatus::~DashboardKDoseMeridoxStatus() {
  for (cairo_surface_t* surface : gradient_surfaces_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
}

// The widths equal the cell widths, and refresh_gradient() places its markers within them, so
// draw() can add a marker's x straight to the rect's left edge.
Rect DashboardKDoseMeridoxStatus::gradient_rect(int size_class) {
  switch (size_class) {
    case kLargeTileClass:
      return {0, 80, 184, 30};
    case kSixTileClass:
      return {0, 80, 184, 25};
    case kTallTileClass:
      return {0, 80, 154, 25};
    default:
      return {};
  }
}

void DashboardKDoseMeridoxStatus::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81400, 0x40000, 0, 0x2);
}

// The order of steps matters. The enabled flag and status are set before the refresh methods,
// which read them; refresh_columns() sets columns_, which the other two read; and refresh_rows()
// reports the row change that lets refresh_gradient() skip its time limit.
void DashboardKDoseMeridoxStatus::update(GuiData data, bool force) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& block = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  const int display_units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();

  GString* name = g_string_new(nullptr);
  veltrin::config::product_label(name, config, product_, false, true);
  set_plain_text(boxes_[kMeridoxHeaderBox], widget, name->str);
  g_string_free(name, TRUE);
  const auto& field_products = data->cff_selection().field().liquid_product();
  // The field's product list can be shorter than the planter's, so a field with one liquid product
  // leaves this box empty on the second tile.
  set_plain_text(boxes_[kFieldProductBox], widget,
                 product_ < field_products.size() ? field_products.Get(product_).blend_name().c_str() : "");
  const TextArg units = display_units == 1 ? tile_text("L / Hectare") : tile_text("Gal / Acre");
  boxes_[kUnitsBox].set_text(widget, &units, nullptr);

  set_enabled(!data->system_mode_is_2());
  // The size test comes first so that product() is not asked for an entry that does not exist; the
  // Meridox test below relies on the same guard.
  const bool configured = product_ < config.fertility().product_size() &&
                          config.fertility().product(product_).control_style() != Product::CONTROL_STYLE_DISABLED;
  const bool meridox =
      configured && config.fertility().product(product_).control_style() == Product::CONTROL_STYLE_MERIDOX;
  applying_ = kdose_applying(block);
  const int state = kdose_product_state(block, meridox);
  // A good product that is not applying becomes status 3. The comparison with the old status has
  // to come before set_status(), or a change would never be seen.
  const int status = state == 1 && !applying_ ? 3 : state;
  const bool status_changed = status != this->status();
  set_status(status);

  if (!configured) {
    const bool changed = show_no_valid_config();
    if (force || status_changed || changed) queue_redraw();
    return;
  }
  static const TextArg target_label = tile_text("Target");
  // Set again on each pass because show_no_valid_config() may have written "Config" into this same
  // box.
  boxes_[kTargetLabelBox].set_text(widget, &target_label, nullptr);
  const bool form_changed = !configured_;
  configured_ = true;
  refresh_columns(block, meridox, display_units, enabled() && status != 0);
  const bool rows_changed = refresh_rows(block, meridox, display_units);
  refresh_gradient(data, block, meridox, force, rows_changed);
  if (force || status_changed || form_changed) queue_redraw();
}

bool DashboardKDoseMeridoxStatus::show_no_valid_config() {
  const bool changed = configured_;
  configured_ = false;
  columns_ = 0;
  gradient_shown_ = false;
  rows_shown_ = false;
  marker_count_ = 0;
  lowest_row_ = -1;
  highest_row_ = -1;
  lowest_state_ = kNoRowState;
  highest_state_ = kNoRowState;
  // Hides every box from the first rate box on, then shows two of them again below. The header,
  // field product and units boxes stay visible. In the wide and small cells the units text that
  // update() has just written is replaced here, so this call has to come after it.
  for (int i = kFirstRateBox[1]; i < kBoxCount; ++i) boxes_[i].set_hidden(true);
  // The cells without a "Target" line put the two words on the units line and the rate line.
  const bool label_line = size_class() == kWideTileClass || size_class() == kSmallTileClass;
  TextBox& first = boxes_[label_line ? kUnitsBox : kFirstRateBox[1]];
  TextBox& second = boxes_[label_line ? kFirstRateBox[1] : kTargetLabelBox];
  static const TextArg no_valid = tile_text("No Valid");
  static const TextArg config_text = tile_text("Config");
  GtkWidget* widget = drawing_area();
  first.set_hidden(false);
  second.set_hidden(false);
  first.set_text(widget, &no_valid, nullptr);
  second.set_text(widget, &config_text, nullptr);
  return changed;
}

void DashboardKDoseMeridoxStatus::refresh_columns(const KDoseProductStatus& block, bool meridox, int display_units,
                                                  bool show_values) {
  int columns = 0;
  if (meridox) {
    columns = 1;
  } else {
    // Counts sections from the first and stops at the first one with a negative rate or target. If
    // sections 1, 2 and 4 have figures and 3 does not, two columns are shown and section 4 is left
    // out.
    while (columns < kKDoseShownSections && kdose_section_rate(block, columns) >= 0 &&
           kdose_section_target(block, columns) >= 0) {
      ++columns;
    }
  }
  if (size_class() == kSmallTileClass && columns >= 2) columns = 1;
  columns_ = columns;
  // Walks the box sets of all column counts so that the set of the previous count is hidden when
  // the count changes. Exactly one set stays visible, or none when columns is 0.
  for (int n = 1; n <= kKDoseShownSections; ++n) {
    for (int i = 0; i < n; ++i) {
      boxes_[kFirstRateBox[n] + i].set_hidden(n != columns);
      boxes_[kFirstTargetBox[n] + i].set_hidden(n != columns);
    }
  }
  // In the large cell the label and the gradient both start at y 80, and the gradient needs a
  // single column, so the two are not shown together.
  boxes_[kTargetLabelBox].set_hidden(columns < 2);
  if (columns == 0) return;
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < columns; ++i) {
    const float target = kdose_column_target(block, i, meridox);
    boxes_[kFirstRateBox[columns] + i].set_float_value(widget, display_units, show_values ? 1 : 0,
                                                       kdose_column_rate(block, i, meridox));
    boxes_[kFirstTargetBox[columns] + i].set_float_value(widget, display_units, show_values ? 1 : 0, target);
  }
}

bool DashboardKDoseMeridoxStatus::refresh_rows(const KDoseProductStatus& block, bool meridox, int display_units) {
  const int rows = kdose_row_count(block);
  // Has to be read before the new rows are stored, as the return value compares the presence of
  // rows before and after.
  const bool had_rows = lowest_row_ >= 0 && highest_row_ >= 0;
  int lowest = -1;
  int highest = -1;
  for (int i = 0; i < rows; ++i) {
    // Rows in state 0 take no part. The comparisons are strict, so on a tie the first row wins:
    // rates 5, 3, 3, 7, 7 give indexes 1 and 3, shown as "Low 2" and "High 4". A single usable row
    // is both lowest and highest.
    if (kdose_row_state(block, i, meridox) == 0) continue;
    const float rate = kdose_row_rate(block, i, meridox);
    if (lowest < 0 || rate < kdose_row_rate(block, lowest, meridox)) lowest = i;
    if (highest < 0 || rate > kdose_row_rate(block, highest, meridox)) highest = i;
  }
  lowest_row_ = lowest;
  highest_row_ = highest;
  const bool both = lowest >= 0 && highest >= 0;
  rows_shown_ = enabled() && size_class() == kLargeTileClass && shows_figure(status()) && both;
  GtkWidget* widget = drawing_area();
  for (const int i : {kLowestLabelBox, kLowestRateBox, kHighestLabelBox, kHighestRateBox}) {
    boxes_[i].set_hidden(!rows_shown_);
  }
  if (rows_shown_) {
    boxes_[kLowestLabelBox].set_int_value(widget, display_units, 1, lowest + 1);
    boxes_[kHighestLabelBox].set_int_value(widget, display_units, 1, highest + 1);
    boxes_[kLowestRateBox].set_float_value(widget, display_units, 1, kdose_row_rate(block, lowest, meridox));
    boxes_[kHighestRateBox].set_float_value(widget, display_units, 1, kdose_row_rate(block, highest, meridox));
  }

  // The large cell keeps the states only while its frames are shown, the six and tall cells
  // whenever both rows exist. In the other cases kNoRowState hides the small row boxes below.
  const bool keeps_states = both && (rows_shown_ || size_class() == kSixTileClass || size_class() == kTallTileClass);
  const int lowest_state = keeps_states ? kdose_row_state(block, lowest, meridox) : kNoRowState;
  const int highest_state = keeps_states ? kdose_row_state(block, highest, meridox) : kNoRowState;
  if (lowest_state != lowest_state_) queue_redraw_rect(kLowestSide, 0);
  if (highest_state != highest_state_) queue_redraw_rect(kHighestSide, 0);
  lowest_state_ = lowest_state;
  highest_state_ = highest_state;

  const bool one_column = columns_ == 1;
  boxes_[kLowestSmallBox].set_hidden(!one_column || lowest_state_ == kNoRowState);
  boxes_[kLowestSmallSecondBox].set_hidden(one_column || lowest_state_ == kNoRowState);
  boxes_[kHighestSmallBox].set_hidden(!one_column || highest_state_ == kNoRowState);
  boxes_[kHighestSmallSecondBox].set_hidden(one_column || highest_state_ == kNoRowState);
  if (lowest_state_ != kNoRowState) {
    for (const int i : {kLowestSmallBox, kLowestSmallSecondBox})
      boxes_[i].set_int_value(widget, display_units, 1, lowest + 1);
  }
  if (highest_state_ != kNoRowState) {
    for (const int i : {kHighestSmallBox, kHighestSmallSecondBox}) {
      boxes_[i].set_int_value(widget, display_units, 1, highest + 1);
    }
  }
  // Reports only that the pair appeared or vanished; a different row becoming the lowest or
  // highest does not count.
  return both != had_rows;
}

void DashboardKDoseMeridoxStatus::refresh_gradient(GuiData data, const KDoseProductStatus& block, bool meridox,
                                                   bool force, bool rows_changed) {
  const float target = kdose_column_target(block, 0, meridox);
  const float rate = kdose_column_rate(block, 0, meridox);
  // The gradient option has three levels: 0 draws the image and the markers, 1 the markers without
  // the image, and 2 or more hides both along with the scale labels.
  const bool shown = opt::disable_gradients < 2 && enabled() && shows_figure(status()) && columns_ == 1 && rate >= 0 &&
                     target >= 0 && gradient_class(size_class());
  if (shown != gradient_shown_) queue_redraw();
  gradient_shown_ = shown;
  for (int i = 0; i < 3; ++i) boxes_[kFirstScaleBox + i].set_hidden(!shown);
  if (!shown) return;
  // With the refresh limit on, positions and labels are held until the two second bit is set,
  // unless the update is forced or the rows appeared or vanished.
  const bool recompute =
      opt::limit_gradient_refresh == 0 || force || rows_changed || (data->change_word(0) & kTwoSecondBit) != 0;
  if (!recompute) return;

  // The scale reaches twice the alert distance to either side of the target. With an alert band of
  // 90 and a target of 10, band is 0.1, the scale runs from 8 to 12, and the labels read 9, 10 and
  // 11.
  const double band = (100.0 - kdose_alert_band(data->config().config.config(), product_)) / 100.0;
  gradient_low_ = (1.0 - 2.0 * band) * target;
  gradient_high_ = (1.0 + 2.0 * band) * target;
  const int width = gradient_rect(size_class()).w;
  bool moved = false;
  const int product_x = scale_position(rate, gradient_low_, gradient_high_, width, width - 1);
  moved = product_x != product_marker_x_;
  product_marker_x_ = product_x;
  const int rows = kdose_row_count(block);
  int count = 0;
  for (int i = 0; i < rows; ++i) {
    if (kdose_row_state(block, i, meridox) == 0) continue;
    const int x = scale_position(kdose_row_rate(block, i, meridox), gradient_low_, gradient_high_, width, width - 1);
    // Markers are packed without the skipped rows, so marker i is not always row i. The count test
    // comes before the comparison so that a slot not used last time counts as moved instead of
    // being compared with an old value.
    moved = moved || count >= marker_count_ || x != row_markers_[static_cast<std::size_t>(count)];
    row_markers_[static_cast<std::size_t>(count++)] = x;
  }
  // Catches rows that dropped off the end: going from three markers to two with the first two
  // unmoved shows up only in the count.
  moved = moved || count != marker_count_;
  marker_count_ = count;
  if (moved) queue_redraw_rect(gradient_rect(size_class()), 0);

  const int display_units = data->display_config().display_units;
  const double span = gradient_high_ - gradient_low_;
  const double labels[3] = {gradient_low_ + span / 4, (gradient_high_ + gradient_low_) / 2,
                            gradient_low_ + 3 * span / 4};
  for (int i = 0; i < 3; ++i) {
    boxes_[kFirstScaleBox + i].set_float_value(drawing_area(), display_units, 1, static_cast<float>(labels[i]));
  }
}

// Loads the image for a size class on first use and keeps it until the destructor destroys it.
// Every class other than large and six falls to the tall slot, so it should be called only for
// classes that have a gradient.
cairo_surface_t* DashboardKDoseMeridoxStatus::gradient_surface() {
  const int index = size_class() == kLargeTileClass ? 0 : size_class() == kSixTileClass ? 1 : 2;
  cairo_surface_t*& surface = gradient_surfaces_[static_cast<std::size_t>(index)];
  if (surface == nullptr) {
    const Rect r = gradient_rect(size_class());
    surface = create_scaled_image(index == 2 ? "./images/PopulationGradient152.png" : "./images/PopulationGradient.png",
                                  r.w, r.h);
  }
  return surface;
}

int DashboardKDoseMeridoxStatus::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  const int status = this->status();
  cairo_save(cr);
  // A tile that is not applying gets the background of status 1 when its status is 3 or 5, but the
  // frames and the return value still use the real status.
  set_status_source_color(cr, !applying_ && (status == 3 || status == 5) ? 1 : status);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  cairo_restore(cr);
  if (!gradient_class(size_class) && size_class != kWideTileClass && size_class != kSmallTileClass) return status;
  // gradient_shown_ dates from the last update, so the class being drawn is tested as well;
  // without a gradient rect there is nowhere to put the markers.
  if (gradient_shown_ && gradient_class(size_class)) {
    const Rect g = gradient_rect(size_class);
    const double x = rect.x + g.x;
    const double y = rect.y + g.y;
    cairo_save(cr);
    if (opt::disable_gradients < 1) {
      cairo_set_source_surface(cr, gradient_surface(), x, y);
      cairo_rectangle(cr, x, y, g.w, g.h);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y, g.w, g.h);
    // Cuts off markers at the ends of the scale, where half a diamond would reach past the
    // gradient. The clip lasts until cairo_restore(), without which the frames and text boxes
    // would be cut as well.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double middle = y + g.h / 2.0;
    fill_diamond(cr, x + product_marker_x_, middle, kProductMarkerReach);
    for (int i = 0; i < marker_count_; ++i) {
      fill_diamond(cr, x + row_markers_[static_cast<std::size_t>(i)], middle, kRowMarkerReach);
    }
    cairo_restore(cr);
  }
  if (rows_shown_) {
    draw_tile_frame_at(cr, kLowestFrame, side_frame_status(status, lowest_state_));
    draw_tile_frame_at(cr, kHighestFrame, side_frame_status(status, highest_state_));
  }
  draw_text_boxes(cr);
  return status;
}

void DashboardKDoseMeridoxStatus::release(int32_t, GtkWidget*, GdkEventButton* event) {
  if (!shows_figure(status())) return;
  // Below this height the left half stands for the lowest row and the right half for the highest.
  // If that row is -1, the touch falls through to the product's detail window, as does one without
  // an event.
  if (size_class() == kLargeTileClass && event != nullptr && event->y >= rect().y + kRowTouchTop) {
    const int row = event->x < rect().x + rect().w / 2.0 ? lowest_row_ : highest_row_;
    if (row >= 0) {
      show_window(kRowDetailsWindow, row, 0, 1, -1);
      return;
    }
  }
  show_window(kLevel2KDoseMeridoxProduct1Window + product_, -1, -1, 1, -1);
}

}  // namespace Gui
