/*
 * Works out the condition-driven event states once per periodic step. Most conditions must last
 * for a set time, so the object keeps a start time for each and writes the state into the block
 * when the time is up; the event objects post the result later. The motor check is the exception
 * and calls the poster itself. Between its set and clear limits a state keeps its last value, so
 * the block's event area is part of the memory these steps rely on.
 */
#include "dataproc/module_blocks/lintrel_conditions.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/gui_lintrel_block.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;

constexpr int32_t kLnmNotPresentCode = 701;
constexpr int32_t kLnmMotorNotConfiguredCode = 707;
constexpr int32_t kLnmOrientationCode = 744;
constexpr int32_t kLnmCommErrorsCode = 775;
constexpr int32_t kLnmConflictCode = 780;
constexpr int32_t kLnmLiftSwitchCode = 786;
constexpr int32_t kLnmHeightRangeCode = 787;

constexpr int64_t kLnmLiftSwitchStuckUs = 30'000'000;
constexpr int64_t kLnmLiftSwitchWorkingUs = 45'000'000;
constexpr int64_t kLnmHeightOutUs = 10'000'000;
constexpr int64_t kLnmCommErrorsUs = 120'000'000;
constexpr int64_t kLnmOrientationSettleUs = 5'000'000;

constexpr float kLnmHeightMargin = 5.0f;
constexpr long kLnmCommErrorsHigh = 16;
constexpr long kLnmCommErrorsLow = 7;
constexpr float kLnmOrientationAxisLimit = 20.0f;
constexpr float kLnmStoppedMph = 0.6818f;
constexpr int kLnmReadySystemStatus = 2;
constexpr int kLnmPlanterRows = 54;
constexpr int kLnmDriveSectionsCounted = 6;
constexpr int kLnmSerialDrivesCounted = 4;

// Returns a reference into the block, so assigning to it sets the state the event object will see.
// The code is not checked and must lie in the module's event range.
uint8_t& lnm_event_state(GuiLintrelBlock& block, int module, int32_t code) {
  return block.modules[static_cast<std::size_t>(module)]
      .event_states[static_cast<std::size_t>(code - kLintrelFirstEventCode)];
}

uint8_t lnm_periph_state(const system_info_data& info, int module) {
  return info.lnm[static_cast<std::size_t>(module)].periph_state;
}

bool lnm_is_row_drive_system(const PlanterConfig& config) {
  const auto system = config.planter().drive_system();
  return system == PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR || system == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
         system == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

// Holds the marker to 0..53, so a planter with no rows gives a last row of 0 and not -1 wrapped to
// 255.
uint8_t lnm_row_marker(int64_t row) { return static_cast<uint8_t>(std::clamp<int64_t>(row, 0, kLnmPlanterRows - 1)); }

void lnm_fill_active_rows(const PlanterConfig& config, GuiLintrelBlock& block) {
  // Cleared first, because the early returns below leave the markers as they are here.
  block.first_active_row = 0;
  block.middle_active_row = 0;
  block.last_active_row = 0;
  if (!lnm_is_row_drive_system(config)) return;
  const auto& planter = config.planter();
  const int64_t num_rows = planter.num_rows();
  if (planter.active_rows() == PlanterConfig::ACTIVE_ROWS_ALL) {
    // With 16 rows the markers become 0, 8 and 15.
    block.middle_active_row = lnm_row_marker(num_rows / 2);
    block.last_active_row = lnm_row_marker(num_rows - 1);
    return;
  }
  // Bounded by the length of the list as well, since reading a repeated field past its end is not
  // allowed.
  const int64_t rows = std::min<int64_t>({kLnmPlanterRows, num_rows, planter.row_active_size()});
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    if (planter.row_active(row)) ++count;
  }
  if (count == 0) return;
  int seen = 0;
  for (int row = 0; row < rows; ++row) {
    if (!planter.row_active(row)) continue;
    if (seen == 0) block.first_active_row = static_cast<uint8_t>(row);
    // The middle is picked by position among the active rows: with rows 2, 3, 5 and 9 active,
    // count / 2 is 2, so the third one, row 5, is taken.
    if (seen == count / 2) block.middle_active_row = static_cast<uint8_t>(row);
    block.last_active_row = static_cast<uint8_t>(row);
    ++seen;
  }
}

// Keeps the start of a condition while it holds; true once it has held
// for more than limit_us.
bool lnm_held_for(std::optional<int64_t>& since, bool holds, int64_t now_us, int64_t limit_us) {
  // One call without the condition drops the start time, so separate short spells never add up.
  if (!holds) {
    since.reset();
    return false;
  }
  if (!since) since = now_us;
  // The first call that finds the condition gives 0 here and so returns false.
  return now_us - *since > limit_us;
}

}  // namespace

void fill_lintrel_planter_fields(const PlanterConfig& config, GuiLintrelBlock& block) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  const auto& serials = veltrin::config::active_serial_drives(config);
  int32_t active = 0;
  for (int i = 0; i < std::min(sections.size(), kLnmDriveSectionsCounted); ++i) {
    if (sections.Get(i).state() != veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED) {
      ++active;
    }
  }
  int32_t enabled = 0;
  for (int i = 0; i < std::min(serials.size(), kLnmSerialDrivesCounted); ++i) {
    if (serials.Get(i).state() == veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED) {
      ++enabled;
    }
  }
  block.active_drive_sections = active;
  block.enabled_serial_drives = enabled;
  lnm_fill_active_rows(config, block);
}

// Lost-module and conflict states follow the peripheral states at once, with no delay. The other
// steps keep timers, so step has to be called regularly: a condition that comes and goes between
// two calls is not noticed.
void LintrelConditions::step(const LintrelConditionInputs& in, GuiLintrelBlock& block,
                             const LintrelEventPoster& poster) {
  for (int module = 0; module < kLintrelModules; ++module) {
    lnm_event_state(block, module, kLnmNotPresentCode) = lnm_periph_state(in.info, module) == PERIPH_LOST ? 1 : 0;
  }
  // Raised on module 0 when module 1 is active while module 0 is inactive.
  lnm_event_state(block, 0, kLnmConflictCode) =
      lnm_periph_state(in.info, 0) == PERIPH_INACTIVE && lnm_periph_state(in.info, 1) == PERIPH_ACTIVE ? 1 : 0;
  lift_switch_step(in, block);
  height_step(in, block);
  comm_errors_step(in, block);
  orientation_step(in, block);
  motor_configured_step(in, poster);
}

void LintrelConditions::lift_switch_step(const LintrelConditionInputs& in, GuiLintrelBlock& block) {
  uint8_t& state = lnm_event_state(block, 0, kLnmLiftSwitchCode);
  // A force clears the state and both timers, so a full 30 s must pass before it can rise again.
  if (in.force) {
    state = 0;
    lift_switch_stuck_since_.reset();
    lift_switch_working_since_.reset();
    return;
  }
  const bool planting = in.info.planting_now() != 0;
  const bool module_active = lnm_periph_state(in.info, 0) == PERIPH_ACTIVE;
  const bool lifted = lintrel_int(block.modules[0], kLnmLifted) == 1;
  const bool vr_flag = (in.drives.report_flags & kVrAutoloadActive) != 0;
  // Stuck means that module 0 still reads lifted while the machine is planting. Demo mode and the
  // kVrAutoloadActive flag rule it out.
  const bool stuck = planting && lifted && module_active && !vr_flag && !in.info.demo_mode();
  if (lnm_held_for(lift_switch_stuck_since_, stuck, in.now_us, kLnmLiftSwitchStuckUs)) state = 1;
  // Clearing needs more than 45 s of planting with the lift down. When planting stops, neither
  // timer runs and the state stays as it is.
  const bool working = planting && !lifted && module_active;
  if (lnm_held_for(lift_switch_working_since_, working, in.now_us, kLnmLiftSwitchWorkingUs)) state = 0;
}

void LintrelConditions::height_step(const LintrelConditionInputs& in, GuiLintrelBlock& block) {
  const auto& lift = in.config.sensors().lift();
  // Either percentage may be the larger, hence min and max: lowered 80 and lifted 20 accept
  // heights from 15 to 85.
  const float low = std::min(lift.lowered_percentage(), lift.lifted_percentage()) - kLnmHeightMargin;
  const float high = std::max(lift.lowered_percentage(), lift.lifted_percentage()) + kLnmHeightMargin;
  const float height = lintrel_float(block.modules[0], kLnmHeight);
  if (lnm_held_for(height_out_since_, height > high || height < low, in.now_us, kLnmHeightOutUs)) {
    lnm_event_state(block, 0, kLnmHeightRangeCode) = 1;
  }
}

void LintrelConditions::comm_errors_step(const LintrelConditionInputs& in, GuiLintrelBlock& block) {
  const auto& group = in.info.can_stats[0];
  // The sum is rounded before it is compared, so 15.5 counts as 16 and is high.
  const long errors = std::lround(group[0] + group[1]);
  for (int module = 0; module < kLintrelModules; ++module) {
    const uint8_t state = lnm_periph_state(in.info, module);
    // A lost module can raise the event but cannot clear it, as clearing below requires the active
    // state.
    const bool high = (state == PERIPH_ACTIVE || state == PERIPH_LOST) && errors >= kLnmCommErrorsHigh;
    auto& since = comm_errors_since_[static_cast<std::size_t>(module)];
    if (lnm_held_for(since, high, in.now_us, kLnmCommErrorsUs)) lnm_event_state(block, module, kLnmCommErrorsCode) = 1;
    // Clears at once, with no timer. From 7 to 15 errors the state is kept, but the 120 s timer
    // restarts because the count is no longer high.
    if (!high && state == PERIPH_ACTIVE && errors < kLnmCommErrorsLow)
      lnm_event_state(block, module, kLnmCommErrorsCode) = 0;
  }
}

void LintrelConditions::orientation_step(const LintrelConditionInputs& in, GuiLintrelBlock& block) {
  uint8_t& state = lnm_event_state(block, 0, kLnmOrientationCode);
  if (in.force) {
    state = 0;
    // This is the one place where the latch is released.
    orientation_latched_ = false;
    orientation_differs_since_.reset();
    return;
  }
  const bool current = state != 0;
  bool wanted = false;
  if (in.info.demo_mode() || opt::x86 != 0) {
    wanted = false;
  } else if (lnm_periph_state(in.info, 0) != PERIPH_ACTIVE) {
    // Asking for the current state means no change, so an event already raised survives while the
    // module is not active.
    wanted = current;
  } else {
    const GuiLintrelModule& module = block.modules[0];
    const int orientation = in.config.lintrel().orientation();
    const bool stopped = in.ground_speed_mph < kLnmStoppedMph;
    float axis = 0.0f;
    bool axis_known = true;
    if (orientation >= 1 && orientation <= 4) {
      axis = lintrel_float(module, kLnmZAccel);
    } else if (orientation >= 5 && orientation <= 8) {
      axis = -lintrel_float(module, kLnmZAccel);
    } else if (orientation >= 9 && orientation <= 12) {
      axis = lintrel_float(module, kLnmYAccel);
    } else {
      // Outside 1 to 12 there is no axis to test, and standing still is enough to want the event.
      axis_known = false;
    }
    // While moving the event is not wanted, so a raised one clears after 5 s of driving.
    wanted = stopped && (!axis_known || axis < kLnmOrientationAxisLimit);
  }
  // While latched, only a force lets the state rise again.
  const bool blocked = orientation_latched_ && wanted && !current;
  // The timer measures how long the wanted state has differed from the current one; a single step
  // of agreement starts the 5 s again.
  if (wanted == current || blocked) {
    orientation_differs_since_.reset();
    return;
  }
  if (!orientation_differs_since_) orientation_differs_since_ = in.now_us;
  if (in.now_us - *orientation_differs_since_ < kLnmOrientationSettleUs) return;
  state = wanted ? 1 : 0;
  // Set on the rise and kept after the fall, so the event comes up once until the next force.
  if (wanted) orientation_latched_ = true;
  orientation_differs_since_.reset();
}

void LintrelConditions::motor_configured_step(const LintrelConditionInputs& in, const LintrelEventPoster& poster) {
  if (motor_not_configured_raised_) return;
  if (in.config.planter().drive_system() != PlanterConfig_Planter::DRIVE_SYSTEM_HYDRAULIC) return;
  if (in.info.system_status != kLnmReadySystemStatus) return;
  // The drive array has a fixed size, so the configured section count is held to it.
  const int records = std::min(veltrin::config::active_drive_sections(in.config).size(), kVrDriveSections);
  for (int i = 0; i < records; ++i) {
    const vr_drive_slot_t& record = in.drives.drive[static_cast<std::size_t>(i)];
    // Looks for a drive with section state 0 whose first tank still has fresh data.
    if (record.section_state == 0 && (record.tank[0].status & kVrTankFresh) != 0) {
      // Posted directly with its popup, and the component is the module that owns the drive. Only
      // the first match is posted, and the flag then ends the check for this object's lifetime.
      poster(kLnmMotorNotConfiguredCode, i / kVrDrivesPerLintrel, true, 1);
      motor_not_configured_raised_ = true;
      return;
    }
  }
}
