#include "gui/gui_data/summary_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SummaryData.pb.h"
#include "util/string_utils.h"

namespace {

using veltrin::protobuf::SummaryData;
using Pass = veltrin::protobuf::SummaryData_PassData;
using RowData = veltrin::protobuf::SummaryData_PassData_RowData;
using Value = veltrin::protobuf::SummaryData_SummaryValue;

constexpr uint8_t kNoData = 0;
constexpr uint8_t kNormal = 1;
constexpr uint8_t kOutOfRange = 4;
constexpr uint8_t kHigh = 6;
constexpr uint8_t kFarBelow = 7;
constexpr uint8_t kPopulationFlagBit = 0x40;
constexpr float kNoHexShaftError = 1000.0f;
constexpr double kSquareFeetPerAcre = 43560.0;

bool usable(const Value& value) { return value.distance() > 0.0; }
double average(const Value& value) { return value.value() / value.distance(); }
float average_f(const Value& value) { return static_cast<float>(average(value)); }

// Zero-fills the field, then copies at most its size less one bytes; a cut
// text ends before the UTF-8 character that would not fit whole.
template <std::size_t N>
void copy_text(std::array<char, N>* field, const std::string& text) {
  field->fill('\0');
  std::copy_n(text.begin(), StringUtils::utf8CutLength(text, N - 1), field->begin());
}

// What the row pass counted for the planter figures.
struct RowTally {
  bool ride_low = false;
  bool vacuum_out = false;
  bool light = false;
  bool population_out = false;
};

void fill_row(const RowData& row, int i, Gui::GuiDisplayData* d, RowTally* tally) {
  const auto index = static_cast<std::size_t>(i);

  SingulationRow& sing = d->singulation.rows[index];
  if (usable(row.singulation()) && usable(row.skips()) && usable(row.doubles())) {
    sing.status = kNormal;
    sing.excluded = 0;
    sing.singulation = average_f(row.singulation());
    sing.skips = average_f(row.skips());
    sing.doubles = average_f(row.doubles());
    const bool low = sing.singulation < d->singulation.alert_limit || sing.singulation < d->singulation.alarm_limit;
    sing.status = low ? kOutOfRange : kNormal;
  } else {
    sing.status = kNoData;
  }

  RideQualityRow& ride = d->ride_quality.rows[index];
  if (usable(row.ride_quality())) {
    ride.ride_quality = average_f(row.ride_quality());
    const bool low = d->ride_quality.alert_limit > ride.ride_quality;
    ride.status = low ? kOutOfRange : kNormal;
    tally->ride_low = tally->ride_low || low;
  } else {
    ride.status = kNoData;
  }

  SpacingRow& spacing = d->spacing.rows[index];
  if (usable(row.good_spacing())) {
    d->spacing.row_count = static_cast<uint8_t>(i + 1);
    spacing.good_spacing = average_f(row.good_spacing());
    spacing.status = d->spacing.alert_limit > spacing.good_spacing ? kOutOfRange : kNormal;
  } else {
    spacing.status = kNoData;
  }

  VacuumRow& vacuum = d->vacuum.rows[index];
  if (usable(row.vacuum())) {
    d->vacuum.row_count = i + 1;
    vacuum.vacuum = average_f(row.vacuum());
    const bool out = vacuum.vacuum < static_cast<float>(d->vacuum.low_limit) ||
                     vacuum.vacuum > static_cast<float>(d->vacuum.high_limit);
    vacuum.status = out ? kOutOfRange : kNormal;
    tally->vacuum_out = tally->vacuum_out || out;
  } else {
    vacuum.status = kNoData;
  }

  DownForceRowStatus& force = d->down_force.rows[index];
  if (usable(row.down_force()) && usable(row.down_force_margin()) && usable(row.ground_contact())) {
    d->down_force.row_count = static_cast<uint8_t>(i + 1);
    force.row_status = force.margin_status = force.ground_contact_status = kNormal;
    force.sensor_flags = kLoadSensorPresent;
    force.average_load = average_f(row.down_force());
    force.average_margin = average_f(row.down_force_margin());
    force.average_ground_contact = average_f(row.ground_contact());
    if (force.average_margin > kDownForceHighMarginLimit) force.margin_status = force.row_status = kOutOfRange;
    if (d->down_force.ground_contact_alert_limit > force.average_ground_contact) {
      force.ground_contact_status = force.row_status = kOutOfRange;
      tally->light = true;
    }
  } else {
    force.row_status = kNoData;
    force.sensor_flags = 0;
  }

  YieldLossRow& loss = d->economic_loss.rows[index];
  if (usable(row.loss_per_acre())) {
    d->economic_loss.row_count = i + 1;
    loss.total = average_f(row.loss_per_acre());
    const bool over = loss.total > d->economic_loss.alarm_threshold || loss.total > d->economic_loss.alert_threshold;
    loss.status = over ? kOutOfRange : kNormal;
  } else {
    loss.total = 0.0f;
  }

  population_row_t& population = d->population.row[index];
  if (usable(row.population()) && usable(row.population_set_point())) {
    population.population = population.scaled_population = average(row.population());
    const double set_point = average(row.population_set_point());
    population.target = static_cast<float>(set_point);
    if (population.population < d->population.alarm_low_pct * set_point / 100.0) {
      population.state = kFarBelow;
    } else if (std::fabs(population.population - set_point) > d->population.alert_deviation) {
      population.state = kOutOfRange;
    } else {
      population.state = kNormal;
    }
    population.flags = static_cast<uint8_t>(population.flags & ~kPopulationFlagBit);
    tally->population_out = tally->population_out || population.state != kNormal;
  } else {
    population.state = kNoData;
  }
}

void fill_planter(const Pass& pass, const RowTally& tally, double effective_row_spacing, Gui::GuiDisplayData* d) {
  const RowData& avg = pass.average();

  SingulationBlock& sing = d->singulation;
  if (usable(avg.singulation()) && usable(avg.skips()) && usable(avg.doubles())) {
    sing.average_singulation = average_f(avg.singulation());
    sing.average_skips = average_f(avg.skips());
    sing.average_doubles = average_f(avg.doubles());
    sing.status = sing.alert_limit > sing.average_singulation ? kOutOfRange : kNormal;
  } else {
    sing.status = kNoData;
  }

  RideQualityBlock& ride = d->ride_quality;
  if (usable(avg.ride_quality())) {
    ride.average = average_f(avg.ride_quality());
    ride.status = tally.ride_low ? kOutOfRange : kNormal;
  } else {
    ride.status = kNoData;
  }

  SpacingBlock& spacing = d->spacing;
  if (usable(avg.good_spacing())) {
    spacing.average_good_spacing = average_f(avg.good_spacing());
    spacing.status = spacing.alert_limit > spacing.average_good_spacing ? kOutOfRange : kNormal;
  } else {
    spacing.status = kNoData;
  }

  VacuumBlock& vacuum = d->vacuum;
  if (usable(avg.vacuum())) {
    vacuum.average = average_f(avg.vacuum());
    vacuum.status = tally.vacuum_out ? kOutOfRange : kNormal;
  } else {
    vacuum.status = kNoData;
  }

  DownForceStatus& force = d->down_force;
  if (usable(avg.down_force()) && usable(avg.down_force_margin()) && usable(avg.ground_contact())) {
    force.average_load = average_f(avg.down_force());
    force.average_margin = average_f(avg.down_force_margin());
    force.average_ground_contact = average_f(avg.ground_contact());
    force.overall_status = force.margin_status = force.ground_contact_status = kNormal;
    if (tally.light) force.overall_status = force.ground_contact_status = kOutOfRange;
  } else {
    force.overall_status = force.ground_contact_status = kNoData;
  }

  YieldLossBlock& loss = d->economic_loss;
  if (usable(avg.loss_per_acre())) {
    loss.average = average_f(avg.loss_per_acre());
    if (loss.average >= loss.alarm_threshold) {
      loss.status = kHigh;
    } else if (loss.average >= loss.alert_threshold) {
      loss.status = kOutOfRange;
    } else {
      loss.status = kNormal;
    }
  } else {
    loss.status = kNoData;
  }

  population_status_t& population = d->population;
  if (usable(avg.population()) && usable(avg.population_set_point()) && usable(avg.population_deviation()) &&
      pass.acres() > 0.0) {
    population.average_population = average(avg.population());
    population.average_scaled_population = pass.seeds() / pass.acres();
    population.set_point = average(avg.population_set_point());
    population.average_deviation = population.average_scaled_deviation = average(avg.population_deviation());
    const bool spacing_known = population.average_population > 0.0 && effective_row_spacing > 0.0;
    population.average_spacing_in = spacing_known
                                        ? static_cast<float>(kSquareFeetPerAcre / population.average_population /
                                                             (effective_row_spacing / 12.0) * 12.0)
                                        : 0.0f;
    const bool out = tally.population_out || std::fabs(population.average_deviation) > population.alert_deviation;
    population.state = out ? kOutOfRange : kNormal;
  } else {
    population.state = kNoData;
  }

  gps_status& gps = d->gps_state;
  if (pass.has_speed() && usable(pass.speed())) {
    gps.indicator = kGpsIndicatorAcceptable;
    gps.current_speed = average_f(pass.speed());
  } else {
    gps.indicator = 0;
  }

  hex_shaft_error_t& hex = d->hex_shaft;
  hex.state = 0;
  hex.drive_count = 0;
  for (int m = 0; m < 3; ++m) {
    const auto index = static_cast<std::size_t>(m);
    if (m < pass.hex_shaft_error_size() && usable(pass.hex_shaft_error(m))) {
      hex.error_pct[index] = average_f(pass.hex_shaft_error(m));
      hex.state = 1;
      ++hex.drive_count;
    } else {
      hex.error_pct[index] = kNoHexShaftError;
    }
  }

  d->autoload_status = 0;
}

void fill_figures(const Pass& field, GuiSummaryFiguresRecord* figures) {
  for (int i = 0; i < kSummarySeedHybrids; ++i) {
    GuiSummarySeedHybrid& entry = figures->seed_hybrids[static_cast<std::size_t>(i)];
    if (i >= field.seed_hybrid_size()) {
      entry = {};
      continue;
    }
    const auto& hybrid = field.seed_hybrid(i);
    copy_text(&entry.seed_name, hybrid.seed_name());
    copy_text(&entry.lot_number, hybrid.lot_number());
    entry.acres = hybrid.acres();
    entry.seeds = hybrid.seeds();
    entry.units = hybrid.units();
    entry.pounds = hybrid.pounds();
  }
  const auto& none = field.no_seed_hybrid();
  figures->no_seed_hybrid = {none.seeds_per_unit(), none.seeds_per_pound(), none.acres(),
                             none.seeds(),          none.units(),           none.pounds()};
  for (int i = 0; i < kSummaryLiquidProducts; ++i) {
    GuiSummaryLiquidProduct& entry = figures->liquid_products[static_cast<std::size_t>(i)];
    if (i >= field.liquid_product_size()) {
      entry = {};
      continue;
    }
    const auto& product = field.liquid_product(i);
    copy_text(&entry.name, product.name());
    entry.acres = product.acres();
    entry.gallons = product.gallons();
  }
  figures->distance_planted = field.distance_planted();
  figures->acres = field.acres();
  figures->seeds = field.seeds();
  figures->units = field.units();
  figures->pounds = field.pounds();
  figures->start_time = field.start_time();
  figures->end_time = field.end_time();
  figures->planting_time = field.planting_time();
  figures->lintrel_liquid_dispensed = field.lintrel_liquid_dispensed();
  figures->insecticide_acres = field.insecticide_acres();
  figures->insecticide_pounds = field.insecticide_pounds();
}

SummaryPair pair_of(const Value& value) { return {value.value(), value.distance()}; }

}  // namespace

namespace Gui {

int fill_summary_display(const SummaryData* summary_data, int last_pass, double effective_row_spacing,
                         GuiDisplayData* summary) {
  if (summary_data == nullptr || (last_pass == 1 && !summary_data->has_last_pass())) return 0;
  const Pass& pass = last_pass == 1 ? summary_data->last_pass() : summary_data->field();
  RowTally tally;
  static const RowData kNoRow;
  for (int i = 0; i < kGuiRecordRows; ++i) {
    fill_row(i < pass.row_size() ? pass.row(i) : kNoRow, i, summary, &tally);
  }
  fill_planter(pass, tally, effective_row_spacing, summary);
  fill_figures(summary_data->field(), &summary->summary_figures);
  return 1;
}

}  // namespace Gui

std::unique_ptr<RowAverageSummary> make_row_averages_record(const SummaryData& summary) {
  const RowData& avg = summary.field().average();
  auto record = std::make_unique<RowAverageSummary>();
  record->average = {pair_of(avg.population()),
                     pair_of(avg.population_set_point()),
                     pair_of(avg.population_deviation()),
                     pair_of(avg.singulation()),
                     pair_of(avg.skips()),
                     pair_of(avg.doubles()),
                     pair_of(avg.ride_quality()),
                     pair_of(avg.good_spacing()),
                     pair_of(avg.vacuum()),
                     pair_of(avg.down_force()),
                     pair_of(avg.down_force_margin()),
                     pair_of(avg.ground_contact()),
                     pair_of(avg.loss_per_acre())};
  return record;
}

void add_seed_hybrid_entries(FieldSummaryRecord* record, const SummaryData& summary) {
  for (const auto& hybrid : summary.field().seed_hybrid()) {
    if (hybrid.seed_name().empty()) break;
    HybridSummary entry;
    copy_text(&entry.seed_name, hybrid.seed_name());
    copy_text(&entry.lot_number, hybrid.lot_number());
    entry.acres = hybrid.acres();
    entry.seeds = hybrid.seeds();
    record->seed_hybrids.push_back(entry);
  }
}

std::unique_ptr<FieldSummaryRecord> make_field_summary_record(const SummaryData& summary) {
  const Pass& field = summary.field();
  auto record = std::make_unique<FieldSummaryRecord>();
  record->distance_planted = field.distance_planted();
  record->acres = field.acres();
  record->seeds = field.seeds();
  record->units = field.units();
  record->pounds = field.pounds();
  record->lintrel_liquid_dispensed = field.lintrel_liquid_dispensed();
  record->start_time = field.start_time();
  record->end_time = field.end_time();
  record->planting_time = field.planting_time();
  record->row_average = make_row_averages_record(summary);
  record->speed = std::make_unique<SummaryPair>(pair_of(field.speed()));
  for (int m = 0; m < 3 && m < field.hex_shaft_error_size(); ++m) {
    record->hex_shaft_errors[static_cast<std::size_t>(m)] =
        std::make_unique<SummaryPair>(pair_of(field.hex_shaft_error(m)));
  }
  add_seed_hybrid_entries(record.get(), summary);
  const auto& none = field.no_seed_hybrid();
  record->no_seed_hybrid = {none.seeds_per_unit(), none.seeds_per_pound(), none.acres(),
                            none.seeds(),          none.units(),           none.pounds()};
  return record;
}
