/*
 * Rebuilds population sums from recorded planting records, fed in one at a time and in recorded
 * order. Each record becomes a GPS reading for the filter, which yields the interval and distance,
 * and a seed record that goes to the averager together with the one before it. The filter, the
 * averager, the previous drive values and the previous seed record carry over between calls, so
 * one replayer serves one run of records. row_sums reads the result at any point.
 */
#include "dataproc/replay/population_replayer.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/field_data/configuration_keys.h"
#include "config/drives/drive_sections.h"
#include "dataproc/population/row_seed_record.h"
#include "packets/vr_drive_state.h"

namespace {

constexpr uint8_t kReplayRecordGpsFix = 0x80;
constexpr int kReplayRecordSatellitesShift = 3;
constexpr uint8_t kReplayRecordSatellitesMask = 0x0F;
constexpr int kReplayLintrelModuleCountMask = 0x03;
constexpr int kReplayLintrelValidCountShift = 2;
// Each module block carries its three drives' and two serial drives'
// commanded values as little-endian int16s.
constexpr int kReplayLintrelDrivePopulationOffset = 94;
// The serial values follow directly after the three drive values: 94 + 3 * 2 = 100.
constexpr int kReplayLintrelSerialPopulationOffset = 100;
constexpr int kReplayLintrelDrivesPerModule = 3;
constexpr int kReplayLintrelSerialsPerModule = 2;
constexpr float kReplayMsPerSecond = 1000.0f;
// After a drive's commanded value changes, as after a drive-rate change.
constexpr int kReplayKeptSamples = 2;
constexpr uint8_t kReplayRowMuted = 1u << 0;
constexpr uint8_t kReplayRowPlanting = 1u << 1;

int16_t replay_lintrel_int16(const uint8_t* block, int offset) {
  // The low byte comes first: 0x34 0x12 reads as 4660, and 0xFF 0xFF as -1 through the cast.
  return static_cast<int16_t>(block[offset] | (block[offset + 1] << 8));
}

// A commanded value that changed while both were set.
bool replay_drive_changed(const PopulationReplayer::DriveValues& before, const PopulationReplayer::DriveValues& now) {
  for (std::size_t slot = 0; slot < now.size(); ++slot) {
    for (std::size_t i = 0; i < now[slot].size(); ++i) {
      // A 0 on either side means not set, so a drive that starts or stops is no change: 0 to 300
      // is passed over, 300 to 320 counts.
      if (before[slot][i] != 0 && now[slot][i] != 0 && before[slot][i] != now[slot][i]) return true;
    }
  }
  return false;
}

}  // namespace

Comm::GpsFix PopulationReplayer::gps_fix(const planting_log_data_t& record) {
  Comm::GpsFix fix;
  // The top bit of gps_info says whether there was a fix, and the four bits from bit 3 up hold the
  // satellites: 0xC8 is a fix with 9 satellites.
  const bool has_fix = (record.gps_info & kReplayRecordGpsFix) != 0;
  fix.events = Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventNewSecond |
               (has_fix ? Comm::kGpsEventValidPosition : 0);
  fix.gps_time = int64_t{record.gps_time} * 1'000'000;
  fix.position_time = fix.gps_time;
  fix.latitude = record.latitude;
  fix.longitude = record.longitude;
  // Heading, altitude and hdop are recorded in tenths, so 900 becomes 90.0.
  fix.heading = static_cast<int16_t>(record.gps_heading) / 10.0f;
  fix.altitude = record.altitude / 10.0f;
  fix.fix_quality = has_fix ? 1 : 0;
  fix.satellites =
      static_cast<uint8_t>((record.gps_info >> kReplayRecordSatellitesShift) & kReplayRecordSatellitesMask);
  fix.position_rate = 1;
  fix.hdop = record.gps_hdop / 10.0f;
  fix.speed = record.speed;
  return fix;
}

// Collects the commanded values by module slot. Places without a configured drive or a valid
// module stay 0, which the change check takes as not set.
PopulationReplayer::DriveValues PopulationReplayer::drive_values(const planting_log_data_t& record,
                                                                 const veltrin::config::PlanterConfig& config) {
  DriveValues values{};
  const int sections = std::min(veltrin::config::active_drive_sections(config).size(), kDriveSections);
  const int serials = std::min(veltrin::config::active_serial_drives(config).size(), kSerialDrives);
  // Limited to the blocks a record has room for, since the two status bits can say 3.
  const int modules = std::min((record.lintrel_status >> kReplayLintrelValidCountShift) & kReplayLintrelModuleCountMask,
                               kLegacyLintrelSlots);
  for (int slot = 0; slot < modules; ++slot) {
    const uint8_t* block = record.lintrel[slot];
    for (int i = 0; i < kReplayLintrelDrivesPerModule; ++i) {
      // Sections are numbered through the modules: slot 1, drive 2 is section 5 and is read from
      // byte 98 of that block.
      const int section = slot * kReplayLintrelDrivesPerModule + i;
      if (section < sections)
        values[slot][i] = replay_lintrel_int16(block, kReplayLintrelDrivePopulationOffset + 2 * i);
    }
    for (int i = 0; i < kReplayLintrelSerialsPerModule; ++i) {
      const int serial = slot * kReplayLintrelSerialsPerModule + i;
      // Serial values go behind the kDriveSections places of the slot: slot 1, serial 1 is serial
      // drive 3, read from byte 102 and stored at kDriveSections + 1.
      if (serial < serials)
        values[slot][kDriveSections + i] = replay_lintrel_int16(block, kReplayLintrelSerialPopulationOffset + 2 * i);
    }
  }
  return values;
}

LocationRecord PopulationReplayer::seed_record(const planting_log_data_t& record, float interval_s, float distance_ft) {
  LocationRecord seeds;
  seeds.elapsed_s = interval_s;
  seeds.distance_ft = distance_ft;
  seeds.planting = static_cast<uint8_t>(record.planting_status & 1u);
  seeds.planter_seed_time_s = interval_s;
  seeds.planter_seed_interval_ms = record.nominal_spacing;
  // The count comes from the file, so it is clamped before it bounds the reads and writes of the
  // row arrays.
  const int rows = std::clamp<int>(record.row_count, 0, kLegacyRows);
  for (int row = 0; row < rows; ++row) {
    seeds.row_seed_counts[row] = record.new_seeds[row];
    seeds.row_seed_time_s[row] = record.new_seed_time[row] / kReplayMsPerSecond;
    // Packs two flags into one byte: a row that is both muted and planting gives 3.
    seeds.row_bytes[row] = static_cast<uint8_t>((record.row_muted[row] != 0 ? kReplayRowMuted : 0) |
                                                ((record.row_status[row] & 1) != 0 ? kReplayRowPlanting : 0));
  }
  return seeds;
}

// The order matters: the filter must run first to give the interval and distance, and a drive
// change must trim the averager before this record's sample is added.
void PopulationReplayer::replay(const planting_log_data_t& record, const FieldMapConfigHolder& holder) {
  static const veltrin::config::PlanterConfig kDefaultConfig;
  // A record without a planter configuration is replayed with the default one.
  const veltrin::config::PlanterConfig& config = holder.planter != nullptr ? *holder.planter : kDefaultConfig;
  const auto& gps = config.gps();
  filter_.process_reading(gps_fix(record), gps.correction_mode(), gps.correction_level(),
                          record.nominal_spacing_quality, config, 0, 0, -1.0f, 0, -1.0f, 0, no_radar_, 0, 0, outputs_);
  float interval_s = 0.0f;
  float distance_ft = 0.0f;
  // Interval and distance stay 0 unless the filter has a reading with a positive interval, so none
  // of an earlier record's values are used again.
  if (filter_.newest != nullptr && filter_.newest->selected->interval_s > 0.0f) {
    interval_s = filter_.newest->selected->interval_s;
    distance_ft = filter_.newest->selected->distance_ft;
  }
  const DriveValues drives = drive_values(record, config);
  // A changed command makes the older samples unfit to average with the new ones, so all but the
  // newest two are dropped.
  if (replay_drive_changed(previous_drives_, drives)) population_averager_clear(averager_, kReplayKeptSamples);
  previous_drives_ = drives;
  // A replayed file carries no drive rates to scale by.
  static const vr_drive_state_t kNoDrives{};
  const LocationRecord latest = seed_record(record, interval_s, distance_ft);
  // The averager works on a pair of records, so the first one is only remembered.
  if (previous_) {
    const RowSeedRecord now(latest);
    const RowSeedRecord before(*previous_);
    population_averager_update(averager_, &now, &before, config, AveragerInputs{kNoDrives});
  }
  // Replaced only now, because the averager has just read the old record as the earlier of the
  // pair.
  previous_ = latest;
}

RowPopulationSums PopulationReplayer::row_sums(int row) const {
  // A row outside the range gives empty sums and never indexes the averager.
  if (row < 0 || row >= kLegacyRows) return {};
  const PopulationSample& sums = averager_.row_sums[static_cast<std::size_t>(row)];
  return {sums.seed_count, sums.seed_interval, sums.distance_ft, static_cast<double>(sums.distance_interval)};
}
