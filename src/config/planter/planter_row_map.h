// The built-in planter row maps: for each planter type and row count, the
// Tessik Connector (0-3) and the connector output (0-15) each planter row
// is wired to. Custom planters carry their own map; how a caller reads it
// is the caller's rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace veltrin::config {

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

}  // namespace veltrin::config
