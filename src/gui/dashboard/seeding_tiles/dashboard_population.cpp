// The population tile's refresh, painting and release.
#include "gui/dashboard/seeding_tiles/dashboard_population.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_tables.h"
#include "gui/dashboard/tile_base/cab_switch_view.h"
#include "gui/dashboard/tile_base/planter_lift_view.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "i18n/language.h"
#include "options/options.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

// The status in which, while system_planting is 0, the value reads "0.0" and the message line
// gives a reason.
constexpr int kNoPopulationFigure = 0;
// Stands for "no row to show" in the stored frame states. The header starts low_frame_state_ and
// high_frame_state_ at the same 13, so the two must change together.
constexpr int kNoRowFrame = 13;
constexpr int kHybridSlots = 4;
// The two flags act independently: a row kept off the bar can still be the lowest or highest row,
// and the reverse.
constexpr uint8_t kRowOutOfLowHigh = 0x02;
constexpr uint8_t kRowOffTheBar = 0x40;
constexpr int kGyroGood = 2;

// These times are in microseconds, like the clock's monotonic_us().
constexpr int64_t kAlternationUs = 1'000'000;
constexpr int64_t kSmallTurnHoldUs = 1'000'000;
constexpr int64_t kCompensationHoldUs = 2'000'000;
constexpr float kLargeTurnRate = 1.0f;

constexpr double kShownLimit = 1'000'000.0;  // seeds per acre or per hectare as shown
constexpr double kSmallestTolerance = 500.0;
// Tolerances are held per acre even in metric units, so the metric minimum of 500 per hectare
// appears as about 202.34. The bound is slightly above the value put in its place, so the
// replacement itself also tests as below it, which is harmless because it is replaced by the same
// value.
constexpr double kSmallestMetricToleranceBelow = 202.342821;
constexpr double kSmallestMetricTolerance = 202.342819f;  // 500 per hectare, as a float

// The texts of the title and the message line.
constexpr char kPopulationTitle[] = "Population";
// These are message ids: set_fixed_text passes them through translate() before they are shown.
constexpr char kTurnCompensation[] = "Turn Compensation";
constexpr char kDustyConditions[] = "Dusty Conditions";
constexpr char kMasterPlantOff[] = "Master Plant Off";
constexpr char kLifted[] = "Lifted";
constexpr char kZeroPopulationSet[] = "Zero Population Set";
constexpr char kMotorsOff[] = "Motors Off";
constexpr char kClutchedOff[] = "Clutched Off";
constexpr char kNotPlanting[] = "Not Planting";

// The areas that changes of the row frames queue, relative to the tile.
constexpr Rect kLowRowArea{-1, 123, 91, 57};
constexpr Rect kHighRowArea{92, 123, 91, 57};

// The places of the hybrid columns for one count in one size class: the
// top and height shared, the left edges and widths of the columns in use.
struct Columns {
  int y;
  int h;
  std::array<int, kHybridSlots> x;
  std::array<int, kHybridSlots> w;
};

// The three sizes go to set_geometry in this order.
struct ColumnFonts {
  int largest;
  int smallest;
  int units_step;
};

// Indexed by count - 1, then by the bar slot of classes 0, 5 and 6.
constexpr Columns kValueColumns[kHybridSlots][kGradientBarClasses] = {
    {{28, 51, {0}, {184}}, {24, 40, {0}, {184}}, {24, 40, {0}, {154}}},
    {{28, 51, {5, 97}, {82, 82}}, {24, 40, {5, 97}, {82, 82}}, {24, 40, {5, 82}, {67, 67}}},
    {{28, 51, {5, 66, 128}, {51, 52, 51}}, {24, 40, {5, 66, 128}, {51, 52, 51}}, {24, 40, {5, 56, 108}, {41, 42, 41}}},
    {{28, 51, {4, 47, 90, 133}, {40, 40, 40, 40}},
     {24, 40, {4, 47, 90, 133}, {40, 40, 40, 40}},
     {24, 40, {4, 41, 78, 115}, {35, 35, 35, 35}}},
};
// Indexed like kValueColumns. In the first bar slot the largest font drops from 45 to 28 at three
// hybrids, where the columns narrow from 82 to about 51.
constexpr ColumnFonts kValueFonts[kHybridSlots][kGradientBarClasses] = {
    {{45, 30, 10}, {28, 16, 6}, {28, 16, 6}},
    {{45, 30, 10}, {28, 16, 6}, {28, 16, 6}},
    {{28, 16, 6}, {28, 16, 6}, {28, 16, 6}},
    {{26, 16, 6}, {28, 16, 6}, {26, 16, 6}},
};
// With one hybrid no target column is placed.
constexpr Columns kTargetColumns[kHybridSlots][kGradientBarClasses] = {
    {{0, 0, {}, {}}, {0, 0, {}, {}}, {0, 0, {}, {}}},
    {{92, 18, {0, 92}, {92, 92}}, {74, 13, {0, 92}, {92, 92}}, {74, 13, {0, 77}, {77, 77}}},
    {{92, 18, {0, 61, 123}, {61, 62, 61}}, {74, 13, {0, 61, 123}, {61, 62, 61}}, {74, 13, {0, 51, 103}, {51, 52, 51}}},
    {{92, 18, {4, 47, 90, 133}, {40, 40, 40, 40}},
     {74, 13, {4, 47, 90, 133}, {40, 40, 40, 40}},
     {74, 13, {4, 41, 78, 115}, {35, 35, 35, 35}}},
};
constexpr ColumnFonts kTargetFonts{14, 11, 3};

// The rows of the record in use.
int row_count_of(const population_status_t& record) { return std::clamp<int>(record.row_count, 0, kGuiRecordRows); }

// No present row or serial drive runs at a rate above 0.
bool drives_stopped(const vr_drive_state_t& drives) {
  // A drive counts as running when either of its two tanks has a rate; absent drives are skipped
  // whatever rate their slot holds.
  const bool row_running = std::any_of(drives.drive.begin(), drives.drive.end(), [](const vr_drive_slot_t& slot) {
    return drive_present(slot) && (slot.tank[0].rate > 0.0 || slot.tank[1].rate > 0.0);
  });
  const bool serial_running =
      std::any_of(drives.serial.begin(), drives.serial.end(),
                  [](const vr_serial_drive_t& serial) { return drive_present(serial) && serial.rate > 0.0; });
  return !row_running && !serial_running;
}

// With no drive present drives_stopped() is true, so the count of enabled drives is needed to keep
// a planter without drives from reading "Motors Off".
bool motors_off(const GuiDisplayData& live) {
  return row_drives_reachable(live.system_info) && live.drive_section_block.enabled_drives > 0 &&
         drives_stopped(live.drive_section_block);
}

// Applies to planters without electric drives whose swath control is in use. The test of row_count
// keeps an empty record, which has no planting rows either, from reading as clutched off.
bool clutched_off(const GuiDisplayData& live, const PlanterConfig& config) {
  const population_status_t& population = live.population;
  return live.system_info.system_mode != kSidedressMode && live.drive_control_status.swath_section_count > 0 &&
         config.swath_control().control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED &&
         !ThreadComm::has_electric_drives(config) && population.row_count > 0 && population.planting_rows == 0;
}

}  // namespace

// last_turn_us_ starts at -2,000,000, so even at clock time 0 the elapsed time is 2,000,000, which
// is not below the hold, and the title starts plain.
DashboardPopulation::DashboardPopulation(ClockSource& clock)
    : BoxedTile(2, 0x1181120, 0x440006, kLevel2PopulationWindow, true),
      clock_(clock),
      gradients_("./images/PopulationGradient.png", "./images/PopulationGradient152.png"),
      // Long enough ago that the title does not start compensating.
      last_turn_us_(-kCompensationHoldUs),
      small_turn_(kSmallTurnHoldUs, 0) {
  set_text_boxes(population_rows.data(), population_layouts.data(), boxes_, kBoxCount);
}

// update_values returns at least 1, so a placed count of 0 makes the next update place the columns
// again even if the tile's rectangle is unchanged.
void DashboardPopulation::subscribe(GuiData data, int32_t window) {
  DashboardSeedingFigure::subscribe(data, window);
  placed_count_ = 0;
}

// The order matters: take_state sets the status that the later steps read, and display_units_ must
// be set before a population is written. The time is read once, so the turn hold and the message
// alternation work from the same instant.
void DashboardPopulation::update(GuiData data, bool force) {
  if (!data) return;
  const int64_t now = clock_.monotonic_us();
  update_turn_compensation(data, now);
  take_state(data, data->live().population.state);
  const bool show = !planting_figures_stale(data);
  bool full_redraw = false;
  display_units_ = data->display_config().display_units;

  const int count = update_values(data, show);
  // Column places depend on both the hybrid count and the tile's rectangle, so a change of either
  // places them again.
  if (count != placed_count_ || rect() != placed_rect_) {
    place_columns(count);
    full_redraw = true;
  }
  // The message is updated first, as an argument, because its presence decides whether the row
  // names may be shown.
  show_labels(count, update_message(data, count, now));
  update_title(data, show);
  if (!gradient_refresh_due(data, force)) return;
  // At level 2 neither the bar nor its markers are used, and draw() makes the same test.
  if (opt::disable_gradients < 2) update_bar(data, count, show);
  if (update_rows(data, show)) full_redraw = true;
  if (full_redraw) queue_redraw();
}

void DashboardPopulation::update_turn_compensation(GuiData data, int64_t now) {
  const PlanterConfig& config = data->config().config.config();
  const vr_drive_state_t& drives = data->live().drive_section_block;
  // Turns are taken into account only while planting with electric drives, compensation switched
  // on and a gyro that is present and good. Otherwise no new turn is noted and an earlier one runs
  // out below.
  if (ThreadComm::has_electric_drives(config) &&
      config.srm().turning_rate_comp_mode() != veltrin::config::PlanterConfig_SRM::TURNING_RATE_COMP_OFF &&
      data->live().population.system_planting == 1 && gyro_present(drives) == 1 && gyro_state(drives) == kGyroGood) {
    const float rate = gyro_turn_rate(drives);
    // A rate of exactly 0 ends a small turn, so the next one must build up its hold from the
    // start.
    if (rate == 0.0f) {
      small_turn_.force_false();
    } else if (std::fabs(rate) >= kLargeTurnRate) {
      last_turn_us_ = now;
    } else {
      // A rate below 1.0 in size counts as a turn only once the debounced flag reports it, which
      // keeps brief small readings from raising the warning. Larger rates count at once.
      small_turn_.set(now, true);
      if (small_turn_.get(now)) last_turn_us_ = now;
    }
  }
  // The warning outlasts the turn by two seconds: after a last turn at 10.0 s it is still on at
  // 11.9 s and off at 12.0 s.
  compensating_ = now - last_turn_us_ < kCompensationHoldUs;
}

void DashboardPopulation::set_population(TextBox& box, double value, bool shown) {
  // The value stays per acre; the conversion here serves the limit test alone, as the box gets the
  // units and the unconverted value. At 410,000 per acre the tile shows 410 thousand, but in
  // metric units that is over a million per hectare and shows "1000".
  const double figure = display_units_ == 1 ? value * kSeedsPerHectare : value;
  if (shown && figure > kShownLimit) {
    const TextArg capped("1000");
    box.set_text(drawing_area(), &capped, nullptr);
    return;
  }
  box.set_float_value(drawing_area(), display_units_, shown ? 1 : 0, static_cast<float>(value / 1000.0));
}

// Fills the value and target boxes and returns how many columns to place, from 1 to 4.
int DashboardPopulation::update_values(GuiData data, bool show) {
  const population_status_t& population = data->live().population;
  int count = 1;
  // Only the first column is written here. The returned count of 1 makes place_columns give the
  // others an empty rectangle, so their old contents do not matter.
  if (!has_figure(status()) || !show) {
    const TextArg text(status() == kNoPopulationFigure && population.system_planting == 0 ? "0.0" : "--");
    boxes_[kFirstValueBox].set_text(drawing_area(), &text, nullptr);
  } else {
    count = 0;
    for (int i = 0; i < kHybridSlots; ++i) {
      // The count is the position of the last slot in use, not the number of such slots: set
      // points of 32000, -1, 30000, -1 give 3. A set point of 0 counts as in use, a negative one
      // does not.
      if (population.ranked_set_point[static_cast<std::size_t>(i)] >= 0.0) count = i + 1;
    }
    for (int i = 0; i < kHybridSlots; ++i) {
      set_population(boxes_[kFirstValueBox + i], population.ranked_average[static_cast<std::size_t>(i)], true);
      set_population(boxes_[kFirstTargetBox + i], population.ranked_set_point[static_cast<std::size_t>(i)], true);
    }
    // Without a ranked hybrid the planter's average takes the first column, over the value the
    // loop has just written there.
    if (count == 0) {
      set_population(boxes_[kFirstValueBox], population.average_population, true);
      count = 1;
    }
  }
  return count;
}

// The row names have two places, one for a single hybrid and a lower one for several, where the
// targets take up room. At most one of the two is shown, and a message hides both.
void DashboardPopulation::show_labels(int count, bool message) {
  const bool one = count == 1;
  boxes_[kTargetLabelBox].set_hidden(one);
  // The message line covers the place of the row names in the smaller classes.
  boxes_[kLowSmallLabelLowerBox].set_hidden(one || message);
  boxes_[kHighSmallLabelLowerBox].set_hidden(one || message);
  boxes_[kLowSmallLabelBox].set_hidden(!one || message);
  boxes_[kHighSmallLabelBox].set_hidden(!one || message);
}

// The count and rectangle are remembered before the early return, so a size class without a bar
// slot does not try again on each update.
void DashboardPopulation::place_columns(int count) {
  placed_count_ = count;
  placed_rect_ = rect();
  const int slot = gradient_bar_slot(size_class());
  if (slot < 0 || count < 1 || count > kHybridSlots) return;
  const Columns& values = kValueColumns[count - 1][slot];
  const ColumnFonts& value_fonts = kValueFonts[count - 1][slot];
  const Columns& targets = kTargetColumns[count - 1][slot];
  for (int i = 0; i < kHybridSlots; ++i) {
    const auto column = static_cast<std::size_t>(i);
    // Columns beyond the count get an empty rectangle. With two hybrids in the first bar slot,
    // columns start at 5 and 97, each 82 wide, and the third and fourth are empty.
    const Rect value = i < count ? Rect{values.x[column], values.y, values.w[column], values.h} : Rect{};
    boxes_[kFirstValueBox + i].set_geometry(&rect(), &value, kAlignCentre, value_fonts.largest, value_fonts.smallest,
                                            value_fonts.units_step);
    const Rect target = i < count ? Rect{targets.x[column], targets.y, targets.w[column], targets.h} : Rect{};
    boxes_[kFirstTargetBox + i].set_geometry(&rect(), &target, kAlignCentre, kTargetFonts.largest,
                                             kTargetFonts.smallest, kTargetFonts.units_step);
  }
}

// A null id gives an empty text and is not handed to translate().
void DashboardPopulation::set_fixed_text(TextBox& box, const char* message_id) {
  const TextArg text(message_id != nullptr ? translate(message_id) : "");
  box.set_text(drawing_area(), &text, nullptr);
}

// The chosen reason alternates with "Not Planting", so the operator sees both the state and its
// cause.
bool DashboardPopulation::update_message(GuiData data, int count, int64_t now) {
  const GuiDisplayData& live = data->live();
  const population_status_t& population = live.population;
  // The planter's set point speaks for the tile only with a single column; with several hybrids a
  // set point of 0 gives no message.
  const bool zero_target = population.set_point == 0.0 && count <= 1;
  const char* message = nullptr;
  if (status() == kNoPopulationFigure && population.system_planting == 0) {
    // The phase flips at the first update a second or more after the last flip, so its length also
    // depends on how often update() runs.
    if (now - alternated_us_ >= kAlternationUs) {
      alternate_ = alternate_ == 1 ? 0 : 1;
      alternated_us_ = now;
    }
    if (alternate_ != 1) {
      message = kNotPlanting;
    } else if (master_plant_off(live)) {
      message = kMasterPlantOff;
    } else if (planter_is_lifted(live.lift_state)) {
      message = kLifted;
    } else if (zero_target) {
      message = kZeroPopulationSet;
    } else if (motors_off(live)) {
      message = kMotorsOff;
    } else if (clutched_off(live, data->config().config.config())) {
      message = kClutchedOff;
    } else {
      message = kNotPlanting;
    }
  } else if (zero_target) {
    message = alternate_ == 1 ? kZeroPopulationSet : kNotPlanting;
  }
  set_fixed_text(boxes_[kMessageBox], message);
  return message != nullptr;
}

void DashboardPopulation::update_title(GuiData data, bool show) {
  const char* warning = nullptr;
  // Turn compensation takes precedence over dusty conditions. Stale figures raise neither, so the
  // plain title returns.
  if (show && compensating_) {
    warning = kTurnCompensation;
  } else if (show && data->live().autoload_status == 1) {
    warning = kDustyConditions;  // packet 9: dusty conditions on two or more rows
  }
  if (warning == nullptr) {
    set_fixed_text(boxes_[kTitleBox], kPopulationTitle);
  } else {
    // A warning blinks against an empty title, not against "Population".
    set_fixed_text(boxes_[kTitleBox], data->blink_phase_slow() == 1 ? warning : nullptr);
  }
}

void DashboardPopulation::update_bar(GuiData data, int count, bool show) {
  gradients_.make();
  const population_status_t& population = data->live().population;
  double half = population.alert_deviation;
  // The tolerance is raised to a minimum so that the bar keeps a usable width and the division by
  // its span cannot meet 0. A deviation of 300 becomes 500 in acre units but stays 300 in metric
  // units, where the minimum is about 202.
  if (display_units_ != 1 && half < kSmallestTolerance) half = kSmallestTolerance;
  if (display_units_ == 1 && half < kSmallestMetricToleranceBelow) half = kSmallestMetricTolerance;
  const double target = population.set_point;
  // With a target of 34000 and a tolerance of 1000 the bar runs from 32000 to 36000 and its ticks
  // read 33, 34 and 35.
  bar_low_ = target - 2.0 * half;
  bar_high_ = target + 2.0 * half;

  // The ticks need one target common to the tile, hence a single hybrid. draw() uses the same flag
  // for the gradient and the markers, so the whole bar goes with them.
  const bool ticks = has_figure(status()) && count == 1 && target > 0.0 && show;
  bool marked = ticks != ticks_shown_;
  ticks_shown_ = ticks;
  const double ticks_at[] = {target - half, target, target + half};
  for (int i = 0; i < 3; ++i) {
    boxes_[kFirstTickBox + i].set_float_value(drawing_area(), display_units_, ticks ? 1 : 0,
                                              static_cast<float>(ticks_at[i] / 1000.0));
  }

  const Rect bar = gradient_bar_rect(size_class());
  // Shifts a deviation so that the left end of the bar is 0: with a tolerance of 1000, a row 500
  // above its target lies at 2500 of 4000.
  const auto position = [&](double deviation) {
    return bar.x + gradient_bar_position(deviation + 2.0 * half, 4.0 * half, bar.w);
  };
  const int planter = position(population.average_deviation);
  marked = marked || planter != planter_marker_;
  planter_marker_ = planter;
  int markers = 0;
  for (int i = 0; show && i < row_count_of(population); ++i) {
    const population_row_t& row = population.row[static_cast<std::size_t>(i)];
    if (row.state == 0 || (row.flags & kRowOffTheBar) != 0) continue;
    // Measured from the row's own target rather than the planter's set point, so rows with
    // different targets share one scale.
    const int x = position(row.population - row.target);
    // Markers are packed without gaps for skipped rows and compared with the previous ones as they
    // are overwritten. The count test after the loop catches markers that disappeared from the
    // end.
    int& stored = row_markers_[static_cast<std::size_t>(markers++)];
    marked = marked || stored != x;
    stored = x;
  }
  marked = marked || markers != row_marker_count_;
  row_marker_count_ = markers;
  if (marked) queue_redraw_rect(bar, 0);
}

bool DashboardPopulation::update_rows(GuiData data, bool show) {
  const population_status_t& population = data->live().population;
  // -1 means no row; both stay so when the figures are stale or no row qualifies.
  int low = -1;
  int high = -1;
  for (int i = 0; show && i < row_count_of(population); ++i) {
    const population_row_t& row = population.row[static_cast<std::size_t>(i)];
    if (row.state == 0 || (row.flags & kRowOutOfLowHigh) != 0) continue;
    // The strict comparisons let the first of equal rows win: 31000, 29500, 29500 give low 1 and
    // high 0. A lone qualifying row is both lowest and highest.
    if (low < 0 || row.population < population.row[static_cast<std::size_t>(low)].population) low = i;
    if (high < 0 || row.population > population.row[static_cast<std::size_t>(high)].population) high = i;
  }
  low_row_ = low;
  high_row_ = high;
  // Keeps the rows that a release opens in step with those found here.
  set_release_rows(low, high);
  const bool both = low >= 0 && high >= 0;
  const bool large = size_class() == kLargeTileClass;
  const bool shown = large && has_figure(status()) && both;
  const bool changed = shown != rows_shown_;
  rows_shown_ = shown;

  // The large class has a row state only while its row figures are shown. The other classes use
  // the state for their small row names, which do not depend on has_figure.
  const bool states = both && (shown || !large);
  const int low_state = states ? population.row[static_cast<std::size_t>(low)].state : kNoRowFrame;
  const int high_state = states ? population.row[static_cast<std::size_t>(high)].state : kNoRowFrame;
  if (low_state != low_frame_state_) queue_redraw_rect(kLowRowArea, 0);
  if (high_state != high_frame_state_) queue_redraw_rect(kHighRowArea, 0);
  low_frame_state_ = low_state;
  high_frame_state_ = high_state;

  // Guards the index: without a row the population is 0.0, and the box is then marked as having no
  // figure.
  const auto population_of = [&](int row) {
    return row >= 0 ? population.row[static_cast<std::size_t>(row)].population : 0.0;
  };
  GtkWidget* area = drawing_area();
  // Rows are stored from 0 and shown from 1.
  boxes_[kLowLabelBox].set_int_value(area, display_units_, shown ? 1 : 0, low + 1);
  set_population(boxes_[kLowValueBox], population_of(low), shown);
  boxes_[kHighLabelBox].set_int_value(area, display_units_, shown ? 1 : 0, high + 1);
  set_population(boxes_[kHighValueBox], population_of(high), shown);
  // Both places get the same number; show_labels decides which of them is visible.
  for (const int i : {kLowSmallLabelBox, kLowSmallLabelLowerBox}) {
    boxes_[i].set_int_value(area, display_units_, low_state != kNoRowFrame ? 1 : 0, low + 1);
  }
  for (const int i : {kHighSmallLabelBox, kHighSmallLabelLowerBox}) {
    boxes_[i].set_int_value(area, display_units_, high_state != kNoRowFrame ? 1 : 0, high + 1);
  }
  return changed;
}

// layout() comes first because the steps below work from the stored rectangle. The body is filled
// next and the texts come last, so that nothing painted here covers them.
int DashboardPopulation::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), status());
  // A size class without a bar slot gets the body alone.
  if (gradient_bar_slot(size_class) < 0) return status();
  if (opt::disable_gradients < 2 && ticks_shown_) {
    // Level 0 paints the gradient and the markers, level 1 the markers alone, level 2 neither.
    if (opt::disable_gradients == 0) gradients_.paint(cr, size_class, this->rect());
    fill_diamond_markers(cr, this->rect(), size_class, planter_marker_, row_markers());
  }
  // The frames are coloured from the states stored by update_rows, not from the live record, so
  // they match the numbers in the boxes.
  if (rows_shown_) {
    draw_tile_frame_at(cr, kLowRowFrame, row_frame_status(status(), low_frame_state_));
    draw_tile_frame_at(cr, kHighRowFrame, row_frame_status(status(), high_frame_state_));
  }
  draw_text_boxes(cr);
  return status();
}

}  // namespace Gui
