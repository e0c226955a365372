// The units of the population monitors: populations are seeds per acre,
// and a population's seed spacing follows from the effective row spacing.
#pragma once

inline constexpr double kPopulationSquareFeetPerAcre = 43560.0;
// The target seed spacing that stands for none, feet.
inline constexpr float kNoTargetSpacingFt = 100.0f;

// The seed spacing in feet of a population on rows row_spacing_in inches
// apart; 0 unless both are above 0.
inline double population_spacing_ft(double population, double row_spacing_in) {
  if (!(population > 0.0) || !(row_spacing_in > 0.0)) return 0.0;
  return kPopulationSquareFeetPerAcre / population / (row_spacing_in / 12.0);
}
