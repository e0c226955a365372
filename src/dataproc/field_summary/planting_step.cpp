/*
 * Books what one location record planted, both in the running pass and in the increment handed
 * back to the caller. A loop over the rows adds population figures, decides which rows count as
 * planted and sorts their seeds and width by hybrid slot. A loop over the slots then turns those
 * tallies into units, pounds and acres. Seeds without a slot come last, because their rates may be
 * taken from the first slot that planted. The increment has to arrive fresh, since some of its
 * fields are read or added to before they are set.
 */
#include "dataproc/field_summary/planting_step.h"

#include <algorithm>
#include <array>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/active_crop.h"
#include "dataproc/field_summary/summary_merge.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/population_units.h"
#include "packets/population_status.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_SeedHybrid;

constexpr int kStepRows = 54;
constexpr int kHybridSlots = 4;
constexpr uint32_t kSecondExit = 2;
constexpr int kAcresSpeedPeriodLimit = 1000;
constexpr float kInchesPerFoot = 12.0f;
constexpr int kTankShift = 2;
constexpr uint8_t kTankMask = 0x3;

bool row_flag(const PlanterConfig& config, int row) {
  // The size check makes a row missing from the configuration inactive and guards the repeated
  // field's index.
  return row < config.planter().row_active_size() && config.planter().row_active(row);
}

bool on_second_exit(const PlanterConfig& config, int row) {
  return row < config.planter().row_exit_location_size() && config.planter().row_exit_location(row) == kSecondExit;
}

// The configured hybrid of each slot; the empty hybrid where none is set.
std::array<const PlanterConfig_Crop_SeedHybrid*, kHybridSlots> slot_hybrids(const PlanterConfig& config) {
  std::array<const PlanterConfig_Crop_SeedHybrid*, kHybridSlots> hybrids{};
  for (int s = 0; s < kHybridSlots; ++s) hybrids[static_cast<std::size_t>(s)] = &veltrin::config::active_seed_hybrid(config, s);
  return hybrids;
}

// Gives the first slot that both claims the row and draws from its tank, or -1. The order of the
// slots therefore decides when two of them claim the same row and tank.
int slot_of(const std::array<const PlanterConfig_Crop_SeedHybrid*, kHybridSlots>& hybrids, int row, uint32_t tank) {
  for (int s = 0; s < kHybridSlots; ++s) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = *hybrids[static_cast<std::size_t>(s)];
    if (row < hybrid.row_active_size() && hybrid.row_active(row) && hybrid.active_tank() == tank) return s;
  }
  return -1;
}

// A linear search by name and lot together: the same name with another lot gets its own entry. New
// entries go to the end, which keeps the existing indexes valid for merging by index.
SummaryData_PassData_SeedHybrid& hybrid_entry(SummaryData_PassData& running, const std::string& name,
                                              const std::string& lot) {
  for (SummaryData_PassData_SeedHybrid& entry : *running.mutable_seed_hybrid()) {
    if (entry.seed_name() == name && entry.lot_number() == lot) return entry;
  }
  SummaryData_PassData_SeedHybrid* added = running.add_seed_hybrid();
  added->set_seed_name(name);
  added->set_lot_number(lot);
  return *added;
}

void add_amounts(SummaryData_PassData_SeedHybrid& entry, double seeds, double units, double pounds) {
  entry.set_seeds(entry.seeds() + seeds);
  entry.set_units(entry.units() + units);
  entry.set_pounds(entry.pounds() + pounds);
}

// Widths are in feet and grow by one row width per counted row; the other_ members collect rows
// for which slot_of found nothing.
struct SlotTally {
  std::array<double, kHybridSlots> width{};
  std::array<int64_t, kHybridSlots> seeds{};
  double other_width = 0.0;
  int64_t other_seeds = 0;
};

}  // namespace

// Groups stay sorted by area, so a binary search finds either the matching group or the place to
// insert it. The row has to lie between 0 and 63 to fit the mask.
void add_row_to_group(std::vector<RowGroupArea>& groups, float acres, int row) {
  const auto key = static_cast<double>(acres);
  auto at = std::lower_bound(groups.begin(), groups.end(), key,
                             [](const RowGroupArea& group, double value) { return group.acres < value; });
  // Exact comparison works because equal floats widen to equal doubles; areas that differ in the
  // last bit form separate groups.
  if (at == groups.end() || at->acres != key) at = groups.insert(at, RowGroupArea{key, 0});
  at->rows |= uint64_t{1} << row;
}

bool add_planting_step(const PlantingStepInputs& in, SummaryData_PassData& running, AreaResult& increment) {
  const LocationRecord& record = in.record;
  // This check stands before any write, so a refused record changes neither the running pass nor
  // the increment.
  if (record.valid != 1 || record.planting != 1) return false;
  const PlanterConfig& config = in.config;
  const double d = record.distance_ft;
  if (running.start_time() == 0) running.set_start_time(in.now_s);
  // Counts one per accepted record, whatever time lies between two of them.
  running.set_planting_time(running.planting_time() + 1);
  running.set_end_time(in.now_s);

  // Counts active rows separately for the second exit (index 1) and all other exits (index 0); the
  // row loop uses it to drop rows whose exit has no active row.
  std::array<int, 2> active_by_exit{};
  for (int r = 0; r < config.planter().row_active_size(); ++r) {
    if (config.planter().row_active(r)) ++active_by_exit[on_second_exit(config, r) ? 1 : 0];
  }
  const auto hybrids = slot_hybrids(config);
  // Spacing is given in inches: 30 becomes 2.5 feet.
  const double row_width = config.planter().effective_row_spacing() / kInchesPerFoot;
  // With a planter interval of 1000 ms or more the step adds no area, while seeds, units and
  // pounds are still counted.
  const bool with_acres = in.population.planter_interval_ms < kAcresSpeedPeriodLimit;
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), kStepRows);
  SlotTally tally;
  double planted_width = 0.0;
  std::vector<int> counted_rows;
  for (int r = 0; r < rows; ++r) {
    while (running.row_size() <= r) running.add_row();
    const population_row_t& row = in.population.row[static_cast<std::size_t>(r)];
    // A state of zero keeps the row out of the population averages, but its seeds can still be
    // counted further down.
    if (row.state != 0) {
      auto& entry = *running.mutable_row(r);
      add_weighted(*entry.mutable_population(), row.population, d);
      add_weighted(*entry.mutable_population_set_point(), row.target, d);
      add_weighted(*entry.mutable_population_deviation(), row.population - row.target, d);
    }
    const bool exit_active = active_by_exit[on_second_exit(config, r) ? 1 : 0] > 0;
    const bool planting = (row.flags & kRowPlanting) != 0 && (row.flags & kRowMuted) == 0;
    // A row marked active has to be planting and not muted. A row marked inactive is counted as
    // long as its exit has some active row.
    if (!exit_active || (row_flag(config, r) && !planting)) continue;
    const int32_t seeds = record.row_seed_counts[static_cast<std::size_t>(r)];
    planted_width += row_width;
    counted_rows.push_back(r);
    // The tank number sits in bits 2 and 3 of the row byte: 0x0D is 1101 in binary, shifted right
    // by two it is 3, and the mask keeps 3.
    const auto tank = static_cast<uint32_t>((record.row_bytes[static_cast<std::size_t>(r)] >> kTankShift) & kTankMask);
    const int slot = slot_of(hybrids, r, tank);
    if (slot >= 0) {
      tally.width[static_cast<std::size_t>(slot)] += row_width;
      tally.seeds[static_cast<std::size_t>(slot)] += seeds;
    } else {
      tally.other_width += row_width;
      tally.other_seeds += seeds;
    }
    running.set_seeds(running.seeds() + seeds);
    increment.seeds += seeds;
  }
  // Rounded or overlapping row widths cannot exceed the planter's own width. The cap applies to
  // this sum alone; the slot widths and the area per row are not reduced.
  planted_width = std::min(planted_width, static_cast<double>(config.planter().effective_planter_width()));
  if (in.population.state != 0) {
    auto& average = *running.mutable_average();
    add_weighted(*average.mutable_population(), in.population.average_population, d);
    add_weighted(*average.mutable_population_set_point(), in.population.set_point, d);
    add_weighted(*average.mutable_population_deviation(), in.population.average_deviation, d);
  }
  add_weighted(*running.mutable_speed(), in.ground_speed_mph, d);
  if (with_acres) {
    // Distance times width is in square feet: 10 feet at 40 feet wide is 400, which the constant
    // turns into acres.
    increment.acres = d * planted_width / kPopulationSquareFeetPerAcre;
    for (const int r : counted_rows) {
      // The area is the same for each counted row, so rows 0, 1 and 3 end up in one group with the
      // mask 1011 in binary, which is 11.
      add_row_to_group(increment.row_acres, static_cast<float>(d * row_width / kPopulationSquareFeetPerAcre), r);
    }
  }
  // Without acres in this step, this adds whatever the caller left in the increment, which is why
  // it has to start at zero.
  running.set_acres(running.acres() + increment.acres);

  double slot_seeds_per_pound = 0.0;
  for (int s = 0; s < kHybridSlots; ++s) {
    const auto index = static_cast<std::size_t>(s);
    const PlanterConfig_Crop_SeedHybrid& hybrid = *hybrids[index];
    if (hybrid.ryzel().name().empty() ||
        hybrid.rows() == veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE) {
      continue;
    }
    const auto seeds = static_cast<double>(tally.seeds[index]);
    const auto per_unit = static_cast<int32_t>(hybrid.seeds_per_unit());
    // 160000 seeds at 80000 per unit make 2 units; a rate of zero gives no units instead of a
    // division by zero.
    const double units = per_unit > 0 ? seeds / per_unit : 0.0;
    // The first slot with planted width and a rate of at least 1 settles the increment's rate, and
    // the pounds rate is taken from that same slot so that the two belong together.
    if (increment.seeds_per_unit < 1 && tally.width[index] > 0.0) {
      increment.seeds_per_unit = per_unit;
      slot_seeds_per_pound = hybrid.seeds_per_pound();
    }
    const double pounds = hybrid.seeds_per_pound() > 0.0 ? seeds / hybrid.seeds_per_pound() : 0.0;
    // The entry is created even with no seeds in this step, so a configured hybrid is listed from
    // the first step on. Two slots with equal name and lot share one entry.
    SummaryData_PassData_SeedHybrid& entry = hybrid_entry(running, hybrid.ryzel().name(), hybrid.lot_number());
    add_amounts(entry, seeds, units, pounds);
    if (with_acres) entry.set_acres(entry.acres() + tally.width[index] * d / kPopulationSquareFeetPerAcre);
    running.set_units(running.units() + units);
    running.set_pounds(running.pounds() + pounds);
    increment.units += units;
  }

  SummaryData_PassData_SeedHybrid& none = *running.mutable_no_seed_hybrid();
  // Fixes the rates for seeds without a hybrid once, while nothing has been converted yet. Seeds
  // gathered before a rate was known are converted now: 8000 of them at 80000 per unit add 0.1
  // unit. This step's own seeds are not among them and follow below.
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
  // Either condition is enough, so rows that covered ground without dropping a seed still add
  // their area.
  if (tally.other_width > 0.0 || tally.other_seeds > 0) {
    const auto seeds = static_cast<double>(tally.other_seeds);
    const double units = none.seeds_per_unit() > 0 ? seeds / none.seeds_per_unit() : 0.0;
    const double pounds = none.seeds_per_pound() > 0.0 ? seeds / none.seeds_per_pound() : 0.0;
    add_amounts(none, seeds, units, pounds);
    if (with_acres) none.set_acres(none.acres() + tally.other_width * d / kPopulationSquareFeetPerAcre);
    running.set_units(running.units() + units);
    running.set_pounds(running.pounds() + pounds);
    increment.units += units;
  }
  return true;
}
