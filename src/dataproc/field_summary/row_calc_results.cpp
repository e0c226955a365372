/*
 * Flattens the quality blocks into one plain struct for averaging. The loop copies the row entries
 * of the five blocks, then the planter record takes the same figures from the block-level status
 * and averages. Values are copied even where the status is kQualityNoData, so a reader has to test
 * the validity flag before using a number.
 */
#include "dataproc/field_summary/row_calc_results.h"

#include <cstddef>

#include "dataproc/gui_feeds/row_quality_blocks.h"

namespace {

RowCalcFigure figure_of(int32_t status, float value) { return {status != kQualityNoData, value}; }

}  // namespace

RowCalcResults row_calc_results(const RowQualityBlocks& blocks, const hex_shaft_error_t& hex_shaft) {
  // The loop counts over the result's rows but uses the same index in the blocks, so the build
  // stops if the two row counts ever differ.
  static_assert(RowCalcResults::kRows == kQualityRows);
  RowCalcResults results;
  for (std::size_t r = 0; r < results.rows.size(); ++r) {
    RowCalcRow& row = results.rows[r];
    const SingulationRow& singulation = blocks.singulation().rows[r];
    // Skips and doubles have no flag of their own; this one covers all three.
    row.singulation_valid = singulation.status != kQualityNoData;
    row.singulation = singulation.singulation;
    row.skips = singulation.skips;
    row.doubles = singulation.doubles;
    row.ride_quality = figure_of(blocks.ride_quality().rows[r].status, blocks.ride_quality().rows[r].ride_quality);
    row.good_spacing = figure_of(blocks.spacing().rows[r].status, blocks.spacing().rows[r].good_spacing);
    row.vacuum = figure_of(blocks.vacuum().rows[r].status, blocks.vacuum().rows[r].vacuum);
    row.loss_per_acre = figure_of(blocks.yield_loss().rows[r].status, blocks.yield_loss().rows[r].total);
  }
  RowCalcRow& planter = results.planter;
  const SingulationBlock& singulation = blocks.singulation();
  planter.singulation_valid = singulation.status != kQualityNoData;
  planter.singulation = singulation.average_singulation;
  planter.skips = singulation.average_skips;
  planter.doubles = singulation.average_doubles;
  planter.ride_quality = figure_of(blocks.ride_quality().status, blocks.ride_quality().average);
  planter.good_spacing = figure_of(blocks.spacing().status, blocks.spacing().average_good_spacing);
  planter.vacuum = figure_of(blocks.vacuum().status, blocks.vacuum().average);
  planter.loss_per_acre = figure_of(blocks.yield_loss().status, blocks.yield_loss().average);
  // The packet's single state word, nonzero when valid, covers the errors of all the drives.
  results.hex_shaft_valid = hex_shaft.state != 0;
  results.hex_shaft_error = hex_shaft.error_pct;
  return results;
}
