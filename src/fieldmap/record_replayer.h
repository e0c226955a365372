// What the population recalculation of older field-map files asks of the
// live planting path: each record replayed as if it had just been
// measured, and per row the averager's sums that give its population.
#pragma once

#include <cstdint>

struct FieldMapConfigHolder;
struct planting_log_data_t;

// One row's averager sums: u seeds over v seconds, w feet over c seconds.
struct RowPopulationSums {
  double u = 0.0;
  double v = 0.0;
  double w = 0.0;
  double c = 0.0;
};

class RecordReplayer {
 public:
  virtual ~RecordReplayer() = default;
  // Records come in file order; the holder holds the file's configuration.
  virtual void replay(const planting_log_data_t& record, const FieldMapConfigHolder& holder) = 0;
  // Rows 0 to 53.
  virtual RowPopulationSums row_sums(int row) const = 0;
};

inline constexpr uint32_t kMaxRecalculatedPopulation = 10'000'000;

// Seeds per acre from the sums and the effective row spacing in inches:
// u / v x c / w / (spacing / 12) x 43,560, 0 unless v and w are above 0,
// held to 0 .. 10,000,000 and truncated.
uint32_t recalculated_population(const RowPopulationSums& sums, float effective_row_spacing_in);
