// Queries of the planter's electric insecticide drive.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// The insecticide system is the kRotor insecticide drive and one of its
// sections has rows (rows_active other than ACTIVE_ROWS_NONE).
bool has_insecticide_drive(const PlanterConfig& config);

// The insecticide system is the kRotor insecticide drive and a section
// carries a product and enables one of the planter's first num_rows rows.
bool has_krotor_insecticide(const PlanterConfig& config);

// The same with a product that has a name.
bool has_named_krotor_insecticide(const PlanterConfig& config);

// The insecticide system is the kRotor insecticide drive and a section that
// carries a product and has one of the planter's rows enabled has no
// calibrated mass (cal_mass 0 or less).
bool insecticide_cal_mass_missing(const PlanterConfig& config);

}  // namespace veltrin::config
