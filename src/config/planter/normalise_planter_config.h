// The cascade that re-derives the fields following from the planter's row
// count and its ActiveRows selections, run whenever a whole configuration is
// created, loaded or upgraded and whenever the row count or planter type
// changes, so the configuration is self-consistent.
#pragma once

#include <cstdint>

#include "config/limits/value_limits.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

// In order: the planter's row flags (when active_rows or num_rows is
// present); the hydraulic-drive clutch type; the effective planter width;
// the rows of the population set points (led by set point 0); the rows of
// each exit; the rows of each variable-rate drive; the swath control style
// and clutch type; the rows' lateral offsets; each crop's planter row
// flags; the seed hybrids of every crop (preferred slot 0); the coverage
// pattern that fits the rows' swath sections; the Kalvorn row flags (the
// section made when missing, when active rows or the row count is
// present); the insecticide row flags, adjustments, set points and
// sections (when the section is present); the fertility products; 54 rows
// in each of the load, firmer and retrovel sensor lists. Lists are only
// ever lengthened.
// (change/normalisation_rules.h)
void normalise_planter_config(PlanterConfig& config);

// The same cascade over the change's tree after an edit of the row count or
// the planter type: presence counts the stored configuration and the
// overlay, and every write lands in the overlay.
void follow_row_count_change(CTPlanterConfig& config);

// The limits of planter.num_rows ("number of rows") for the planter type the
// change holds.
ValueLimits<uint32_t> num_rows_limits(const CTPlanterConfig& config);

}  // namespace veltrin::config
