/*
 * Adds one step of liquid products and insecticide to the running pass and to the step's
 * increment. Areas come from the distance, the row spacing and the rows that are applying. Liquid
 * volumes arrive as growing totals, so the step's share is the difference from a reference that is
 * kept between steps and renewed each time. Without planting, volumes are still followed and
 * reported in the increment, but the running pass gains nothing from them. Insecticide has no such
 * totals and is worked out from rate and area.
 */
#include "dataproc/field_summary/product_step.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "dataproc/field_summary/pass/pass_entries.h"
#include "dataproc/field_summary/pass/planting_step.h"
#include "dataproc/location/area_result.h"
#include "dataproc/population/population_units.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_LiquidProduct;

constexpr double kProductInchesPerFoot = 12.0;
constexpr double kHalfEndRowFactor = 0.5;
constexpr double kOneAndAHalfEndRowFactor = 1.5;

double row_acres(const PlanterConfig& config, double distance_ft) {
  // Inches to feet first, then feet times feet to acres: 30 inches over 20 feet are 2.5 × 20 = 50
  // square feet before the last division.
  return config.planter().effective_row_spacing() / kProductInchesPerFoot * distance_ft / kPopulationSquareFeetPerAcre;
}

double end_row_factor(const PlanterConfig_Fertility_Product& product) {
  switch (product.end_row_rate_adjustment()) {
    case PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_HALF:
      return kHalfEndRowFactor;
    case PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_1_5X:
      return kOneAndAHalfEndRowFactor;
    default:
      return 1.0;
  }
}

SummaryData_PassData_LiquidProduct& product_entry(SummaryData_PassData& running, int& index, const std::string& name) {
  return indexed_entry(
      *running.mutable_liquid_product(), index,
      [&](const SummaryData_PassData_LiquidProduct& entry) { return entry.name() == name; },
      [&](SummaryData_PassData_LiquidProduct& entry) { entry.set_name(name); });
}

// Bit j for an applying row j, eight rows at a time: the shifts are
// constants and the eight-row chains independent.
uint64_t applying_rows(const std::array<float, kProductRows>& applying) {
  constexpr std::size_t kChunk = 8;
  uint64_t rows = 0;
  for (std::size_t first = 0; first < applying.size(); first += kChunk) {
    uint64_t chunk = 0;
    for (std::size_t j = 0; j < kChunk && first + j < applying.size(); ++j) {
      chunk |= static_cast<uint64_t>(applying[first + j] > 0.0f) << j;
    }
    // A shift has to stay below 64 and each row needs its own bit, so kProductRows may not grow
    // beyond 64.
    rows |= chunk << first;
  }
  return rows;
}

// Splits the applying rows into the two outermost ones, whose area is scaled by the product's
// factor, and the inner ones, which count in full. Two groups of rows are enough, because no other
// area occurs.
void add_product_areas(const LiquidProductStatus& status, const PlanterConfig_Fertility_Product& product, double a,
                       int rows, LiquidProductArea& step, SummaryData_PassData_LiquidProduct& entry) {
  const double end_area = a * end_row_factor(product);
  uint64_t applying = applying_rows(status.row_applying);
  // Keeps the bits below the row count, so 3 rows give the mask 111 in binary. The full count is
  // handled apart because shifting by 64 is undefined.
  applying &= rows >= kProductRows ? ~uint64_t{0} : (uint64_t{1} << rows) - 1;
  // With 4 rows this is 1001 in binary, with 1 row both bits coincide and the row counts once, and
  // with 0 rows the negative shift is avoided.
  const uint64_t ends = rows > 0 ? (uint64_t{1} | uint64_t{1} << (rows - 1)) : 0;
  const uint64_t end_rows = applying & ends;
  const uint64_t inner_rows = applying & ~ends;
  // If rows 0, 1 and 3 of 4 apply at a half end-row factor, this gives 1 × a + 2 × 0.5a = 2a.
  const double acres = std::popcount(inner_rows) * a + std::popcount(end_rows) * end_area;
  add_rows_to_group(step.row_acres, static_cast<float>(a), inner_rows);
  if (end_area > 0.0) add_rows_to_group(step.row_acres, static_cast<float>(end_area), end_rows);
  step.acres += acres;
  entry.set_acres(entry.acres() + acres);
}

// A total that went down (a module reset) counts nothing and becomes the
// reference.
double volume_since(double reference, double total) {
  // A negative reference means that no total has been seen yet, so the first one counts nothing.
  // After that 10 to 12.5 gives 2.5, a drop to 3 gives 0, and 3 to 4 gives 1.
  return reference >= 0.0 && reference < total ? total - reference : 0.0;
}

// Each row's volume since its reference, which becomes the row's total.
// One select per row over unaliased arrays: the loop vectorises.
void take_row_volumes(const std::array<double, kProductRows>& totals, std::array<double, kProductRows>& references,
                      float* row_gallons, std::size_t rows) {
  for (std::size_t j = 0; j < rows; ++j) {
    row_gallons[j] = static_cast<float>(volume_since(references[j], totals[j]));
    references[j] = totals[j];
  }
}

}  // namespace

// Sets all references to the negative mark, so the next total of each product and row becomes a
// starting point and is not booked as volume.
void LiquidVolumeReferences::clear() {
  product.fill(-1.0);
  for (auto& row : rows) row.fill(-1.0);
}

std::size_t reported_liquid_products(const AppliedProducts& products) {
  std::size_t count = 0;
  for (std::size_t k = 0; k < products.liquids.size(); ++k) {
    // The result is the last present index plus one, not the number present: products 0 and 2 give
    // 3, so a loop up to it reaches both.
    if (products.liquids[k].present) count = k + 1;
  }
  return count;
}

void add_liquid_products_step(const ProductStepInputs& in, LiquidVolumeReferences& references,
                              PassEntryIndexes& entries, SummaryData_PassData& running, AreaResult& increment) {
  const double a = row_acres(in.config, in.distance_ft);
  for (int k = 0; k < kLiquidProducts; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const LiquidProductStatus& status = in.products.liquids[index];
    if (!status.present) continue;
    // A reported product beyond the configured list falls back to the default one, which avoids an
    // index out of range and lets its volume be followed all the same.
    const PlanterConfig_Fertility_Product& product = k < in.config.fertility().product_size()
                                                         ? in.config.fertility().product(k)
                                                         : PlanterConfig_Fertility_Product::default_instance();
    SummaryData_PassData_LiquidProduct& entry = product_entry(running, entries.liquid[index], product.blend_name());
    if (increment.liquid_products.size() <= index) increment.liquid_products.resize(index + 1);
    // This reference is taken after the resize, which may move the elements. Absent products at
    // lower indexes get default entries so that index and product number agree.
    LiquidProductArea& step = increment.liquid_products[index];
    const int rows = std::clamp(status.rows, 0, kProductRows);
    if (!in.no_planting && a > 0.0) add_product_areas(status, product, a, rows, step, entry);
    step.gallons = volume_since(references.product[index], status.volume);
    // The reference moves on even without planting; otherwise volume delivered while not planting
    // would be booked in the next planting step.
    references.product[index] = status.volume;
    const auto counted_rows = static_cast<std::size_t>(rows);
    // Volumes per row are reported just when the product's own total rose, and the row references
    // are renewed in the same pass over the rows.
    if (step.gallons > 0.0) {
      step.row_gallons.resize(counted_rows);
      take_row_volumes(status.row_volume, references.rows[index], step.row_gallons.data(), counted_rows);
      if (!in.no_planting) entry.set_gallons(entry.gallons() + step.gallons);
    } else {
      // The row references follow the totals here as well, so row volume from a step without a
      // product gain is not carried into a later one.
      std::copy_n(status.row_volume.begin(), counted_rows, references.rows[index].begin());
    }
  }
}

void add_insecticide_step(const ProductStepInputs& in, SummaryData_PassData& running, AreaResult& increment) {
  if (!in.config.insecticide().enabled() || in.no_planting) return;
  const double a = row_acres(in.config, in.distance_ft);
  uint64_t applying_rows = 0;
  for (int r = 0; r < kProductRows; ++r) {
    const InsecticideRowStatus& row = in.products.insecticide[static_cast<std::size_t>(r)];
    if (row.applying <= 0.0f) continue;
    const auto pounds = static_cast<float>(row.rate * a);
    // Rows are visited in ascending order, so the list ends at the last applying row: with rows 1
    // and 3 it has four entries, and 0 and 2 remain zero. This relies on the list being empty at
    // the start.
    increment.insecticide_row_pounds.resize(static_cast<std::size_t>(r) + 1);
    increment.insecticide_row_pounds[static_cast<std::size_t>(r)] = pounds;
    applying_rows |= uint64_t{1} << r;
    increment.insecticide_acres += static_cast<float>(a);
    increment.insecticide_pounds += pounds;
  }
  add_rows_to_group(increment.insecticide_row_acres, static_cast<float>(a), applying_rows);
  // The increment's sums are added as a whole after the loop, so they have to be zero on entry or
  // earlier amounts would be counted again.
  running.set_insecticide_acres(running.insecticide_acres() + increment.insecticide_acres);
  running.set_insecticide_pounds(running.insecticide_pounds() + increment.insecticide_pounds);
}
