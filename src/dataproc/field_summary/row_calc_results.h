// The row calculation's figures that the field summary averages over a
// pass: per row and planter-wide singulation, skips and doubles, ride
// quality, good spacing, vacuum and loss per acre, each with its validity,
// and the drives' hex-shaft errors. Read from the row quality blocks after
// the row calculation has updated them.
#pragma once

#include <array>

#include "packets/hex_shaft_error.h"

class RowQualityBlocks;

struct RowCalcFigure {
  bool valid = false;
  float value = 0.0f;
};

struct RowCalcRow {
  bool singulation_valid = false;
  float singulation = 0.0f;
  float skips = 0.0f;
  float doubles = 0.0f;
  RowCalcFigure ride_quality;
  RowCalcFigure good_spacing;
  RowCalcFigure vacuum;
  RowCalcFigure loss_per_acre;
};

struct RowCalcResults {
  static constexpr int kRows = 54;
  std::array<RowCalcRow, kRows> rows{};
  RowCalcRow planter;
  bool hex_shaft_valid = false;
  std::array<float, kHexShaftDrives> hex_shaft_error{};
};

// A figure is valid where its block reports a status for it.
RowCalcResults row_calc_results(const RowQualityBlocks& blocks, const hex_shaft_error_t& hex_shaft);
