// The hex-shaft population error: per drive that sets the seed rate of a
// shaft, the seed interval its target needs at the distance travelled
// against the one its rows report, averaged over the averager's window.
#include <algorithm>
#include <cstdlib>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "dataproc/population/population_units.h"
#include "dataproc/population/row_seed_record.h"
#include "debuglog/debug_log.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/vr_drive_state.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// In tenths of a percent, so 999 is the same limit as 99.9 below.
constexpr int32_t kErrorLimit = 999;
constexpr float kPercentLimit = 99.9f;
constexpr int kHexFirstSerialDrive = 6;
constexpr int32_t kReplayNotAvailable = 10000;
constexpr int32_t kHexStateNormal = 1;
constexpr int32_t kHexStateFailure = 4;

struct DriveSlot {
  int drive_id = -1;  // 0..5 a drive section, 6..9 a serial drive
  double target = 0.0;
  float scale = 0.0f;
};

// Drives beyond kHexShaftDrives are dropped, so count stays a valid bound for the slot array.
struct DriveSlots {
  std::array<DriveSlot, kHexShaftDrives> slot{};
  int count = 0;

  void add(const DriveSlot& drive) {
    if (count < kHexShaftDrives) slot[static_cast<std::size_t>(count++)] = drive;
  }
};

// Lists the drives to compare, in display order: drive sections first, then serial drives. An
// empty list means there is nothing to compare, and the caller then records no error for any slot.
DriveSlots select_drives(const PlanterConfig& config, const vr_drive_state_t& drives, double set_point,
                         const PopulationContext& context, int variable_rate_rows) {
  DriveSlots slots;
  // Without variable rate the whole planter acts as one drive. Its id of -1 matches no section,
  // and a scale of 0 means no scaling.
  if (!context.any_lintrel && variable_rate_rows == 0) {
    slots.add({-1, set_point, 0.0f});
    return slots;
  }
  if (!context.lintrel_present || drives.enabled_drives == 0) return slots;
  const auto& sections = veltrin::config::active_drive_sections(config);
  for (int d = 0; d < kVrDriveSections && d < sections.size(); ++d) {
    if (sections.Get(d).state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    const vr_drive_slot_t& slot = drives.drive[static_cast<std::size_t>(d)];
    // A section configured for seeding but not reported as such keeps its slot with a zero target.
    // Skipping it would move the later drives into other slots and mix their error histories.
    const bool valid = slot.section_state == DriveSection::VR_DRIVE_STATE_SEEDING;
    slots.add({d, valid ? vr_slot_target(slot) : 0.0, valid ? slot.scale : 0.0f});
  }
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int k = 0; k < kVrSerialDrives && k < serials.size(); ++k) {
    if (serials.Get(k).state() != SerialDrive::VR_SERIAL_STATE_ENABLED) continue;
    const vr_serial_drive_t& serial = drives.serial[static_cast<std::size_t>(k)];
    const bool valid = serial.enabled == 1;
    slots.add({k + kHexFirstSerialDrive, valid ? serial.rate : 0.0, valid ? serial.scale : 0.0f});
  }
  return slots;
}

float replayed_error(uint16_t stored) {
  // The signed cast restores negative errors: 65411 becomes -125, which is -12.5 percent. Plus and
  // minus 10000 are markers and must be tested before the division.
  const auto value = static_cast<int16_t>(stored);
  if (value == kReplayNotAvailable) return kHexShaftNotAvailable;
  if (value == -kReplayNotAvailable) return kHexShaftTooFewSamples;
  return static_cast<float>(value) / 10.0f;
}

struct Measured {
  int32_t interval_ms = 0;
  int rows = 0;
  // 3 is the highest value of the two quality bits, so the first row counted can only lower it or
  // leave it.
  int quality = 3;
};

// The rows of a drive with two or three drives: their mean reported interval
// and the lowest quality among them.
Measured measured_rows(const RowSeedRecord& record, const PlanterConfig& config, int drive_id, int row_count) {
  const auto& active = config.planter().row_active();
  const auto& sections = config.variable_rate().row_section();
  Measured measured;
  int64_t sum = 0;
  // The shortest of the lists sets the bound, so a configuration with fewer rows than the record
  // is not read past its end.
  const int rows = std::min({row_count, kPopulationRows, active.size(), sections.size()});
  for (int r = 0; r < rows; ++r) {
    const uint16_t word = record.row_seed_interval(r);
    // A zero interval means no usable report from that row; counting it would pull the mean down.
    if (!active.Get(r) || sections.Get(r) != drive_id || (word & kSeedIntervalMask) == 0) continue;
    ++measured.rows;
    sum += word & kSeedIntervalMask;
    // The top two bits of the word carry the quality.
    measured.quality = std::min(measured.quality, static_cast<int>(word >> 14));
  }
  measured.interval_ms = static_cast<int32_t>(measured.rows > 0 ? sum / measured.rows : sum);
  return measured;
}

}  // namespace

// Recalculates the errors from one of three sources: a replayed log entry, a newly added seed
// record, or neither. With neither, the last figures stay unless singulation does not apply. Each
// path ends by posting the block, so the display also gets unchanged figures.
void PopulationMonitor::hex_shaft_update(const RowSeedRecord* latest, bool added, const planting_log_data_t* replay,
                                         const PopulationContext& context, bool singulation_unstable,
                                         bool singulation_not_applicable, int variable_rate_rows) {
  const PlanterConfig& config = context.config;
  // Electric drives have no hex shaft to judge, so the figures are blanked and the histories are
  // left untouched.
  if (ThreadComm::has_electric_drives(config)) {
    hex_.error_pct.fill(kHexShaftNotAvailable);
    hex_.drive_count = 0;
    hex_.state = 0;
    hex_shaft_error_send();
    return;
  }
  const DriveSlots slots = select_drives(config, context.drives, record_.set_point, context, variable_rate_rows);
  if (replay != nullptr) {
    hex_.error_pct = {replay->hex_shaft_error, replayed_error(replay->hex_shaft_error2),
                      replayed_error(replay->hex_shaft_error3)};
    hex_.drive_count = slots.count;
  } else if (added && latest != nullptr) {
    hex_.drive_count = slots.count;
    const auto& crop = veltrin::config::active_crop(config);
    const double row_spacing_in = config.planter().effective_row_spacing();
    // Unused slots run through the loop as well. They add kNoDriveError entries, which push old
    // errors out of their histories.
    for (int k = 0; k < kHexShaftDrives; ++k) {
      int32_t err = kNoDriveError;
      Measured measured;
      int32_t expected = 0;
      if (k < slots.count && latest->has_meter_data()) {
        const DriveSlot& drive = slots.slot[static_cast<std::size_t>(k)];
        double factor = latest->distance_ft();
        // A scale of 0 means none was given; multiplying by it would make the distance zero.
        if (drive.scale > 0.0f && !context.demo) factor *= drive.scale;
        const double target_spacing_ft = population_spacing_ft(drive.target, row_spacing_in);
        if (factor > 0.0 && target_spacing_ft > 0.0) {
          // The time one seed should take at the target. Covering 10 ft in 1 s with a target
          // spacing of 0.5 ft gives 1000 * 0.5 / 10 = 50 ms.
          expected = static_cast<int32_t>(latest->interval_s() * 1000.0 * target_spacing_ft / factor);
        }
        // A single drive feeds the whole planter, so the record's planter-wide interval is used
        // instead of a mean over assigned rows.
        if (slots.count == 1) {
          measured = {latest->planter_seed_interval_ms(), record_.row_count, latest->planter_interval_quality()};
        } else {
          measured = measured_rows(*latest, config, drive.drive_id, record_.row_count);
        }
        // A positive expected value also guards the division below. Demo mode accepts quality 0.
        if (expected > 0 && measured.interval_ms > 0 && measured.rows >= 1 && (context.demo || measured.quality >= 1)) {
          // Error in tenths of a percent, positive when seeds come faster than the target: 50 ms
          // expected and 40 ms measured give 10 * 1000 / 50 = 200, or 20.0 percent. The product is
          // formed in 64 bits so that long intervals cannot overflow it.
          err =
              std::clamp(static_cast<int32_t>(static_cast<int64_t>(expected - measured.interval_ms) * 1000 / expected),
                         -kErrorLimit, kErrorLimit);
        }
      }
      DriveErrorHistory& history = histories_[static_cast<std::size_t>(k)];
      // Failed samples are stored too, so the length of the history counts records while count
      // holds the usable ones.
      history.values.push_back(err);
      if (err != kNoDriveError) {
        history.sum += err;
        ++history.count;
      }
      // The history follows the length of the averager's queue, which may shrink by several
      // entries at once. Taking real values back out keeps sum and count equal to what the deque
      // holds; both must change along with it.
      while (history.values.size() > averager_.planter_queue.size()) {
        if (history.values.front() != kNoDriveError) {
          history.sum -= history.values.front();
          --history.count;
        }
        history.values.pop_front();
      }
      float& pct = hex_.error_pct[static_cast<std::size_t>(k)];
      // This test comes first because count is the divisor in the next branch.
      if (history.count < 1 || singulation_unstable || singulation_not_applicable) {
        pct = kHexShaftNotAvailable;
      } else if (averager_.planter_sums.seed_count < static_cast<double>(crop.averaging_window_size() / 4) ||
                 history.values.size() <= static_cast<std::size_t>(history.count) * 10) {
        // The mean is in tenths, hence the last division by 10: a sum of 600 over 4 samples gives
        // 15.0 percent.
        pct = std::clamp(static_cast<float>(history.sum) / static_cast<float>(history.count) / 10.0f, -kPercentLimit,
                         kPercentLimit);
      } else {
        // Reached once a quarter of the averaging window has been seeded and fewer than one record
        // in ten was usable: 4 usable samples pass with 40 records but not with 41.
        pct = kHexShaftTooFewSamples;
      }
      if (population_log_on()) {
        debug_printf(DLOG_TS "Hex shaft %d:\t%d\t%d\t%.1f\t%.1f\t%.1f\t%d\t%d\t%.1f\n", get_current_time_us(), k,
                     measured.rows, measured.quality, static_cast<double>(measured.interval_ms),
                     static_cast<double>(expected), err / 10.0, static_cast<int>(history.sum), history.count,
                     static_cast<double>(pct));
      }
    }
  } else if (singulation_not_applicable) {
    hex_.error_pct.fill(kHexShaftNotAvailable);
    hex_.drive_count = slots.count;
  }
  // Exact comparison works here because the marker values are assigned unchanged, not calculated.
  const bool all_unavailable = std::all_of(hex_.error_pct.begin(), hex_.error_pct.end(),
                                           [](float value) { return value == kHexShaftNotAvailable; });
  const bool too_few = std::any_of(hex_.error_pct.begin(), hex_.error_pct.end(),
                                   [](float value) { return value == kHexShaftTooFewSamples; });
  // One drive with too few samples makes the whole block a failure, even if the others have good
  // figures.
  hex_.state = all_unavailable ? 0 : too_few ? kHexStateFailure : kHexStateNormal;
  hex_shaft_error_send();
}

void PopulationMonitor::hex_shaft_error_send() { post_gui_block(GUI_DATA_IN_HEX_SHAFT, hex_); }
