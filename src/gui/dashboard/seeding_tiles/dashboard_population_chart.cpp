/*
 * Turns the live population block into one bar per planter row and paints the result with cairo. A
 * refresh settles the chart's form first, then the row count, failures, scale and slots, and last
 * the bands, bars and labels, because later steps read members that earlier ones set. Results are
 * held relative to the tile at its design width, so a refresh can compare them with the previous
 * ones and queue just the areas that differ. Painting works from those members, stretches x to the
 * real width, and records the horizontal scale that the next refresh needs for its redraw areas.
 */
#include "gui/dashboard/seeding_tiles/dashboard_population_chart.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;

// Design width of the strip. The x positions and widths below are in this unscaled space; draw()
// derives the horizontal scale from it.
constexpr int kStripWidth = 546;
// Both charts start at x 41, right of the scale labels. The tall one ends at y 83, the short one
// at y 65, which leaves room for the band at y 68 to 82.
constexpr Rect kTallChart{41, 1, 504, 82};
constexpr Rect kShortChart{41, 1, 504, 64};
constexpr int kBandY = 68;
constexpr int kBandHeight = 14;
// Added around a band's redraw area because its outline is stroked along the edge and reaches past
// the rectangle.
constexpr int kBandMargin = 2;
// Bars under the header keep their top this far below the tile's top edge.
constexpr int kHeaderClearance = 20;
// Matches the header text box, which spans x 213 to 333; update_bars() tests each cell against
// this range.
constexpr int kHeaderLeft = 212;
constexpr int kHeaderRight = 333;
// A planter with four rows still gets eight slots, four of them empty, so its bars don't become
// overly wide.
constexpr int kMinSlots = 8;
constexpr int kNoPlantingData = 1;

// Row states and flag bits of the population block.
constexpr int kFailedRowState = 7;
constexpr uint8_t kRowFailureFlag = 0x01;
constexpr uint8_t kRowExcludedFlag = 0x02;
constexpr uint8_t kRowPlantingFlag = 0x04;
constexpr uint8_t kRowBlinkFlag = 0x08;
constexpr uint8_t kRowDarkFlag = 0x40;

// Palette codes.
constexpr int kOutlineCode = 0;
constexpr int kBelowScaleCode = 1;
constexpr int kNoHybridCode = 3;
constexpr int kFailureFormCode = 4;
constexpr int kSectionOnCode = 19;
constexpr int kSectionOffCode = 20;
constexpr int kHybridACode = 27;
constexpr int kHybridAZeroCode = 29;
constexpr int kHybridBCode = 28;
constexpr int kHybridBZeroCode = 30;

constexpr int kHeaderBox = 0;
constexpr int kFailureHeaderBox = 1;
// First box of each set of three labels; update_form() shows one set and hides the other as the
// chart height changes.
constexpr int kTallLabels = 2;   // boxes 2 to 4
constexpr int kShortLabels = 5;  // boxes 5 to 7

constexpr RgbColor kGridColour{115 / 255.0, 78 / 255.0, 76 / 255.0};
constexpr RgbColor kFailureGridColour{191 / 255.0, 191 / 255.0, 0};
constexpr RgbColor kLineGrey{0.75, 0.75, 0.75};
constexpr RgbColor kOutlineGrey{0.9, 0.9, 0.9};
constexpr RgbColor kDarkRed{0.4, 27 / 255.0, 24 / 255.0};
constexpr RgbColor kHighlightRed{1, 0, 0};

TileLayoutEntry strip_entry(TextArg text, Rect rect, int font, int min_font) {
  return {kBottomStripClass, text, rect, kTileBoxCentred, font, min_font, 3};
}

std::array<TileTextBoxLayout, DashboardPopulationChart::kBoxCount> chart_layouts = {{
    {0, {{strip_entry(tile_text("Population"), {213, 5, 120, 15}, 16, 14)}}},
    {1, {{strip_entry(tile_text("Row Failures"), {213, 5, 120, 15}, 16, 14)}}},
    {2, {{strip_entry({}, {1, 11, 40, 20}, 12, 10)}}},
    {3, {{strip_entry({}, {1, 32, 40, 20}, 12, 10)}}},
    {4, {{strip_entry({}, {1, 53, 40, 20}, 12, 10)}}},
    {5, {{strip_entry({}, {1, 9, 40, 16}, 12, 10)}}},
    {6, {{strip_entry({}, {1, 25, 40, 16}, 12, 10)}}},
    {7, {{strip_entry({}, {1, 41, 40, 16}, 12, 10)}}},
}};

TileTextBoxFormat label_row(int index) {
  return {index, 0, kTileBoxGrey, kWhite, "%.1f", {}, 0.0f, 2.4711f, {}, {}, {}};
}

std::array<TileTextBoxFormat, DashboardPopulationChart::kBoxCount> chart_rows = {{
    {0, 0, kTileBoxGrey, kWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 0, kTileBoxGrey, kBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    label_row(2),
    label_row(3),
    label_row(4),
    label_row(5),
    label_row(6),
    label_row(7),
}};

void set_colour(cairo_t* cr, const RgbColor& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// Decides two things: whether the band is painted even without swath sections (update_form), and
// whether its colours may follow the hybrid (update_bands).
bool electric_hybrid_drives(const PlanterConfig& config) {
  const auto drive = config.planter().drive_system();
  return drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

// The band code of section s by the hybrid its drive plants.
int section_hybrid_code(const vr_drive_state_t& drives, int s, int row_count) {
  // A row without a configured section arrives here as -1, so this test must come before the index
  // is used.
  if (s < 0 || s >= row_count || s >= kGuiRecordRows) return kNoHybridCode;
  const vr_drive_slot_t& slot = drives.drive[static_cast<std::size_t>(s)];
  const double rate_a = slot.tank[0].rate;
  const double rate_b = slot.tank[1].rate;
  const double target_a = slot.tank[0].reported_target;
  const double target_b = slot.tank[1].reported_target;
  bool a = false;
  bool b = false;
  // The rates decide first. The targets are consulted when the rates don't single out one tank,
  // that is when both are zero or both are running. With rates 0 and 0 and targets 30 and 0 the
  // result is hybrid A; with both rates and both targets nonzero neither is chosen.
  if (rate_a == 0.0 && rate_b != 0.0) {
    b = true;
  } else if (rate_a != 0.0 && rate_b == 0.0) {
    a = true;
  } else if (target_a == 0.0 && target_b != 0.0) {
    b = true;
  } else if (target_a != 0.0 && target_b == 0.0) {
    a = true;
  }
  // A zero target can occur here only when the rate picked the tank, since the target branches
  // need a nonzero target. Rates 5 and 0 with target A at 0 give code 29.
  if (a) return target_a == 0.0 ? kHybridAZeroCode : kHybridACode;
  if (b) return target_b == 0.0 ? kHybridBZeroCode : kHybridBCode;
  return kNoHybridCode;
}

int swath_section_code(const SwathSectionStatus& swath, int s) {
  return swath_section_on(swath, s) ? kSectionOnCode : kSectionOffCode;
}

// Filters the -1 that means "draw nothing" before a code reaches palette_color().
bool palette_code(int code) { return code >= 0 && code < kPaletteSize; }

}  // namespace

// Starts in the tall, non-failure form. The hidden boxes must agree with the initial false values
// of band_shown_ and row_failure_form_, because the refresh switches the label sets only when the
// band state flips.
DashboardPopulationChart::DashboardPopulationChart() : BoxedTile(kPopulationChartTileId), chart_(kTallChart) {
  set_text_boxes(chart_rows.data(), chart_layouts.data(), boxes_, kBoxCount);
  set_status(9);
  boxes_[kFailureHeaderBox].set_hidden(true);
  for (int i = kShortLabels; i < kShortLabels + 3; ++i) boxes_[i].set_hidden(true);
}

void DashboardPopulationChart::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x1c1610, 0xc, 0, 0);
}

// Picks the chart height and detects the lockout. It reads enabled(), so update() has to set that
// beforehand, and it replaces chart_, which the scale, slots and bars use afterwards.
bool DashboardPopulationChart::update_form(GuiData data) {
  const GuiDisplayData& live = data->live();
  const PlanterConfig& config = data->config().config.config();
  const PlanterConfig_SwathControl& swath = config.swath_control();
  // The row drives' availability: the seed drive feature configured or
  // detected, or a Lintrel module in use.
  const uint8_t drive_bits = live.system_info.feature_status[kFeatureKrotorDrives];
  const bool drives_available =
      (drive_bits & (kFeatureConfigured | kFeatureDetected)) != 0 || live.system_info.lnm_any == 1;
  // The short chart with its band needs all of these at once: an enabled tile, configured
  // sections, swath control not disabled, drives available and planting data present. Losing any
  // one brings the tall chart back.
  const bool band = enabled() && swath.section_count() > 0 &&
                    swath.control_style() != PlanterConfig_SwathControl::CONTROL_DISABLED && drives_available &&
                    data->planting_data_record().kind != kNoPlantingData;
  bool changed = false;
  // The label boxes sit at different heights for the two charts, so both sets are switched
  // together with chart_.
  if (band != band_shown_) {
    band_shown_ = band;
    chart_ = band ? kShortChart : kTallChart;
    for (int i = 0; i < 3; ++i) {
      boxes_[kTallLabels + i].set_hidden(band);
      boxes_[kShortLabels + i].set_hidden(!band);
    }
    changed = true;
  }
  // With electric hybrid drives the band is painted even when the chart stays tall. It then lies
  // over the lowest part of the chart, as draw_bands() runs after draw_bars().
  draws_band_ = band_shown_ || electric_hybrid_drives(config);
  const bool lockout = (live.drive_section_block.report_flags & kVrMotorLockout) != 0;
  // The lockout replaces the whole picture in draw(), so entering or leaving it must repaint the
  // full tile.
  if (lockout != lockout_) {
    lockout_ = lockout;
    changed = true;
  }
  return changed;
}

// Decides the failure form from the block's counters and the failed row from the individual row
// states; the two can differ. It loops up to row_count_, which update() must already have clamped.
// The result is true only when the form flips.
bool DashboardPopulationChart::update_failures(GuiData data) {
  const population_status_t& population = data->live().population;
  const int fails = population.fail_candidate_rows + population.muted_rows;
  // The form waits until the settling rows are fewer than the failing ones. Two candidates and one
  // muted row make 3: with 2 settling rows the form appears, with 3 it does not.
  const bool form = (population.fail_candidate_rows > 0 || population.muted_rows > 0) &&
                    data->planting_data_record().kind != kNoPlantingData && population.settling_rows < fails;
  if (opt::d_population != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PopDUV  %2d  %2d  %2d  %d\n", get_current_time_us(),
                 static_cast<int>(population.fail_candidate_rows), static_cast<int>(population.muted_rows),
                 static_cast<int>(population.settling_rows), form ? 1 : 0);
  }

  int failed_row = -1;
  int failed_rows = 0;
  for (int i = 0; i < row_count_; ++i) {
    const population_row_t& row = population.row[static_cast<std::size_t>(i)];
    if (row.state != kFailedRowState || (row.flags & kRowFailureFlag) == 0) continue;
    // Keeps the first failed row even if more follow, because release() opens the details of that
    // row.
    if (failed_row < 0) failed_row = i;
    ++failed_rows;
  }
  const bool one_failed = failed_rows == 1;
  // The big row number is painted for a single failed row. A change of that number doesn't show up
  // in the return value, so the redraw is queued here.
  if (one_failed != one_failed_row_ || (one_failed && failed_row != failed_row_)) queue_redraw();
  failed_row_ = failed_row;
  one_failed_row_ = one_failed;

  if (form == row_failure_form_) return false;
  row_failure_form_ = form;
  set_status(form ? 4 : 9);
  // Recolours both label sets, the hidden one included, so that a later change of chart height
  // shows the right text colour.
  for (int i = kTallLabels; i < kBoxCount; ++i) boxes_[i].set_appearance(0, 0, 0, kTileBoxGrey, form ? kBlack : kWhite);
  return true;
}

// Must run after chart_ and row_count_ are settled, as the cell geometry comes from both. Slots
// past the count are cleared so that no old geometry remains.
void DashboardPopulationChart::update_slots() {
  slot_count_ = std::max(row_count_, kMinSlots);
  bar_width_ = population_bar_width(chart_.w, slot_count_);
  for (int i = 0; i < kMaxRows; ++i) {
    slots_[static_cast<std::size_t>(i)] =
        i < slot_count_ ? population_chart_slot(i, slot_count_, chart_, bar_width_) : PopulationChartSlot{};
  }
}

// Builds the band list afresh by merging neighbouring rows of the same section, then compares it
// with the held list. Rows with sections 0, 0, 0, 1, 1 give two entries, while 0, 1, 0 gives
// three, since only adjacent rows merge.
void DashboardPopulationChart::update_bands(GuiData data) {
  const PlanterConfig& config = data->config().config.config();
  const auto& sections = config.swath_control().row_swath_section();
  const bool by_hybrid = electric_hybrid_drives(config) && config.variable_rate().ksort_hybrid_mode() !=
                                                               PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  std::array<PopulationChartBand, kMaxRows> next{};
  int count = 0;
  int section = 0;
  for (int i = 0; i < row_count_; ++i) {
    const int s = i < sections.size() ? sections.Get(i) : -1;
    const Rect& cell = slots_[static_cast<std::size_t>(i)].cell;
    // The count test matters for row 0: section starts at 0, so a first row in section 0 would
    // otherwise try to extend an entry that doesn't exist.
    if (count > 0 && s == section) {
      Rect& rect = next[static_cast<std::size_t>(count - 1)].rect;
      // Stretches the last entry to the right edge of this cell. An entry at x 41 followed by a
      // cell at 104 of width 63 becomes 104 + 63 - 41 = 126 wide.
      rect.w = cell.x + cell.w - rect.x;
      continue;
    }
    section = s;
    const int code = by_hybrid ? section_hybrid_code(data->live().drive_section_block, s, row_count_)
                               : swath_section_code(data->live().drive_control_status, s);
    next[static_cast<std::size_t>(count++)] = {{cell.x, kBandY, cell.w, kBandHeight}, code};
  }
  // Runs over the full array so that entries left from a longer list are reset to -1. The old and
  // the new rectangle are both queued, as a band may have moved or shrunk.
  for (int i = 0; i < kMaxRows; ++i) {
    PopulationChartBand& band = bands_[static_cast<std::size_t>(i)];
    const PopulationChartBand& fresh = next[static_cast<std::size_t>(i)];
    if (band == fresh) continue;
    if (band.colour >= 0) queue_redraw_rect(scaled(band.rect), kBandMargin);
    if (fresh.colour >= 0) queue_redraw_rect(scaled(fresh.rect), kBandMargin);
    band = fresh;
  }
}

// Computes each row's state anew and compares it with the held one. It relies on scale_, chart_,
// slots_ and row_failure_form_ being current.
void DashboardPopulationChart::update_bars(GuiData data, bool changed) {
  const population_status_t& population = data->live().population;
  const bool no_data = data->planting_data_record().kind == kNoPlantingData;
  const bool blink = data->blink_phase() != 0;
  const double tolerance = population.alert_deviation;
  const int chart_bottom = chart_.y + chart_.h;
  for (int i = 0; i < kMaxRows; ++i) {
    PopulationChartRowState next;
    next.top = chart_bottom;
    const population_row_t& row = population.row[static_cast<std::size_t>(i)];
    // A row with state 0 still counts when it is excluded, so that it gets its highlighted cell.
    // Other rows keep colour -1 and draw nothing.
    const bool has_row = i < row_count_ && (row.state != 0 || (row.flags & kRowExcludedFlag) != 0);
    if (has_row) {
      const Rect& cell = slots_[static_cast<std::size_t>(i)].cell;
      const double deviation = row.population - (row_failure_form_ ? population.set_point : row.target);
      int height = no_data ? 0 : population_bar_height(row.population, scale_, chart_.h);
      const bool blinking = (row.flags & kRowBlinkFlag) != 0 && blink;
      const bool under_header = cell.x + cell.w > kHeaderLeft && cell.x <= kHeaderRight;
      // Shortens the bar so the header text stays readable. In the tall chart a height of 80 would
      // put the top at 83 - 80 = 3, so the height becomes 63 and the top 20.
      if ((row_failure_form_ || blinking) && under_header && chart_bottom - height < kHeaderClearance) {
        height = chart_bottom - kHeaderClearance;
      }
      const bool no_bar =
          row.state == kFailedRowState || (row.flags & kRowExcludedFlag) != 0 || (row.flags & kRowPlantingFlag) == 0;
      if (no_bar) height = 0;
      // Failed and excluded rows are marked permanently, a blinking row only during the on phase
      // of the blink, so it alternates with its normal colour.
      if (row.state == kFailedRowState || (row.flags & kRowExcludedFlag) != 0 || blinking) {
        next.colour = kOutlineCode;
        next.highlight = true;
      } else if (row_failure_form_) {
        next.colour = kFailureFormCode;
        next.dim = true;
      } else {
        next.colour = population_deviation_colour(deviation, tolerance, (row.flags & kRowDarkFlag) != 0);
      }
      // A planting row below the bottom of the scale gets a triangle, so it can be told from a row
      // without a bar. The marker follows the outline or failure colour when one is in use.
      if (!no_bar && row.population < scale_.bottom) {
        next.marker = next.colour == kOutlineCode || next.colour == kFailureFormCode ? next.colour : kBelowScaleCode;
      }
      next.height = height;
      next.top = chart_bottom - height;
    }
    PopulationChartRowState& held = rows_[static_cast<std::size_t>(i)];
    // A slot past the row count is queued once, when it loses its bar; storing the fresh state
    // with colour -1 ends the repeats.
    const bool redraw = i < row_count_ ? changed || next != held : held.colour >= 0;
    if (redraw && i < slot_count_) queue_redraw_rect(scaled(slots_[static_cast<std::size_t>(i)].cell), 0);
    held = next;
  }
}

// Labels the quarter, half and three-quarter lines of the grid. With bottom 28000 and centre 34000
// the values are 37, 34 and 31. Both label sets are filled, so the other set is current when the
// chart height changes.
void DashboardPopulationChart::update_labels(GuiData data) {
  const int units = data->display_config().display_units;
  const double upper = (scale_.centre + (scale_.centre - scale_.bottom) / 2) / 1000;
  const double middle = scale_.centre / 1000;
  const double lower = (scale_.bottom + (scale_.centre - scale_.bottom) / 2) / 1000;
  const double values[3] = {upper, middle, lower};
  for (int i = 0; i < 3; ++i) {
    const auto value = static_cast<float>(values[i]);
    boxes_[kTallLabels + i].set_float_value(drawing_area(), units, 1, value);
    boxes_[kShortLabels + i].set_float_value(drawing_area(), units, 1, value);
  }
  boxes_[kHeaderBox].set_hidden(row_failure_form_);
  boxes_[kFailureHeaderBox].set_hidden(!row_failure_form_);
}

void DashboardPopulationChart::update(GuiData data, bool force) {
  if (!data) return;
  set_enabled(data->live().system_info.system_mode != kSidedressMode);
  bool changed = force;
  if (update_form(data)) changed = true;

  const population_status_t& population = data->live().population;
  // The count comes from live data and is used to index arrays of kMaxRows, hence the clamp. As
  // row_count_ starts at -1, the first refresh always sees a change and fills the slots.
  const int row_count = std::clamp<int>(population.row_count, 0, kMaxRows);
  const bool rows_changed = row_count != row_count_;
  row_count_ = row_count;
  if (update_failures(data)) changed = true;

  const std::span<const population_row_t> rows(population.row.data(), static_cast<std::size_t>(row_count_));
  const PopulationTargetStats stats = population_target_stats(rows);
  const PlanterConfig& config = data->config().config.config();
  const bool specific_rows = config.population().mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS;
  const double centre =
      population_chart_centre(specific_rows, population.ranked_set_point[0], population.set_point, stats);
  // Passed to the scale as its margin: a zoom level of 2 and an alert deviation of 1500 give 6000.
  const double margin = data->display_config().population_chart_zoom_level * population.alert_deviation * 2;
  scale_ = population_chart_scale(centre, stats, margin, row_failure_form_);

  if (rows_changed) changed = true;
  // Slots have to be rebuilt before the bands and bars, which take their x positions and widths
  // from them.
  if (changed) update_slots();
  update_bands(data);
  update_bars(data, changed);
  update_labels(data);
  if (changed) queue_redraw();
}

// Stretches only what lies right of the chart's left edge, so the label column keeps its width. At
// a scale of 1.5, x 141 becomes 41 + 150 = 191.
int DashboardPopulationChart::scaled_x(int x) const {
  if (x <= chart_.x) return x;
  return chart_.x + static_cast<int>((x - chart_.x) * horizontal_scale_);
}

Rect DashboardPopulationChart::scaled(const Rect& r) const {
  const int left = scaled_x(r.x);
  // Takes the width from the two scaled edges instead of scaling it directly, so adjacent cells
  // still meet after rounding.
  return {left, r.y, scaled_x(r.x + r.w) - left, r.h};
}

void DashboardPopulationChart::draw_lockout(cairo_t* cr) const {
  const Rect& tile = rect();
  cairo_save(cr);
  set_colour(cr, kDarkRed);
  cairo_rectangle(cr, tile.x, tile.y, tile.w, tile.h);
  cairo_fill(cr);
  cairo_restore(cr);
  const TextArg message(tile_text("Motor Safety Lockout. Press \"Reset Modules\" to Clear."));
  draw_label(cr, &tile, 0, &message, kAlignCentre, 18, 16, kDarkRed, kWhite);
}

void DashboardPopulationChart::draw_grid(cairo_t* cr) const {
  const Rect& tile = rect();
  const RgbColor status_colour = tile_status_fill(status());
  const int top = tile.y + chart_.y;
  cairo_set_line_width(cr, 2);
  // Each line is drawn twice at width 2. The second pass, in the body colour and one pixel further
  // on, covers half of the first and leaves a line one pixel wide.
  for (int pass = 0; pass < 2; ++pass) {
    set_colour(cr, pass == 0 ? (row_failure_form_ ? kFailureGridColour : kGridColour) : status_colour);
    // Vertical lines stand at the left edge of slots 2, 4, 6 and so on, separating the rows into
    // pairs.
    for (int b = 2; b < slot_count_; b += 2) {
      const int x = tile.x + 1 + scaled_x(slots_[static_cast<std::size_t>(b)].cell.x) + pass;
      cairo_move_to(cr, x, top);
      cairo_line_to(cr, x, top + chart_.h);
    }
    cairo_stroke(cr);
  }
  const int left = tile.x + chart_.x;
  const int right = tile.x + scaled_x(chart_.x + chart_.w);
  const int ys[3] = {chart_.h / 2, chart_.h / 4, 3 * chart_.h / 4};
  for (int pass = 0; pass < 2; ++pass) {
    set_colour(cr, pass == 0 ? (row_failure_form_ ? kBlack : kLineGrey) : status_colour);
    for (const int dy : ys) {
      const int y = top + 1 + dy + pass;
      cairo_move_to(cr, left, y);
      cairo_line_to(cr, right, y);
    }
    cairo_stroke(cr);
  }
}

void DashboardPopulationChart::draw_bars(cairo_t* cr) const {
  const Rect& tile = rect();
  for (int i = 0; i < row_count_; ++i) {
    const PopulationChartRowState& row = rows_[static_cast<std::size_t>(i)];
    if (!palette_code(row.colour)) continue;
    const PopulationChartSlot& slot = slots_[static_cast<std::size_t>(i)];
    // The red cell goes first so that the bar outline stays visible on top; it is inset by one
    // pixel on each side.
    if (row.highlight) {
      const Rect cell = scaled(slot.cell);
      set_colour(cr, kHighlightRed);
      cairo_rectangle(cr, tile.x + cell.x + 1, tile.y + cell.y, cell.w - 2, cell.h);
      cairo_fill(cr);
    }
    const Rect bar = scaled(slot.bar);
    set_colour(cr, palette_color(row.colour));
    if (row.colour == kOutlineCode) {
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, tile.x + bar.x, tile.y + row.top, bar.w - 1, row.height);
      cairo_stroke(cr);
    } else {
      cairo_rectangle(cr, tile.x + bar.x, tile.y + row.top, bar.w, row.height);
      cairo_fill(cr);
    }
    if (palette_code(row.marker)) {
      const Rect marker = scaled(slot.marker);
      const double x = tile.x + marker.x;
      const double y = tile.y + marker.y;
      set_colour(cr, palette_color(row.marker));
      // Since y grows downwards, the triangle points down from the marker's top edge.
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + marker.w / 2.0, y + marker.h);
      cairo_line_to(cr, x + marker.w, y);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
}

// Paints the 1-based number over the cell, starting 23% down and 75% of its height tall. draw()
// calls it only when exactly one row has failed.
void DashboardPopulationChart::draw_failed_row_number(cairo_t* cr) const {
  if (failed_row_ < 0 || failed_row_ >= slot_count_) return;
  const Rect cell = scaled(slots_[static_cast<std::size_t>(failed_row_)].cell);
  const Rect& tile = rect();
  Rect box{tile.x + cell.x + 1, tile.y + cell.y + cell.h * 23 / 100, cell.w - 2, cell.h * 75 / 100};
  // Narrow cells get a box of 26 pixels centred on them so the digits fit. A cell at x 100 of
  // width 14 gives 100 + 7 - 13 = 94.
  if (box.w < 26) {
    box.w = 26;
    box.x = tile.x + cell.x + cell.w / 2 - box.w / 2;
  }
  const std::string number = std::to_string(failed_row_ + 1);
  const TextArg text(number.c_str());
  draw_label(cr, &box, 0, &text, kAlignCentre, 28, 20, kTileBoxGrey, kBlack);
}

void DashboardPopulationChart::draw_bands(cairo_t* cr) const {
  const Rect& tile = rect();
  cairo_set_line_width(cr, 1);
  for (const PopulationChartBand& band : bands_) {
    // Entries are packed from the front, so the first -1 ends the list.
    if (!palette_code(band.colour)) break;
    const Rect r = scaled(band.rect);
    cairo_rectangle(cr, tile.x + r.x, tile.y + r.y, r.w, r.h);
    set_colour(cr, kBlack);
    // The path is kept for the fill, which then covers the inner half of the outline.
    cairo_stroke_preserve(cr);
    set_colour(cr, palette_color(band.colour));
    cairo_fill(cr);
  }
}

int DashboardPopulationChart::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // With chart_.x at 41, a width of 1051 gives 1010 / 505 = 2. It must be set before any scaled()
  // call below, and later refreshes use it for their redraw areas.
  horizontal_scale_ = static_cast<double>(rect.w - chart_.x) / (kStripWidth - chart_.x);
  layout(size_class, rect);
  // Returns before cairo_save(), so this path has nothing to restore.
  if (lockout_) {
    draw_lockout(cr);
    return status();
  }
  const Rect& tile = this->rect();
  cairo_save(cr);
  set_status_source_color(cr, status());
  cairo_rectangle(cr, tile.x, tile.y, tile.w, tile.h);
  cairo_fill(cr);
  if (size_class != kBottomStripClass) {
    cairo_restore(cr);
    return status();
  }
  draw_grid(cr);
  draw_bars(cr);
  if (one_failed_row_) draw_failed_row_number(cr);
  if (draws_band_) draw_bands(cr);
  cairo_set_line_width(cr, 1);
  set_colour(cr, row_failure_form_ ? kBlack : kOutlineGrey);
  cairo_rectangle(cr, tile.x + chart_.x, tile.y + chart_.y, scaled_x(chart_.x + chart_.w) - chart_.x, chart_.h);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Text goes last so the header and labels lie over the bars and grid.
  draw_text_boxes(cr);
  return status();
}

void DashboardPopulationChart::release(int32_t, GtkWidget*, GdkEventButton*) {
  // Depends on the row states alone, so the row details can open even while the failure form is
  // not shown.
  if (failed_row_ < 0) {
    show_window(kLevel2PopulationWindow, 0, 0, 1, -1);
  } else {
    show_window(kRowDetailsWindow, failed_row_, 0, 1, -1);
  }
}

}  // namespace Gui
