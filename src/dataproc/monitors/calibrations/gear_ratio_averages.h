// The averages of the VR gear-ratio calibration: one drive's ratio from its
// six measurement cycles, and the shared ratio of drives whose averages lie
// within 3 % of each other (motors of one kind on one planter).
#pragma once

#include <array>

inline constexpr int kGearRatioDrives = 6;
inline constexpr int kGearRatioCycles = 6;

// Cycles 1 to 5 without their smallest and largest, averaged; cycle 0 only
// sets the ratio the later cycles run with.
float gear_ratio_cycle_average(const std::array<float, kGearRatioCycles>& cycle_ratios);

// For each calibrated drive with a positive average in turn, the calibrated
// drives within 0.97 to 1.03 of it join it; two or more that are not all
// equal take the mean of their averages.
void average_close_gear_ratios(std::array<float, kGearRatioDrives>& averages,
                               const std::array<bool, kGearRatioDrives>& calibrated);
