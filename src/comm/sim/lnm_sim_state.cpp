// The simulated Lintrel module's drives, outputs, supplies and sensors.
#include "comm/sim/lnm_sim_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "comm/drivers/lnm_blocks.h"
#include "comm/drivers/lnm_commands.h"
#include "comm/module_record.h"
#include "comm/record_writer.h"
#include "comm/sim/lnm_sim_liquid.h"

namespace Comm {
namespace {

// The variable-rate command: distance travelled, creep, mode and test flags.
constexpr std::size_t kVrTravelled = 26;
constexpr std::size_t kVrCreep = 32;
constexpr std::size_t kVrModeFlags = 34;
constexpr std::size_t kVrTestFlags = 35;
// Shifted left by the drive's number: 0x08, 0x10 and 0x20 for drives 0, 1 and 2.
constexpr uint8_t kVrFirstDriveConfigured = 0x08;  // bits 3 to 5
constexpr uint8_t kVrFirstFullDuty = 0x02;         // bits 1 to 3
constexpr uint8_t kVrDemoFlow = 0x80;              // the display side-dresses
constexpr uint16_t kVrCreepEnabled = 0x8000;
// A swath command entry: 0.1 ft to the row's next change (0: the change is
// now), then whether the row is off until it.
constexpr uint16_t kSwathDistanceMask = 0x07FF;
constexpr uint16_t kSwathRowOff = 0x0800;
// A configuration block: its number at byte 32; blocks 1 to 3 are drives 0
// to 2, their encoder pulses per revolution the first word.
constexpr std::size_t kConfigBlockNumber = 32;
// Subtracted from the block number to get the drive, so block 2 sets drive 1.
constexpr uint8_t kConfigFirstDriveBlock = 1;
constexpr std::size_t kConfigPulsesPerRev = 0;

constexpr double kSupplyVolts = 13.6;
constexpr double kVoltsLostPerAmp = 0.05;
constexpr double kIdleAmpsA = 0.10;
constexpr double kIdleAmpsB = 0.08;
constexpr double kSensorSupplyAmps = 0.05;
constexpr double kOutputAmps = 0.45;
constexpr double kMotorAmps = 1.2;
constexpr uint8_t kController12vX10 = 124;
constexpr uint8_t kProtected12vX10 = 121;
// Each output's battery (0: A, 1: B), as the module's harness wires them.
constexpr std::array<uint8_t, kLnmSimOutputs> kOutputBattery{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
                                                             1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0};
// Drive 1 runs off battery A, drives 0 and 2 off battery B.
constexpr std::array<uint8_t, kLnmSimDrives> kDriveBattery{1, 0, 1};

constexpr uint8_t kDriveType = 1;
constexpr uint8_t kSteadyStability = 3;  // hundredths
constexpr double kMinDutyPercent = 15.0;
constexpr double kMaxDutyPercent = 90.0;
constexpr double kDutyPercentPerRps = 8.5;
constexpr double kRpsToRpm = 60.0;

constexpr double kGravityFtPerS2 = 32.17;
constexpr uint64_t kAccelerationWindowUs = 200'000;
constexpr double kEarlyStartAcceleration = 1.0;  // ft/s²
constexpr double kHeightRisePerS = 20.0;        // percent
constexpr double kHeightLowered = 5.0;
constexpr double kHeightLifted = 95.0;
// The transition numbers of the first output and the first drive.
constexpr uint8_t kFirstOutputNumber = 1;
constexpr uint8_t kFirstDriveNumber = 25;
constexpr int kFirstEventCode = 700;

uint16_t offset_x100(double value, int32_t offset) {
  // Hundredths, shifted so that negative values fit an unsigned word: 32.17 becomes 3217 plus the
  // offset.
  return static_cast<uint16_t>(std::lround(value * 100.0) + offset);
}

// Held to the word's range before the cast, so a value that is too large sticks at 65535 instead
// of wrapping to a small one.
uint16_t word_of(double value) { return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 0xFFFFL)); }

}  // namespace

// Takes the display's speed and drive settings as one step: the time up to now is settled under
// the old settings, then the new ones are stored, the pump and the transitions follow them, and
// the rows move on by the distance travelled.
void LnmSimState::take_vr_command(std::span<const uint8_t> data, uint64_t now_us) {
  // A short message is dropped whole, so a drive can't end up with half of its settings.
  if (data.size() < kLnmVrGpsBytes) return;
  // Must come before the settings change: the revolutions since the last call were turned at the
  // old speed.
  advance(now_us);
  const ModuleRecord message(data);
  const uint16_t speed = message.word16(kLnmVrGpsVelocity);
  // The change since the speed of at least 200 ms ago.
  if (!last_speed_us_) {
    // The first speed only opens the window; one speed gives no acceleration yet.
    last_speed_us_ = now_us;
    window_speed_ = speed;
  } else if (now_us - *last_speed_us_ >= kAccelerationWindowUs) {
    // Speeds are in hundredths: from 500 to 550 in 0.25 s is 0.5 / 0.25 = 2 ft/s². Messages inside
    // the window leave the last acceleration standing.
    acceleration_ = (speed - window_speed_) / 100.0 / (static_cast<double>(now_us - *last_speed_us_) / 1e6);
    last_speed_us_ = now_us;
    window_speed_ = speed;
  }
  speed_ = speed;
  const uint16_t creep = message.word16(kVrCreep);
  const uint8_t modes = message.byte(kVrModeFlags);
  const uint8_t tests = message.byte(kVrTestFlags);
  // Set before the loop, which passes it to the pump to choose between the planting and the
  // side-dressing drive.
  sidedress_ = (tests & kVrDemoFlow) != 0;
  for (int j = 0; j < kLnmSimDrives; ++j) {
    Drive& drive = drives_[static_cast<std::size_t>(j)];
    drive.configured = (modes & (kVrFirstDriveConfigured << j)) != 0;
    drive.full_duty = (tests & (kVrFirstFullDuty << j)) != 0;
    const uint16_t motor_distance = message.word16(kLnmVrDriveEntryBytes * static_cast<std::size_t>(j) +
                                                   kLnmVrCurrentMotorDistance);
    // Speed over the distance of one motor turn: 600 / 300 is 2 turns a second. A distance of 0
    // means no turning and must not be divided by.
    drive.set_rps = motor_distance == 0 ? 0.0 : static_cast<double>(speed) / motor_distance;
    // Creep steps in only where the speed gives no turning, as when standing still. Its low 15
    // bits are hundredths of a turn a second: 0x80FA gives 2.50.
    if (drive.set_rps == 0.0 && (creep & kVrCreepEnabled) != 0) drive.set_rps = (creep & 0x7FFF) / 100.0;
    // Told about each drive, the pump ignores those that don't turn it. drive_rps is 0 for a drive
    // that isn't turning, so the flow stops with the drive.
    if (pump_ != nullptr) pump_->follow_drive(index_, j, sidedress_, drive_rps(j));
  }
  note_drives(now_us);
  travel(static_cast<int32_t>(message.word16(kVrTravelled)), now_us);
}

void LnmSimState::note_drives(uint64_t now_us) {
  for (int j = 0; j < kLnmSimDrives; ++j) {
    Drive& drive = drives_[static_cast<std::size_t>(j)];
    // Only a change against the last noted state counts, so repeated commands with the same
    // outcome add no transitions.
    if (drive_turning(drive) == drive.turning) continue;
    drive.turning = !drive.turning;
    drive.changed_us = now_us;
    transitions_.push_back({static_cast<uint8_t>(kFirstDriveNumber + j), drive.turning, now_us});
  }
}

void LnmSimState::take_swath_command(std::span<const uint8_t> data, uint64_t now_us) {
  if (data.size() < kLnmSwathCommandBytes) return;
  const ModuleRecord message(data);
  // Outputs beyond those in use keep their state, whatever the message holds for them.
  for (int i = 0; i < std::min(outputs_in_use_, kLnmSimOutputs); ++i) {
    const uint16_t entry = message.word16(2 * static_cast<std::size_t>(i));
    Output& output = outputs_[static_cast<std::size_t>(i)];
    const bool planting = (entry & kSwathRowOff) == 0;
    // The entry says what the row does until its change, so the row is brought to that state first
    // and the change itself is left to travel.
    if (planting != output.planting) switch_output(i, now_us);
    // From tenths to hundredths of a foot, the unit travel counts in. Entry 0x0819 keeps the row
    // off for 25 tenths, stored as 250, after which it plants.
    output.change_in = (entry & kSwathDistanceMask) * 10;
    output.change_ahead = true;
  }
  // Carries out changes at distance 0 in this same call: entry 0x0000 leaves the row off.
  travel(0, now_us);
}

void LnmSimState::take_config_block(std::span<const uint8_t> data) {
  if (data.size() < kLnmEepromBytes) return;
  const ModuleRecord message(data);
  const int drive = message.byte(kConfigBlockNumber) - kConfigFirstDriveBlock;
  // Blocks with other numbers set nothing here.
  if (drive < 0 || drive >= kLnmSimDrives) return;
  drives_[static_cast<std::size_t>(drive)].pulses_per_rev = message.word16(kConfigPulsesPerRev);
}

void LnmSimState::data_taken() {
  // Takes over the revolutions last sent, not the current ones, so what a drive has turned since
  // that message is still counted in the next.
  for (Drive& drive : drives_) drive.taken_revolutions = drive.sent_revolutions;
}

void LnmSimState::switch_output(int output, uint64_t now_us) {
  Output& at = outputs_[static_cast<std::size_t>(output)];
  at.planting = !at.planting;
  at.changed_us = now_us;
  // The level is the output's, not the row's: an output is energized to stop its row, so a row
  // that stops planting is reported high.
  transitions_.push_back({static_cast<uint8_t>(kFirstOutputNumber + output), !at.planting, now_us});
}

// A row changes once the distance to its change is travelled.
void LnmSimState::travel(int32_t distance, uint64_t now_us) {
  for (int i = 0; i < kLnmSimOutputs; ++i) {
    Output& output = outputs_[static_cast<std::size_t>(i)];
    if (!output.change_ahead) continue;
    // A change 250 ahead with 150 travelled twice goes to 100 and then to -50, and the row
    // switches on the second call.
    output.change_in -= distance;
    if (output.change_in > 0) continue;
    switch_output(i, now_us);
    // One switch for each command: without this the row would toggle again on each later call.
    output.change_ahead = false;
  }
}

void LnmSimState::advance(uint64_t now_us) {
  if (!last_advance_us_) {
    // The first call only starts the clock and puts the height at its resting value, as there is
    // no elapsed time to work with.
    last_advance_us_ = now_us;
    height_ = lifted_ ? kHeightLifted : kHeightLowered;
    return;
  }
  // A repeated or earlier time changes nothing. This lets both data messages advance to the same
  // moment and keeps the unsigned difference below from wrapping.
  if (now_us <= *last_advance_us_) return;
  const double seconds = static_cast<double>(now_us - *last_advance_us_) / 1e6;
  last_advance_us_ = now_us;
  for (Drive& drive : drives_) {
    // 2 turns a second over 0.1 s add 0.2 revolutions. Fractions are kept here and cut to whole
    // pulses only in write_drive.
    if (drive_turning(drive)) drive.revolutions += drive.set_rps * seconds;
  }
  const double step = kHeightRisePerS * seconds;
  // Moves toward the end position at 20 percent a second and stops there; from 5 to 95 takes 4.5
  // s.
  height_ = lifted_ ? std::min(height_ + step, kHeightLifted) : std::max(height_ - step, kHeightLowered);
}

bool LnmSimState::output_energized(int output) const {
  // Energized means not planting. An output number out of range counts as not energized.
  return output >= 0 && output < kLnmSimOutputs && !outputs_[static_cast<std::size_t>(output)].planting;
}

uint64_t LnmSimState::output_changed_us(int output) const {
  return output >= 0 && output < kLnmSimOutputs ? outputs_[static_cast<std::size_t>(output)].changed_us : 0;
}

double LnmSimState::drive_rps(int drive) const {
  if (drive < 0 || drive >= kLnmSimDrives) return 0.0;
  const Drive& at = drives_[static_cast<std::size_t>(drive)];
  return drive_turning(at) ? at.set_rps : 0.0;
}

uint64_t LnmSimState::drive_changed_us(int drive) const {
  return drive >= 0 && drive < kLnmSimDrives ? drives_[static_cast<std::size_t>(drive)].changed_us : 0;
}

std::vector<LnmSimTransition> LnmSimState::take_transitions() { return std::exchange(transitions_, {}); }

void LnmSimState::set_serial_drive(int output, bool wired) {
  if (output >= 0 && output < kLnmSimSerialDrives) serial_drives_[static_cast<std::size_t>(output)] = wired;
}

std::array<uint8_t, kLnmSimEventBytes> LnmSimState::event_message() const {
  std::array<uint8_t, kLnmSimEventBytes> words{};
  const int bit = reported_event_ - kFirstEventCode;
  // One bit for each event code from 700 on: 713 is bit 13, so byte 1 becomes 0x20. A code outside
  // the message's bits leaves it all zero.
  if (bit >= 0 && bit < static_cast<int>(8 * kLnmSimEventBytes)) {
    words[static_cast<std::size_t>(bit / 8)] = static_cast<uint8_t>(1u << (bit % 8));
  }
  return words;
}

double LnmSimState::battery_a_amps() const {
  return kIdleAmpsA + kSensorSupplyAmps + load_amps(0);
}

double LnmSimState::battery_b_amps() const { return kIdleAmpsB + load_amps(1); }

// Adds up what one battery feeds: each energized output and each turning drive wired to it. With
// all 24 outputs energized and no drive turning, battery A feeds 14 of them, 6.3 A, and battery B
// 10, 4.5 A.
double LnmSimState::load_amps(uint8_t battery) const {
  double amps = 0.0;
  for (int i = 0; i < kLnmSimOutputs; ++i) {
    if (output_energized(i) && kOutputBattery[static_cast<std::size_t>(i)] == battery) amps += kOutputAmps;
  }
  for (int j = 0; j < kLnmSimDrives; ++j) {
    const auto at = static_cast<std::size_t>(j);
    if (drive_turning(drives_[at]) && kDriveBattery[at] == battery) amps += kMotorAmps;
  }
  return amps;
}

// Fills one drive's block of a data message. The early returns leave bytes unwritten, so the
// caller must pass a zeroed block.
void LnmSimState::write_drive(std::span<uint8_t> block, int drive_index) {
  using namespace lnm_drive;
  Drive& drive = drives_[static_cast<std::size_t>(drive_index)];
  if (sidedress_ && index_ == 0 && drive_index == 0) {
    // Side-dressing, the first drive's input is the flow meter's.
    if (pump_ == nullptr) return;
    // Only the meter's speed and the pressure are given, so the found and present flags stay
    // clear. The pulses per turn are those configured for drive 0.
    RecordWriter(block)
        .u16(kActualMotorSpeed, pump_->flow_meter_rpm_x10(drive.pulses_per_rev))
        .u16(kOilPressure, pump_->pressure_span_x10());
    return;
  }
  // The block of an unconfigured drive stays all zero.
  if (!drive.configured) return;
  const bool turning = drive_turning(drive);
  // 2 turns a second need 15 + 8.5 x 2 = 32 percent; the limit of 90 is reached at about 8.8 turns
  // a second. The full-duty test gives 90 whatever the speed.
  const double duty = drive.full_duty ? kMaxDutyPercent
                      : turning       ? std::clamp(kMinDutyPercent + kDutyPercentPerRps * drive.set_rps,
                                                   kMinDutyPercent, kMaxDutyPercent)
                                      : 0.0;
  // 2 turns a second are 1200 tenths of an rpm. The set speed is sent even when the drive isn't
  // turning; the actual speed is then 0.
  const uint16_t rpm_x10 = word_of(drive.set_rps * kRpsToRpm * 10.0);
  const auto pulses_at = [&drive](double revolutions) { return std::floor(revolutions * drive.pulses_per_rev); };
  // Both ends are cut to whole pulses before subtracting, so no fraction gets lost between
  // reports. At 10 pulses a turn, going from 1.25 to 1.58 and on to 1.91 revolutions counts 3 and
  // then 4 pulses; cutting the differences would give 3 and 3.
  const double pulses = pulses_at(drive.revolutions) - pulses_at(drive.taken_revolutions);
  // Becomes the new starting point only in data_taken. Until then each message repeats the pulses
  // of the one before and adds the new ones.
  drive.sent_revolutions = drive.revolutions;
  // Only the drive that turns the pump in the current mode reports its pressure; the others report
  // 0.
  const bool pumps = pump_ != nullptr && pump_->turned_by(index_, drive_index, sidedress_);
  RecordWriter(block)
      .u8(kFlags, static_cast<uint8_t>(kFound | (kDriveType << 1) | kPresent))
      .u8(kMotorStability, turning ? kSteadyStability : 0)
      .u8(kAvgFollowError, static_cast<uint8_t>(kLnmFollowErrorOffset))
      .u8(kAbsFollowError, 0)
      .u16(kPwmControlPercent, word_of(duty * 10.0))
      .u16(kActualMotorSpeed, turning ? rpm_x10 : 0)
      .u16(kSetMotorSpeed, rpm_x10)
      .u16(kOilPressure, pumps ? pump_->pressure_x10() : 0)
      .u16(kRpsError, static_cast<uint16_t>(kLnmRpsErrorOffset))
      .u16(kMotorRevCount, word_of(pulses));
}

std::array<uint8_t, 48> LnmSimState::velocity_message(uint64_t now_us) {
  // Brings revolutions and height up to now_us before they are read.
  advance(now_us);
  using namespace lnm_hz50;
  const bool accelerating = acceleration_ > 0.0;
  const uint8_t flags = static_cast<uint8_t>(kGpsStable | kRadarStable | (lifted_ ? kLifted : 0) |
                                             (acceleration_ > kEarlyStartAcceleration ? kAllowEarlyStart : 0));
  // Gravity on the axis that points up or down in the mounting.
  const bool vertical_mount = orientation_ >= 9 && orientation_ <= 12;
  // Orientations 5 to 8 give -32.17 on the Z axis, 9 to 12 give +32.17 on the Y axis, and other
  // values give +32.17 on the Z axis.
  const double gravity = orientation_ >= 5 && orientation_ <= 8 ? -kGravityFtPerS2 : kGravityFtPerS2;
  // A clutch is engaged while its output is not energized.
  uint32_t clutches = 0;
  // Bit i stands for output i, so with all rows planting the word is 0xFFFFFF. Desired and actual
  // states are both sent from it and don't differ.
  for (int i = 0; i < kLnmSimOutputs; ++i) clutches |= output_energized(i) ? 0u : 1u << i;
  std::array<uint8_t, 48> data{};
  RecordWriter(data)
      .u16(kLnmVelocity, speed_)
      .u16(kGpsVelocity, speed_)
      .u16(kRadarVelocity, speed_)
      .u8(kFlags, flags)
      .u16(kXAccel, offset_x100(acceleration_, kLnmAccelOffset))
      .u16(kYAccel, offset_x100(vertical_mount ? gravity : 0.0, kLnmAccelOffset))
      .u16(kZAccel, offset_x100(vertical_mount ? 0.0 : gravity, kLnmAccelOffset))
      .u16(kForwardAccel, static_cast<uint16_t>((offset_x100(acceleration_, kLnmAccelOffset) & 0x7FFF) |
                                                (accelerating ? kAccelerating : 0)))
      .u16(kBaselineAccel, static_cast<uint16_t>(kLnmAccelOffset))
      .u16(kClutchDesired, static_cast<uint16_t>(clutches))
      .u8(kClutchDesired + 2, static_cast<uint8_t>(clutches >> 16))
      .u16(kClutchActual, static_cast<uint16_t>(clutches))
      .u8(kClutchActual + 2, static_cast<uint8_t>(clutches >> 16))
      .u8(kHarnessId, static_cast<uint8_t>(index_));
  // Drive 0 goes here, drives 1 and 2 into the control message, so a full picture of the module
  // takes both.
  write_drive(std::span(data).subspan(kDrive, lnm_drive::kBytes), 0);
  return data;
}

std::array<uint8_t, 48> LnmSimState::control_message(uint64_t now_us) {
  advance(now_us);
  using namespace lnm_control;
  // Worked out once, since each current also sets its battery's voltage. At 6.45 A battery A drops
  // 0.32 V from 13.6 and is sent as 133 tenths.
  const double amps_a = battery_a_amps();
  const double amps_b = battery_b_amps();
  std::array<uint8_t, 48> data{};
  RecordWriter(data)
      .u8(kController12v, kController12vX10)
      .u8(kBatteryAVolts, static_cast<uint8_t>(std::lround((kSupplyVolts - kVoltsLostPerAmp * amps_a) * 10.0)))
      .u8(kBatteryBVolts, static_cast<uint8_t>(std::lround((kSupplyVolts - kVoltsLostPerAmp * amps_b) * 10.0)))
      .u16(kBatteryAAmps, offset_x100(amps_a, kLnmCurrentOffset))
      .u16(kBatteryBAmps, offset_x100(amps_b, kLnmCurrentOffset))
      .u16(kGyroX, static_cast<uint16_t>(kLnmGyroOffset))
      .u16(kGyroZ, static_cast<uint16_t>(kLnmGyroOffset))
      .u16(kHeight, word_of(height_ * 100.0))
      .u8(kStatus, static_cast<uint8_t>((serial_drives_[0] ? 0x01 : 0) | (serial_drives_[1] ? 0x02 : 0)))
      .u8(kProtected12v, kProtected12vX10);
  // Cut to the block's own length, because write_drive places its fields relative to the block's
  // start.
  write_drive(std::span(data).subspan(kDrive1, lnm_drive::kBytes), 1);
  write_drive(std::span(data).subspan(kDrive2, lnm_drive::kBytes), 2);
  return data;
}

}  // namespace Comm
