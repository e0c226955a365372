/*
 * Charts the rate of one fertility product as a bar per planter row on the bottom strip, with a
 * header, three scale labels and, for kDose HD with sections, a strip of section bands. update()
 * works in a fixed order: the control style picks the chart area, place_slots() lays out the rows,
 * and then the scale, bands, bars and labels are worked out from these. The results are kept in
 * members, measured for a strip 546 wide. draw() paints from them without reading the data again,
 * stretching the chart horizontally to the real width.
 */
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_duv.h"

#include <glib.h>

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using Product = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int kChartTileIds[kKDoseProducts] = {73, 74};
constexpr Rect kChartTall{41, 1, 504, 82};
// Shorter than the tall chart to make room for the bands: it ends at 1 + 64 = 65, and the bands
// run from 68 to 82, within the 83 where the tall chart ends.
constexpr Rect kChartWithBand{41, 1, 504, 64};
constexpr int kChartFullStripWidth = 546;
// With fewer rows the chart keeps eight slots and leaves the right-hand ones empty, so the bars
// don't grow too wide.
constexpr int kChartMinimumSlots = 8;
constexpr int kChartBandTop = 68;
constexpr int kChartBandHeight = 14;
constexpr int kChartFirstTallLabel = 1;
constexpr int kChartFirstShortLabel = 4;
constexpr int kChartLabelCount = 3;

// Palette codes of the bars.
constexpr int kChartBelowScaleMarker = 1;
constexpr int kChartFlaggedSectionBar = 6;
constexpr int kChartGoodBar = 19;
constexpr int kChartAlertBar = 20;
constexpr int kChartAlarmBar = 21;
constexpr RgbColor kChartGridLine{115 / 255.0, 78 / 255.0, 76 / 255.0};
constexpr double kChartGridGrey = 0.75;
constexpr double kChartOutlineGrey = 0.9;

TileLayoutEntry chart_entry(Rect rect, int font_size, int min_font_size) {
  return {kBottomStripClass, TextArg(), rect, kTileBoxCentred, font_size, min_font_size, 3};
}

// Boxes 1 to 3 label the tall chart and 4 to 6 the short one. Their middles lie on the quarter
// lines: box 4 on 9 + 8 = 17, the line at 1 + 64 / 4.
std::array<TileTextBoxLayout, DashboardKDoseMeridoxDUV::kBoxCount> kdose_chart_layouts = {{
    {0, {{chart_entry({180, 5, 220, 15}, 16, 14)}}},
    {1, {{chart_entry({1, 11, 40, 20}, 12, 10)}}},
    {2, {{chart_entry({1, 32, 40, 20}, 12, 10)}}},
    {3, {{chart_entry({1, 53, 40, 20}, 12, 10)}}},
    {4, {{chart_entry({1, 9, 40, 16}, 12, 10)}}},
    {5, {{chart_entry({1, 25, 40, 16}, 12, 10)}}},
    {6, {{chart_entry({1, 41, 40, 16}, 12, 10)}}},
}};

TileTextBoxFormat kdose_chart_label_row(int id) {
  return {id, 0, kTileBoxGrey, {1, 1, 1}, "%.1f", {}, 0.0f, 1.0f, {}, {}, {}};
}

std::array<TileTextBoxFormat, DashboardKDoseMeridoxDUV::kBoxCount> kdose_chart_rows = {{
    {0, 0, kTileBoxGrey, {1, 1, 1}, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    kdose_chart_label_row(1),
    kdose_chart_label_row(2),
    kdose_chart_label_row(3),
    kdose_chart_label_row(4),
    kdose_chart_label_row(5),
    kdose_chart_label_row(6),
}};

// Keeps the product within the tables it indexes: -1 becomes 0 and 5 becomes 1.
int chart_product_index(int product) { return std::clamp(product, 0, kKDoseProducts - 1); }

void set_chart_source(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// A code of -1 fails this test, which is how a row says it has no bar or no marker.
bool is_chart_colour(int code) { return code >= 0 && code < kPaletteSize; }

// The bar colour of a row: by its state, then by the flag of its section.
int chart_bar_colour(uint8_t state, bool flagged_section) {
  // The row's state outranks the section flag: a row in state 6 keeps the alarm colour even when
  // its section is not commanded on.
  if (state == 6 || state == 7) return kChartAlarmBar;
  if (state == 4) return kChartAlertBar;
  return flagged_section ? kChartFlaggedSectionBar : kChartGoodBar;
}

}  // namespace

// band_colour_ is computed from product_, so product_ must stay declared ahead of it in the class;
// members are initialised in declaration order.
DashboardKDoseMeridoxDUV::DashboardKDoseMeridoxDUV(int product)
    : BoxedTile(static_cast<uint32_t>(kChartTileIds[chart_product_index(product)])),
      product_(chart_product_index(product)),
      chart_rect_(kChartTall),
      band_colour_(veltrin::config::product_colors(product_).background) {
  set_text_boxes(kdose_chart_rows.data(), kdose_chart_layouts.data(), boxes_, kBoxCount);
  set_status(9);
  for (int i = kChartFirstShortLabel; i < kChartFirstShortLabel + kChartLabelCount; ++i) boxes_[i].set_hidden(true);
  // Gives slot_count_ its minimum before a first draw, as draw_grid() divides by it.
  place_slots();
}

void DashboardKDoseMeridoxDUV::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0xc1410, 0x4, 0, 0x2);
  clear_framed();
}

void DashboardKDoseMeridoxDUV::update(GuiData data, bool) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& block = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  const int display_units = data->display_config().display_units;
  const bool metric = display_units == 1;
  set_enabled(true);

  // The configuration may hold fewer products than there are tiles. Without settings both style
  // flags are false and the tall chart is used.
  const bool exists = product_ < config.fertility().product_size();
  const Product* settings = exists ? &config.fertility().product(product_) : nullptr;
  kdose_hd_ = settings != nullptr && settings->control_style() == Product::CONTROL_STYLE_KDOSE_HD;
  meridox_ = settings != nullptr && settings->control_style() == Product::CONTROL_STYLE_MERIDOX;
  section_band_ = kdose_hd_ && settings->section_count() > 0;
  const Rect chart = section_band_ ? kChartWithBand : kChartTall;
  const int rows = kdose_row_count(block);
  // The geometry depends only on the chart area and the row count. It must be current before
  // refresh_bands(), which takes its edges from the row cells.
  if (chart != chart_rect_ || rows != row_count_) {
    chart_rect_ = chart;
    row_count_ = rows;
    place_slots();
  }

  scale_ = kdose_meridox_chart_scale(data->live().kdose_flow, product_, metric, config,
                                     data->display_config().kdose_meridox_chart_zoom_level);
  refresh_bands(block, config);
  refresh_bars(block, metric);

  GString* header = g_string_new(nullptr);
  veltrin::config::fertility_product_type_name(header, config, product_, false);
  g_string_append_c(header, ' ');
  veltrin::config::product_label(header, config, product_, true, true);
  const TextArg header_text(header->str);
  boxes_[0].set_text(drawing_area(), &header_text, nullptr);
  // TRUE frees the characters as well, so this stays after the last use of the header text.
  g_string_free(header, TRUE);

  refresh_labels(display_units);
  queue_redraw();
}

void DashboardKDoseMeridoxDUV::place_slots() {
  const Rect& c = chart_rect_;
  slot_count_ = std::max(row_count_, kChartMinimumSlots);
  // Bars take 60 percent of a slot, rounded down: 16 rows in 504 give 18, while 4 rows count as 8
  // slots and give 37.
  bar_width_ = static_cast<int>(c.w * 0.6 / slot_count_);
  for (int i = 0; i < kRows; ++i) {
    RowGeometry& g = geometry_[static_cast<std::size_t>(i)];
    if (i >= row_count_) {
      g = {};
      continue;
    }
    // Both edges are computed from the row index, so rounding doesn't add up and neighbouring
    // cells meet: with 16 slots, row 0 covers 0 to 31 and row 1 covers 31 to 63.
    const int left = i * c.w / slot_count_;
    const int right = (i + 1) * c.w / slot_count_;
    const int middle = (left + right) / 2;
    g.cell = {c.x + left, c.y, right - left, c.h};
    // Only the horizontal place and width matter for drawing; the top and height come from the
    // row's RowBar.
    g.bar = {c.x + middle - bar_width_ / 2 + 1, c.y, bar_width_, c.h};
    g.marker = {c.x + middle - bar_width_ / 2, c.y + c.h - bar_width_ / 2 - 2, bar_width_, bar_width_ / 2};
  }
}

void DashboardKDoseMeridoxDUV::refresh_bands(const KDoseProductStatus& block,
                                             const veltrin::config::PlanterConfig& config) {
  band_count_ = 0;
  if (product_ >= config.fertility().product_size()) return;
  const auto& sections = config.fertility().product(product_).row_section();
  int section = -1;
  for (int row = 0; row < row_count_; ++row) {
    const int row_section = row < sections.size() ? sections.Get(row) : -1;
    const Rect& cell = geometry_[static_cast<std::size_t>(row)].cell;
    // Neighbouring rows of one section share a band. Sections 0, 0, 1, 1, none, 1 give three
    // bands: rows 0-1, rows 2-3 and row 5.
    if (row_section >= 0 && row_section == section && band_count_ > 0) {
      Rect& r = bands_[static_cast<std::size_t>(band_count_ - 1)].rect;
      r.w = cell.x + cell.w - r.x;
    } else if (row_section >= 0) {
      // The applying flag is taken from the first row of the run; the rows after it only widen the
      // band.
      bands_[static_cast<std::size_t>(band_count_++)] = {
          {cell.x, kChartBandTop, cell.w, kChartBandHeight},
          kdose_row_state(block, row, meridox_) != 0 && kdose_row_rate(block, row, meridox_) > 0};
    }
    // Also stored for a row without a section, which ends the run.
    section = row_section;
  }
}

void DashboardKDoseMeridoxDUV::refresh_bars(const KDoseProductStatus& block, bool metric) {
  const Rect& c = chart_rect_;
  const double factor = metric ? kLitresPerHectarePerGallonPerAcre : 1.0;
  for (int i = 0; i < kRows; ++i) {
    RowBar& bar = bars_[static_cast<std::size_t>(i)];
    const uint8_t state = kdose_row_state(block, i, meridox_);
    // Each row starts as an empty bar on the chart floor with no colours, so rows that have
    // dropped out or have state 0 leave nothing from the last update.
    bar = {c.y + c.h, 0, -1, -1};
    if (i >= row_count_ || state == 0) continue;
    // Converted to the units the scale was computed in, since the two are compared below.
    const double value = kdose_row_rate(block, i, meridox_) * factor;
    bar.height = scale_position(value, scale_.bottom, scale_.top, c.h, c.h);
    // y grows downwards, so the top is measured up from the floor: a height of 16 in the short
    // chart gives 1 + 64 - 16 = 49.
    bar.top = c.y + c.h - bar.height;
    // A kDose HD row whose section is not commanded on.
    const bool flagged = kdose_hd_ && block.rows[static_cast<std::size_t>(i)].commanded == 0;
    bar.colour = chart_bar_colour(state, flagged);
    bar.marker = value < scale_.bottom ? kChartBelowScaleMarker : -1;
  }
}

void DashboardKDoseMeridoxDUV::refresh_labels(int display_units) {
  const int shown = section_band_ ? kChartFirstShortLabel : kChartFirstTallLabel;
  const int other = section_band_ ? kChartFirstTallLabel : kChartFirstShortLabel;
  // The outer labels lie halfway from the centre to the scale's end: bottom 5 and centre 10 give
  // 12.5, 10 and 7.5. A range of 0 means there is no scale to label, and all labels are hidden.
  const float half_range = (scale_.centre - scale_.bottom) * 0.5f;
  const float values[kChartLabelCount] = {scale_.centre + half_range, scale_.centre, scale_.centre - half_range};
  for (int i = 0; i < kChartLabelCount; ++i) {
    boxes_[other + i].set_hidden(true);
    TextBox& label = boxes_[shown + i];
    label.set_hidden(half_range == 0);
    if (half_range != 0) label.set_float_value(drawing_area(), display_units, 1, values[i]);
  }
}

double DashboardKDoseMeridoxDUV::scaled_x(double x) const {
  // The label column left of the chart keeps its width and only what lies right of it is
  // stretched. In a tile 445 wide the factor is 404 / 505 = 0.8, so x = 141 moves to 41 + 80 =
  // 121.
  return x > chart_rect_.x ? chart_rect_.x + (x - chart_rect_.x) * horizontal_scale_ : x;
}

// Only adds the rectangle to the path, stretched in width but not in height; the caller then fills
// or strokes it.
void DashboardKDoseMeridoxDUV::fill_scaled(cairo_t* cr, const Rect& r) const {
  cairo_rectangle(cr, rect().x + scaled_x(r.x), rect().y + r.y, r.w * horizontal_scale_, r.h);
}

int DashboardKDoseMeridoxDUV::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // Set before any drawing, because the grid, bars and bands all scale by it.
  horizontal_scale_ = static_cast<double>(rect.w - chart_rect_.x) / (kChartFullStripWidth - chart_rect_.x);
  layout(size_class, rect);
  cairo_save(cr);
  set_status_source_color(cr, status());
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  // Other size classes get the plain status background; the restore here balances the save above.
  if (size_class != kBottomStripClass) {
    cairo_restore(cr);
    return status();
  }
  draw_grid(cr);
  draw_bars(cr);
  if (section_band_) draw_bands(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, kChartOutlineGrey, kChartOutlineGrey, kChartOutlineGrey);
  // Drawn after the grid and bars so that they don't cover the outline.
  fill_scaled(cr, chart_rect_);
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_text_boxes(cr);
  return status();
}

void DashboardKDoseMeridoxDUV::draw_grid(cairo_t* cr) const {
  const Rect& c = chart_rect_;
  const Rect& tile = rect();
  cairo_set_line_width(cr, 2);
  // Each line is drawn twice, the second time one unit further on in the background colour. That
  // covers half of the first stroke of width 2 and leaves a thin line.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      set_chart_source(cr, kChartGridLine);
    } else {
      set_status_source_color(cr, status());
    }
    // A line after every second slot: with 8 slots at boundaries 2, 4 and 6, the first at 41 + 126
    // = 167 before scaling.
    for (int boundary = 2; boundary < slot_count_; boundary += 2) {
      const double x = tile.x + 1 + scaled_x(c.x + boundary * c.w / slot_count_) + pass;
      cairo_move_to(cr, x, tile.y + c.y);
      cairo_rel_line_to(cr, 0, c.h);
    }
    cairo_stroke(cr);
  }
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      cairo_set_source_rgb(cr, kChartGridGrey, kChartGridGrey, kChartGridGrey);
    } else {
      set_status_source_color(cr, status());
    }
    for (const int offset : {c.h / 2, c.h / 4, 3 * c.h / 4}) {
      cairo_move_to(cr, tile.x + c.x, tile.y + c.y + 1 + offset + pass);
      cairo_rel_line_to(cr, c.w * horizontal_scale_, 0);
    }
    cairo_stroke(cr);
  }
}

void DashboardKDoseMeridoxDUV::draw_bars(cairo_t* cr) const {
  for (int i = 0; i < row_count_; ++i) {
    const RowBar& bar = bars_[static_cast<std::size_t>(i)];
    if (!is_chart_colour(bar.colour)) continue;
    const RowGeometry& g = geometry_[static_cast<std::size_t>(i)];
    set_chart_source(cr, palette_color(bar.colour));
    fill_scaled(cr, {g.bar.x, bar.top, g.bar.w, bar.height});
    cairo_fill(cr);
    if (!is_chart_colour(bar.marker)) continue;
    const double x = rect().x + scaled_x(g.marker.x);
    const double y = rect().y + g.marker.y;
    const double w = g.marker.w * horizontal_scale_;
    set_chart_source(cr, palette_color(bar.marker));
    // A triangle with its point down, painted over the foot of the bar to show that the value lies
    // below the scale.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w / 2, y + g.marker.h);
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void DashboardKDoseMeridoxDUV::draw_bands(cairo_t* cr) const {
  // Halfway to white, for a section that is not applying: a component of 0.2 becomes 0.6.
  const RgbColor pale{(band_colour_.red + 1) / 2, (band_colour_.green + 1) / 2, (band_colour_.blue + 1) / 2};
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < band_count_; ++i) {
    const SectionBand& band = bands_[static_cast<std::size_t>(i)];
    fill_scaled(cr, band.rect);
    set_chart_source(cr, band.applying ? band_colour_ : pale);
    // Keeps the path, so the black outline follows the same rectangle.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }
}

void DashboardKDoseMeridoxDUV::release(int32_t, GtkWidget*, GdkEventButton*) {
  // Relies on the product windows having consecutive numbers, in product order.
  show_window(kLevel2KDoseMeridoxProduct1Window + product_, -1, -1, 1, -1);
}

}  // namespace Gui
