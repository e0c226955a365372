// The test stand's motor state and its 100 ms load-speed control step.
#include "comm/drivers/cx_motor_control.h"

#include <algorithm>
#include <cstdint>

#include "comm/drivers/cx_stand_config.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "platform/clock_source.h"
#include "util/rounding.h"

namespace Comm {
namespace {

constexpr int64_t kCxControlPeriodUs = 100'000;
constexpr int64_t kCxRefreshPeriodUs = 1'000'000;
constexpr double kCxTenthFeetPerSecondPerMph = 5280.0 / 60.0 / 60.0 * 10.0;
constexpr int kCxLoadSpeedMax = 255;

bool cx_motor_log_on() { return opt::d_cxultra != 0 || opt::d_detailed_log != 0; }

// trunc(x + 0.5), saturated.
int64_t cx_nearest(double x) { return cut_to_i32(x + 0.5); }

}  // namespace

CxMotorControl::CxMotorControl(ClockSource& clock, CxStandConfig& config)
    : clock_(clock),
      config_(config),
      control_timer_(kCxControlPeriodUs),
      refresh_timers_{PeriodicTimer(kCxRefreshPeriodUs), PeriodicTimer(kCxRefreshPeriodUs)} {}

uint8_t CxMotorControl::speed_of_mph(float mph) {
  return static_cast<uint8_t>(std::clamp<int64_t>(cx_nearest(mph * kCxTenthFeetPerSecondPerMph), 0, kCxLoadSpeedMax));
}

int CxMotorControl::step_limit() { return std::max(0, opt::cxultra_vdm_limit / 10); }

void CxMotorControl::handle_command(const ThreadComm::comm_in_cx_srm_motor_cmd& command) {
  // Only the two motor commands exist.
  if (command.motor_number < 0 || command.motor_number >= CxStandConfig::kMotors) return;
  target_distance_ = command.target_motor_distance;
  enabled_ = command.motor_enabled;
  requested_motor_ = command.motor_number;
  speed_ = speed_of_mph(command.speed_mph);
  config_.set_motor_type(command.motor_type);
  recompute_requested();
}

void CxMotorControl::set_motor_on(int on) {
  motor_on_ = on & 0xFF;
  recompute_requested();
}

void CxMotorControl::recompute_requested() {
  const uint8_t requested = enabled_ != 0 && motor_on_ != 0 ? speed_ : 0;
  if (requested == requested_load_speed_) return;
  requested_load_speed_ = requested;
  if (cx_motor_log_on()) {
    debug_printf(DLOG_TS "CXUltraSrm: Motor enabled=%d on=%d speed=%d\n", clock_.wall_us(), enabled_, motor_on_,
                 int{speed_});
  }
}

void CxMotorControl::run(int64_t now_us) {
  if (control_timer_.expired(now_us)) step();
  for (int motor = 0; motor < CxStandConfig::kMotors; ++motor) {
    if (refresh_timers_[motor].expired(now_us)) config_.force_motor_command(motor);
  }
}

void CxMotorControl::step() {
  const int a = active_motor_;
  const int64_t g = a == requested_motor_ ? requested_load_speed_ : 0;
  const int64_t e = config_.load_speed();
  int64_t f = config_.motor_distance(a);
  const int64_t t = target_distance_;
  const int64_t limit = step_limit();
  if (g == e && (g == 0 || f == t)) {
    active_motor_ = requested_motor_;
    return;
  }
  if (e == 0 && f == 0) f = t;
  const int64_t r = f == 0 ? 0 : e * 1000 / f;
  int64_t o = f;
  int64_t e_next = e;
  // Stretch the distance at constant load speed; at or below the limit the
  // step has no defined division and goes to the target at once.
  if (f < t) o = r - limit > 0 ? std::clamp<int64_t>(cx_nearest(e * 1000.0 / double(r - limit)), 0, t) : t;
  if (e < g) e_next = std::min(g, cx_nearest(double(r + limit) * double(o) / 1000.0));
  if (t < f) o = r + limit > 0 ? std::max(t, cx_nearest(double(e_next) * 1000.0 / double(r + limit))) : t;
  if (g < e) e_next = std::max(g, cx_nearest(double(r - limit) * double(o) / 1000.0));
  e_next = std::clamp<int64_t>(e_next, 0, kCxLoadSpeedMax);

  config_.set_load_speed(static_cast<uint8_t>(e_next));
  for (int motor = 0; motor < CxStandConfig::kMotors; ++motor) {
    config_.set_motor_distance(motor, motor == a ? static_cast<uint32_t>(o) : 0);
  }
  if (cx_motor_log_on()) {
    debug_printf(DLOG_TS
                 "CXUltraSrm: Motor %d Before={LS=%d MD=%d RPS=%d} After={LS=%d MD=%d RPS=%d} "
                 "Target={LS=%d MD=%d Limit=%d}\n",
                 clock_.wall_us(), a, int(e), int(f), int(r), int(e_next), int(o), int(o == 0 ? 0 : e_next * 1000 / o),
                 int(g), int(t), int(limit));
  }
}

}  // namespace Comm
