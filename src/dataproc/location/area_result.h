// What one planting step added, as the field summary computes it for the
// field map and the counters: seeds and units, the area per row group,
// insecticide and each liquid product.
#pragma once

#include <cstdint>
#include <vector>

#include "dataproc/messages/planting_data_message.h"

struct LiquidProductArea {
  double gallons = 0.0;
  std::vector<float> row_gallons;
  double acres = 0.0;
  std::vector<RowGroupArea> row_acres;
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
};
