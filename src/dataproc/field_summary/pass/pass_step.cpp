/*
 * Adds one calculation step to the running pass, with the ground speed as the weight of each
 * figure. Row figures and the planter's own averages take the same route through add_row_figures
 * into RowSums, under a row index or under kAverage. Hex-shaft errors bypass RowSums and go
 * straight into the running message.
 */
#include "dataproc/field_summary/pass/pass_step.h"

#include <algorithm>
#include <cstddef>

#include "SummaryData.pb.h"
#include "dataproc/field_summary/row_calc_results.h"
#include "dataproc/field_summary/pass/row_sums.h"
#include "dataproc/field_summary/pass/summary_merge.h"
#include "packets/down_force_blocks.h"

namespace {

using veltrin::protobuf::SummaryData_PassData;

struct DownForceFigures {
  float load;
  float low_margin;
  float ground_contact;
};

// A null down_force leaves the three downforce figures out of this step.
void add_row_figures(const RowCalcRow& row, const DownForceFigures* down_force, double w, int index, RowSums& sums) {
  const auto add_if = [&](const RowCalcFigure& figure, RowFigure kind) {
    // An invalid figure is skipped, not added as 0, which would pull the average down while still
    // adding weight.
    if (figure.valid) sums.add(index, kind, figure.value, w);
  };
  if (row.singulation_valid) {
    sums.add(index, kSingulationFigure, row.singulation, w);
    sums.add(index, kSkipsFigure, row.skips, w);
    sums.add(index, kDoublesFigure, row.doubles, w);
  }
  add_if(row.ride_quality, kRideQualityFigure);
  add_if(row.good_spacing, kGoodSpacingFigure);
  add_if(row.vacuum, kVacuumFigure);
  if (down_force != nullptr) {
    sums.add(index, kDownForceFigure, down_force->load, w);
    sums.add(index, kDownForceMarginFigure, down_force->low_margin, w);
    sums.add(index, kGroundContactFigure, down_force->ground_contact, w);
  }
  add_if(row.loss_per_acre, kLossPerAcreFigure);
}

}  // namespace

void add_pass_step(const PassStepInputs& in, RowSums& sums, SummaryData_PassData& running) {
  const double w = in.ground_speed_mph;
  // The configured count is limited to the rows the results hold, because r indexes their arrays.
  const int rows = std::clamp(in.rows, 0, RowCalcResults::kRows);
  sums.reach_rows(rows);
  for (int r = 0; r < rows; ++r) {
    const auto index = static_cast<std::size_t>(r);
    const DownForceRowStatus& status = in.down_force.rows[index];
    const DownForceFigures figures{status.average_load, status.low_margin, status.average_ground_contact};
    // Both the step and the row must allow downforce: a row with status 0 is left out while its
    // neighbours still count.
    const bool with_down_force = in.with_down_force && status.row_status != 0;
    add_row_figures(in.results.rows[index], with_down_force ? &figures : nullptr, w, r, sums);
  }
  const DownForceFigures planter{in.down_force.average_load, in.down_force.average_low_margin,
                                 in.down_force.average_ground_contact};
  // The planter average has its own status and values; it is not worked out from the rows above.
  const bool planter_down_force = in.with_down_force && in.down_force.overall_status != 0;
  add_row_figures(in.results.planter, planter_down_force ? &planter : nullptr, w, RowSums::kAverage, sums);
  // This return skips the hex shafts alone, so anything else added to the step must come before
  // it.
  if (!in.results.hex_shaft_valid) return;
  // A new pass may have no hex-shaft entries yet; they are added until index k exists, and
  // existing ones are kept.
  for (std::size_t k = 0; k < in.results.hex_shaft_error.size(); ++k) {
    while (running.hex_shaft_error_size() <= static_cast<int>(k)) running.add_hex_shaft_error();
    add_weighted(*running.mutable_hex_shaft_error(static_cast<int>(k)), in.results.hex_shaft_error[k], w);
  }
}
