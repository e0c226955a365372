/*
 * Brings the sums gathered in plain arrays during a pass into the pass message, either in place of
 * the figures there or on top of them. A bit mask per row tells which figures got an addition, and
 * the others are neither written nor created. The figure's number is at once array index, bit
 * position and selector of the message field.
 */
#include "dataproc/field_summary/pass/row_sums.h"

#include <algorithm>

#include "SummaryData.pb.h"

namespace {

using veltrin::protobuf::SummaryData_PassData_RowData;
using veltrin::protobuf::SummaryData_SummaryValue;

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
  // Loss per acre leaves the switch together with the count, so each path returns a field; apply
  // stops below the count and does not ask for it.
  return *row.mutable_loss_per_acre();
}

}  // namespace

void RowSums::apply(veltrin::protobuf::SummaryData_PassData& pass, bool add) const {
  // reach_rows takes any count, and index 54 holds the planter-wide sums, so the clamp keeps those
  // from being written as a row.
  const int rows = std::min(rows_, kRows);
  while (pass.row_size() < rows) pass.add_row();
  const auto apply_row = [add](const std::array<Sum, kRowFigureCount>& sums, uint16_t set_figures,
                                SummaryData_PassData_RowData& row) {
    for (std::size_t f = 0; f < sums.size(); ++f) {
      if ((set_figures >> f & 1U) == 0) continue;
      SummaryData_SummaryValue& value = figure_of(row, static_cast<RowFigure>(f));
      // Replacing can be repeated with the same outcome, whereas a second addition of the same
      // sums would count them twice.
      value.set_value(add ? value.value() + sums[f].value : sums[f].value);
      value.set_distance(add ? value.distance() + sums[f].distance : sums[f].distance);
    }
  };
  for (int r = 0; r < rows; ++r) {
    const auto index = static_cast<std::size_t>(r);
    if (set_figures_[index] != 0) apply_row(sums_[index], set_figures_[index], *pass.mutable_row(r));
  }
  if (set_figures_[kAverage] != 0) apply_row(sums_[kAverage], set_figures_[kAverage], *pass.mutable_average());
}
