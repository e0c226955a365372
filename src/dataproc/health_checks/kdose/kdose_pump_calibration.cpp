#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

using PumpProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int32_t kPumpCalibrationFailedEvent = 1372;
constexpr int32_t kPumpCalibrationCancelledEvent = 1373;
constexpr uint8_t kPumpCalibrationRefusedSwitches = 0x80 | 0x40 | 0x10 | 0x04;
constexpr uint32_t kPumpMaxDutyCycle = 100;

// gpm of a width (ft) at a rate (gpa) and a speed (mph).
float pump_flow_gpm(float width_ft, float rate, float speed) {
  return static_cast<float>(width_ft * rate / 43560.0 * 1.4666667 * speed * 60.0);
}

bool pump_point_sound(float value) { return std::isfinite(value) && value >= 0.0f; }

uint32_t pump_saturating_product(uint64_t a, uint64_t b) {
  const uint64_t product = a * b;
  return b != 0 && product / b != a ? UINT32_MAX : static_cast<uint32_t>(std::min<uint64_t>(product, UINT32_MAX));
}

}  // namespace

const char* KDosePumpCalibration::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKDosePumpCalibrationStates, state);
}
const char* KDosePumpCalibration::rate_stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKDosePumpCalibrationRateStages, stage);
}
const char* KDosePumpCalibration::duty_cycle_stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKDosePumpCalibrationDutyCycleStages, stage);
}
const char* KDosePumpCalibration::status_name(uint32_t status) {
  return test_names::name_of(test_names::kKDosePumpCalibrationStatuses, status);
}

std::pair<float, float> KDosePumpCalibration::row_gpm_range(int32_t product, float rate, float speed,
                                                            const veltrin::config::PlanterConfig& config,
                                                            const KDoseProductView& view) {
  KDoseTestRows rows;
  rows.update(config, product);
  rows.target(view, product);
  const float spacing_ft = config.planter().effective_row_spacing() / 12.0f;
  float narrowest = config.planter().effective_planter_width();
  float widest = spacing_ft;
  bool any_width = false;
  for (int row = 0; row < kKDoseTestRows; ++row) {
    if (!rows.targeted[static_cast<std::size_t>(row)]) continue;
    const KDoseModuleStatus* module = view.module_record(product, row);
    if (module == nullptr || !(module->width > 0.0f)) continue;
    any_width = true;
    narrowest = std::min(narrowest, module->width);
    widest = std::max(widest, module->width);
  }
  if (!any_width) narrowest = spacing_ft;
  return {pump_flow_gpm(narrowest, rate, speed), pump_flow_gpm(widest, rate, speed)};
}

KDosePumpCalibration::KDosePumpCalibration(ClockSource& clock, HealthCheckOutputs& outputs)
    : clock_(clock), outputs_(outputs) {
  record_.state = IDLE_STATE;
  initialise_record();
  gui_due_ = true;
}

bool KDosePumpCalibration::logging() const { return opt::d_kdose_health_check != 0 || opt::d_detailed_log != 0; }
bool KDosePumpCalibration::forced() const {
  return opt::d_kdose_health_check != 0 && opt::d_health_check_forced_finish != 0;
}

void KDosePumpCalibration::initialise_record() {
  record_.steps = kKDosePumpCalibrationSteps;
  record_.dc_inc = 5;
  record_.dc_limit = 100;
  record_.cycle = record_.duty_cycle_stage = record_.dc_begin = record_.spare = 0;
  record_.off_time = record_.settling_time = record_.recording_time = 0;
  record_.duration = record_.remaining = 0;
  for (Point& point : record_.point) {
    point.found = point.steps_started = point.spare = 0;
    point.found_step = kKDoseNotReached;
    for (Step& step : point.step) {
      step.status = step.diagnostics_count = step.status_count = 0;
      step.flow = 0.0f;
      for (auto& row : step.row) row.spare = row.diagnostics_count = row.status_count = 0;
    }
  }
  std::fill(std::begin(record_.row_reported), std::end(record_.row_reported), 0u);
}

void KDosePumpCalibration::update_config(const veltrin::config::ConfigRef& config) {
  rows_.update(config.config(), product_);
}

const PumpProduct* KDosePumpCalibration::product_settings() const {
  const auto& products = config_.config().fertility().product();
  return product_ >= 0 && product_ < products.size() ? &products.Get(product_) : nullptr;
}

bool KDosePumpCalibration::settings_allowed(const veltrin::config::PlanterConfig& config, const Points& points) const {
  if (config.fertility().fertility_system() != veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
      (product_ != 0 && product_ != 1) || product_ >= config.fertility().product_size()) {
    return false;
  }
  // A bump of 0, a minimum above the maximum or a maximum above 100 give
  // no sound steps; nor do rates and speeds that are negative or not finite.
  const PumpProduct& product = config.fertility().product(product_);
  const uint32_t dc_begin = kdose_unsigned(product.pump_pwm_minimum());
  const uint32_t dc_limit = kdose_unsigned(product.pump_pwm_maximum());
  return product.target_pwm_bump() != 0 && dc_begin <= dc_limit && product.pump_pwm_maximum() <= kPumpMaxDutyCycle &&
         pump_point_sound(points.min_rate) && pump_point_sound(points.min_speed) &&
         pump_point_sound(points.max_rate) && pump_point_sound(points.max_speed);
}

void KDosePumpCalibration::start_calibration(uint32_t id, uint32_t product, const veltrin::config::ConfigRef& config,
                                             const Points& points, const KDoseProductView& view) {
  if (logging()) {
    debug_printf(DLOG_TS "KDosePumpCalibration::start_calibration id=%u product=%u state=%s\n",
                 get_current_time_us(), id, product, state_name(record_.state));
  }
  if (record_.state == ACTIVE) return;
  record_.id = id;
  product_ = product <= 1 ? static_cast<int32_t>(product) : -1;
  config_ = config;
  update_config(config);
  gui_due_ = true;
  // Every start is acted on, also after a stop in the same state.
  previous_state_ = IDLE_STATE;
  if (!settings_allowed(config.config(), points)) {
    record_.state = STOPPED_ERROR;
    return;
  }
  record_.min_rate = points.min_rate;
  record_.min_speed = points.min_speed;
  record_.max_rate = points.max_rate;
  record_.max_speed = points.max_speed;
  record_.rows_targeted = rows_.target(view, product_);
  record_.state = ACTIVE;
  gui_urgent_ = true;
  _update_state();
}

void KDosePumpCalibration::stop_calibration() {
  if (record_.state != ACTIVE) return;
  record_.state = STOPPED_USER;
  gui_urgent_ = gui_due_ = true;
  _update_state();
}

void KDosePumpCalibration::update_state(uint8_t switches, const system_info_data& info) {
  const bool incab_active = info.incab.entry.periph_state == PERIPH_ACTIVE;
  const uint32_t switches_ok = incab_active && (forced() || (switches & kPumpCalibrationRefusedSwitches) == 0) ? 1 : 0;
  if (switches_ok != record_.switches_ok) gui_due_ = true;
  record_.switches_ok = switches_ok;
  _update_state();
}

void KDosePumpCalibration::take_settings() {
  const PumpProduct& product = *product_settings();
  record_.dc_begin = kdose_unsigned(product.pump_pwm_minimum());
  record_.dc_inc = product.target_pwm_bump();
  record_.dc_limit = kdose_unsigned(product.pump_pwm_maximum());
  const uint32_t span = record_.dc_limit - record_.dc_begin;
  record_.steps = span / record_.dc_inc + 1;
  if (record_.steps > kKDosePumpCalibrationSteps) {
    record_.steps = kKDosePumpCalibrationSteps;
    record_.dc_inc = span / kKDosePumpCalibrationSteps + 1;
  }
  record_.off_time = kdose_seconds_us(product.pump_cal_stepped_to_off_time());
  record_.settling_time = kdose_seconds_us(product.pump_cal_at_rate_settling_time());
  record_.recording_time = kdose_seconds_us(product.pump_cal_at_rate_recording_time());
  record_.step_time = static_cast<uint32_t>(std::min<uint64_t>(
      uint64_t{record_.off_time} + record_.settling_time + record_.recording_time, UINT32_MAX));
  record_.duration = pump_saturating_product(record_.steps, uint64_t{record_.step_time} * 2);
  const float width = config_.config().planter().effective_planter_width();
  const float low_flow = pump_flow_gpm(width, record_.min_rate, record_.min_speed);
  const float high_flow = pump_flow_gpm(width, record_.max_rate, record_.max_speed);
  record_.min_flow = std::min(low_flow, high_flow);
  record_.max_flow = std::max(low_flow, high_flow);
  record_.ball_limit = product.ball_position_maximum();
  record_.pressure_maximum = product.system_pressure_auto_maximum();
  record_.pressure_minimum = product.system_pressure_auto_minimum();
  record_.point[MINIMUM].allowed_error = product.min_rate_target_allowed_error();
  record_.point[MAXIMUM].allowed_error = product.max_rate_target_allowed_error();
}

void KDosePumpCalibration::_update_state() {
  const int64_t now = clock_.monotonic_us();
  if (record_.state == ACTIVE && record_.switches_ok == 0) {
    if (logging()) {
      debug_printf(DLOG_TS "KDosePumpCalibration::_update_state switches off during calibration\n",
                   get_current_time_us());
    }
    record_.state = STOPPED_SWITCHES;
    gui_urgent_ = gui_due_ = true;
  }
  if (record_.state == previous_state_) {
    if (record_.state == ACTIVE && now >= static_cast<int64_t>(record_.next_stage_change)) {
      gui_urgent_ = true;
      _duty_cycle_step_stage_finish(OK);
    }
  } else {
    act_on_state_change(now);
  }
  if (record_.state == ACTIVE && now - last_planter_override_us_ >= kOverrideGapUs) {
    _send_override_planter_control_for_present_stage();
  }
  if (record_.state == ACTIVE && now - last_pwm_override_us_ >= kOverrideGapUs) {
    _send_override_kdose_pump_pwm_for_present_stage();
  }
  const int64_t since = now - last_gui_us_;
  if ((gui_due_ && since > kGuiMinGapUs) || (record_.state == ACTIVE && !gui_due_ && since > kGuiMaxGapUs) ||
      gui_urgent_) {
    const int64_t left = static_cast<int64_t>(record_.start_time) + record_.duration - now;
    record_.remaining = record_.state == ACTIVE && left > 0 ? static_cast<uint32_t>(left) : 0;
    _send_data_to_gui();
  }
}

void KDosePumpCalibration::act_on_state_change(int64_t now) {
  gui_urgent_ = true;
  if (logging()) {
    debug_printf(DLOG_TS "KDosePumpCalibration::_update_state state changed from %s to %s\n", get_current_time_us(),
                 state_name(previous_state_), state_name(record_.state));
  }
  previous_state_ = record_.state;
  switch (record_.state) {
    case IDLE_STATE:
      _send_calibration_finished_commands();
      initialise_record();
      return;
    case ACTIVE:
      initialise_record();
      take_settings();
      record_.rate_stage = MAXIMUM;
      record_.cycle = 0;
      record_.duty_cycle_stage = STEPPED_TO_OFF;
      record_.start_time = static_cast<uint64_t>(now);
      record_.pump_pressure_max = 0.0f;
      if (logging()) {
        debug_printf(DLOG_TS
                     "KDosePumpCalibration::update_state starting dc_begin=%u dc_inc=%u dc_limit=%u steps=%u "
                     "pres=%.1f,%.1f\n",
                     get_current_time_us(), record_.dc_begin, record_.dc_inc, record_.dc_limit, record_.steps,
                     record_.pressure_minimum, record_.pressure_maximum);
      }
      _rate_stage_start();
      return;
    case COMPLETE: _send_calibration_finished_commands(); return;
    case STOPPED_USER:
    case STOPPED_SWITCHES: post_stop_event(kPumpCalibrationCancelledEvent, "- user stopped -"); return;
    case ABORTED_HIGH_PRESSURE:
    case ABORTED_NO_KDOSE_DATA:
    case STOPPED_ERROR: post_stop_event(kPumpCalibrationFailedEvent, "- error -"); return;
    case STOPPED_UNKNOWN: post_stop_event(kPumpCalibrationCancelledEvent, "- unknown reason -"); return;
    default:
      if (logging()) {
        debug_printf(DLOG_TS "KDosePumpCalibration::unknown state %d\n", get_current_time_us(),
                     static_cast<int>(record_.state));
      }
      record_.state = previous_state_ = IDLE_STATE;
      _send_calibration_finished_commands();
      return;
  }
}

void KDosePumpCalibration::post_stop_event(int32_t code, const char* reason) {
  _send_calibration_finished_commands();
  char text[160];
  std::snprintf(text, sizeof text, "%s remain %.1f sec - duration %.1f sec - ratess %.1f %.1f GPA", reason,
                record_.remaining / 1e6, record_.duration / 1e6, record_.min_rate, record_.max_rate);
  outputs_.post_event(code, text);
}

void KDosePumpCalibration::_rate_stage_start() {
  record_.cycle = 0;
  Point& current = point();
  current.found = 0;
  current.steps_started = 0;
  current.found_step = kKDoseNotReached;
  const bool maximum = record_.rate_stage == MAXIMUM;
  current.rate = maximum ? record_.max_rate : record_.min_rate;
  current.speed = maximum ? record_.max_speed : record_.min_speed;
  current.expected_flow = maximum ? record_.max_flow : record_.min_flow;
  gui_urgent_ = true;
  _duty_cycle_step_start();
}

void KDosePumpCalibration::_duty_cycle_step_start() {
  const int64_t now = clock_.monotonic_us();
  record_.duty_cycle_stage = STEPPED_TO_OFF;
  Point& current = point();
  ++current.steps_started;
  gui_urgent_ = true;
  Step& current_step = step();
  current_step.pump_pressure_max = 0.0f;
  current_step.start_offset = static_cast<uint32_t>(std::max<int64_t>(now - static_cast<int64_t>(record_.start_time), 0));
  const uint64_t steps_left = current.found != 0 ? 1 : record_.steps - record_.cycle;
  const uint64_t to_come = steps_left + uint64_t{record_.steps} * record_.rate_stage;
  record_.duration = static_cast<uint32_t>(
      std::min<uint64_t>(current_step.start_offset + uint64_t{pump_saturating_product(to_come, record_.step_time)}, UINT32_MAX));
  _find_next_stage_change_time();
  current_step.duty_cycle = record_.dc_begin + record_.dc_inc * record_.cycle;
  _send_override_planter_control_for_present_stage();
  _send_override_kdose_pump_pwm_for_present_stage();
  current_step.diagnostics_count = current_step.status_count = 0;
  for (auto& row : current_step.row) row.diagnostics_count = row.status_count = 0;
  sums_ = StepSums{};
}

void KDosePumpCalibration::_find_next_stage_change_time() {
  uint64_t next = record_.start_time + step().start_offset + record_.off_time;
  if (record_.duty_cycle_stage >= AT_RATE_SETTLING) next += record_.settling_time;
  if (record_.duty_cycle_stage == AT_RATE_RECORDING) next += record_.recording_time;
  record_.next_stage_change = next;
}

void KDosePumpCalibration::_duty_cycle_step_stage_finish(Status status) {
  if (record_.state != ACTIVE) return;
  gui_urgent_ = true;
  Step& current_step = step();
  if (status != OK) current_step.status = status;
  if (current_step.status == HIGH_PUMP_PRESSURE) {
    _duty_cycle_step_finish(HIGH_PUMP_PRESSURE);
    return;
  }
  if (record_.duty_cycle_stage == AT_RATE_RECORDING) {
    _duty_cycle_step_finish(static_cast<Status>(current_step.status));
    return;
  }
  ++record_.duty_cycle_stage;
  _find_next_stage_change_time();
  _send_override_planter_control_for_present_stage();
  _send_override_kdose_pump_pwm_for_present_stage();
}

KDosePumpCalibration::Status KDosePumpCalibration::judge_step() {
  const Step& current_step = step();
  if (record_.modules_reporting == 0) return NO_KDOSE_DATA;
  if (current_step.status_count > 0) {
    if (current_step.row_pressure_min < record_.pressure_minimum) return LOW_KDOSE_HD_PRESSURE;
    if (current_step.ball_max >= record_.ball_limit) return HIGH_BALL_POSITION;
  }
  const Point& current = record_.point[record_.rate_stage & 1];
  const float error = current.allowed_error * current.expected_flow / 100.0f;
  if (current_step.flow < current.expected_flow - error) return LOW_TOTAL_RATE;
  if (current_step.flow > current.expected_flow + error) return HIGH_TOTAL_RATE;
  return OK;
}

void KDosePumpCalibration::_duty_cycle_step_finish(Status status) {
  if (record_.state != ACTIVE) return;
  gui_urgent_ = true;
  if (status == OK) status = judge_step();
  Point& current = point();
  Step& current_step = step();
  current_step.status = status;
  if (status == OK && current.found == 0) {
    current.found = 1;
    current.found_step = record_.cycle;
    current.found_duty_cycle = current_step.duty_cycle;
    current.found_flow = current_step.flow;
  }
  if (logging()) {
    debug_printf(DLOG_TS "KDosePumpCalibration step finished rate_stage=%s cycle=%u duty_cycle=%u status=%s\n",
                 get_current_time_us(), rate_stage_name(record_.rate_stage), record_.cycle, current_step.duty_cycle,
                 status_name(status));
  }
  if (status == NO_KDOSE_DATA) {
    end_calibration(ABORTED_NO_KDOSE_DATA);
    return;
  }
  const bool previous_ok = record_.cycle > 0 && current.step[record_.cycle - 1].status == OK;
  if (status != HIGH_PUMP_PRESSURE && record_.cycle + 1 < record_.steps && current.steps_started < record_.steps &&
      record_.dc_inc + current_step.duty_cycle <= record_.dc_limit && !previous_ok) {
    ++record_.cycle;
    _duty_cycle_step_start();
    return;
  }
  if (current.found == 0) {
    end_calibration(status == HIGH_PUMP_PRESSURE ? ABORTED_HIGH_PRESSURE : STOPPED_ERROR);
    return;
  }
  if (record_.rate_stage == MAXIMUM) {
    record_.rate_stage = MINIMUM;
    _rate_stage_start();
    return;
  }
  const Point& low = record_.point[MINIMUM];
  const Point& high = record_.point[MAXIMUM];
  end_calibration(low.found != 0 && high.found != 0 && low.found_duty_cycle <= high.found_duty_cycle ? COMPLETE
                                                                                                     : STOPPED_ERROR);
}

void KDosePumpCalibration::end_calibration(State state) {
  if (record_.state != ACTIVE) return;
  _send_calibration_finished_commands();
  record_.state = state;
  gui_urgent_ = true;
}

bool KDosePumpCalibration::recording_allowed() const {
  return record_.state == ACTIVE && product_ >= 0 && product_ < 2 && record_.cycle < kKDosePumpCalibrationSteps &&
         record_.duty_cycle_stage <= AT_RATE_RECORDING;
}

void KDosePumpCalibration::process_kdose_status_data(const KDoseProductView& view) {
  if (!recording_allowed()) return;
  Status status = OK;
  const float pressure = view.pump_pressure(product_);
  Step& current_step = step();
  record_.pump_pressure_max = std::max(record_.pump_pressure_max, pressure);
  current_step.pump_pressure_max = std::max(current_step.pump_pressure_max, pressure);
  const bool first_off = record_.rate_stage == MAXIMUM && record_.cycle == 0 && record_.duty_cycle_stage == STEPPED_TO_OFF;
  if (pressure > record_.pressure_maximum && !first_off) status = HIGH_PUMP_PRESSURE;
  if (record_.duty_cycle_stage == AT_RATE_RECORDING) {
    // Held in locals: the record's stores cannot change them.
    const KDoseProductView products = view;
    const int32_t product = product_;
    bool any_row = false;
    for (int row = 0; row < kKDoseTestRows; ++row) {
      const auto index = static_cast<std::size_t>(row);
      if (!rows_.targeted[index]) continue;
      auto& step_row = current_step.row[row];
      const KDoseModuleStatus* module = products.reported_module(product, row);
      if (module != nullptr) {
        if (record_.row_reported[row] == 0) {
          record_.row_reported[row] = 1;
          ++record_.modules_reporting;
        }
        RowSums& sums = sums_.rows[index];
        sums.flow += module->rate;
        sums.flow_gpm += module->gpm;
        sums.row_pressure += module->pressure;
        sums.ball_position += module->ball_position_actual;
        ++step_row.status_count;
        const double per_recording = 1.0 / step_row.status_count;
        step_row.flow = static_cast<float>(sums.flow * per_recording);
        step_row.flow_gpm = static_cast<float>(sums.flow_gpm * per_recording);
        step_row.row_pressure = static_cast<float>(sums.row_pressure * per_recording);
        step_row.ball_position = static_cast<float>(sums.ball_position * per_recording);
      }
      if (step_row.status_count == 0) continue;
      if (!any_row) {
        current_step.ball_min = current_step.ball_max = step_row.ball_position;
        current_step.row_pressure_min = step_row.row_pressure;
        any_row = true;
      }
      current_step.ball_min = std::min(current_step.ball_min, step_row.ball_position);
      current_step.ball_max = std::max(current_step.ball_max, step_row.ball_position);
      current_step.row_pressure_min = std::min(current_step.row_pressure_min, step_row.row_pressure);
    }
    ++current_step.status_count;
    sums_.total_flow += view.total_flow_gpm(product_);
    current_step.flow = static_cast<float>(sums_.total_flow / current_step.status_count);
  }
  if (status != OK) _duty_cycle_step_stage_finish(status);
}

void KDosePumpCalibration::process_kdose_diagnostics_data(const KDoseProductView& view) {
  if (!recording_allowed() || record_.duty_cycle_stage != AT_RATE_RECORDING) return;
  Step& current_step = step();
  for (int row = 0; row < kKDoseTestRows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    if (!rows_.targeted[index]) continue;
    const KDoseModuleStatus* module = view.reported_module(product_, row);
    if (module == nullptr) continue;
    RowSums& sums = sums_.rows[index];
    sums.flow_stability += module->flow_stability;
    sums.pressure_stability += module->pressure_stability;
    auto& step_row = current_step.row[row];
    ++step_row.diagnostics_count;
    step_row.flow_stability = static_cast<float>(sums.flow_stability / step_row.diagnostics_count);
    step_row.pressure_stability = static_cast<float>(sums.pressure_stability / step_row.diagnostics_count);
    sums_.flow_stability += module->flow_stability;
    sums_.pressure_stability += module->pressure_stability;
    ++sums_.stability_count;
  }
  const int64_t count = sums_.stability_count;
  current_step.flow_stability = count == 0 ? 0.0f : static_cast<float>(sums_.flow_stability / count);
  current_step.pressure_stability = count == 0 ? 0.0f : static_cast<float>(sums_.pressure_stability / count);
  ++current_step.diagnostics_count;
}

void KDosePumpCalibration::_send_override_planter_control(float rate, float speed) {
  last_planter_override_us_ = clock_.monotonic_us();
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = speed;
  packet.tank = 1;
  std::fill(std::begin(packet.rates), std::end(packet.rates), rate);
  outputs_.post_start_cal_or_test(packet);
}

void KDosePumpCalibration::_send_override_planter_control_for_present_stage() {
  const Point& current = point();
  _send_override_planter_control(current.rate, current.speed);
}

void KDosePumpCalibration::_send_override_kdose_pump_pwm(bool enabled, uint32_t pwm) {
  last_pwm_override_us_ = clock_.monotonic_us();
  outputs_.post_kdose_pump_pwm_override(enabled, static_cast<uint8_t>(std::min(pwm, kPumpMaxDutyCycle)));
}

void KDosePumpCalibration::_send_override_kdose_pump_pwm_for_present_stage() {
  const bool active = record_.state == ACTIVE;
  _send_override_kdose_pump_pwm(active, active && record_.duty_cycle_stage != STEPPED_TO_OFF ? step().duty_cycle : 0);
}

void KDosePumpCalibration::_send_calibration_finished_commands() {
  _send_override_planter_control(0.0f, 0.0f);
  const PumpProduct* product = product_settings();
  const uint32_t manual_pwm = product != nullptr ? product->manual_pwm_percent() : 0;
  if (product != nullptr &&
      (product->pump_style() == PumpProduct::PUMP_STYLE_CONSTANT_PWM || product->pump_style() == PumpProduct::PUMP_STYLE_UNCONTROLLED)) {
    _send_override_kdose_pump_pwm(true, manual_pwm);
  }
  _send_override_kdose_pump_pwm(false, manual_pwm);
  outputs_.post_stop_cal_or_test(kCode);
}

void KDosePumpCalibration::_send_data_to_gui() {
  last_gui_us_ = clock_.monotonic_us();
  gui_due_ = gui_urgent_ = false;
  if (logging()) {
    debug_printf(DLOG_TS "KDosePumpCalibration _send_data_to_gui sending state=%s rate_stage=%s cycle=%u\n",
                 get_current_time_us(), state_name(record_.state), rate_stage_name(record_.rate_stage),
                 record_.cycle);
  }
  outputs_.post_gui_record_after_zero_word(GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, &record_, sizeof record_);
}
