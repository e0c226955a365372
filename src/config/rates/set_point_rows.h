// The rows of the population set points (change/set_point_rules.h), over a
// plain configuration and over a change-tracking tree, whose writes go to
// its overlay.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "config/planter/row_flags.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

inline constexpr int kSetPointCount = 4;
// One block of 54 row flags per hybrid, A to D; non-zero plants the hybrid.
using HybridRowTable = std::array<std::array<uint8_t, kRowListSize>, kSetPointCount>;

// Refreshes the pattern rows of every set point, then settles contested
// rows: the lead (lead_index when its target is positive, else the first
// set point with one) keeps its rows, the others in index order keep the
// rows not yet taken (losing any: ASSIGNED_ROWS_CUSTOM; all: NONE), and the
// others set point gets the rest below the row count.
void reconcile_set_point_rows(PlanterConfig& config, int32_t lead_index);
void reconcile_set_point_rows(CTPlanterConfig& config, int32_t lead_index);

// Set point index (0 to 3, else nothing) gets exactly these rows, then the
// rows are settled with it leading; assigned_rows is left as it is.
void set_set_point_row_flags(PlanterConfig& config, int index, std::span<const uint8_t, kRowListSize> rows);
void set_set_point_row_flags(CTPlanterConfig& config, int index, std::span<const uint8_t, kRowListSize> rows);

// Every set point assigned to a hybrid gets that hybrid's rows, in order.
void apply_hybrid_set_point_rows(PlanterConfig& config, const HybridRowTable& hybrid_rows);
void apply_hybrid_set_point_rows(CTPlanterConfig& config, const HybridRowTable& hybrid_rows);

}  // namespace veltrin::config
