#include "dataproc/messages/planting_data_message.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/messages/button_state.h"
#include "dataproc/planter_location/row_new_seeds.h"
#include "util/entry_at.h"
#include "util/rounding.h"

using veltrin::protobuf::PlantingData;
using veltrin::protobuf::PlantingData_RowAcres;

namespace {

constexpr std::size_t kMaxHexShafts = 3;
constexpr int32_t kFailedRowState = 7;
constexpr uint32_t kMaxPassCount = 65535;

template <typename List>
void add_groups(std::span<const RowGroupArea> groups, List& out) {
  std::vector<RowGroupArea> sorted(groups.begin(), groups.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RowGroupArea& a, const RowGroupArea& b) { return a.acres < b.acres; });
  for (const RowGroupArea& group : sorted) {
    PlantingData_RowAcres* entry = out.Add();
    entry->set_acres(static_cast<float>(group.acres));
    entry->set_applicable_rows(group.rows);
  }
}

int32_t hex_shaft_value(double error_pct) {
  if (error_pct == kHexShaftNoFigure) return 10000;
  if (error_pct == kHexShaftWithheld) return -10000;
  return round_half_away_i32(error_pct * 10.0);
}

void add_rows(const PlantingStepInput& in, int rows, PlantingData& out) {
  out.mutable_row_population()->Reserve(rows);
  uint64_t muted = 0;
  uint64_t not_planting = 0;
  for (int row = 0; row < rows; ++row) {
    const PlantingRowState state = entry_at(in.rows, row);
    out.add_row_population(round_to_u32(state.population));
    if (state.muted) muted |= uint64_t{1} << row;
    if (!state.planting) not_planting |= uint64_t{1} << row;
  }
  if (muted != 0) out.set_row_muted(muted);
  if (not_planting != 0) out.set_row_clutch_not_planting(not_planting);
}

void add_products(const PlantingStepInput& in, PlantingData& out) {
  PlantingData::Insecticide& insecticide = *out.mutable_insecticide();
  insecticide.set_acres(static_cast<float>(in.insecticide.acres));
  insecticide.set_pounds(static_cast<float>(in.insecticide.amount));
  const std::size_t pounds = std::min<std::size_t>(in.insecticide.row_amounts.size(), kMaxPlanterRows);
  for (std::size_t row = 0; row < pounds; ++row) insecticide.add_row_pounds(in.insecticide.row_amounts[row]);
  add_groups(in.insecticide.groups, *insecticide.mutable_row_acres());

  for (const ProductStep& product : in.liquid_products) {
    PlantingData::LiquidProduct& entry = *out.add_liquid_product();
    if (product.amount > 0.0) entry.set_gallons(static_cast<float>(product.amount));
    for (float gallons : product.row_amounts) entry.add_row_gallons(gallons);
    if (product.acres > 0.0) entry.set_acres(static_cast<float>(product.acres));
    add_groups(product.groups, *entry.mutable_row_acres());
  }
}

void add_population(const PlantingStepInput& in, int rows, PlantingData& out) {
  const RecordedButtonState state = module_state_level(in.population_alarm_level);
  if (button_state_written(state))
    out.mutable_population()->set_state(static_cast<veltrin::protobuf::ButtonState>(state));
  if (in.population_average > 0.0) out.mutable_population()->set_average(round_to_u32(in.population_average));
  if (in.population_average_for_display > 0.0) {
    out.mutable_population()->set_average_for_display(round_to_u32(in.population_average_for_display));
  }
  int worst_row = -1;
  double worst = 0.0;
  uint64_t failed = 0;
  uint64_t clutch_failed = 0;
  for (int row = 0; row < rows; ++row) {
    const PlantingRowState row_state = entry_at(in.rows, row);
    if (row_state.row_state == kFailedRowState) failed |= uint64_t{1} << row;
    if (row_state.clutch_failure) clutch_failed |= uint64_t{1} << row;
    if (row_state.row_state == 0 || row_state.muted) continue;
    const double deviation = row_state.population - row_state.target_population;
    if (std::fabs(deviation) > std::fabs(worst)) {
      worst = deviation;
      worst_row = row;
    }
  }
  if (worst != 0.0) {
    out.mutable_population()->set_worst_row_index(worst_row);
    out.mutable_population()->set_worst_row_deviation(round_half_away_i32(worst));
  }
  if (failed != 0) out.mutable_population()->set_row_failure(failed);
  if (clutch_failed != 0) out.set_row_clutch_failure(clutch_failed);
}

void add_liquid(const LiquidMeasurements& liquid, PlantingData& out) {
  if (liquid.measured_rate > 0.0) out.set_liquid_measured_rate_x10(round_to_u32(liquid.measured_rate * 10.0));
  if (!liquid.sidedress_mode) return;
  if (liquid.measured_pressure > 0.0) out.set_liquid_measured_pressure(round_to_u32(liquid.measured_pressure));
  if (liquid.raw_flow > 0.0) out.set_liquid_raw_flow_x100(round_to_u32(liquid.raw_flow * 100.0));
  if (liquid.sidedress_acres > 0.0) out.set_acres(static_cast<float>(liquid.sidedress_acres));
}

}  // namespace

void build_planting_data(const PlantingStepInput& in, PlantingData& out) {
  const int rows = std::clamp(in.num_rows, 0, kMaxPlanterRows);
  add_rows(in, rows, out);

  const RecordedButtonState hex_state = module_state_level(in.hex_shaft_alarm_level);
  if (button_state_written(hex_state))
    out.set_hex_shaft_error_state(static_cast<veltrin::protobuf::ButtonState>(hex_state));
  const std::size_t shafts = std::min(in.hex_shaft_error_pct.size(), kMaxHexShafts);
  for (std::size_t shaft = 0; shaft < shafts; ++shaft)
    out.add_hex_shaft_error_x10(hex_shaft_value(in.hex_shaft_error_pct[shaft]));

  if (in.acres > 0.0) out.set_acres(static_cast<float>(in.acres));
  add_groups(in.groups, *out.mutable_row_acres());
  add_products(in, out);

  if (in.nominal_spacing_ft > 0.0 && in.nominal_spacing_ft != kNoNominalSpacingFeet) {
    out.set_set_nominal_spacing_ft_x1000(round_to_u32(in.nominal_spacing_ft * 1000.0));
  }
  const uint32_t passes = std::min(in.pass_count, kMaxPassCount);
  if (passes != 0) out.set_pass_count(passes);

  add_population(in, rows, out);
  if (in.logging_kv_only) out.set_logging_kv_only(true);
  finish_planting_data(in.dashboard_map_state, in.liquid, out);
}

void finish_planting_data(uint32_t dashboard_map_state, const LiquidMeasurements& liquid, PlantingData& out) {
  if (dashboard_map_state != 0) out.set_dashboard_map_state(dashboard_map_state);
  add_liquid(liquid, out);
}
