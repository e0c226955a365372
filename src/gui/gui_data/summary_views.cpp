#include "gui/gui_data/summary_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SummaryData.pb.h"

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

// Zero-fills the field, then copies at most its size less one characters.
template <std::size_t N>
void copy_text(std::array<char, N>* field, const std::string& text) {
  field->fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field->begin());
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

  GuiDownForceRow& force = d->down_force.rows[index];
  if (usable(row.down_force()) && usable(row.down_force_margin()) && usable(row.ground_contact())) {
    d->down_force.last_usable_row = i;
    force.status = force.margin_status = force.ground_contact_status = kNormal;
    force.down_force = average_f(row.down_force());
    force.margin = average_f(row.down_force_margin());
    force.ground_contact = average_f(row.ground_contact());
    if (force.margin > d->down_force.margin_threshold) force.margin_status = force.status = kOutOfRange;
    if (d->down_force.ground_contact_threshold > force.ground_contact) {
      force.ground_contact_status = force.status = kOutOfRange;
      tally->light = true;
    }
  } else {
    force.status = kNoData;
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

  GuiPopulationRow& population = d->population.rows[index];
  if (usable(row.population()) && usable(row.population_set_point())) {
    d->population.last_usable_row = i;
    population.population = population.population_copy = average(row.population());
    const double set_point = average(row.population_set_point());
    population.set_point = static_cast<float>(set_point);
    if (population.population < d->population.low_population_percent * set_point / 100.0) {
      population.status = kFarBelow;
    } else if (std::fabs(population.population - set_point) > d->population.deviation_limit) {
      population.status = kOutOfRange;
    } else {
      population.status = kNormal;
    }
    population.flags = static_cast<uint8_t>(population.flags & ~kPopulationFlagBit);
    tally->population_out = tally->population_out || population.status != kNormal;
  } else {
    population.status = kNoData;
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

  GuiDownForceRecord& force = d->down_force;
  if (usable(avg.down_force()) && usable(avg.down_force_margin()) && usable(avg.ground_contact())) {
    force.down_force = average_f(avg.down_force());
    force.margin = average_f(avg.down_force_margin());
    force.ground_contact = average_f(avg.ground_contact());
    force.down_force_status = force.margin_status = force.ground_contact_status = kNormal;
    if (tally.light) force.down_force_status = force.ground_contact_status = kOutOfRange;
  } else {
    force.down_force_status = force.ground_contact_status = kNoData;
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

  GuiRowPopulationRecord& population = d->population;
  if (usable(avg.population()) && usable(avg.population_set_point()) && usable(avg.population_deviation()) &&
      pass.acres() > 0.0) {
    population.population = average(avg.population());
    population.seeds_per_acre = pass.seeds() / pass.acres();
    population.set_point = average(avg.population_set_point());
    population.deviation = population.deviation_copy = average(avg.population_deviation());
    const bool spacing_known = population.population > 0.0 && effective_row_spacing > 0.0;
    population.seed_spacing =
        spacing_known
            ? static_cast<float>(kSquareFeetPerAcre / population.population / (effective_row_spacing / 12.0) * 12.0)
            : 0.0f;
    const bool out = tally.population_out || std::fabs(population.deviation) > population.deviation_limit;
    population.status = out ? kOutOfRange : kNormal;
  } else {
    population.status = kNoData;
  }

  gps_status& gps = d->gps_state;
  if (pass.has_speed() && usable(pass.speed())) {
    gps.indicator = kGpsIndicatorAcceptable;
    gps.current_speed = average_f(pass.speed());
  } else {
    gps.indicator = 0;
  }

  GuiHexShaftRecord& hex = d->hex_shaft;
  hex.usable = 0;
  hex.count = 0;
  for (int m = 0; m < 3; ++m) {
    const auto index = static_cast<std::size_t>(m);
    if (m < pass.hex_shaft_error_size() && usable(pass.hex_shaft_error(m))) {
      hex.errors[index] = average_f(pass.hex_shaft_error(m));
      hex.usable = 1;
      ++hex.count;
    } else {
      hex.errors[index] = kNoHexShaftError;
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

std::unique_ptr<RowAveragesRecord> make_row_averages_record(const SummaryData& summary) {
  const RowData& avg = summary.field().average();
  auto record = std::make_unique<RowAveragesRecord>();
  record->averages = {pair_of(avg.population()),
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
    FieldSummarySeedHybrid entry;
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
  record->row_averages = make_row_averages_record(summary);
  record->speed = std::make_unique<SummaryPair>(pair_of(field.speed()));
  for (int m = 0; m < 3 && m < field.hex_shaft_error_size(); ++m) {
    record->hex_shaft_errors[static_cast<std::size_t>(m)] = std::make_unique<SummaryPair>(pair_of(field.hex_shaft_error(m)));
  }
  add_seed_hybrid_entries(record.get(), summary);
  const auto& none = field.no_seed_hybrid();
  record->no_seed_hybrid = {none.seeds_per_unit(), none.seeds_per_pound(), none.acres(),
                            none.seeds(),          none.units(),           none.pounds()};
  return record;
}
