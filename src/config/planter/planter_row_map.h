// The built-in planter row maps: for each planter type and row count, the
// Tessik Connector (0-3) and the connector output (0-15) each planter row
// is wired to. Custom planters carry their own map in row_tk_output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace veltrin::config {

class PlanterConfig;

inline constexpr int kPlanterRowMapRows = 54;
inline constexpr int kPlanterRowMapCount = 50;
// The 54-row record used when no record covers a planter.
inline constexpr int kLastPlanterRowMap = kPlanterRowMapCount - 1;

struct RowOutput {
  int32_t connector = 0;
  int32_t output = 0;

  friend bool operator==(const RowOutput&, const RowOutput&) = default;
};

using RowOutputMap = std::array<RowOutput, kPlanterRowMapRows>;

struct PlanterRowMapRecord {
  int32_t planter_type = 0;  // a PlanterConfig_Planter_PlanterType value
  int32_t rows = 0;
  RowOutputMap outputs{};  // rows at and beyond `rows` are (0, 0)
};

// Record `index` (0 to kLastPlanterRowMap) of the table.
const PlanterRowMapRecord& planter_row_map(int index);

// The first record of the planter type whose row count is at least `rows`
// (each type's records ascend, so the smallest map covering the planter),
// or none.
std::optional<int> find_planter_row_map(int planter_type, int rows);

// The connector output (connector x 16 + output) the planter row is wired
// to, as the connectors are told it: a custom planter's own row_tk_output
// entry, else, for rows below num_rows, the smallest built-in map covering
// the planter (the 54-row record when none does); -1 for none.
int32_t row_connector_output(const PlanterConfig& config, int row);

}  // namespace veltrin::config
