/*
 * Adds a finished or interim pass to a target message and prepares the message for the next pass.
 * Averages are kept as a weighted sum beside the sum of the weights, so two passes combine by
 * plain addition and no division is done here. Hybrids and liquid products are matched by their
 * index, not by name. That holds as long as the running pass was seeded from the same totals it is
 * later merged into, and gained its new entries at the end.
 */
#include "dataproc/field_summary/pass/summary_merge.h"

#include <algorithm>

namespace {

using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_RowData;
using veltrin::protobuf::SummaryData_PassData_SeedHybrid;
using veltrin::protobuf::SummaryData_SummaryValue;

constexpr int kMergedRows = 54;
constexpr int kHexShaftFigures = 3;

// Adding both parts keeps the weighting: 60 over distance 2 and 36 over distance 1 give 96 over 3,
// an average of 32, where averaging 30 and 36 directly would give 33.
void add_value(const SummaryData_SummaryValue& from, SummaryData_SummaryValue& to) {
  to.set_value(to.value() + from.value());
  to.set_distance(to.distance() + from.distance());
}

// A figure the running pass never set adds nothing, and creates nothing.
template <typename Mutable>
void add_set_value(bool set, const SummaryData_SummaryValue& from, Mutable to) {
  // The target's field is fetched through a callable because a mutable accessor creates the field;
  // calling it before the check would mark an absent figure as present.
  if (set) add_value(from, *to());
}

void add_row(const SummaryData_PassData_RowData& from, SummaryData_PassData_RowData& to) {
  add_set_value(from.has_population(), from.population(), [&to] { return to.mutable_population(); });
  add_set_value(from.has_population_set_point(), from.population_set_point(),
                [&to] { return to.mutable_population_set_point(); });
  add_set_value(from.has_population_deviation(), from.population_deviation(),
                [&to] { return to.mutable_population_deviation(); });
  add_set_value(from.has_singulation(), from.singulation(), [&to] { return to.mutable_singulation(); });
  add_set_value(from.has_skips(), from.skips(), [&to] { return to.mutable_skips(); });
  add_set_value(from.has_doubles(), from.doubles(), [&to] { return to.mutable_doubles(); });
  add_set_value(from.has_ride_quality(), from.ride_quality(), [&to] { return to.mutable_ride_quality(); });
  add_set_value(from.has_good_spacing(), from.good_spacing(), [&to] { return to.mutable_good_spacing(); });
  add_set_value(from.has_vacuum(), from.vacuum(), [&to] { return to.mutable_vacuum(); });
  add_set_value(from.has_down_force(), from.down_force(), [&to] { return to.mutable_down_force(); });
  add_set_value(from.has_down_force_margin(), from.down_force_margin(),
                [&to] { return to.mutable_down_force_margin(); });
  add_set_value(from.has_ground_contact(), from.ground_contact(), [&to] { return to.mutable_ground_contact(); });
  add_set_value(from.has_loss_per_acre(), from.loss_per_acre(), [&to] { return to.mutable_loss_per_acre(); });
}

void add_amounts(const SummaryData_PassData_SeedHybrid& from, SummaryData_PassData_SeedHybrid& to) {
  to.set_acres(to.acres() + from.acres());
  to.set_seeds(to.seeds() + from.seeds());
  to.set_units(to.units() + from.units());
  to.set_pounds(to.pounds() + from.pounds());
}

}  // namespace

void add_weighted(SummaryData_SummaryValue& value, double figure, double weight) {
  value.set_value(value.value() + figure * weight);
  value.set_distance(value.distance() + weight);
}

void merge_pass(const SummaryData_PassData& running, SummaryData_PassData& target) {
  // Rows beyond the 54th are left out, and a target that already has more rows than the running
  // pass keeps its extra ones unchanged.
  const int rows = std::min(running.row_size(), kMergedRows);
  while (target.row_size() < rows) target.add_row();
  for (int r = 0; r < rows; ++r) add_row(running.row(r), *target.mutable_row(r));
  if (running.has_average()) add_row(running.average(), *target.mutable_average());
  const int shafts = std::min(running.hex_shaft_error_size(), kHexShaftFigures);
  while (target.hex_shaft_error_size() < shafts) target.add_hex_shaft_error();
  for (int k = 0; k < shafts; ++k) add_value(running.hex_shaft_error(k), *target.mutable_hex_shaft_error(k));
  if (running.has_speed()) add_value(running.speed(), *target.mutable_speed());
  target.set_distance_planted(target.distance_planted() + running.distance_planted());
  target.set_acres(target.acres() + running.acres());
  target.set_seeds(target.seeds() + running.seeds());
  target.set_units(target.units() + running.units());
  target.set_pounds(target.pounds() + running.pounds());
  target.set_planting_time(target.planting_time() + running.planting_time());
  target.set_lintrel_liquid_dispensed(target.lintrel_liquid_dispensed() + running.lintrel_liquid_dispensed());
  target.set_insecticide_acres(target.insecticide_acres() + running.insecticide_acres());
  target.set_insecticide_pounds(target.insecticide_pounds() + running.insecticide_pounds());
  // Zero stands for a start not yet set, so the first merged pass fixes it. The end time is
  // replaced each time, which requires passes to be merged in the order they ran.
  if (target.start_time() == 0) target.set_start_time(running.start_time());
  target.set_end_time(running.end_time());
  // With hybrids A and B in the target and A, B, C in the running pass, indexes 0 and 1 are added
  // to and index 2 is appended with C's name and lot. Names at existing indexes are not compared,
  // so a different order would add amounts to the wrong hybrid.
  for (int i = 0; i < running.seed_hybrid_size(); ++i) {
    if (i >= target.seed_hybrid_size()) {
      SummaryData_PassData_SeedHybrid* added = target.add_seed_hybrid();
      added->set_seed_name(running.seed_hybrid(i).seed_name());
      added->set_lot_number(running.seed_hybrid(i).lot_number());
    }
    add_amounts(running.seed_hybrid(i), *target.mutable_seed_hybrid(i));
  }
  if (running.has_no_seed_hybrid()) {
    SummaryData_PassData_SeedHybrid& none = *target.mutable_no_seed_hybrid();
    add_amounts(running.no_seed_hybrid(), none);
    // The rates are ratios and not amounts, so they are replaced where the lines above add.
    none.set_seeds_per_unit(running.no_seed_hybrid().seeds_per_unit());
    none.set_seeds_per_pound(running.no_seed_hybrid().seeds_per_pound());
  }
  for (int j = 0; j < running.liquid_product_size(); ++j) {
    // A new product gets just its name here; its amounts start at zero and are filled by the
    // additions below.
    if (j >= target.liquid_product_size()) target.add_liquid_product()->set_name(running.liquid_product(j).name());
    auto& product = *target.mutable_liquid_product(j);
    product.set_acres(product.acres() + running.liquid_product(j).acres());
    product.set_gallons(product.gallons() + running.liquid_product(j).gallons());
  }
}

void seed_running_pass(const SummaryData_PassData& field, SummaryData_PassData& running) {
  // Clearing comes first, so field and running have to be two different messages.
  running.Clear();
  for (const SummaryData_PassData_SeedHybrid& hybrid : field.seed_hybrid()) {
    SummaryData_PassData_SeedHybrid* entry = running.add_seed_hybrid();
    // Keys are copied without amounts. Copied amounts would be added to the field a second time by
    // merge_pass.
    entry->set_seed_name(hybrid.seed_name());
    entry->set_lot_number(hybrid.lot_number());
  }
  if (field.has_no_seed_hybrid()) {
    // merge_pass overwrites the field's rates with those of the running pass, so they have to
    // travel along or a later merge could put zeros in their place.
    running.mutable_no_seed_hybrid()->set_seeds_per_unit(field.no_seed_hybrid().seeds_per_unit());
    running.mutable_no_seed_hybrid()->set_seeds_per_pound(field.no_seed_hybrid().seeds_per_pound());
  }
  for (const auto& product : field.liquid_product()) running.add_liquid_product()->set_name(product.name());
}
