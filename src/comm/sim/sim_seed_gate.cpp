// The simulated rows' seed flow behind their clutches and drives.
#include "comm/sim/sim_seed_gate.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "comm/sim/lnm_sim_state.h"
#include "config/drives/drive_sections.h"
#include "config/planter/row_rules.h"

namespace Comm {
namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kGateDriveSections = 6;

// An index outside the span gives null, which the gate treats as no clutch or no drive, so such a
// row is not held back by it.
const LnmSimState* module_of(std::span<const LnmSimState* const> modules, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < modules.size() ? modules[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

}  // namespace

void SimSeedGate::configure(const veltrin::config::PlanterConfig& config,
                            std::span<const LnmSimState* const> modules) {
  rows_ = {};
  last_us_ = 0;
  // The planter's lift state is read from the first module alone; without it no row ever meters.
  lift_sensor_ = module_of(modules, 0);
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), kSimSeedGateRows);
  const auto& drives = veltrin::config::active_drive_sections(config);
  const auto& row_drives = config.variable_rate().row_section();
  for (int r = 0; r < rows; ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    // With 24 outputs a module, output 50 is output 2 of module 2. Drives split the same way by 3:
    // drive 4 is drive 1 of module 1.
    const int output = veltrin::config::controller_section_of_row(config, r);
    if (output >= 0) {
      row.clutch_module = module_of(modules, output / kLnmSimOutputs);
      row.output = output % kLnmSimOutputs;
    }
    const int drive = r < row_drives.size() ? row_drives.Get(r) : -1;
    if (drive >= 0 && drive < kGateDriveSections && drive < drives.size() &&
        drives.Get(drive).state() == DriveSection::VR_DRIVE_STATE_SEEDING) {
      row.drive_module = module_of(modules, drive / kLnmSimDrives);
      row.drive = drive % kLnmSimDrives;
      row.seeds_per_revolution = drives.Get(drive).seeds_per_revolution();
    }
  }
  // Flow starts equal to the present state, so no delayed change is pending after configuring.
  for (Row& row : rows_) {
    uint64_t since_us = 0;
    row.open = row.flowing = open_now(row, since_us);
  }
}

// A row is open only if both conditions hold, and since_us ends as the later of the two switching
// times.
bool SimSeedGate::open_now(const Row& row, uint64_t& since_us) const {
  bool open = true;
  if (row.clutch_module != nullptr) {
    open = !row.clutch_module->output_energized(row.output);
    since_us = std::max(since_us, row.clutch_module->output_changed_us(row.output));
  }
  if (row.drive_module != nullptr) {
    open = open && row.drive_module->drive_rps(row.drive) > 0.0;
    since_us = std::max(since_us, row.drive_module->drive_changed_us(row.drive));
  }
  return open;
}

void SimSeedGate::advance(uint64_t now_us) {
  // The first call after configure, or a time that does not advance, counts as 0 s and meters
  // nothing.
  const double seconds = now_us > last_us_ && last_us_ != 0 ? static_cast<double>(now_us - last_us_) / 1e6 : 0.0;
  if (now_us > last_us_) last_us_ = now_us;
  for (Row& row : rows_) {
    uint64_t since_us = 0;
    const bool open = open_now(row, since_us);
    if (open != row.open) {
      row.open = open;
      // Switching back before the delay is over cancels the pending change: the row returns to
      // what the sensor already sees.
      row.change_due = open != row.flowing;
      // The delay runs from the switching itself, not from this call, so a late call does not
      // lengthen it.
      row.due_us = since_us + (open ? kSimSeedStartDelayUs : kSimSeedStopDelayUs);
    }
    if (row.change_due && row.due_us <= now_us) {
      row.flowing = row.open;
      row.changed_us = row.due_us;
      row.change_due = false;
    }
    // The speed is kept when the row closes, so seeds still flowing during the stop delay are
    // metered at the last turning speed.
    if (row.open && row.drive_module != nullptr) row.rps = row.drive_module->drive_rps(row.drive);
    if (!metering_row(row)) {
      row.metered = 0.0;
    } else if (row.flowing) {
      // At 2 revolutions per second and 30 seeds per revolution, 0.1 s adds 6 seeds.
      row.metered += row.rps * row.seeds_per_revolution * seconds;
    }
  }
}

bool SimSeedGate::metering_row(const Row& row) const {
  return row.drive_module != nullptr && lift_sensor_ != nullptr && lift_sensor_->lifted();
}

bool SimSeedGate::flowing(int row) const {
  return row < 0 || row >= kSimSeedGateRows || rows_[static_cast<std::size_t>(row)].flowing;
}

uint64_t SimSeedGate::flow_changed_us(int row) const {
  return row < 0 || row >= kSimSeedGateRows ? 0 : rows_[static_cast<std::size_t>(row)].changed_us;
}

bool SimSeedGate::metering(int row) const {
  return row >= 0 && row < kSimSeedGateRows && metering_row(rows_[static_cast<std::size_t>(row)]);
}

uint32_t SimSeedGate::take_metered_seeds(int row, uint32_t limit) {
  if (row < 0 || row >= kSimSeedGateRows) return 0;
  Row& at = rows_[static_cast<std::size_t>(row)];
  // Only whole seeds are taken and the rest stays: 3.7 metered with a limit of 2 gives 2 and
  // leaves 1.7.
  const auto seeds = static_cast<uint32_t>(std::min(std::floor(at.metered), static_cast<double>(limit)));
  at.metered -= seeds;
  return seeds;
}

}  // namespace Comm
