// The running pass's per-row and planter-wide averages, summed in plain
// arrays while the pass runs and written into the pass message when it is
// read: a step adds to 54 rows without walking the message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace veltrin::protobuf {
class SummaryData_PassData;
}  // namespace veltrin::protobuf

enum RowFigure : std::size_t {
  kPopulationFigure,
  kPopulationSetPointFigure,
  kPopulationDeviationFigure,
  kSingulationFigure,
  kSkipsFigure,
  kDoublesFigure,
  kRideQualityFigure,
  kGoodSpacingFigure,
  kVacuumFigure,
  kDownForceFigure,
  kDownForceMarginFigure,
  kGroundContactFigure,
  kLossPerAcreFigure,
  kRowFigureCount,
};

class RowSums {
 public:
  static constexpr int kRows = 54;
  static constexpr int kAverage = kRows;  // the row index of the planter-wide figures

  // value += figure × weight, distance += weight.
  void add(int row, RowFigure figure, double value, double weight) {
    const auto index = static_cast<std::size_t>(row);
    Sum& sum = sums_[index][figure];
    sum.value += value * weight;
    sum.distance += weight;
    set_figures_[index] |= static_cast<uint16_t>(1U << figure);
  }
  // The pass has entries for rows 0 .. count − 1.
  void reach_rows(int count) { rows_ = count > rows_ ? count : rows_; }
  // Sets the pass's row and average figures to the sums; rows are added as needed.
  void write_into(veltrin::protobuf::SummaryData_PassData& pass) const { apply(pass, false); }
  // Adds the sums to the pass's row and average figures.
  void add_into(veltrin::protobuf::SummaryData_PassData& pass) const { apply(pass, true); }
  void clear() { *this = RowSums{}; }

 private:
  void apply(veltrin::protobuf::SummaryData_PassData& pass, bool add) const;

  struct Sum {
    double value = 0.0;
    double distance = 0.0;
  };
  std::array<std::array<Sum, kRowFigureCount>, kRows + 1> sums_{};
  // Per row, bit f: figure f was added to.
  std::array<uint16_t, kRows + 1> set_figures_{};
  int rows_ = 0;
};
