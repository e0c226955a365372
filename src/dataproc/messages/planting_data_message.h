// The planting record of one accounted GPS step: per-row population and
// masks, hex-shaft errors, the step's areas and products, the population
// summary with the worst row, and the liquid controllers' measurements.
// gps_time_usec stays unset: the recorder files the step's time.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class PlantingData;
}

struct PlantingRowState {
  double population = 0.0;
  double target_population = 0.0;
  int32_t row_state = 0;  // display state code; 7 is the failed row state
  bool muted = false;
  bool planting = false;
  bool clutch_failure = false;
};

// Area that each row of a group covered, and the group's row mask.
struct RowGroupArea {
  double acres = 0.0;
  uint64_t rows = 0;
};

struct ProductStep {
  double acres = 0.0;
  double amount = 0.0;  // pounds or gallons
  std::span<const float> row_amounts;
  std::span<const RowGroupArea> groups;
};

struct LiquidMeasurements {
  bool sidedress_mode = false;
  double measured_rate = 0.0;      // gallons per acre
  double measured_pressure = 0.0;  // sidedress only
  double raw_flow = 0.0;           // sidedress only
  double sidedress_acres = 0.0;
};

inline constexpr double kNoNominalSpacingFeet = 100.0;
inline constexpr double kHexShaftNoFigure = 1000.0;
inline constexpr double kHexShaftWithheld = -1000.0;

struct PlantingStepInput {
  int num_rows = 0;
  std::span<const PlantingRowState> rows;  // element r for planter row r
  int32_t hex_shaft_alarm_level = 1;
  std::span<const double> hex_shaft_error_pct;  // at most 3 are taken; markers 1000 and -1000
  double acres = 0.0;
  std::span<const RowGroupArea> groups;
  ProductStep insecticide;
  std::span<const ProductStep> liquid_products;
  double nominal_spacing_ft = 0.0;
  uint32_t pass_count = 0;
  int32_t population_alarm_level = 1;
  double population_average = 0.0;
  double population_average_for_display = 0.0;
  bool logging_kv_only = false;  // log_kv_only on and field-map logging active
  uint32_t dashboard_map_state = 0;
  LiquidMeasurements liquid;
};

void build_planting_data(const PlantingStepInput& in, veltrin::protobuf::PlantingData& out);

// The figures known only when the step ends, added to a message built
// without them: the dashboard map state and the liquid measurements.
void finish_planting_data(uint32_t dashboard_map_state, const LiquidMeasurements& liquid,
                          veltrin::protobuf::PlantingData& out);
