/*
 * Writes the summed row figures into a pass message. write_into first makes sure the rows exist,
 * then runs one shared writer over each row and over the planter average, with figure_of turning a
 * figure's index into its protobuf field. Figures without a set sum are left as they were in the
 * message.
 */
#include "dataproc/field_summary/row_sums.h"

#include <algorithm>

namespace {

using veltrin::protobuf::SummaryData_PassData_RowData;
using veltrin::protobuf::SummaryData_SummaryValue;

// The mutable_ accessors create a missing sub-message, so this is called only for a figure about
// to be written.
SummaryData_SummaryValue& figure_of(SummaryData_PassData_RowData& row, RowFigure figure) {
  switch (figure) {
    case kPopulationFigure:
      return *row.mutable_population();
    case kPopulationSetPointFigure:
      return *row.mutable_population_set_point();
    case kPopulationDeviationFigure:
      return *row.mutable_population_deviation();
    case kSingulationFigure:
      return *row.mutable_singulation();
    case kSkipsFigure:
      return *row.mutable_skips();
    case kDoublesFigure:
      return *row.mutable_doubles();
    case kRideQualityFigure:
      return *row.mutable_ride_quality();
    case kGoodSpacingFigure:
      return *row.mutable_good_spacing();
    case kVacuumFigure:
      return *row.mutable_vacuum();
    case kDownForceFigure:
      return *row.mutable_down_force();
    case kDownForceMarginFigure:
      return *row.mutable_down_force_margin();
    case kGroundContactFigure:
      return *row.mutable_ground_contact();
    case kLossPerAcreFigure:
    case kRowFigureCount:
      break;
  }
  return *row.mutable_loss_per_acre();
}

}  // namespace

void RowSums::write_into(veltrin::protobuf::SummaryData_PassData& pass) const {
  // The bound keeps the index inside sums_. Rows are only added: a pass that already has more
  // keeps the extra ones untouched.
  const int rows = std::min(rows_, kRows);
  while (pass.row_size() < rows) pass.add_row();
  // The target comes as a callable, so mutable_average() runs only after a set sum is found;
  // fetching it earlier would leave an empty average in the message.
  const auto write = [](const std::array<Sum, kRowFigureCount>& sums, auto&& row_of) {
    if (std::none_of(sums.begin(), sums.end(), [](const Sum& sum) { return sum.set; })) return;
    SummaryData_PassData_RowData& row = row_of();
    for (std::size_t f = 0; f < sums.size(); ++f) {
      if (!sums[f].set) continue;
      SummaryData_SummaryValue& value = figure_of(row, static_cast<RowFigure>(f));
      value.set_value(sums[f].value);
      value.set_distance(sums[f].distance);
    }
  };
  for (int r = 0; r < rows; ++r)
    write(
        sums_[static_cast<std::size_t>(r)], [&pass, r ]() -> auto& { return *pass.mutable_row(r); });
  write(
      sums_[kAverage], [&pass]() -> auto& { return *pass.mutable_average(); });
}
