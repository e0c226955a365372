/*
 * Runs the liquid motor calibration as a state machine: find the motor, start it, let it spin up,
 * count encoder pulses up to the configured revolutions, stop it and wait for it to stand.
 * Starting, cancelling and incoming pulse reports each end in step(), which makes at most one
 * transition and then reports to the GUI. simulate() only adds pulses, which the next step
 * evaluates. Time limits are checked nowhere but in step(), so it has to be called regularly.
 */
#include "dataproc/monitors/calibrations/liquid_motor_cal.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "config/drives/drive_sections.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kSearchedDrives = 6;
constexpr int64_t kSpinUpUs = 4'000'000;
constexpr int64_t kStopSettleUs = 3'000'000;
constexpr int64_t kRepeatUs = 1'000'000;

bool logging() { return opt::d_lnm_health_check != 0 || opt::d_detailed_log != 0; }

// The drive section of the motor, or the schema defaults when there is none.
const DriveSection& motor_section(const veltrin::config::PlanterConfig& config, int motor) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  return motor >= 0 && motor < sections.size() ? sections.Get(motor) : DriveSection::default_instance();
}

uint16_t word_at(const uint8_t* block, std::size_t offset) {
  // The low byte comes first in the block.
  return static_cast<uint16_t>(block[offset] | (block[offset + 1] << 8));
}

// The pulses of one 16-byte drive status block, -1 while its motor stands.
int32_t turning_pulses(const uint8_t* drive_block) {
  // -1 differs from 0 pulses: a standing motor must not refresh pulse_time_, or the settling wait
  // would not end.
  if (word_at(drive_block, Comm::lnm_drive::kActualMotorSpeed) == 0) return -1;
  return word_at(drive_block, Comm::lnm_drive::kMotorRevCount);
}

}  // namespace

LiquidMotorCal::LiquidMotorCal() : LiquidMotorCal(system_clock_source(), default_health_check_outputs()) {}

// Both objects are held by reference and must outlive the calibration.
LiquidMotorCal::LiquidMotorCal(ClockSource& clock, HealthCheckOutputs& outputs) : clock_(clock), outputs_(outputs) {}

void LiquidMotorCal::start(const veltrin::config::ConfigRef& config, bool lintrel_present) {
  // The configuration is taken over only for a new run; a call during a run just steps it. State 1
  // is handled by the step below, so the motor is started within this call.
  if (lintrel_present && idle()) {
    config_ = config;
    lintrel_present_ = true;
    state_ = 1;
  }
  step();
}

void LiquidMotorCal::cancel() {
  if (!idle()) state_ = 6;
  step();
}

void LiquidMotorCal::add_pulses(const ThreadComm::DcBodyHeader& packet) {
  const auto& report = ThreadComm::dc_body_as<ThreadComm::DcSvDataPacket>(packet);
  // Each module covers three consecutive motors: motor 4 belongs to module 1, whose first motor is
  // 3, and is read from its kDrive1 block.
  const int64_t first_motor = 3 * static_cast<int64_t>(report.module_index);
  int32_t added = -1;
  if ((report.flags & ThreadComm::kSvData50HzFresh) != 0) {
    if (motor_ == first_motor) added = turning_pulses(report.hz50 + Comm::lnm_hz50::kDrive);
  } else if ((report.flags & ThreadComm::kSvDataControlFresh) != 0) {
    if (motor_ == first_motor + 1) added = turning_pulses(report.control + Comm::lnm_control::kDrive1);
    if (motor_ == first_motor + 2) added = turning_pulses(report.control + Comm::lnm_control::kDrive2);
  }
  if (added >= 0) {
    // Pulses from the spin-up count too, since pulses_ is cleared only when the motor is started.
    pulses_ += added;
    pulse_time_ = clock_.monotonic_us();
    if (added > 0) module_pulses_ = true;
  }
  step();
}

void LiquidMotorCal::simulate() {
  const int64_t now = clock_.monotonic_us();
  // A module that counts its motor's pulses speaks for itself.
  if (opt::x86 == 0 || state_ != 3 || module_pulses_) {
    // Zero marks that there is no previous call, so the next active call only sets the time and
    // adds no pulses for the pause.
    sim_time_ = 0;
    return;
  }
  if (sim_time_ != 0) {
    const auto& section = motor_section(config_.config(), motor_);
    const double motor_rpm =
        static_cast<double>(section.gear_ratio()) * config_.config().variable_rate().liquid_cal_rpm();
    // A motor at 120 rpm with 360 pulses per revolution gives 120 * 360 * 0.5 / 60 = 360 pulses in
    // half a second.
    const double pulses =
        motor_rpm * section.encoder_pulses_per_rev() * static_cast<double>(now - sim_time_) / 1'000'000.0 / 60.0;
    const auto simulated = static_cast<int32_t>(pulses + 0.5);
    pulses_ += simulated;
    if (logging()) debug_printf(DLOG_TS "Liquid Motor Cal: Simulating pulses %d\n", clock_.wall_us(), simulated);
  }
  sim_time_ = now;
}

void LiquidMotorCal::step() {
  const int64_t now = clock_.monotonic_us();
  // A transition made in the switch below is noticed on the next step, and the time in a state
  // counts from there.
  if (state_ != prev_state_) {
    if (logging()) debug_printf(DLOG_TS "Liquid Motor Cal:  state -> %d\n", clock_.wall_us(), state_);
    prev_state_ = state_;
    state_time_ = now;
  }
  switch (state_) {
    case 0:
    case 9:
    case 10:
      break;
    case 1:
      start_motor();
      break;
    case 2:
      if (now - state_time_ >= kSpinUpUs) {
        state_ = 3;
        result_ = kLiquidCalMeasuring;
      }
      break;
    case 3:
      measure(now);
      break;
    case 4:
      // Counts from the last report of a turning motor, not from the stop command, so a motor that
      // runs on extends the wait.
      if (now - pulse_time_ >= kStopSettleUs) state_ = 5;
      break;
    case 5:
      state_ = 9;
      result_ = kLiquidCalCompleted;
      break;
    case 6:
      // The motor was started: it stops with the run.
      if (motor_running_) stop_motor();
      state_ = 10;
      result_ = kLiquidCalCancelled;
      break;
    case 8:
      state_ = 10;
      result_ = kLiquidCalNoMotor;
      break;
    default:
      state_ = 0;
      break;
  }
  report(now);
}

void LiquidMotorCal::start_motor() {
  const auto& config = config_.config();
  const auto& sections = veltrin::config::active_drive_sections(config);
  motor_ = -1;
  const int searched = std::min(sections.size(), kSearchedDrives);
  // The first fluid or granular section wins; later ones are not considered.
  for (int i = 0; i < searched && motor_ < 0; ++i) {
    const auto state = sections.Get(i).state();
    if (state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR) motor_ = i;
  }
  if (!lintrel_present_ || motor_ < 0) {
    if (logging()) {
      debug_printf(lintrel_present_ ? DLOG_TS "Liquid Motor Cal: No liquid motor configured\n"
                                    : DLOG_TS "Liquid Motor Cal: No RFMs are present\n",
                   clock_.wall_us());
    }
    state_ = 8;
    return;
  }
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCalibrationId;
  // The configured rpm applies behind the gear: 30 rpm with a ratio of 2.5 asks the motor for 75.
  packet.speed = static_cast<float>(config.variable_rate().liquid_cal_rpm()) * sections.Get(motor_).gear_ratio();
  // Remembered so that a cancel sends a stop only for a start that was posted.
  motor_running_ = outputs_.post_start_cal_or_test(packet);
  pulses_ = 0;
  module_pulses_ = false;
  revs_ = 0.0f;
  result_ = kLiquidCalRunning;
  state_ = 2;
}

void LiquidMotorCal::measure(int64_t now) {
  const auto& section = motor_section(config_.config(), motor_);
  const uint32_t pulses_per_rev = section.encoder_pulses_per_rev();
  const float gear_ratio = section.gear_ratio();
  // 3600 pulses at 360 per revolution and a ratio of 2 are 5 revolutions. A zero setting gives 0
  // instead of a division by zero, and with a positive target the run then lasts until it is
  // cancelled.
  revs_ = pulses_per_rev == 0 || !(gear_ratio > 0.0f)
              ? 0.0f
              : static_cast<float>(pulses_) / static_cast<float>(pulses_per_rev) / gear_ratio;
  if (now - log_time_ > kRepeatUs) {
    if (logging())
      debug_printf(DLOG_TS "Liquid Motor Cal: revs=%f, pulses=%d\n", clock_.wall_us(), static_cast<double>(revs_),
                   pulses_);
    log_time_ = now;
  }
  if (revs_ >= static_cast<float>(config_.config().variable_rate().liquid_cal_revs())) {
    stop_motor();
    // Starts the settling wait afresh; simulated pulses do not set this time, so an old value
    // could end the wait at once.
    pulse_time_ = now;
    state_ = 4;
    result_ = kLiquidCalStopping;
  }
}

void LiquidMotorCal::stop_motor() {
  outputs_.post_stop_cal_or_test(kCalibrationId);
  // A cancel while the motor settles then sends no second stop.
  motor_running_ = false;
}

void LiquidMotorCal::report(int64_t now) {
  // A new result goes out at once. During a run the same result is repeated after a second, which
  // also carries the current revs_; once idle it is not repeated.
  if (result_ == sent_result_ && (idle() || now - sent_time_ < kRepeatUs)) return;
  const GuiLiquidMotorCalResult record{result_, revs_};
  // A failed post leaves the sent values unchanged, so a result that has not gone out yet is tried
  // again on the next step.
  if (!outputs_.post_gui_record(GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT, &record, sizeof record)) return;
  sent_result_ = result_;
  sent_time_ = now;
  if (logging()) {
    debug_printf(DLOG_TS "Liquid Motor Cal: Sending to GUI: result=%d, revs=%f\n", clock_.wall_us(), result_,
                 static_cast<double>(revs_));
  }
}
