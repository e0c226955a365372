/*
 * Turns a seed rate into the number a drive is sent. For a motor drive the rate becomes feet per
 * seed, then feet per motor revolution, then a scaled 16-bit command; for a serial drive it
 * becomes a step around the base population. Missing or non-positive settings never divide: they
 * give command 0 or the base step.
 */
#include "dataproc/rate_control/seed_rates.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"

namespace {

constexpr double kSeedSquareFeetPerAcre = 43560.0;
constexpr double kSeedInchesPerFoot = 12.0;

// Truncates a non-negative command, held to 0..65535 before converting
// (NaN gives 0).
uint16_t seed_held_command(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= kSeedCommandMax) return kSeedCommandMax;
  return static_cast<uint16_t>(value);
}

}  // namespace

uint16_t seed_drive_command(const veltrin::config::PlanterConfig& config, int drive, double rate, int row_drive_mode) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  if (drive < 0 || drive >= sections.size()) return 0;
  const auto& section = sections.Get(drive);
  const double spacing_ft = config.planter().effective_row_spacing() / kSeedInchesPerFoot;
  const double per_seed = rate > 0.0 && spacing_ft > 0.0 ? kSeedSquareFeetPerAcre / rate / spacing_ft : 0.0;
  const double gear = section.gear_ratio();
  const double per_revolution = gear > 0.0 ? section.seeds_per_revolution() * per_seed / gear : 0.0;
  // For example 36300 seeds per acre at 30 inches is 0.48 ft per seed; 30 seeds per revolution and
  // a gear ratio of 3 make 4.8 ft, sent as 48000 or 480.
  return seed_held_command(per_revolution * (row_drive_mode == 1 ? 10000.0 : 100.0) + 0.5);
}

uint8_t serial_step(const veltrin::config::PlanterConfig& config, int serial, double rate) {
  if (rate == 0.0) return kSerialStepOff;
  double k = 0.0;
  const auto& serials = veltrin::config::active_serial_drives(config);
  if (serial >= 0 && serial < 4 && serial < serials.size()) {
    const double base = serials.Get(serial).base_population();
    const double change = serials.Get(serial).incremental_change();
    // With base 30000 and change 2, a rate of 33000 is 10 percent above, so k is 5 and the step
    // 11.
    if (base > 0.0 && change > 0.0) k = std::floor((rate / base - 1.0) * 100.0 / change + 0.5);
  }
  // Held in double: a huge or NaN rate never reaches an integer conversion.
  double step = kSerialStepBase - k;
  if (std::isnan(step)) step = kSerialStepBase;
  return static_cast<uint8_t>(std::clamp(step, 0.0, static_cast<double>(kSerialStepMax)));
}
