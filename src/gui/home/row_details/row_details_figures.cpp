// The figure groups of the row details screen, filled from the GUI data at
// every update.
#include <array>
#include <cstddef>

#include "config/limits/limit_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/row_details/row_details_layout.h"
#include "gui/home/row_details/row_details_screen.h"

namespace Gui {

namespace {

constexpr int kRowDetailsNoStatus = 0;
constexpr int kRowDetailsNoFigure = 13;
constexpr int kRowDetailsGoodCode = 1;
constexpr int kRowDetailsIgnoredLoadsCode = 4;
constexpr uint8_t kRowDetailsLoadsValidBit = 0x01;
constexpr uint8_t kRowDetailsLoadsIgnoredBits = 0x06;
// Vacuum readings below this count as none.
constexpr float kRowDetailsLowestVacuum = 1.0f;
constexpr double kRowDetailsSeedsPerThousand = 1000.0;

bool row_details_shows_figure(int status) { return status != kRowDetailsNoStatus && status != kRowDetailsNoFigure; }

// The row's entry, or a zeroed one for a row outside the record.
template <typename Row, std::size_t N>
const Row& row_details_row_entry(const std::array<Row, N>& rows, int row) {
  static const Row kNone{};
  return row >= 0 && static_cast<std::size_t>(row) < N ? rows[static_cast<std::size_t>(row)] : kNone;
}
template <typename Row, std::size_t N>
const Row& row_details_row_entry(const Row (&rows)[N], int row) {
  static const Row kNone{};
  return row >= 0 && static_cast<std::size_t>(row) < N ? rows[row] : kNone;
}

// The largest population the set point may take, in seeds per acre: above
// it the box shows the thousands of that figure.
double row_details_population_cap() {
  static const double cap = [] {
    const auto limits = veltrin::config::PlanterConfig_CTPopulation_set_point_limits();
    return limits.ranges.empty() ? 0.0 : limits.ranges.back().second;
  }();
  return cap;
}

}  // namespace

void RowDetailsScreen::fill_population(const GuiDataImpl& data, int units) {
  const population_row_t& entry = row_details_row_entry(data.live().population.row, row_);
  const bool planting = (entry.flags & kRowPlanting) != 0;
  int code = entry.state;
  if (code == kRowDetailsNoStatus && !planting) code = kNotPlantingCode;
  population_code_ = code;
  colour_button(kPopulationButton, code);
  TextBox& box = boxes_[kPopulationBox];
  if (code == kRowDetailsNoFigure || code == kRowDetailsNoStatus) {
    box.set_float_value(drawing_area(), units, 0, 0.0f);
  } else if (!planting) {
    box.set_text(drawing_area(), TextArg(TextSpec{0, "Not Planting", nullptr}));
  } else if (entry.population > row_details_population_cap()) {
    box.set_text(
        drawing_area(),
        TextArg(
            format_with_number(TextArg("%.0f"), row_details_population_cap() / kRowDetailsSeedsPerThousand).c_str()));
  } else {
    box.set_float_value(drawing_area(), units, 1, static_cast<float>(entry.population / kRowDetailsSeedsPerThousand));
  }
}

void RowDetailsScreen::fill_singulation(const GuiDataImpl& data, int units) {
  const SingulationRow& entry = row_details_row_entry(data.live().singulation.rows, row_);
  colour_button(kSingulationButton, entry.status);
  colour_button(kSkipsButton, row_details_shows_figure(entry.status) ? kRowDetailsGoodCode : entry.status);
  const int valid = row_details_shows_figure(entry.status) ? 1 : 0;
  boxes_[kSingulationBox].set_float_value(drawing_area(), units, valid, entry.singulation);
  boxes_[kSkipsBox].set_float_value(drawing_area(), units, valid, entry.skips);
  boxes_[kMultiplesBox].set_float_value(drawing_area(), units, valid, entry.doubles);
}

void RowDetailsScreen::fill_down_force(const GuiDataImpl& data, int units) {
  const DownForceRowStatus& entry = row_details_row_entry(data.live().down_force.rows, row_);
  const int average_code = entry.row_status;
  const bool valid = row_details_shows_figure(average_code) && (entry.sensor_flags & kRowDetailsLoadsValidBit) != 0;
  std::array<int, 3> lines{average_code, average_code, average_code};
  if (valid && (entry.sensor_flags & kRowDetailsLoadsIgnoredBits) != 0) {
    boxes_[kDownForceLabelBox].set_text(drawing_area(), TextArg(TextSpec{0, "Loads Ignored", nullptr}));
    colour_button(kDownForceButton, kRowDetailsIgnoredLoadsCode);
    lines = {kRowDetailsGoodCode, kRowDetailsGoodCode, kRowDetailsGoodCode};
  } else {
    boxes_[kDownForceLabelBox].set_text(drawing_area(), TextArg(TextSpec{0, "Down Force", nullptr}));
    colour_button(kDownForceButton, kRowDetailsGoodCode);
    if (valid) lines = {entry.row_status, entry.margin_status, entry.ground_contact_status};
  }
  for (int i = 0; i < 3; ++i) set_cell(i, lines[static_cast<std::size_t>(i)]);
  const int shown = valid ? 1 : 0;
  boxes_[kAverageBox].set_float_value(drawing_area(), units, shown, entry.average_load);
  boxes_[kMarginBox].set_float_value(drawing_area(), units, shown, entry.average_margin);
  boxes_[kContactBox].set_float_value(drawing_area(), units, shown, entry.average_ground_contact);
}

void RowDetailsScreen::fill_vacuum(const GuiDataImpl& data, int units) {
  const VacuumRow& entry = row_details_row_entry(data.live().vacuum.rows, row_);
  vacuum_status_ = entry.status;
  colour_button(kVacuumButton, entry.status);
  const float value = entry.vacuum < kRowDetailsLowestVacuum ? 0.0f : entry.vacuum;
  const bool sensed = entry.first_sensor == 1 || entry.second_sensor == 1;
  const int valid = row_details_shows_figure(entry.status) && sensed && value != 0.0f ? 1 : 0;
  boxes_[kVacuumLabelBox].set_text(drawing_area(), entry.second_sensor == 1 ? TextArg(TextSpec{0, "Pressure", nullptr})
                                                                            : TextArg(TextSpec{0, "Vacuum", nullptr}));
  boxes_[kVacuumBox].set_float_value(drawing_area(), units, valid, value);
}

void RowDetailsScreen::fill_ride(const GuiDataImpl& data, int units) {
  const RideQualityRow& entry = row_details_row_entry(data.live().ride_quality.rows, row_);
  colour_button(kRideButton, entry.status);
  boxes_[kRideBox].set_float_value(drawing_area(), units, row_details_shows_figure(entry.status) ? 1 : 0,
                                   entry.ride_quality);
}

void RowDetailsScreen::fill_speed(const GuiDataImpl& data, int units) {
  const gps_status& gps = data.live().gps_state;
  colour_button(kSpeedButton, gps.indicator);
  fix_state_ = gps.state;
  simulated_ = gps.simulated_speed;
  const bool moving = row_details_shows_figure(gps.indicator) &&
                      (gps.state == kGpsStateGood || gps.state == kGpsStateUnstable || simulated_ == 1);
  boxes_[kGpsStateBox].set_hidden(moving);
  boxes_[kGpsNoteBox].set_hidden(!moving);
  boxes_[kSpeedBox].set_hidden(!moving);
  if (moving) {
    const TextArg note = simulated_ == 1                  ? TextArg(TextSpec{0, "Simulated", nullptr})
                         : gps.state == kGpsStateUnstable ? TextArg(TextSpec{0, "Unstable", nullptr})
                                                          : TextArg("");
    boxes_[kGpsNoteBox].set_text(drawing_area(), note);
    boxes_[kSpeedBox].set_float_value(drawing_area(), units, 1, gps.current_speed);
  } else {
    boxes_[kGpsStateBox].set_text(drawing_area(), TextArg(gps_state_text(gps.indicator, gps.state)));
  }
}

void RowDetailsScreen::fill_loss(const GuiDataImpl& data, int units) {
  const YieldLossBlock& block = data.live().economic_loss;
  const YieldLossRow& entry = row_details_row_entry(block.rows, row_);
  colour_button(kLossButton, entry.status);
  const bool metric = units == 1;
  boxes_[kLossLabelBox].set_text(drawing_area(), metric ? TextArg(TextSpec{0, "Loss/hectare", nullptr})
                                                        : TextArg(TextSpec{0, "Loss/acre", nullptr}));
  TextBox& box = boxes_[kLossBox];
  if (loss_units_ != units) {
    box.set_format(metric ? row_details_loss_metric : row_details_loss_imperial);
    loss_units_ = units;
  }
  const bool valid = row_details_shows_figure(entry.status);
  if (valid && block.good_threshold > entry.total) {
    box.set_text(drawing_area(), TextArg(TextSpec{0, "Good", nullptr}));
  } else {
    box.set_float_value(drawing_area(), units, valid ? 1 : 0, entry.total);
  }
}

void RowDetailsScreen::fill_placement(const GuiDataImpl& data, int units) {
  const SpacingRow& entry = row_details_row_entry(data.live().spacing.rows, row_);
  boxes_[kPlacementBox].set_float_value(drawing_area(), units, 1, entry.good_spacing);
}

}  // namespace Gui
