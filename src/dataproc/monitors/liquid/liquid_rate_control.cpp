/*
 * Speed reports build up the ground distance between two flow reports; a flow report in an active
 * state closes that interval and turns volume over covered area into the applied rate. The alarm
 * step reads the smoothed figures the rate step leaves, so the rate step has to run first. Both
 * controllers hold a reference to the same no-flow event, which must outlive them. A change of
 * operating state goes through restart, which drops the old interval and readings. Requests for a
 * rate or mode go to the planter control, and a requested mode shows in the record once a VR state
 * report brings it back.
 */
#include "dataproc/monitors/liquid/liquid_rate_control.h"

#include <cmath>
#include <new>
#include <span>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "config/crops/active_crop.h"
#include "dataproc/monitors/liquid/liquid_readings.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "platform/log_format.h"
#include "syslog/event_posting.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using LiquidReadingDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int64_t kLiquidSecondUs = 1'000'000;
constexpr int64_t kLiquidFilterHoldUs = 10 * kLiquidSecondUs;
constexpr int64_t kLiquidUnderRateRaiseUs = 30 * kLiquidSecondUs;
constexpr int64_t kLiquidNoFlowUs = 10 * kLiquidSecondUs;
// Sent in place of a mode when only the rate is to change; set_vr_mode refuses negative modes, so
// a request can't be mistaken for it.
constexpr int32_t kLiquidModeUnchanged = -1;
constexpr int kLiquidPlantingMode = 0;
constexpr int kLiquidSidedressMode = 2;
// Speed in mph divided by this gives feet per second: 5 / 0.6818182 is about 7.33 ft/s.
constexpr float kLiquidFeetPerMileHourSecond = 0.6818182f;
constexpr float kLiquidSquareFeetPerAcre = 43560.0f;
constexpr uint8_t kLiquidIncabAlarmStatus = 6;
constexpr const char* kLiquidRateRefused = "Manual rate is outside the allowable range.";

bool liquid_logging() { return opt::d_liquid != 0 || opt::d_detailed_log != 0; }

void post_liquid_event(int32_t code, bool active) { syslog_post_event(code, 0, active, 1, "", nullptr); }

}  // namespace

// With reset set, the call takes the clearing path even when no_flow is true.
void LiquidNoFlowEvent::update(bool no_flow, bool reset, int64_t now_us) {
  if (no_flow && !reset) {
    // The start time is taken only on the first no-flow report of a run, so later reports measure
    // from there instead of pushing the limit back.
    if (!timing_) {
      timing_ = true;
      start_us_ = now_us;
    }
    // The latch outlives the raised flag: when flow returns and stops again without a reset, the
    // timer runs but the event isn't posted a second time.
    if (now_us - start_us_ > kLiquidNoFlowUs && !raised_ && !latched_) {
      raised_ = true;
      latched_ = true;
      post_liquid_event(kCode, true);
    }
    return;
  }
  // The inactive post goes out only for an event that was raised, so repeated good reports post
  // nothing.
  if (raised_) {
    raised_ = false;
    post_liquid_event(kCode, false);
  }
  timing_ = false;
  if (reset) latched_ = false;
}

LiquidRateControl::LiquidRateControl(int initial_state, LiquidNoFlowEvent& no_flow)
    : state_(initial_state),
      no_flow_(no_flow),
      alarm_filter_(0, kLiquidFilterHoldUs),
      low_rate_filter_(kLiquidFilterHoldUs, kLiquidFilterHoldUs),
      under_rate_filter_(kLiquidUnderRateRaiseUs, kLiquidFilterHoldUs) {
  // No mode yet: this value tells the first restart in an active state to load the saved rate and
  // mode.
  report_.vr_mode = kLintrelLiquidNoMode;
  report_.second_vr_mode = kLintrelLiquidNoMode;
  report_.rate_status = kLiquidStatusNormal;
  report_.pressure_status = kLiquidStatusNormal;
}

// The tests read state_ while the result goes into next, so one call makes at most one transition.
// A planting controller leaves its active state only for modes 1 and 2, while a side-dressing one
// leaves it for any mode but 2. A repeated mode returns at once and doesn't restart anything.
void LiquidRateControl::set_operating_mode(int mode, const PlanterConfig& config, int64_t now_us) {
  if (mode == last_mode_) return;
  last_mode_ = mode;
  int next = state_;
  if (state_ == kPlantingActive && (mode == 1 || mode == kLiquidSidedressMode)) next = kPlantingInactive;
  if (state_ == kPlantingInactive && mode == kLiquidPlantingMode) next = kPlantingActive;
  if (state_ == kSidedressInactive && mode == kLiquidSidedressMode) next = kSidedressActive;
  if (state_ == kSidedressActive && mode != kLiquidSidedressMode) next = kSidedressInactive;
  if (next == state_) return;
  state_ = next;
  restart(config, now_us);
}

// Everything but the VR modes and the manual rate, which restart keeps.
void LiquidRateControl::clear_report(const PlanterConfig& config) {
  // Built as a fresh record and copied over at the end, so the target, the flow and the applied
  // volume all start again, and a field added to the record is cleared too unless it is carried
  // over here.
  GuiLiquidStatusRecord cleared{};
  cleared.vr_mode = report_.vr_mode;
  cleared.second_vr_mode = report_.second_vr_mode;
  cleared.manual_rate = report_.manual_rate;
  if (const LiquidReadingDrive* drive = liquid_drive_section(config)) {
    cleared.drive_configured = 1;
    cleared.default_rate = drive->tank(0).default_population();
  }
  cleared.rate_status = kLiquidStatusNormal;
  cleared.pressure_status = kLiquidStatusNormal;
  report_ = cleared;
}

void LiquidRateControl::restart(const PlanterConfig& config, int64_t now_us) {
  clear_report(config);
  // The saved values are loaded only while no mode is known. Later restarts keep the mode and
  // manual rate that clear_report carried over, so a rate set since then isn't replaced by the
  // saved one.
  if (active() && report_.vr_mode == kLintrelLiquidNoMode) {
    report_.manual_rate = config.variable_rate().saved_liquid_manual_rate();
    report_.vr_mode = static_cast<uint8_t>(config.variable_rate().saved_liquid_mode());
    report_.second_vr_mode = report_.vr_mode;
  }
  distance_ft_ = 0.0f;
  width_factor_ = 1.0f;
  speed_mph_ = 0.0f;
  // All three clocks start together; otherwise the first interval would count time from before the
  // restart.
  gui_time_us_ = speed_time_us_ = rate_time_us_ = now_us;
  alarm_filter_.force_false();
  low_rate_filter_.force_false();
  under_rate_filter_.force_false();
  // Runs on the cleared record, before it is sent, so the screens get statuses that match it.
  alarm_step(config, now_us);
  send_report(now_us);
  // The planter control keeps one liquid manual rate: only the controller
  // in charge of the operating mode sends its own.
  if (active()) send_manual_rate(kLiquidModeUnchanged, now_us);
  // Clears the shared event without a reset, so its latch stays and the same episode can't raise
  // it again.
  if (no_flow_.raised()) no_flow_.update(false, false, now_us);
}

// A missing reading clears its presence flag but leaves the last value in the record, so code that
// uses the value must look at the flag. An inactive controller shows no rate and the raw pressure.
void LiquidRateControl::on_flow_reading(const LiquidFlowReading& reading, const PlanterConfig& config,
                                        int64_t now_us) {
  report_.flow_present = reading.flow_present ? 1 : 0;
  report_.pressure_present = reading.pressure_present ? 1 : 0;
  if (reading.flow_present) report_.flow = reading.flow;
  if (reading.pressure_present) report_.pressure = reading.pressure;
  if (active()) {
    rate_step(config, now_us);
  } else {
    report_.applied_rate = 0.0f;
    report_.smoothed_rate = 0.0f;
    report_.smoothed_pressure = report_.pressure;
    report_.averaging = 0;
  }
  alarm_step(config, now_us);
  send_report_if_due(now_us);
}

void LiquidRateControl::on_row_status(const LiquidFlowReading& reading, const PlanterConfig& config,
                                      int64_t now_us) {
  if (state_ == kPlantingActive || state_ == kPlantingInactive) on_flow_reading(reading, config, now_us);
}

void LiquidRateControl::on_sv_data(const LiquidModuleReading& reading, const PlanterConfig& config, int64_t now_us) {
  if (!active()) return;
  // Without a configured drive the manual rate becomes the target that the alarm and event steps
  // compare with. A configured drive's flags change only on its own module's report.
  if (!reading.drive_configured) {
    report_.drive_flag_bit0 = 0;
    report_.drive_flag_bit4 = 0;
    report_.target_rate = report_.manual_rate;
    report_.second_rate = report_.manual_rate;
  } else if (reading.drive_report) {
    report_.drive_flag_bit0 = reading.flag_bit0 ? 1 : 0;
    report_.drive_flag_bit4 = reading.flag_bit4 ? 1 : 0;
    section_active_ = reading.section_active;
  }
  // The pump figures stand in for a flow report here, so both are marked present and the same two
  // steps run as in on_flow_reading.
  if (state_ == kSidedressActive && reading.pump_report) {
    report_.flow_present = 1;
    report_.pressure_present = 1;
    report_.flow = reading.pump_flow;
    report_.pressure = reading.pump_pressure;
    rate_step(config, now_us);
    alarm_step(config, now_us);
  }
  send_report_if_due(now_us);
}

// An inactive controller returns before it reaches the shared no-flow event, so it can't clear
// what the active one is timing.
void LiquidRateControl::on_vr_state(const LiquidVrReading& reading, int64_t now_us) {
  if (!active()) return;
  // Both comparisons must come before the record takes the new values. A target that moves to or
  // from 0 doesn't count as a change and waits for the next due report.
  const bool mode_changed = reading.vr_mode != report_.vr_mode;
  const bool target_changed =
      reading.target_rate != report_.target_rate && reading.target_rate != 0.0 && report_.target_rate != 0.0;
  report_.vr_mode = reading.vr_mode;
  report_.second_vr_mode = reading.second_vr_mode;
  if (reading.has_drive) {
    report_.target_rate = reading.target_rate;
    report_.second_rate = reading.second_rate;
    report_.drive_value = reading.drive_value;
  }
  if (mode_changed || target_changed) {
    send_report(now_us);
  } else {
    send_report_if_due(now_us);
  }
  no_flow_.update(reading.no_flow, false, now_us);
}

void LiquidRateControl::distance_step(float new_speed, int64_t now_us) {
  // The old speed is applied to the time since the last step, and only then does the new one take
  // over. At 5 mph, 200 ms add 0.2 x 7.33 = 1.47 ft.
  distance_ft_ += static_cast<float>(now_us - speed_time_us_) * speed_mph_ / 1e6f / kLiquidFeetPerMileHourSecond;
  speed_time_us_ = now_us;
  speed_mph_ = new_speed;
}

void LiquidRateControl::on_speed(float speed_mph, int64_t now_us) {
  if (state_ == kSidedressInactive) return;
  distance_step(speed_mph, now_us);
}

// Flow counts per second, so volume is elapsed seconds times flow, and the area is the planted
// width times the distance. With flow 0.1 over 1 s, width 40 ft, factor 1.0 and 7.33 ft travelled,
// the rate is 0.1 x 43560 / 293.3, about 14.9 per acre.
void LiquidRateControl::rate_step(const PlanterConfig& config, int64_t now_us) {
  const int64_t rate_window = static_cast<int64_t>(config.sensors().liquid().flow_rate_avg_window()) * kLiquidSecondUs;
  const int64_t pressure_window =
      static_cast<int64_t>(config.sensors().liquid().pressure_avg_window()) * kLiquidSecondUs;
  // A changed window length builds a new average, which drops the samples gathered so far.
  if (rate_window != rate_window_us_) rate_window_ = TimeWindowAverage(rate_window_us_ = rate_window, 0.0f);
  if (pressure_window != pressure_window_us_)
    pressure_window_ = TimeWindowAverage(pressure_window_us_ = pressure_window, 0.0f);
  // Brings the distance up to now at the present speed, so that distance and elapsed time cover
  // the same interval.
  distance_step(speed_mph_, now_us);
  const float width = state_ == kPlantingActive || state_ == kPlantingInactive
                          ? config.planter().effective_planter_width()
                          : config.sidedress().effective_width();
  const auto target = static_cast<float>(report_.target_rate);
  const int64_t elapsed_us = now_us - rate_time_us_;
  const float distance_ft = distance_ft_;
  // The conditions keep the division below from a zero area: standing still or a width factor of 0
  // gives a rate of 0, not an infinite one.
  if (report_.flow_present != 0 && width > 0.0f && width_factor_ > 0.0f && distance_ft_ > 0.0f) {
    const float volume = static_cast<float>(elapsed_us) / 1e6f * report_.flow;
    // applied_rate still holds the previous step's result here, so the volume of an interval
    // counts only if the step before it ran above a quarter of the target.
    if (report_.applied_rate > 0.25f * target) report_.applied_volume += volume;
    report_.applied_rate = volume * kLiquidSquareFeetPerAcre / (width_factor_ * width * distance_ft_);
  } else {
    report_.applied_rate = 0.0f;
  }
  // Above half the target the figures are averaged, below it they follow the raw values at once.
  // With a target of 20, a rate of 12 enters the average while 9 is shown as 9.
  if (report_.applied_rate > 0.5f * target) {
    // Entering the averaged range empties both windows, so samples from before a stop don't pull
    // the new mean.
    if (report_.averaging == 0) {
      rate_window_.clear();
      pressure_window_.clear();
      report_.averaging = 1;
    }
    rate_window_.add(report_.applied_rate, now_us);
    pressure_window_.add(report_.pressure, now_us);
    report_.smoothed_rate = rate_window_.mean(now_us);
    report_.smoothed_pressure = pressure_window_.mean(now_us);
    if (liquid_logging())
      debug_printf(DLOG_TS "Liquid(%d): flow=%.06f, psi=%.02f, dist=%0.4f, time=%d, width=%0.2f, ratio=%0.2f, "
                           "rate=%0.2f, avg_psi=%.02f, avg_rate = %.02f\n",
                   get_current_time_us(), state_, static_cast<double>(report_.flow), static_cast<double>(report_.pressure),
                   static_cast<double>(distance_ft), static_cast<int>(elapsed_us), static_cast<double>(width),
                   static_cast<double>(width_factor_), static_cast<double>(report_.applied_rate),
                   static_cast<double>(report_.smoothed_pressure), static_cast<double>(report_.smoothed_rate));
  } else {
    report_.averaging = 0;
    report_.smoothed_pressure = report_.pressure;
    report_.smoothed_rate = report_.applied_rate;
    if (liquid_logging())
      debug_printf(DLOG_TS "Liquid(%d): flow=%.06f, psi=%.02f, dist=%0.4f, time=%d, width=%0.2f, ratio=%0.2f, "
                           "rate=%0.2f, NO AVG\n",
                   get_current_time_us(), state_, static_cast<double>(report_.flow), static_cast<double>(report_.pressure),
                   static_cast<double>(distance_ft), static_cast<int>(elapsed_us), static_cast<double>(width),
                   static_cast<double>(width_factor_), static_cast<double>(report_.applied_rate));
  }
  // The interval is closed even when no rate came out, so flow or distance from it can't leak into
  // the next one.
  rate_time_us_ = now_us;
  distance_ft_ = 0.0f;
}

void LiquidRateControl::alarm_step(const PlanterConfig& config, int64_t now_us) {
  const auto& crop = veltrin::config::active_crop(config);
  const bool pressure_off = report_.smoothed_pressure < crop.liquid_pressure_threshold_min() ||
                            report_.smoothed_pressure > crop.liquid_pressure_threshold_max();
  report_.pressure_status = report_.pressure_present != 0 && pressure_off ? kLiquidStatusAlarm : kLiquidStatusNormal;
  // The limit is an absolute difference in either direction: with a target of 20 and a limit of 3,
  // 16.5 is off and 17 is still normal.
  const bool rate_off = std::fabs(report_.target_rate - report_.smoothed_rate) > crop.liquid_flow_deviation_limit();
  report_.rate_status = report_.flow_present != 0 && rate_off ? kLiquidStatusAlarm : kLiquidStatusNormal;
  const bool off = report_.pressure_status == kLiquidStatusAlarm || report_.rate_status == kLiquidStatusAlarm;
  // The filter is fed in inactive states too, but the alarm itself shows only in an active one.
  alarm_filter_.set(now_us, off);
  const int32_t was = report_.alarm;
  report_.alarm = active() && alarm_filter_.get(now_us) ? 1 : 0;
  // Posted only on the step from 0 to 1, so a standing alarm sends it once.
  if (report_.alarm == 1 && was == 0 && opt::virtual_incab != 0)
    ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_virtual_incab_status(kLiquidIncabAlarmStatus));
  low_rate_step(now_us);
  under_rate_step(now_us);
}

void LiquidRateControl::low_rate_step(int64_t now_us) {
  // Without a flow reading the filter isn't fed and the event keeps its last state.
  if (!active() || report_.flow_present == 0) return;
  const double rate = report_.smoothed_rate;
  const double target = report_.target_rate;
  // The limits to raise and to clear differ, so a rate near one of them doesn't make the event
  // flicker. With a target of 10 it is wanted below 1 and, once raised, until the rate passes 5 or
  // the section goes inactive.
  const bool wanted =
      (section_active_ && rate < 0.1 * target) || (event_790_ && !(!section_active_ || rate > 0.5 * target));
  low_rate_filter_.set(now_us, wanted);
  if (!low_rate_filter_.poll_changed(now_us)) return;
  event_790_ = low_rate_filter_.get(now_us);
  post_liquid_event(kLowRateEvent, event_790_);
}

// Watches the planting controller only, and only in a mode that is neither 0 nor switched off.
// With a target of 20 the event is wanted below 10 and, once raised, stays wanted until the rate
// passes 15, planting stops or the mode leaves that set.
void LiquidRateControl::under_rate_step(int64_t now_us) {
  if (state_ != kPlantingActive || report_.flow_present == 0) return;
  const double rate = report_.smoothed_rate;
  const double target = report_.target_rate;
  const bool automatic = report_.vr_mode != 0 && report_.vr_mode != kLintrelLiquidSwitchedOff;
  const bool wanted =
      (planting_ && automatic && rate < 0.5 * target) || (event_791_ && !(!planting_ || !automatic || rate > 0.75 * target));
  under_rate_filter_.set(now_us, wanted);
  if (!under_rate_filter_.poll_changed(now_us)) return;
  event_791_ = under_rate_filter_.get(now_us);
  post_liquid_event(kUnderRateEvent, event_791_);
}

int LiquidRateControl::set_manual_rate(double rate, int64_t now_us) {
  if (!active()) return 0;
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well. 0
  // and kMaxManualRate themselves are accepted.
  if (!(rate >= 0.0 && rate <= kMaxManualRate)) {
    Gui::Popup popup;
    popup.set_text(TextSpec{0, kLiquidRateRefused, nullptr});
    popup.post();
    return 0;
  }
  report_.manual_rate = rate;
  send_report(now_us);
  send_manual_rate(kLiquidModeUnchanged, now_us);
  return 1;
}

// Unlike set_manual_rate it shows no popup and doesn't call send_manual_rate, which would mirror
// the rate back to the sharing displays.
void LiquidRateControl::set_manual_rate_from_peer(double rate) {
  if (active() && rate >= 0.0 && rate <= kMaxManualRate) report_.manual_rate = rate;
}

void LiquidRateControl::set_vr_mode(int mode, int64_t now_us) {
  if (!active() || mode < 0 || mode > kLintrelLiquidDefaultRate) return;
  // Switching into manual starts from the present target, so the rate doesn't jump: a target of
  // 12.5 becomes the manual rate. The default rate serves when there is no target, and a repeated
  // manual request keeps the operator's rate.
  if (mode == kLintrelLiquidManualRate && report_.vr_mode != kLintrelLiquidManualRate)
    report_.manual_rate = report_.target_rate > 0.0 ? report_.target_rate : report_.default_rate;
  send_report(now_us);
  send_manual_rate(mode, now_us);
}

void LiquidRateControl::send_report(int64_t now_us) {
  // Set on immediate sends too, so the next periodic report comes a full second after the latest
  // one of either kind.
  gui_time_us_ = now_us;
  // A waiting side-dressing controller reports as side-dressing too, so
  // its figures never stand in the planting status.
  const bool sidedress = state_ == kSidedressActive || state_ == kSidedressInactive;
  post_gui_block(sidedress ? GUI_DATA_IN_SIDEDRESS_STATUS : GUI_DATA_IN_LIQUID_STATUS, report_);
}

void LiquidRateControl::send_report_if_due(int64_t now_us) {
  if (now_us - gui_time_us_ >= kLiquidSecondUs) send_report(now_us);
}

void LiquidRateControl::send_manual_rate(int32_t mode, int64_t now_us) const {
  const PlanterControlStamp stamp = planter_control_stamp(now_us);
  const PlanterControlLiquidVrModePacket packet{PLANTER_CONTROL_IN_LIQUID_VR_MODE, stamp.seconds, stamp.microseconds,
                                                mode, report_.manual_rate};
  // The mirror carries the rate but not the mode. Its raw bytes are sent, so it is
  // value-initialised before its fields are set.
  if (display_sharing_is_enabled()) {
    ThreadComm::DcLiquidManualRatePacket mirror{};
    mirror.header.type = ThreadComm::DC_PACKET_TYPE_LIQUID_VR_MANUAL_RATE;
    mirror.manual_rate = report_.manual_rate;
    remote_display_send(std::span(reinterpret_cast<const uint8_t*>(&mirror), sizeof mirror));
  }
  // The queue supplies the memory, so the packet is built in place there and must be complete
  // before it is posted.
  void* memory = ThreadComm::planter_control_in_alloc(sizeof packet);
  ThreadComm::planter_control_in_post(new (memory) PlanterControlLiquidVrModePacket(packet));
}
