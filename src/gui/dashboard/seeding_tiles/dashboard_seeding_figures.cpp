// The seeding-figure tiles: their figures from the GUI data model, the
// bar with its markers and the lowest and highest rows, and the releases.
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_tables.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_Crop;

constexpr int kNoFigure = 0;
// Stands for a row whose frame and small label are hidden; it lies outside the 4 to 7 that
// row_frame_status() treats as an alert.
constexpr int kHiddenFigure = 13;
constexpr int kGood = 1;
constexpr int kAlert = 4;
// Returned by the bar tiles' draw() in place of the status when the crop's display mode is
// "always".
constexpr int kForcedDisplayFrame = 6;
constexpr int32_t kPlantingFiguresStale = 1;  // no planting data for more than 5 s
constexpr int kRowTouchDepth = 122;           // a release this far below the top picks a row
constexpr int kMarkerBand = 12;               // the value marker below the bar
constexpr float kSpacingShownBelow = 360.0f;  // inches
constexpr int kSeedDrives = 4;

// A row index of a block: 255 (none) and anything past the rows give -1.
int block_row(uint8_t index) { return index < kQualityRows ? index : -1; }

const PlanterConfig_Crop& crop_of(GuiData data) { return veltrin::config::active_crop(data->config().config.config()); }

// 100 - 4 t, t the whole percent the lowest row lies below 100; at most 96.
float bar_low_end(float lowest) {
  const float gap = 100.0f - lowest;
  // The clamp keeps the conversion to int in range, and a gap that isn't finite counts as 0. A
  // lowest row of 97.5 gives t = 2 and a low end of 92; 99.6 gives t = 0, which the limit turns
  // into 96.
  const int t = std::isfinite(gap) ? static_cast<int>(std::clamp(gap, -100.0f, 100.0f)) : 0;
  return std::min(96.0f, 100.0f - 4.0f * static_cast<float>(t));
}

}  // namespace

// A detail window of -1 means that a release opens none. With picks_rows set, the lower part of
// the large tile opens row details instead.
DashboardSeedingFigure::DashboardSeedingFigure(uint32_t tile_id, uint32_t mask0, uint32_t mask1, int32_t detail_window,
                                               bool picks_rows)
    : DashboardButton(tile_id), mask0_(mask0), mask1_(mask1), detail_window_(detail_window), picks_rows_(picks_rows) {}

void DashboardSeedingFigure::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, mask0_, mask1_, 0, 0);
}

// Ignores a tile without a figure. On a large row-picking tile at y 10, a release from y 132 down
// picks the lowest row in the left half and the highest in the right half. That area returns even
// when no row is known, so it doesn't fall through to the detail window.
void DashboardSeedingFigure::release(int32_t, GtkWidget*, GdkEventButton* event) {
  if (!has_figure(status())) return;
  if (picks_rows_ && size_class() == kLargeTileClass && event->y >= rect().y + kRowTouchDepth) {
    const int row = event->x < rect().x + rect().w / 2.0 ? release_low_row_ : release_high_row_;
    if (row >= 0) show_window(kRowDetailsWindow, row, 0, 1, -1);
    return;
  }
  if (detail_window_ >= 0) show_window(detail_window_, 0, 0, 1, -1);
}

bool DashboardSeedingFigure::planting_figures_stale(GuiData data) {
  return data->planting_data_record().kind == kPlantingFiguresStale;
}

// Raises a row's frame to an alert when the tile itself is good but the row's status is 4 to 7.
// Otherwise the frame follows the tile: tile 1 with row 5 gives 4, tile 1 with row 13 gives 1.
int DashboardSeedingFigure::row_frame_status(int tile_status, int row_status) {
  return tile_status == kGood && row_status >= 4 && row_status <= 7 ? kAlert : tile_status;
}

// Stores the status shared by the release, the drawing and the figure rules. A redraw is queued
// only for a new status; changed numbers are left to the text boxes.
void DashboardSeedingFigure::take_state(GuiData data, int status) {
  set_enabled(data->live().system_info.system_mode != kSidedressMode);
  if (status == this->status()) return;
  set_status(status);
  queue_redraw();
}

// Having a figure is not enough: once planting data is stale the numbers are withheld, although
// the tile keeps its status.
bool DashboardSeedingFigure::figures_shown(GuiData data, int status) {
  return has_figure(status) && !planting_figures_stale(data);
}

// With the limit option at 0 each update passes. Otherwise the bar and row figures wait for a
// forced update or the two-second bit, while the main value and title don't wait.
bool DashboardSeedingFigure::gradient_refresh_due(GuiData data, bool force) {
  return opt::limit_gradient_refresh == 0 || force || (data->change_word(0) & kTwoSecondBit) != 0;
}

int DashboardSeedingFigure::display_units(GuiData data) { return data->display_config().display_units; }

// The three message boxes start hidden; update() later shows at most one of them.
DashboardSeedingBarTile::DashboardSeedingBarTile(uint32_t tile_id, uint32_t mask0, int32_t detail_window,
                                                 TileTextBoxFormat* rows, TileTextBoxLayout* layouts, const char* image,
                                                 const char* narrow_image)
    : BoxedTile(tile_id, mask0, 0x40000, detail_window, true), gradients_(image, narrow_image) {
  set_text_boxes(rows, layouts, boxes_, kBoxCount);
  boxes_[kDisplayDisabledBox].set_hidden(true);
  boxes_[kErraticSpacingBox].set_hidden(true);
  boxes_[kHighPopulationBox].set_hidden(true);
}

// Common refresh of the singulation and spacing tiles. The subclass supplies its numbers through
// read_figures() in one common form, and the steps after it don't depend on which block they came
// from.
void DashboardSeedingBarTile::update(GuiData data, bool force) {
  if (!data) return;
  const int mode = crop_of(data).singulation_spacing_display_mode();
  const bool off = mode == PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF;
  // While the display is off a redraw is queued on each update; otherwise only a change of mode
  // needs one here.
  if (off || mode != display_mode_) queue_redraw();
  display_off_ = off;
  display_mode_ = mode;
  boxes_[kDisplayDisabledBox].set_hidden(!off);

  const SeedingBarFigures figures = read_figures(data);
  take_state(data, figures.status);
  // A reason is given only when there is no figure and the display isn't off. Erratic spacing
  // takes precedence, so if both flags are set the high population message stays hidden.
  const bool reason = figures.status == kNoFigure && !off;
  const bool erratic = reason && figures.erratic_spacing;
  boxes_[kErraticSpacingBox].set_hidden(!erratic);
  boxes_[kHighPopulationBox].set_hidden(!(reason && !erratic && figures.high_population));

  const bool show = figures_shown(data, figures.status);
  GtkWidget* area = drawing_area();
  const int units = display_units(data);
  boxes_[kValueBox].set_float_value(area, units, show ? 1 : 0, figures.value);
  update_title(data);

  if (!gradient_refresh_due(data, force)) return;
  // At 2 or more the option stops the bar, markers and ticks. At 1 the markers remain without the
  // gradient image, as draw() shows.
  if (opt::disable_gradients < 2) {
    bar_shown_ = show;
    update_bar(figures, show);
    for (int i = 0; i < 3; ++i) {
      // Ticks stand at a quarter, half and three quarters of the bar: for a range of 92 to 100
      // they read 94, 96 and 98.
      const float tick = bar_low_ + (bar_high_ - bar_low_) * (0.25f * static_cast<float>(i + 1));
      boxes_[kFirstTickBox + i].set_float_value(area, units, show ? 1 : 0, tick);
    }
  }
  update_rows(figures, show, area, units);
}

// Sets the range of the bar and turns values into marker positions. A redraw is queued only if a
// position or the number of markers changed.
void DashboardSeedingBarTile::update_bar(const SeedingBarFigures& figures, bool show) {
  gradients_.make();
  // Without a lowest row the value 100 stands in, which yields the narrowest range, 96 to 100.
  const float lowest =
      figures.lowest_row >= 0 ? figures.rows[static_cast<std::size_t>(figures.lowest_row)].value : 100.0f;
  bar_low_ = bar_low_end(lowest);
  bar_high_ = 100.0f;
  const Rect bar = gradient_bar_rect(size_class());
  const double span = bar_high_ - bar_low_;
  const auto position = [&](float value) { return bar.x + gradient_bar_position(value - bar_low_, span, bar.w); };
  bool moved = false;
  const int value_marker = position(figures.value);
  moved = value_marker != value_marker_;
  value_marker_ = value_marker;
  int count = 0;
  // Row markers are packed without gaps, so a marker's index isn't its row number. When nothing is
  // to be shown the loop is skipped and the count drops to 0.
  for (int i = 0; show && i < figures.row_count; ++i) {
    const SeedingBarRow& row = figures.rows[static_cast<std::size_t>(i)];
    if (row.status == kNoFigure || row.excluded) continue;
    const int x = position(row.value);
    int& stored = row_markers_[static_cast<std::size_t>(count++)];
    moved = moved || stored != x;
    stored = x;
  }
  moved = moved || count != row_marker_count_;
  row_marker_count_ = count;
  if (moved) {
    // The area reaches 12 pixels past both ends and below the bar, because markers extend beyond
    // it.
    queue_redraw_rect({bar.x - kMarkerBand, bar.y, bar.w + 2 * kMarkerBand, bar.h + kMarkerBand}, 0);
  }
}

// Updates the lowest and highest row in step with the bar. Both rows must be known before either
// is shown.
void DashboardSeedingBarTile::update_rows(const SeedingBarFigures& figures, bool show, GtkWidget* area, int units) {
  const int low_row = figures.lowest_row;
  const int high_row = figures.highest_row;
  // Stored even when the row figures are hidden, since release() reads them separately and does
  // its own check for a figure.
  set_release_rows(low_row, high_row);
  const bool both = low_row >= 0 && high_row >= 0;
  const bool shown = show && size_class() == kLargeTileClass && both;
  if (shown != rows_shown_) queue_redraw();
  rows_shown_ = shown;
  // Unlike shown, the statuses don't depend on the size class. The small labels follow them, so
  // they can appear on tiles that aren't large.
  const int low_status = show && both ? figures.rows[static_cast<std::size_t>(low_row)].status : kHiddenFigure;
  const int high_status = show && both ? figures.rows[static_cast<std::size_t>(high_row)].status : kHiddenFigure;
  if (low_status != low_row_status_) queue_redraw_rect(kLowRowFrame, 2);
  if (high_status != high_row_status_) queue_redraw_rect(kHighRowFrame, 2);
  low_row_status_ = low_status;
  high_row_status_ = high_status;

  // The fallback of 100 avoids indexing with -1; in that case the value goes out with the show
  // argument at 0.
  const auto value_of = [&](int row) { return row >= 0 ? figures.rows[static_cast<std::size_t>(row)].value : 100.0f; };
  boxes_[kLowLabelBox].set_int_value(area, units, shown ? 1 : 0, low_row + 1);
  boxes_[kLowValueBox].set_float_value(area, units, shown ? 1 : 0, value_of(low_row));
  boxes_[kLowSmallLabelBox].set_int_value(area, units, low_status != kHiddenFigure ? 1 : 0, low_row + 1);
  boxes_[kHighLabelBox].set_int_value(area, units, shown ? 1 : 0, high_row + 1);
  boxes_[kHighValueBox].set_float_value(area, units, shown ? 1 : 0, value_of(high_row));
  boxes_[kHighSmallLabelBox].set_int_value(area, units, high_status != kHiddenFigure ? 1 : 0, high_row + 1);
}

// Paints from the stored state alone, body first and text last. The returned code can differ from
// status(): it is good when the display is off and the forced frame in the "always" mode.
int DashboardSeedingBarTile::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), status());
  if (display_off_) {
    for (const int i : {kTitleBox, kDisplayDisabledBox}) {
      if (!boxes_[i].hidden()) boxes_[i].draw(cr);
    }
    return kGood;
  }
  // A size class without a bar gets just the coloured body, with no text or frames.
  if (gradient_bar_slot(size_class) < 0) return status();
  const int frame_status =
      display_mode_ == PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS ? kForcedDisplayFrame : status();
  if (opt::disable_gradients < 2 && bar_shown_) {
    if (opt::disable_gradients < 1) gradients_.paint(cr, size_class, this->rect());
    fill_triangle_markers(cr, this->rect(), size_class, value_marker_, row_markers());
  }
  if (rows_shown_) {
    draw_tile_frame_at(cr, kLowRowFrame, row_frame_status(status(), low_row_status_));
    draw_tile_frame_at(cr, kHighRowFrame, row_frame_status(status(), high_row_status_));
  }
  draw_text_boxes(cr);
  return frame_status;
}

DashboardSingulation::DashboardSingulation()
    : DashboardSeedingBarTile(3, 0x281020, kLevel2SingulationWindow, singulation_rows.data(),
                              singulation_layouts.data(), "./images/SingulationGradient.png",
                              "./images/SingulationGradient152.png") {}

// Copies the singulation block into the common form. All rows are filled in, while row_count,
// limited to the array size, tells how many update_bar() examines.
SeedingBarFigures DashboardSingulation::read_figures(GuiData data) const {
  const SingulationBlock& block = data->live().singulation;
  SeedingBarFigures figures;
  figures.status = block.status;
  figures.value = block.average_singulation;
  figures.erratic_spacing = block.sri_suppressed == 1;
  figures.high_population = block.paused == 1;
  figures.lowest_row = block_row(block.lowest_row);
  figures.highest_row = block_row(block.highest_row);
  figures.row_count = std::min<int>(block.row_count, kQualityRows);
  for (int i = 0; i < kQualityRows; ++i) {
    const SingulationRow& row = block.rows[i];
    figures.rows[static_cast<std::size_t>(i)] = {row.status, row.excluded != 0, row.singulation};
  }
  return figures;
}

DashboardSpacing::DashboardSpacing()
    : DashboardSeedingBarTile(5, 0x681020, kLevel2PlacementWindow, spacing_rows.data(), spacing_layouts.data(),
                              "./images/GoodSpacingGradient.png", "./images/GoodSpacingGradient152.png") {}

// The figures come from the spacing block, but both suppression reasons come from the singulation
// block, so the two bar tiles agree on why a figure is missing.
SeedingBarFigures DashboardSpacing::read_figures(GuiData data) const {
  const SpacingBlock& block = data->live().spacing;
  const SingulationBlock& singulation = data->live().singulation;
  SeedingBarFigures figures;
  figures.status = block.status;
  figures.value = block.average_good_spacing;
  figures.erratic_spacing = singulation.sri_suppressed == 1;
  figures.high_population = singulation.paused == 1;
  figures.lowest_row = block_row(block.lowest_row);
  figures.highest_row = block_row(block.highest_row);
  figures.row_count = std::min<int>(block.row_count, kQualityRows);
  for (int i = 0; i < kQualityRows; ++i) {
    const SpacingRow& row = block.rows[i];
    figures.rows[static_cast<std::size_t>(i)] = {row.status, row.excluded != 0, row.good_spacing};
  }
  return figures;
}

// Replaces the title with a warning about the first unstable drive, but only while planting with
// fresh data. If drives 2 and 4 are both unstable, the loop stops at index 1 and the text shows
// the digit 2.
void DashboardSpacing::update_title(GuiData data) {
  int drive = -1;
  if (data->live().system_info.planting == 1 && data->planting_data_record().kind != kPlantingFiguresStale) {
    const auto& unstable = data->live().spacing.drive_unstable;
    for (int i = 0; i < kSeedDrives && drive < 0; ++i) {
      if (unstable[static_cast<std::size_t>(i)] == 1) drive = i;
    }
  }
  TextBox& title = box(kTitleBox);
  std::string text;
  if (drive >= 0) {
    title.set_appearance(1, 1, 0, {1, 1, 0}, {0, 0, 0});
    // The drive's digit in the translated text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    string_printf(&text, translate("Unstable Drive %c"), static_cast<char>('1' + drive));
#pragma GCC diagnostic pop
  } else {
    // Restores the normal look, as the yellow of an earlier warning would otherwise stay in the
    // box.
    title.set_appearance(0, 0, 0, kTileBoxGrey, {0, 0, 0});
    text = translate(size_class() == kLargeTileClass ? "Good Spacing" : "Spacing");
  }
  // A plain text: the box queues a redraw only when the characters change.
  const TextArg shown(text.c_str());
  title.set_text(drawing_area(), &shown, nullptr);
}

DashboardSkipsMults::DashboardSkipsMults() : BoxedTile(6, 0x281000, 0x40000, kLevel2SingulationWindow) {
  set_text_boxes(skips_mults_rows.data(), skips_mults_layouts.data(), boxes_, kBoxCount);
}

void DashboardSkipsMults::update(GuiData data, bool) {
  if (!data) return;
  const SingulationBlock& block = data->live().singulation;
  take_state(data, block.status);
  const int show = figures_shown(data, block.status) ? 1 : 0;
  boxes_[1].set_float_value(drawing_area(), display_units(data), show, block.average_skips);
  boxes_[3].set_float_value(drawing_area(), display_units(data), show, block.average_doubles);
}

DashboardSRI::DashboardSRI() : BoxedTile(7, 0x280000, 0x40000, kLevel2SriWindow) {
  set_text_boxes(sri_rows.data(), sri_layouts.data(), boxes_, kBoxCount);
}

void DashboardSRI::update(GuiData data, bool) {
  if (!data) return;
  const SingulationBlock& block = data->live().singulation;
  int status = block.status;
  // The block's status only tells whether a figure exists; good or alert is then decided by the
  // crop's threshold. With a threshold of 20, a value of 20 is still good and 20.5 is an alert.
  if (has_figure(status)) status = block.average_sri > crop_of(data).sri_alert_threshold() ? kAlert : kGood;
  take_state(data, status);
  boxes_[1].set_float_value(drawing_area(), display_units(data), figures_shown(data, status) ? 1 : 0,
                            block.average_sri);
}

DashboardRideQuality::DashboardRideQuality() : BoxedTile(8, 0x2081000, 0x40000, kLevel2RideQualityWindow) {
  set_text_boxes(ride_quality_rows.data(), ride_quality_layouts.data(), boxes_, kBoxCount);
}

void DashboardRideQuality::update(GuiData data, bool) {
  if (!data) return;
  const RideQualityBlock& block = data->live().ride_quality;
  take_state(data, block.status);
  boxes_[1].set_float_value(drawing_area(), display_units(data), figures_shown(data, block.status) ? 1 : 0,
                            block.average);
}

// The -1 leaves this tile without a detail window, so a release on it opens nothing.
DashboardAverageSpacing::DashboardAverageSpacing() : BoxedTile(9, 0x181000, 0x40000, -1) {
  set_text_boxes(average_spacing_rows.data(), average_spacing_layouts.data(), boxes_, kBoxCount);
}

void DashboardAverageSpacing::update(GuiData data, bool) {
  if (!data) return;
  const population_status_t& population = data->live().population;
  take_state(data, population.state);
  const float spacing = population.average_spacing_in;
  // Zero, negative and very large spacings are withheld: 6.2 is shown, 0 and 400 are not. The
  // tile's status is taken from the population state either way.
  const bool shown = figures_shown(data, population.state) && spacing > 0.0f && spacing < kSpacingShownBelow;
  boxes_[1].set_float_value(drawing_area(), display_units(data), shown ? 1 : 0, spacing);
}

}  // namespace Gui
