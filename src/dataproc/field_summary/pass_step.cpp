/*
 * Adds one step's row calculation results and down force readings to the averages of the running
 * pass. Each figure is weighted by ground speed, so a step at 6 mph counts twice as much as one at
 * 3 mph and a standstill adds nothing. The same routine serves the single rows and the
 * planter-wide average, with a null pointer standing for missing down force.
 */
#include "dataproc/field_summary/pass_step.h"

#include <algorithm>
#include <cstddef>

#include "dataproc/field_summary/row_calc_results.h"
#include "dataproc/field_summary/summary_merge.h"
#include "packets/down_force_blocks.h"

namespace {

using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_RowData;

struct DownForceFigures {
  float load;
  float low_margin;
  float ground_contact;
};

void add_figure(veltrin::protobuf::SummaryData_SummaryValue& value, const RowCalcFigure& figure, double w) {
  // The caller's mutable accessor has already created the field by now, so an invalid figure
  // leaves it present with its sums unchanged.
  if (figure.valid) add_weighted(value, figure.value, w);
}

void add_row_figures(const RowCalcRow& row, const DownForceFigures* down_force, double w,
                     SummaryData_PassData_RowData& entry) {
  // One flag covers all three figures, so they gather the same weight and stay comparable.
  if (row.singulation_valid) {
    add_weighted(*entry.mutable_singulation(), row.singulation, w);
    add_weighted(*entry.mutable_skips(), row.skips, w);
    add_weighted(*entry.mutable_doubles(), row.doubles, w);
  }
  add_figure(*entry.mutable_ride_quality(), row.ride_quality, w);
  add_figure(*entry.mutable_good_spacing(), row.good_spacing, w);
  add_figure(*entry.mutable_vacuum(), row.vacuum, w);
  if (down_force != nullptr) {
    add_weighted(*entry.mutable_down_force(), down_force->load, w);
    add_weighted(*entry.mutable_down_force_margin(), down_force->low_margin, w);
    add_weighted(*entry.mutable_ground_contact(), down_force->ground_contact, w);
  }
  add_figure(*entry.mutable_loss_per_acre(), row.loss_per_acre, w);
}

}  // namespace

void add_pass_step(const PassStepInputs& in, SummaryData_PassData& running) {
  const double w = in.ground_speed_mph;
  // The clamp bounds the index into the fixed result arrays, and a negative row count becomes
  // zero.
  const int rows = std::clamp(in.rows, 0, RowCalcResults::kRows);
  while (running.row_size() < rows) running.add_row();
  for (int r = 0; r < rows; ++r) {
    const auto index = static_cast<std::size_t>(r);
    const DownForceRowStatus& status = in.down_force.rows[index];
    const DownForceFigures figures{status.average_load, status.low_margin, status.average_ground_contact};
    // A row whose status is zero is left out of the down force averages; adding its load would
    // pull them toward a reading that does not count.
    const bool with_down_force = in.with_down_force && status.row_status != 0;
    add_row_figures(in.results.rows[index], with_down_force ? &figures : nullptr, w, *running.mutable_row(r));
  }
  const DownForceFigures planter{in.down_force.average_load, in.down_force.average_low_margin,
                                 in.down_force.average_ground_contact};
  const bool planter_down_force = in.with_down_force && in.down_force.overall_status != 0;
  add_row_figures(in.results.planter, planter_down_force ? &planter : nullptr, w, *running.mutable_average());
  // Leaving here is possible because the shaft errors are the last figures added; anything placed
  // after this line would be skipped too.
  if (!in.results.hex_shaft_valid) return;
  for (std::size_t k = 0; k < in.results.hex_shaft_error.size(); ++k) {
    while (running.hex_shaft_error_size() <= static_cast<int>(k)) running.add_hex_shaft_error();
    // Entries are added one at a time up to index k, so the first valid step creates them and
    // later steps find them.
    add_weighted(*running.mutable_hex_shaft_error(static_cast<int>(k)), in.results.hex_shaft_error[k], w);
  }
}
