/*
 * Turns one seed record into one population sample, by one of two paths chosen from the row index.
 * The row path copies the row's numbers, builds its flags, looks up the row's drive and, if the
 * rate source yields a usable factor, scales the ground distance by it. The planter path derives a
 * seed count from the mean seed interval. Both paths end in the same finiteness check, which can
 * clear the valid flag but leaves the numbers as they are.
 */
#include "dataproc/population/make_sample.h"

#include <cmath>
#include <optional>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "dataproc/population/drive_rate_table.h"
#include "dataproc/population/row_seed_record.h"
#include "util/entry_at.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kRateSourceAutoTarget = 0;
constexpr int kRateSourceDriveTable = 1;
constexpr int kAutoTargetMode = 1;
constexpr int kNoDrive = -1;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr uint8_t kRowStatusMuted = 1u << 0;
constexpr uint8_t kRowStatusPlanting = 1u << 1;

// The row's entry of row_section, kNoDrive past the list.
int sample_drive(const PlanterConfig& config, int row) {
  const auto& sections = config.variable_rate().row_section();
  // An unlisted row yields -1, which lies outside both ranges of the rate table, so the lookup
  // ends without a factor and the distance stays unscaled.
  return entry_at(std::span<const int32_t>(sections.data(), static_cast<std::size_t>(sections.size())), row, kNoDrive);
}

std::optional<float> drive_table_factor(const DriveRateTable& table, int drive) {
  const std::optional<DriveRateSection> section = table.section(drive);
  if (section && has_rate(*section)) return section->rate_factor;
  return std::nullopt;
}

std::optional<float> auto_target_factor(const PlanterConfig& config, const DriveRateTable& table, int drive) {
  // The serial table answers for drives 6 to 9 alone, so having a value here is what tells a
  // serial drive from a drive section. A serial drive that fails the tests below ends without a
  // factor and is not tried as a section.
  if (const std::optional<DriveRateSerial> serial = table.serial_drive(drive)) {
    const auto& serials = veltrin::config::active_serial_drives(config);
    // The configured serial list starts at 0: drive 7 is entry 1.
    const int index = drive - DriveRateTable::kFirstSerialDrive;
    if (index < serials.size() &&
        serials.Get(index).state() == PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED &&
        serial->enabled != 0 && serial->target > 0.0) {
      return serial->rate_factor;
    }
    return std::nullopt;
  }
  const std::optional<DriveRateSection> section = table.section(drive);
  const auto& sections = veltrin::config::active_drive_sections(config);
  // A missing section also covers negative drive numbers, so this test must stay ahead of the
  // Get(drive) below.
  if (!section || drive >= sections.size()) return std::nullopt;
  if (sections.Get(drive).state() != PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING ||
      section->enabled == 0 || !has_rate(*section)) {
    return std::nullopt;
  }
  return section->rate_factor;
}

std::optional<float> rate_factor(const PlanterConfig& config, const DriveRateTable& table, int drive, int mode,
                                 int rate_source) {
  switch (rate_source) {
    case kRateSourceDriveTable:
      return drive_table_factor(table, drive);
    case kRateSourceAutoTarget:
      if (!veltrin::config::active_crop(config).population_auto_target_enabled() || mode != kAutoTargetMode ||
          table.count() == 0) {
        return std::nullopt;
      }
      return auto_target_factor(config, table, drive);
    default:
      return std::nullopt;
  }
}

PopulationSample planter_sample(const RowSeedRecord& record) {
  PopulationSample sample;
  sample.distance_interval = record.interval_s();
  sample.distance_ft = record.distance_ft();
  const int32_t mean_ms = record.planter_seed_interval_ms();
  // The count is derived, not read: 2 s of seed time at a mean interval of 250 ms gives 2 * 1000 /
  // 250 = 8 seeds. A mean of zero or less gives 0 seeds and avoids the division.
  sample.seed_count =
      mean_ms > 0 ? static_cast<double>(record.planter_seed_time_s()) * kMillisecondsPerSecond / mean_ms : 0.0;
  sample.seed_interval = record.planter_seed_time_s();
  sample.flags = kSampleRowPlanting | kSampleValid;
  return sample;
}

uint8_t row_flags(const RowSeedRecord& record, const PlanterConfig& config, int row) {
  const uint8_t status = record.row_status(row);
  // Samples start out valid; the later steps here can take the flag away but do not give it back.
  uint8_t flags = kSampleValid;
  if ((record.status() & 1u) != 0) flags |= kSamplePlanting;
  if (row_quality::row_active(config, row)) flags |= kSampleRowActive;
  if ((status & kRowStatusMuted) != 0) flags |= kSampleRowMuted;
  if ((status & kRowStatusPlanting) != 0) flags |= kSampleRowPlanting;
  return flags;
}

// A number that is not finite would poison every sum the sample enters.
void invalidate_unless_finite(PopulationSample& sample) {
  if (!std::isfinite(sample.seed_count) || !std::isfinite(sample.seed_interval) || !std::isfinite(sample.distance_ft) ||
      !std::isfinite(sample.distance_interval)) {
    sample.flags = static_cast<uint8_t>(sample.flags & ~kSampleValid);
  }
}

PopulationSample row_sample(const RowSeedRecord& record, const PlanterConfig& config, int row, bool skip_rate_scale,
                            int mode, int rate_source, const DriveRateTable& table) {
  PopulationSample sample;
  sample.distance_interval = record.interval_s();
  sample.distance_ft = record.distance_ft();
  sample.seed_count = record.row_seeds(row);
  sample.seed_interval = record.row_seed_time_s(row);
  sample.flags = row_flags(record, config, row);
  if (skip_rate_scale) return sample;
  const std::optional<float> factor = rate_factor(config, table, sample_drive(config, row), mode, rate_source);
  // This test has to come before the one for a positive factor: a NaN would fail that one and pass
  // as an unscaled distance, and an infinity would be multiplied in.
  if (factor && !std::isfinite(*factor)) {
    // A factor from a module that is not a number says nothing of the distance.
    sample.flags = static_cast<uint8_t>(sample.flags & ~kSampleValid);
  } else if (factor && *factor > 0.0f) {
    // A factor of 0.5 turns 10 ft into 5 ft. A factor of zero or below leaves the distance as
    // recorded.
    sample.distance_ft *= static_cast<double>(*factor);
  }
  return sample;
}

}  // namespace

PopulationSample make_sample(const RowSeedRecord& record, const PlanterConfig& config, int row, bool skip_rate_scale,
                             int mode, int rate_source, const DriveRateTable& table) {
  const bool planter = row < 0 || row >= RowSeedRecord::kRows;
  PopulationSample sample =
      planter ? planter_sample(record) : row_sample(record, config, row, skip_rate_scale, mode, rate_source, table);
  // Runs after the scaling, so a distance that became infinite through the factor is caught too.
  invalidate_unless_finite(sample);
  return sample;
}
