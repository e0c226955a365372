// What one planting step added, as the field summary computes it for the
// field map and the counters: seeds and units, the area per row group,
// insecticide and each liquid product.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataproc/messages/planting_data_message.h"

struct LiquidProductArea {
  double gallons = 0.0;
  std::vector<float> row_gallons;
  double acres = 0.0;
  std::vector<RowGroupArea> row_acres;

  // Empty again; the vectors keep their storage.
  void clear() {
    gallons = 0.0;
    row_gallons.clear();
    acres = 0.0;
    row_acres.clear();
  }
};

struct AreaResult {
  int32_t seeds = 0;
  int32_t seeds_per_unit = -1;  // -1: none
  double units = 0.0;
  double acres = 0.0;
  std::vector<RowGroupArea> row_acres;
  float insecticide_acres = 0.0f;
  float insecticide_pounds = 0.0f;
  std::vector<float> insecticide_row_pounds;  // one per row, at most 54 are taken
  std::vector<RowGroupArea> insecticide_row_acres;
  std::vector<LiquidProductArea> liquid_products;  // in product order

  // Empty again, with that many empty liquid products; a result kept from
  // step to step reuses the vectors' storage.
  void clear(std::size_t liquid_product_count) {
    seeds = 0;
    seeds_per_unit = -1;
    units = 0.0;
    acres = 0.0;
    row_acres.clear();
    insecticide_acres = 0.0f;
    insecticide_pounds = 0.0f;
    insecticide_row_pounds.clear();
    insecticide_row_acres.clear();
    liquid_products.resize(liquid_product_count);
    for (LiquidProductArea& product : liquid_products) product.clear();
  }
};
