// The six configuration blocks a Lintrel module is set up with: its three
// drive sections, the swath, lift, radar and start-up settings, the drive
// control loop and the acceleration threshold.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_commands.h"
#include "comm/record_writer.h"
#include "config/drives/drive_sections.h"
#include "util/rounding.h"

namespace Comm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Lintrel;
using Block = std::array<uint8_t, kLnmEepromBytes>;

// Last of the 33 bytes. Sixteen 16-bit fields fit in bytes 0 to 31, so a full block ends right
// before it.
constexpr std::size_t kBlockNumberAt = 32;
// Also the number of drive sections per module, one to a block, which is why it multiplies the
// module index below.
constexpr int kDriveSectionBlocks = 3;
// Moves thresholds from -5000 upward into the unsigned field.
constexpr int64_t kAccelThresholdOffset = 5000;

// round(value) = trunc(value + 0.5), saturated to 0 .. 65535 (NaN gives 0).
uint16_t rounded_u16(double value) {
  return static_cast<uint16_t>(std::min<uint32_t>(round_to_u32(value), std::numeric_limits<uint16_t>::max()));
}

// Scaled in the configuration's float precision, so 0.145 gives 15.
uint16_t x100(float value) { return rounded_u16(value * 100.0F); }
// Keeps three decimals for the control loop constants, where x100 keeps two: 0.004 travels as 4.
// Values from 65.535 up all travel as 65535.
uint16_t x1000(float value) { return rounded_u16(value * 1000.0F); }

// Radar pulses per 10000 ft; 0 for a calibration of no pulses.
uint16_t radar_pulse_field(float pulses_per_foot) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values, and
  // the division below never sees them.
  if (!(pulses_per_foot > 0)) return 0;
  // 30.5 pulses per foot gives 327.87, sent as 328. A calibration below about 0.15 pulses per foot
  // exceeds the field and is held at 65535.
  return rounded_u16(10000.0F / pulses_per_foot);
}

// Folds the mounting positions into codes 1 to 6. Turning a horizontal module upside down swaps
// left and right, so up-left shares its code with down-right, while both front-facing horizontal
// positions share 2. Any value not listed gets 1.
uint16_t orientation_code(int orientation) {
  switch (orientation) {
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_LEFT:
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_RIGHT:
    case PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_LEFT: return 4;
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_RIGHT:
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_LEFT:
    case PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_RIGHT: return 3;
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_FRONT:
    case PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_FRONT: return 2;
    case PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_FRONT: return 5;
    case PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_REAR: return 6;
    default: return 1;
  }
}

// Blocks 1 to 3: drive section 3k + block - 1; zeros when the list has no such
// entry.
void fill_drive_block(const PlanterConfig& config, int drive, Block& block) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  // Returning early leaves the zeros the block was created with; its number has already been set
  // by the caller. The check also protects Get() from an index outside the list.
  if (drive < 0 || drive >= sections.size()) return;
  const auto& section = sections.Get(drive);
  // The first three fields are whole numbers, the next three hundredths: a gear ratio of 2.5
  // travels as 250. Bytes 12 to 31 stay zero.
  RecordWriter(block)
      .u16(0, static_cast<uint16_t>(section.encoder_pulses_per_rev()))
      .u16(2, static_cast<uint16_t>(section.pwm_frequency()))
      .u16(4, static_cast<uint16_t>(section.seeds_per_revolution()))
      .u16(6, x100(section.gear_ratio()))
      .u16(8, x100(section.start_delay()))
      .u16(10, x100(section.stop_delay()));
}

void fill_general_block(const PlanterConfig& config, Block& block) {
  const auto& swath = config.swath_control();
  const auto& lift = config.sensors().lift();
  const auto& radar = config.sensors().radar();
  const auto& lintrel = config.lintrel();
  // Fills all sixteen fields. Most are hundredths, but the clutch duty cycle and the two start-up
  // PWM percentages are rounded to whole numbers, so 45.6 goes out as 46, and the radar
  // calibration is inverted by radar_pulse_field. The fields at 16 and 18 are fixed and do not
  // follow the configuration.
  RecordWriter(block)
      .u16(0, x100(swath.start_delay()))
      .u16(2, x100(swath.stop_delay()))
      .u16(4, x100(lift.lifted_percentage()))
      .u16(6, x100(lift.lowered_percentage()))
      .u16(8, x100(lift.planting_percentage()))
      .u16(10, radar_pulse_field(radar.pulses_per_foot()))
      .u16(12, x100(radar.min_speed()))
      .u16(14, x100(lintrel.min_accel_to_use_radar_speed()))
      .u16(16, 70)
      .u16(18, 20)
      .u16(20, x100(lintrel.wait_for_velocity_time()))
      .u16(22, x100(lintrel.velocity_only_start_time()))
      .u16(24, rounded_u16(lintrel.clutch_active_duty_cycle()))
      .u16(26, orientation_code(lintrel.orientation()))
      .u16(28, rounded_u16(lintrel.startup_pwm_bump_pct()))
      .u16(30, rounded_u16(lintrel.startup_pwm_hold_pct()));
}

void fill_control_block(const PlanterConfig& config, Block& block) {
  const auto& lintrel = config.lintrel();
  // The three loop constants at 12 to 16 are thousandths; the other configured fields are
  // hundredths. The field at 20 is fixed.
  RecordWriter(block)
      .u16(0, x100(lintrel.start_vrd_speed()))
      .u16(2, x100(lintrel.stop_vrd_speed()))
      .u16(4, x100(lintrel.min_motor_rev_per_sec()))
      .u16(6, x100(lintrel.pwm_per_rps()))
      .u16(8, x100(lintrel.pwm_min_duty_cycle()))
      .u16(10, x100(lintrel.pwm_max_duty_cycle()))
      .u16(12, x1000(lintrel.proportional_constant()))
      .u16(14, x1000(lintrel.integral_constant()))
      .u16(16, x1000(lintrel.differential_constant()))
      .u16(18, x100(lintrel.early_start_velocity()))
      .u16(20, 60)
      .u16(22, x100(lintrel.early_start_min_active_time()))
      .u16(24, x100(lintrel.disable_early_start_vel_min_time()))
      .u16(26, x100(lintrel.at_speed_accel_threshold()))
      .u16(28, x100(lintrel.max_stop_vrd_accel_speed()))
      .u16(30, x100(lintrel.seed_spike_filtering()));
}

void fill_accel_block(const PlanterConfig& config, Block& block) {
  // Widened to 64 bits before the addition so a large threshold cannot overflow. -200 travels as
  // 4800, anything below -5000 as 0.
  const int64_t threshold = int64_t{config.lintrel().accel_integral_threshold()} + kAccelThresholdOffset;
  RecordWriter(block).u16(0, static_cast<uint16_t>(std::clamp<int64_t>(threshold, 0, UINT16_MAX)));
}

}  // namespace

std::array<Block, kLnmConfigBlocks> lnm_config_blocks(int index, const PlanterConfig& config) {
  // Starts from zeros, which the drive and acceleration blocks rely on for the bytes they do not
  // write.
  std::array<Block, kLnmConfigBlocks> blocks{};
  for (int number = 1; number <= kLnmConfigBlocks; ++number) {
    Block& block = blocks[static_cast<std::size_t>(number - 1)];
    block[kBlockNumberAt] = static_cast<uint8_t>(number);
    // Module 2 takes drive sections 6, 7 and 8 for its blocks 1, 2 and 3.
    if (number <= kDriveSectionBlocks) fill_drive_block(config, kDriveSectionBlocks * index + number - 1, block);
  }
  // Array positions are one below block numbers: blocks[3] is block 4.
  fill_general_block(config, blocks[3]);
  fill_control_block(config, blocks[4]);
  fill_accel_block(config, blocks[5]);
  return blocks;
}

}  // namespace Comm
