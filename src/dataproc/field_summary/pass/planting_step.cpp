/*
 * Adds one location record to the running pass and reports the same step's seeds, units and area
 * in increment. A loop over the rows feeds the population sums and tallies rows and seeds per
 * hybrid slot; the tallies then become acres, units and pounds for each hybrid, for the rows
 * without a slot and for the pass. The order matters: the slots come first because they supply the
 * seed rates that the rows without a slot use.
 */
#include "dataproc/field_summary/pass/planting_step.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "dataproc/field_summary/pass/pass_entries.h"
#include "dataproc/field_summary/pass/planting_layout.h"
#include "dataproc/field_summary/pass/row_sums.h"
#include "dataproc/field_summary/pass/summary_merge.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/population_units.h"
#include "packets/population_status.h"

namespace {

using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_SeedHybrid;

constexpr int kHybridSlots = PlantingLayout::kSlots;
constexpr int kAcresSpeedPeriodLimit = 1000;
// The tank number sits in bits 2 and 3 of the row byte: 0x0D >> 2 is 3, and masked with 0x3 it
// stays 3.
constexpr int kTankShift = 2;
constexpr uint8_t kTankMask = 0x3;

// The pass's entry of that hybrid, by name and lot.
SummaryData_PassData_SeedHybrid& hybrid_entry(SummaryData_PassData& running, int& index,
                                              const PlanterConfig_Crop_SeedHybrid& hybrid) {
  // A valid index is used without comparing names, so the indexes must be cleared when the layout
  // changes or the pass's entries are replaced.
  const std::string& name = hybrid.ryzel().name();
  const std::string& lot = hybrid.lot_number();
  return indexed_entry(
      *running.mutable_seed_hybrid(), index,
      [&](const SummaryData_PassData_SeedHybrid& entry) { return entry.seed_name() == name && entry.lot_number() == lot; },
      [&](SummaryData_PassData_SeedHybrid& entry) {
        entry.set_seed_name(name);
        entry.set_lot_number(lot);
      });
}

// Acres are left to the callers, because they are added only on steps that count area.
void add_amounts(SummaryData_PassData_SeedHybrid& entry, double seeds, double units, double pounds) {
  entry.set_seeds(entry.seeds() + seeds);
  entry.set_units(entry.units() + units);
  entry.set_pounds(entry.pounds() + pounds);
}

// Rows and seeds by hybrid slot; the last entry is the rows without one.
struct SlotTally {
  static constexpr std::size_t kOther = kHybridSlots;
  std::array<int, kHybridSlots + 1> rows{};
  std::array<int64_t, kHybridSlots + 1> seeds{};
  double width(std::size_t slot, double row_width) const { return rows[slot] * row_width; }
  int all_rows() const { return std::accumulate(rows.begin(), rows.end(), 0); }
  int64_t all_seeds() const { return std::accumulate(seeds.begin(), seeds.end(), int64_t{0}); }
};

}  // namespace

// The groups stay sorted by acres with one group per value, compared exactly. If 0.5 already holds
// rows 0b01, adding 0b10 at 0.5 makes it 0b11 instead of a second group. An empty row mask creates
// no group.
void add_rows_to_group(std::vector<RowGroupArea>& groups, float acres, uint64_t rows) {
  if (rows == 0) return;
  const auto key = static_cast<double>(acres);
  auto at = std::lower_bound(groups.begin(), groups.end(), key,
                             [](const RowGroupArea& group, double value) { return group.acres < value; });
  if (at == groups.end() || at->acres != key) at = groups.insert(at, RowGroupArea{key, 0});
  at->rows |= rows;
}

// increment must arrive with zero acres: its acres are added to the pass even on a step that
// computes none. A false return leaves all the outputs unchanged.
bool add_planting_step(const PlantingStepInputs& in, SummaryData_PassData& running, RowSums& sums,
                       PassEntryIndexes& entries, AreaResult& increment) {
  const LocationRecord& record = in.record;
  if (record.valid != 1 || record.planting != 1) return false;
  const PlantingLayout& layout = in.layout;
  const double d = record.distance_ft;
  // Zero stands for a pass not yet started, so the first accepted step sets the start and later
  // ones move only the end.
  if (running.start_time() == 0) running.set_start_time(in.now_s);
  running.set_planting_time(running.planting_time() + 1);
  running.set_end_time(in.now_s);

  const double row_width = layout.row_width_ft;
  // At an interval of 1000 ms or more the step still adds seeds and units, but no area.
  const bool with_acres = in.population.planter_interval_ms < kAcresSpeedPeriodLimit;
  SlotTally tally;
  uint64_t counted_rows = 0;
  sums.reach_rows(layout.rows);
  for (int r = 0; r < layout.rows; ++r) {
    const auto index = static_cast<std::size_t>(r);
    const population_row_t& row = in.population.row[index];
    // Population is summed before the exit and flag tests, so a row that is not counted below can
    // still contribute its population.
    if (row.state != 0) {
      sums.add(r, kPopulationFigure, row.population, d);
      sums.add(r, kPopulationSetPointFigure, row.target, d);
      sums.add(r, kPopulationDeviationFigure, row.population - row.target, d);
    }
    const PlantingLayout::Row& place = layout.row[index];
    const bool planting = (row.flags & kRowPlanting) != 0 && (row.flags & kRowMuted) == 0;
    // A row whose exit has no active row is dropped. A flagged row must be planting and not muted;
    // an unflagged row on an active exit counts either way.
    if (!place.exit_active || (place.flagged && !planting)) continue;
    const int32_t seeds = record.row_seed_counts[index];
    // The 64-bit one is needed: rows go up to 53, and shifting a 32-bit int that far is undefined.
    counted_rows |= uint64_t{1} << r;
    const auto tank = static_cast<std::size_t>((record.row_bytes[index] >> kTankShift) & kTankMask);
    const int slot = place.slot_by_tank[tank];
    const std::size_t tallied = slot >= 0 ? static_cast<std::size_t>(slot) : SlotTally::kOther;
    ++tally.rows[tallied];
    tally.seeds[tallied] += seeds;
  }
  const int64_t seeds_counted = tally.all_seeds();
  running.set_seeds(running.seeds() + static_cast<double>(seeds_counted));
  increment.seeds += static_cast<int32_t>(seeds_counted);
  // The summed row width is capped at the planter's: 16 rows of 2.5 ft make 40 ft, but a 38 ft
  // planter counts 38. The per-slot areas below use the uncapped widths.
  const double planted_width = std::min(tally.all_rows() * row_width, layout.planter_width_ft);
  if (in.population.state != 0) {
    sums.add(RowSums::kAverage, kPopulationFigure, in.population.average_population, d);
    sums.add(RowSums::kAverage, kPopulationSetPointFigure, in.population.set_point, d);
    sums.add(RowSums::kAverage, kPopulationDeviationFigure, in.population.average_deviation, d);
  }
  add_weighted(*running.mutable_speed(), in.ground_speed_mph, d);
  if (with_acres) {
    increment.acres = d * planted_width / kPopulationSquareFeetPerAcre;
    // The group's key is the area of one row, which is the same for every row counted in this
    // step, so the step touches one group at most.
    add_rows_to_group(increment.row_acres, static_cast<float>(d * row_width / kPopulationSquareFeetPerAcre),
                      counted_rows);
  }
  running.set_acres(running.acres() + increment.acres);

  double slot_seeds_per_pound = 0.0;
  for (int s = 0; s < kHybridSlots; ++s) {
    const auto index = static_cast<std::size_t>(s);
    if (!layout.hybrid_counts[index]) continue;
    const PlanterConfig_Crop_SeedHybrid& hybrid = *layout.hybrid[index];
    const auto seeds = static_cast<double>(tally.seeds[index]);
    const auto per_unit = static_cast<int32_t>(hybrid.seeds_per_unit());
    // A missing rate gives 0 instead of a division by zero. With 80000 seeds per unit, 160 seeds
    // are 0.002 units.
    const double units = per_unit > 0 ? seeds / per_unit : 0.0;
    // The first counted slot with rows in this step and a positive rate supplies both rates for
    // the rows without a slot. A slot whose rate is 0 leaves the choice open to the next.
    if (increment.seeds_per_unit < 1 && tally.width(index, row_width) > 0.0) {
      increment.seeds_per_unit = per_unit;
      slot_seeds_per_pound = hybrid.seeds_per_pound();
    }
    const double pounds = hybrid.seeds_per_pound() > 0.0 ? seeds / hybrid.seeds_per_pound() : 0.0;
    SummaryData_PassData_SeedHybrid& entry = hybrid_entry(running, entries.hybrid[index], hybrid);
    add_amounts(entry, seeds, units, pounds);
    if (with_acres) entry.set_acres(entry.acres() + tally.width(index, row_width) * d / kPopulationSquareFeetPerAcre);
    running.set_units(running.units() + units);
    running.set_pounds(running.pounds() + pounds);
    increment.units += units;
  }

  SummaryData_PassData_SeedHybrid& none = *running.mutable_no_seed_hybrid();
  // Seeds without a slot may have gathered before any rate was known. The first rate is stored and
  // converts them once: 800 seeds at 80000 per unit add 0.01 units to the pass. The stored rate
  // then keeps this block from running again. increment is left alone, since those seeds belong to
  // earlier steps.
  if (none.units() == 0.0 && none.pounds() == 0.0 && none.seeds_per_unit() == 0 && none.seeds_per_pound() == 0.0 &&
      increment.seeds_per_unit > 0) {
    none.set_seeds_per_unit(increment.seeds_per_unit);
    none.set_seeds_per_pound(slot_seeds_per_pound);
    const double units = none.seeds_per_unit() >= 1 ? none.seeds() / none.seeds_per_unit() : 0.0;
    const double pounds = none.seeds_per_pound() > 0.0 ? none.seeds() / none.seeds_per_pound() : 0.0;
    none.set_units(units);
    none.set_pounds(pounds);
    running.set_units(running.units() + units);
    running.set_pounds(running.pounds() + pounds);
  }
  const double other_width = tally.width(SlotTally::kOther, row_width);
  // This step's seeds are not yet in none.seeds() when the block above runs, so they are converted
  // here once and also reach increment.units.
  if (other_width > 0.0 || tally.seeds[SlotTally::kOther] > 0) {
    const auto seeds = static_cast<double>(tally.seeds[SlotTally::kOther]);
    const double units = none.seeds_per_unit() > 0 ? seeds / none.seeds_per_unit() : 0.0;
    const double pounds = none.seeds_per_pound() > 0.0 ? seeds / none.seeds_per_pound() : 0.0;
    add_amounts(none, seeds, units, pounds);
    if (with_acres) none.set_acres(none.acres() + other_width * d / kPopulationSquareFeetPerAcre);
    running.set_units(running.units() + units);
    running.set_pounds(running.pounds() + pounds);
    increment.units += units;
  }
  return true;
}
