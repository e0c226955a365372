// The seed side of a drive command: motor travel per revolution for a seed
// drive, and the step a serial drive is sent for a population.
#pragma once

#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

// Commands and steps are held to these.
inline constexpr uint16_t kSeedCommandMax = 65535;
inline constexpr uint8_t kSerialStepOff = 0x80;
inline constexpr int kSerialStepBase = 16;
inline constexpr int kSerialStepMax = 31;

// Travel per motor revolution of seed drive section `drive` for rate seeds per
// acre: ten-thousandths of a foot with row drive mode 1, hundredths with 0.
uint16_t seed_drive_command(const veltrin::config::PlanterConfig& config, int drive, double rate, int row_drive_mode);

// The step of active serial drive `serial` for rate seeds per acre: 16 at its
// base population, one less per incremental change above it, 0 to 31; 0x80
// for a rate of exactly 0.
uint8_t serial_step(const veltrin::config::PlanterConfig& config, int serial, double rate);
