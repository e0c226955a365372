/*
 * Builds and completes the planting data event of one step. make_planting_event gathers the
 * population set points, hex shaft errors and step area into one PlantingStepInput and lets
 * build_planting_data write the message inside a new event. finish_planting_event later adds the
 * liquid figures to that same message, so it has to run after the build and before the event is
 * published. Nothing is kept between calls.
 */
#include "dataproc/location/planting_event.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/location/area_result.h"
#include "dataproc/messages/planting_data_message.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kEventSidedressMode = 2;
// Upper bound on the shafts read from error_pct and sent on, whatever drive_count says.
constexpr std::size_t kEventHexShaftErrors = 3;

// Unpacks the flag byte of each row into separate booleans. All kPopulationRows entries are
// filled, also those past row_count; the count travels separately as num_rows.
std::array<PlantingRowState, kPopulationRows> row_states(const population_status_t& population) {
  std::array<PlantingRowState, kPopulationRows> rows{};
  for (int row = 0; row < kPopulationRows; ++row) {
    const population_row_t& entry = population.row[row];
    rows[row].population = entry.population;
    rows[row].target_population = entry.target;
    rows[row].row_state = entry.state;
    rows[row].muted = (entry.flags & kRowMuted) != 0;
    rows[row].planting = (entry.flags & kRowPlanting) != 0;
    rows[row].clutch_failure = (entry.flags & kRowClutchFailure) != 0;
  }
  return rows;
}

// The values are matched by position: area, amount, then the per-row amounts before the per-row
// areas. The insecticide figures below follow the same order.
ProductStep liquid_product_step(const LiquidProductArea& product) {
  return {product.acres, product.gallons, product.row_gallons, product.row_acres};
}

void log_liquid_products(const veltrin::protobuf::PlantingData& message) {
  for (int product = 0; product < message.liquid_product_size(); ++product) {
    debug_printf(DLOG_TS "Liquid product %d summary:\n%s\n", get_current_time_us(), product,
                 message.liquid_product(product).DebugString().c_str());
  }
}

}  // namespace

std::shared_ptr<veltrin::event::PlantingDataEvent> make_planting_event(int64_t now_us, int64_t location_key,
                                                                       const population_status_t& population,
                                                                       const hex_shaft_error_t& hex_shaft,
                                                                       const AreaResult& area,
                                                                       PlantingEventFigures figures) {
  const std::array<PlantingRowState, kPopulationRows> rows = row_states(population);
  // A negative drive_count is raised to 0 before the cast, since as a size_t it would become huge
  // and the min would then choose 3. So -1 gives 0 shafts, 2 gives 2 and 5 gives 3.
  const std::size_t shafts =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(hex_shaft.drive_count, 0)), kEventHexShaftErrors);
  // The input takes a span of doubles, so the errors are first copied into an array of that type.
  std::array<double, kEventHexShaftErrors> hex_shaft_errors{};
  for (std::size_t shaft = 0; shaft < shafts; ++shaft) hex_shaft_errors[shaft] = hex_shaft.error_pct[shaft];
  std::vector<ProductStep> liquids;
  liquids.reserve(area.liquid_products.size());
  for (const LiquidProductArea& product : area.liquid_products) liquids.push_back(liquid_product_step(product));

  PlantingStepInput in;
  in.num_rows = population.row_count;
  in.rows = rows;
  in.hex_shaft_alarm_level = hex_shaft.state;
  // This span points into the local hex_shaft_errors and covers just the shafts filled above, so
  // the array must live until build_planting_data has returned.
  in.hex_shaft_error_pct = std::span<const double>(hex_shaft_errors.data(), shafts);
  in.acres = area.acres;
  in.groups = area.row_acres;
  in.insecticide = {area.insecticide_acres, area.insecticide_pounds, area.insecticide_row_pounds,
                    area.insecticide_row_acres};
  in.liquid_products = liquids;
  in.nominal_spacing_ft = population.target_spacing_ft;
  in.pass_count = figures.pass_count;
  in.population_alarm_level = population.state;
  in.population_average = population.average_population;
  in.population_average_for_display = population.average_scaled_population;
  in.logging_kv_only = figures.logging_kv_only;

  auto event = std::make_shared<veltrin::event::PlantingDataEvent>(now_us, location_key);
  veltrin::protobuf::PlantingData& message = event->message();
  // Logged ahead of the build, so the left figure is what the message held before it. The right
  // one goes through float to show the area at single precision.
  if (opt::d_acres && area.acres > 0.0) {
    debug_printf(DLOG_TS "Acres: protobuf acres %.6f -> %.6f\n", get_current_time_us(),
                 static_cast<double>(message.acres()), static_cast<double>(static_cast<float>(area.acres)));
  }
  build_planting_data(in, message);
  if (opt::d_acres) log_liquid_products(message);
  return event;
}

void finish_planting_event(veltrin::event::PlantingDataEvent& event, const PlantingEventFinish& finish) {
  LiquidMeasurements liquid;
  // In sidedress mode rate, pressure and flow come from the second controller. Otherwise just the
  // first controller's rate is taken, the other measurements keep their defaults and
  // finish.sidedress_acres is ignored.
  if (finish.system_mode == kEventSidedressMode) {
    liquid.sidedress_mode = true;
    liquid.measured_rate = finish.sidedress.measured_rate;
    liquid.measured_pressure = finish.sidedress.measured_pressure;
    liquid.raw_flow = finish.sidedress.raw_flow;
    liquid.sidedress_acres = finish.sidedress_acres;
  } else {
    liquid.measured_rate = finish.lintrel.measured_rate;
  }
  finish_planting_data(finish.dashboard_map_state, liquid, event.message());
}
