/*
 * Decides whether automatic down force control is enabled and active, and tells the modules and
 * screens about it. A tick works out module presence, holds, events and fallbacks in one shared
 * block; the other methods change the same block on operator requests or incoming data. Control
 * packets are built from that block, so a change must be written there before they are sent. The
 * tick depends on its order: settings are loaded before they are compared, and event flags are set
 * before the tracker runs over them.
 */
#include "dataproc/down_force/control/down_force_supervisor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config_manager/change_classes.h"
#include "dataproc/down_force/down_force_settings.h"
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/comm_in_cpm_packets.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "syslog/event_definition.h"

namespace {

using veltrin::config::PlanterConfig;
using DownForceSettings = veltrin::config::PlanterConfig_DownForce;
using NimbrelSettings = veltrin::config::PlanterConfig_Nimbrel;

constexpr int32_t kNimbrelComponent = 5;
constexpr int32_t kFirstEventCode = 500;
constexpr int32_t kEndEventCode = 590;
constexpr int32_t kLastTrackedGroup = 16;
constexpr int32_t kEventModuleNotPresent = 501;
constexpr int32_t kEventMultipleResets = 502;
constexpr int32_t kEventInvalidAirBag = 584;
constexpr int32_t kEventModuleReset = 585;
constexpr int32_t kEventLackOfData = 588;
constexpr int32_t kEventLiftSwitch = 589;
constexpr int32_t kEventKalvornLackOfPins = 972;
constexpr int32_t kMultipleResets = 11;
constexpr int32_t kModeManual = DownForceSettings::CONTROL_MODE_MANUAL;

// The definition of a blocking Nimbrel event, or null.
const system_log_event_definition_t* blocking_definition(int32_t code) {
  const system_log_event_definition_t* definition = syslog_lookup_event(code);
  // An event that switches the system off blocks enabling unless its definition allows a restart.
  // Components above 16 do not block.
  if (definition == nullptr || definition->system_id != kNimbrelComponent ||
      definition->component_id > kLastTrackedGroup || !definition->switches_off || definition->allows_restart) {
    return nullptr;
  }
  return definition;
}

}  // namespace

// The tracker holds spans into block_ and tracker_levels_, and its callbacks capture this. Both
// members are declared before it so that they exist when it is built, and the object must stay at
// one address. Assigning a new value to block_ keeps the same storage.
DownForceSupervisor::DownForceSupervisor(DownForceOutputs& outputs)
    : outputs_(outputs),
      tracker_(
          kNimbrelComponent, kFirstEventCode, kEndEventCode, std::span(block_.event_flags), std::span(tracker_levels_),
          [this](int32_t code, const system_log_event_definition_t&, bool on, bool) {
            outputs_.post_tracked_event(code, on);
            return true;
          },
          [this](int32_t code, int32_t level) {
            const auto severity = static_cast<uint8_t>(level);
            if (code == 507 || code == 508) tracker_levels_[14] = std::max(tracker_levels_[14], severity);
            if (code == 553) tracker_levels_[15] = std::max(tracker_levels_[15], severity);
          }) {
  // A threshold is clamped to 0 or more, so -1 matches none and a row's first one is sent even
  // without force.
  sent_thresholds_.fill(-1);
}

void DownForceSupervisor::load_settings(const PlanterConfig& config) {
  const auto& down_force = config.down_force();
  const auto& nimbrel = config.nimbrel();
  const auto& kalvorn = config.kalvorn();
  block_.air_spring_type = nimbrel.air_spring_type();
  block_.down_airbag_count = static_cast<int32_t>(nimbrel.down_airbag_count());
  block_.row_count = down_force_row_count(config);
  block_.control_mode = down_force.control_mode();
  block_.margin_target = down_force.margin_target();
  block_.lift_override_force = down_force.lift_override_force();
  block_.control_min_force = nimbrel.control_min_force();
  block_.control_max_force = nimbrel.control_max_force();
  block_.applied_force_min = kalvorn.applied_force_min();
  block_.applied_force_max = kalvorn.applied_force_max();
  block_.response_mode = static_cast<uint8_t>(kalvorn.response_mode());
  // The pressure targets are taken from the settings with Kalvorn alone; otherwise the block keeps
  // what it holds.
  if (ThreadComm::kalvorn_down_force(config)) {
    block_.down_pressure_target = down_force.down_pressure_target();
    block_.lift_pressure_target = down_force.lift_pressure_target();
  }
}

// Wipes the whole block, including the enabled state and event flags, so a caller that must keep a
// value saves it first, as the tick does. The settings are loaded last because the wipe would
// erase them.
void DownForceSupervisor::init(const PlanterConfig& config) {
  block_ = DownForceControlState{};
  store_nimbrel_rates(ThreadComm::DownForceRates{});
  load_settings(config);
}

void DownForceSupervisor::reset_outputs(bool full, const PlanterConfig& config, int32_t system_mode) {
  if (full) {
    init(config);
    block_.enabled = block_.active = 0;
  }
  block_.group_levels.fill(0);
  send_control_packets(config, system_mode);
  post();
}

void DownForceSupervisor::post() {
  // The comparison is byte by byte, so the copy is made with memcpy to carry padding along; an
  // assignment could leave it different and cause needless posts. posted_once_ lets the first post
  // through even when the block equals the initial copy.
  if (posted_once_ && std::memcmp(&block_, &last_posted_, sizeof block_) == 0) return;
  std::memcpy(&last_posted_, &block_, sizeof block_);
  posted_once_ = true;
  outputs_.post_gui(GUI_DATA_IN_DOWN_FORCE_CONTROL, &block_, sizeof block_);
}

void DownForceSupervisor::share_enabled(bool force) {
  if (!force && block_.enabled == last_shared_) return;
  outputs_.share_enabled(block_.enabled);
  last_shared_ = block_.enabled;
}

void DownForceSupervisor::clear_holds() {
  block_.auto_hold = block_.auto_hold_released = block_.operator_hold = 0;
  block_.hold_time_remaining = 0.0f;
}

void DownForceSupervisor::set_enabled(bool on) {
  const int32_t value = on ? 1 : 0;
  if (value != block_.enabled) outputs_.commit_system_enabled(on);
  block_.enabled = block_.active = value;
  clear_holds();
  // Stops the tick from later replacing this choice with the stored system_enabled setting, which
  // it otherwise adopts when planter control is first reported.
  first_tick_done_ = true;
}

void DownForceSupervisor::commit_disabled() {
  outputs_.commit_system_enabled(false);
  block_.enabled = block_.active = 0;
  clear_holds();
}

// Returns at the first reason found, so an unavailable module hides the events. Kalvorn is judged
// by the blocking flag of its row modules, Nimbrel by its event flags from 500 to 589.
int DownForceSupervisor::refusal_check(const char* action, std::string& text, bool kalvorn) const {
  char buffer[512];
  if (block_.module_state != 1) {
    text = kalvorn ? TextSpec{0,
                              "The Kalvorn Module is not currently available.  Refer to the Kalvorn Diagnostics "
                              "screen for more details.",
                              nullptr}
                         .translated()
                   : TextSpec{0,
                              "The Nimbrel Module is not currently available.  Refer to the Nimbrel Diagnostics "
                              "screen for more details.",
                              nullptr}
                         .translated();
    return 0;
  }
  if (kalvorn) {
    if (block_.row_modules_blocking == 0) return 1;
    std::snprintf(buffer, sizeof buffer,
                  "The Kalvorn System cannot be %s due to active error events.  Refer to the Kalvorn Diagnostics "
                  "screen for more details.  After resolving the problems, perform a Reset Modules operation.",
                  action);
    text = buffer;
    return 0;
  }
  int blocking = 0;
  const system_log_event_definition_t* first = nullptr;
  for (int32_t code = kFirstEventCode; code < kEndEventCode; ++code) {
    if (block_.event_flags[static_cast<std::size_t>(code - kFirstEventCode)] == 0) continue;
    const system_log_event_definition_t* definition = blocking_definition(code);
    if (definition == nullptr) continue;
    if (blocking++ == 0) first = definition;
  }
  if (blocking == 0) return 1;
  if (blocking == 1) {
    std::snprintf(buffer, sizeof buffer,
                  "The Nimbrel System cannot be %s due to the following error event:  '%s'.  After resolving "
                  "the problem, perform a Reset Modules operation from the Diagnostics Tab.",
                  action, first->title.translated());
  } else {
    std::snprintf(buffer, sizeof buffer,
                  "The Nimbrel System cannot be %s due to multiple error events.  Refer to the Nimbrel Diagnostics "
                  "screen for more details.  After resolving the problems, perform a Reset Modules operation.",
                  action);
  }
  text = buffer;
  return 0;
}

// Switching on must pass the refusal check, switching off need not. A request for the state
// already in force sends no packets and returns 1.
int DownForceSupervisor::enable(bool on, const PlanterConfig& config, int32_t system_mode) {
  const bool kalvorn = ThreadComm::kalvorn_down_force(config);
  int result = 1;
  std::string refusal;
  if (on && block_.enabled == 0) {
    if (refusal_check(TextSpec{0, "enabled", nullptr}.translated(), refusal, kalvorn) == 0) {
      result = 0;
    } else {
      set_enabled(true);
      result = send_control_packets(config, system_mode);
    }
  } else if ((on ? 1 : 0) != block_.enabled) {
    set_enabled(on);
    result = send_control_packets(config, system_mode);
  }
  post();
  if (on && result == 0) {
    outputs_.show_popup(!refusal.empty()
                            ? refusal
                            : std::string(TextSpec{0, "Error enabling down force control.", nullptr}.translated()));
  }
  return result;
}

void DownForceSupervisor::hold_request(const PlanterConfig& config, int32_t system_mode) {
  if (block_.enabled == 0) return;
  if (block_.auto_hold != 0) {
    block_.auto_hold = 0;
    // Without this mark the next tick would set the auto hold again while rows are still failed.
    // Lifting the planter or disabling control drops the mark.
    block_.auto_hold_released = 1;
    block_.operator_hold = 0;
    block_.active = 1;
    send_control_packets(config, system_mode);
    post();
    return;
  }
  if (block_.active != 0) {
    block_.operator_hold = 1;
    block_.active = 0;
    // When nothing was sent no time is added, so the next tick finds none left and ends the
    // operator hold.
    if (send_control_packets(config, system_mode) == 0) {
      post();
      return;
    }
  }
  // Requests add up: with a control_hold_time of 30, two in a row give 60 seconds, less what the
  // ticks have counted down.
  block_.hold_time_remaining += static_cast<float>(config.down_force().control_hold_time());
  post();
}

// Returns 0 in system mode 4, where no packet goes out; the enabled state is shared in either
// case. The control module gets its set-up for both systems, while the kv command is skipped with
// Kalvorn.
int DownForceSupervisor::send_control_packets(const PlanterConfig& config, int32_t system_mode) {
  int sent = 0;
  if (system_mode != 4) {
    if (!ThreadComm::kalvorn_down_force(config)) {
      auto command = std::make_unique<ThreadComm::comm_in_kv_control_data_cmd>();
      command->value = {block_.enabled, block_.active, block_.row_count, block_.health_step, 255, 0};
      outputs_.send_command(std::move(command));
    }
    ThreadComm::CpmAdfSetup setup;
    setup.setup_flag = block_.enabled != 0 && block_.active != 0 ? 1 : 0;
    setup.mode = static_cast<uint16_t>(block_.control_mode);
    setup.a = block_.margin_target;
    setup.b = veltrin::config::down_force_pressure_to_force(config, block_.down_pressure_target, false);
    setup.c = veltrin::config::down_force_pressure_to_force(config, block_.lift_pressure_target, true);
    setup.d = block_.lift_override_force;
    setup.e = block_.applied_force_min;
    setup.f = block_.applied_force_max;
    setup.g = block_.lift_override_mode;
    setup.h = block_.response_mode;
    setup.i = block_.option_byte;
    outputs_.send_command(std::make_unique<ThreadComm::comm_in_cpm_adf_setup>(setup));
    sent = 1;
  }
  share_enabled(false);
  return sent;
}

void DownForceSupervisor::send_row_packets(const DownForceStatus& status) {
  auto srm = std::make_unique<ThreadComm::comm_in_srm_downforce_control>();
  auto tk = std::make_unique<ThreadComm::comm_in_tk_downforce_control>();
  for (std::size_t r = 0; r < kDownForceBlockRows; ++r) {
    const DownForceRowStatus& row = status.rows[r];
    const bool disabled = (row.sensor_flags & kLoadSensorDisabled) != 0;
    const bool faulted = (row.sensor_flags & kLoadSensorFaulted) != 0;
    const bool attention = (row.sensor_flags & kLoadSensorAttention) != 0;
    const bool selected = row.selected != 0;
    // The two packets number their bits differently: selected is 8 here but 4 in the tk packet,
    // which has no attention bit. A row both disabled and selected gives 9 here and 5 there.
    srm->port_enables[r] =
        static_cast<uint8_t>((disabled ? 1 : 0) | (faulted ? 2 : 0) | (attention ? 4 : 0) | (selected ? 8 : 0));
    tk->row_flags[r] = static_cast<uint8_t>((disabled ? 1 : 0) | (faulted ? 2 : 0) | (selected ? 4 : 0));
  }
  outputs_.send_command(std::move(srm));
  outputs_.send_command(std::move(tk));
}

void DownForceSupervisor::send_low_thresholds(const PlanterConfig& config, bool force) {
  if (ThreadComm::kalvorn_down_force(config)) return;
  const int rows = std::min(down_force_row_count(config), down_force_sensor_count(config));
  for (int row = 0; row < rows; ++row) {
    if (!connector_present_[static_cast<std::size_t>(row)]) continue;
    const auto& sensor = config.sensors().load().row(row);
    const float factor = sensor.gain();
    // Adding 0.999 before the cast rounds up: gain 0.3 and zero offset 100 give 66.667 + 100 +
    // 0.999 = 167.666, stored as 167. A gain of zero or less gives 0 and avoids the division.
    const double value = factor > 0.0f ? 20.0 / factor + sensor.zero_offset() + 0.999 : 0.0;
    const auto threshold = static_cast<int32_t>(std::clamp(value, 0.0, 65535.0));
    int32_t& sent = sent_thresholds_[static_cast<std::size_t>(row)];
    if (!force && threshold == sent) continue;
    outputs_.send_command(std::make_unique<ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd>(row, threshold));
    debug_printf(DLOG_TS "SET_DOWN_FORCE_LOW_THRESHOLD:  %0.3f %0.3f %d:  %d %d\n", get_current_time_us(), 20.0,
                 static_cast<double>(factor), sensor.zero_offset(), row, threshold);
    sent = threshold;
  }
}

void DownForceSupervisor::set_option(uint8_t option, const PlanterConfig& config, int32_t system_mode) {
  block_.option_byte = option;
  send_control_packets(config, system_mode);
  post();
}

void DownForceSupervisor::on_control_module_status(float lift_force, float supply_pressure, float value_2,
                                                   uint8_t status_byte, const PlanterConfig& config) {
  if (!ThreadComm::kalvorn_down_force(config)) return;
  block_.lift_force = lift_force;
  block_.lift_pressure = veltrin::config::down_force_force_to_pressure(config, lift_force, true);
  block_.supply_pressure = supply_pressure;
  block_.supply_pressure_reported = 1;
  block_.cpm_status_2 = value_2;
  block_.cpm_status_byte = status_byte;
  post();
}

void DownForceSupervisor::on_row_forces(const uint16_t (&forces)[kDownForceBlockRows]) {
  for (std::size_t r = 0; r < kDownForceBlockRows; ++r) {
    // A raw 1500 becomes 1.5.
    block_.rows[r].applied_force = static_cast<float>(forces[r]) / 1000.0f;
  }
  post();
}

void DownForceSupervisor::store_error_bits(const uint8_t (&bits)[9]) {
  // Event 569 lies past the last error bit and keeps its flag.
  constexpr uint8_t kMask[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F};
  tracker_.set_from_bits(503, 568, std::span<const uint8_t>(bits), std::span<const uint8_t>(kMask));
}

void DownForceSupervisor::set_event_flag(int32_t code, bool on) {
  // There is no range check, so the code must lie in 500 to 589. The Kalvorn event 972 falls
  // outside and is posted directly instead.
  block_.event_flags[static_cast<std::size_t>(code - kFirstEventCode)] = on ? 1 : 0;
}

// Compares the block with what the previous call recorded and records the new values at once, so a
// change is reported a single time. The block must already hold the current settings, which is why
// the tick loads them earlier.
bool DownForceSupervisor::settings_changed(const PlanterConfig& config) {
  DownForceSentSettings now;
  now.control_mode = block_.control_mode;
  now.margin_target = block_.margin_target;
  now.down_pressure_target = block_.down_pressure_target;
  now.lift_pressure_target = block_.lift_pressure_target;
  now.lift_override_force = block_.lift_override_force;
  now.control_min_force = block_.control_min_force;
  now.control_max_force = block_.control_max_force;
  now.applied_force_min = block_.applied_force_min;
  now.applied_force_max = block_.applied_force_max;
  now.response_mode = block_.response_mode;
  now.health_step = block_.health_step;
  now.row_count = block_.row_count;
  bool changed = !(now == sent_);
  sent_ = now;
  const auto mode = static_cast<uint8_t>(config.kalvorn().lift_override_mode());
  if (mode != block_.lift_override_mode) {
    block_.lift_override_mode = mode;
    changed = true;
  }
  return changed;
}

void DownForceSupervisor::supervise_sensors(const PlanterConfig& config, const DownForceTickInputs& in, bool kalvorn,
                                            bool& fallback) {
  const bool running = block_.enabled != 0 && in.run_state == 2 && in.system_mode != 1 && in.system_mode != 2;
  const bool watching =
      running && !config.nimbrel().disable_events() && config.down_force().control_mode() != kModeManual;
  // Nimbrel needs three active sensors, Kalvorn one. The shortage must last without a break:
  // starting at 100 s it triggers the fallback at 115 s, and one tick with enough sensors restarts
  // the count.
  if (watching && in.active_sensors < (kalvorn ? 1 : 3)) {
    if (few_sensors_since_us_ < 0) few_sensors_since_us_ = in.now_us;
    if (in.now_us - few_sensors_since_us_ >= kFewSensorsUs) {
      fallback = true;
      if (kalvorn) {
        outputs_.post_event(kEventKalvornLackOfPins, 0, true, "");
      } else {
        set_event_flag(kEventLackOfData, true);
      }
    }
  } else {
    few_sensors_since_us_ = -1;
  }
  const bool lifted_planting = in.lifted && in.lift_counter != 0 && in.planting_state == 1;
  lift_switch_event_ = false;
  // The contradiction between lift switch and planting state must last 30 seconds. It raises an
  // event but, unlike the sensor shortage, does not ask for the fallback.
  if (running && !kalvorn && lifted_planting) {
    if (lift_switch_since_us_ < 0) lift_switch_since_us_ = in.now_us;
    lift_switch_event_ = in.now_us - lift_switch_since_us_ >= kLiftSwitchUs;
    if (lift_switch_event_) set_event_flag(kEventLiftSwitch, true);
  } else {
    lift_switch_since_us_ = -1;
  }
}

void DownForceSupervisor::run_event_tracker(const DownForceTickInputs& in,
                                            const std::array<uint8_t, kDownForceEventGroups>& base) {
  const EventStatusRange::Outcome outcome = tracker_.process();
  for (std::size_t group = 0; group < kDownForceEventGroups; ++group) {
    const uint8_t raised = tracker_levels_[group];
    // A tracked level counts from 2 upwards: with a base of 0, a level of 1 leaves the group at 0,
    // while 3 makes it 3.
    block_.group_levels[group] = raised > 1 ? std::max(base[group], raised) : base[group];
  }
  block_.row_modules_blocking = in.row_modules_blocking ? 1 : 0;
  // An alarm switches control off here; the tick sees that enabled changed and sends the packets.
  // Holds are cleared by the next tick.
  if (outcome.alarm_raised && block_.enabled != 0) {
    outputs_.commit_system_enabled(false);
    block_.enabled = block_.active = 0;
  }
}

void DownForceSupervisor::tick(const PlanterConfig& config, const DownForceTickInputs& in) {
  const double elapsed_s = ticked_ ? static_cast<double>(in.now_us - last_tick_us_) / 1e6 : 0.0;
  // The clocks start at the first tick, so a module gets the full 10 seconds to report before it
  // counts as lost. The two event timers use a negative value for not running; their default of 0
  // would read as a start at time zero.
  if (!ticked_) {
    last_present_us_ = in.now_us;
    last_post_us_ = in.now_us;
    few_sensors_since_us_ = lift_switch_since_us_ = -1;
  }
  ticked_ = true;
  last_tick_us_ = in.now_us;
  const bool kalvorn = ThreadComm::kalvorn_down_force(config);
  bool changed = false;

  // Entering Kalvorn, which includes a first tick already on it, rebuilds the block from the
  // settings; the enabled state is carried across the wipe.
  if (kalvorn && !kalvorn_before_) {
    const int32_t enabled = block_.enabled;
    init(config);
    block_.enabled = block_.active = enabled;
    block_.event_flags.fill(0);
    changed = true;
  }
  kalvorn_before_ = kalvorn;
  // The stored setting is adopted once, and not at all if set_enabled has already run.
  if (in.planter_control_reported && !first_tick_done_) {
    block_.enabled = block_.active = config.down_force().system_enabled() ? 1 : 0;
    first_tick_done_ = true;
    changed = true;
  }

  if (kalvorn) {
    int32_t state = 0;
    // One present module settles the state, while a missing one is remembered in case none is
    // present: states 3 then 1 with both flag bits set give 1.
    for (const uint8_t module : in.row_module_states) {
      if (module == 1 && (in.incab_down_force_flags & 0x02) != 0) {
        state = 1;
        break;
      }
      if (module == 3 && (in.incab_down_force_flags & 0x01) != 0 && state == 0) state = 3;
    }
    block_.module_state = state;
  } else {
    block_.module_state = in.nimbrel_module_state;
  }
  if (block_.module_state == 1) last_present_us_ = in.now_us;

  if (block_.enabled != 0) {
    if (in.now_us - last_present_us_ > kModuleLostUs) {
      commit_disabled();
      changed = true;
    } else {
      block_.hold_time_remaining = std::max(0.0f, block_.hold_time_remaining - static_cast<float>(elapsed_s));
      if (in.lifted) block_.auto_hold_released = 0;
      const bool auto_hold = in.failed_rows >= 1 &&
                             config.down_force().control_auto_hold() == DownForceSettings::CONTROL_AUTO_HOLD_ENABLED &&
                             !kalvorn && block_.auto_hold_released == 0;
      if (auto_hold && block_.auto_hold == 0 && opt::d_downforce != 0) {
        debug_printf(DLOG_TS "Downforce auto hold on: %d failed rows\n", get_current_time_us(), in.failed_rows);
      }
      block_.auto_hold = auto_hold ? 1 : 0;
      // An auto hold replaces the operator's hold, so no leftover time resumes after it.
      if (auto_hold) block_.hold_time_remaining = 0.0f;
      block_.operator_hold = !auto_hold && block_.hold_time_remaining > 0.0f ? 1 : 0;
      block_.active = block_.auto_hold == 0 && block_.operator_hold == 0 && block_.boundary_hold != 1 ? 1 : 0;
    }
  } else {
    // This also forgets an earlier release, so enabling again starts with the auto hold armed.
    clear_holds();
    block_.active = 0;
  }

  // Groups start at 1 and drop to 0 where the air spring type lacks that side; type NONE passes
  // both tests and clears both sets.
  std::array<uint8_t, kDownForceEventGroups> base{};
  base.fill(1);
  const int32_t springs = config.nimbrel().air_spring_type();
  if (springs == NimbrelSettings::AIR_SPRING_TYPE_DOWNFORCE_ONLY || springs == NimbrelSettings::AIR_SPRING_TYPE_NONE) {
    for (const std::size_t group : {6, 9, 10, 13}) base[group] = 0;
  }
  if (springs == NimbrelSettings::AIR_SPRING_TYPE_LIFT_ONLY || springs == NimbrelSettings::AIR_SPRING_TYPE_NONE) {
    for (const std::size_t group : {5, 7, 8, 12}) base[group] = 0;
  }

  const bool nimbrel_events = in.system_mode != 2 && !kalvorn;
  set_event_flag(kEventModuleNotPresent, nimbrel_events && block_.module_state == 3);
  // A jump of several resets posts one event. The count is stored even while events are off, so
  // resets from that time are not reported later.
  if (nimbrel_events && in.nimbrel_reset_count > last_reset_count_) {
    outputs_.post_event(kEventModuleReset, 0, true, "");
  }
  last_reset_count_ = in.nimbrel_reset_count;
  set_event_flag(kEventMultipleResets, nimbrel_events && in.nimbrel_reset_count >= kMultipleResets);

  load_settings(config);
  set_event_flag(kEventInvalidAirBag,
                 springs == NimbrelSettings::AIR_SPRING_TYPE_NONE && in.nimbrel_present && in.system_mode != 2 &&
                     config.down_force().down_force_system() == DownForceSettings::DOWN_FORCE_SYSTEM_VT_AIRBAGS);

  bool fallback = false;
  supervise_sensors(config, in, kalvorn, fallback);
  // The tracker may switch control off on an alarm; comparing enabled around it makes the packets
  // go out in the same tick.
  const int32_t enabled_before = block_.enabled;
  run_event_tracker(in, base);
  changed = changed || block_.enabled != enabled_before;
  // supervise_sensors sets both flags anew while their condition lasts, so they are dropped once
  // the tracker has run; otherwise they would stay set after the condition ended.
  set_event_flag(kEventLackOfData, false);
  set_event_flag(kEventLiftSwitch, false);

  // settings_changed stands first so that it runs even when changed is already true; swapped, its
  // record would go stale and cause a second send on the next tick.
  if (settings_changed(config) || changed) send_control_packets(config, in.system_mode);
  share_enabled(false);
  if (in.now_us - last_post_us_ >= kControlPostUs) {
    last_post_us_ = in.now_us;
    post();
  }

  // Manual mode is committed even if an alarm has already disabled control. With control off the
  // sensor timer stops on the next tick, so one shortage causes one fallback.
  if (fallback) {
    outputs_.commit_control_mode(kModeManual);
    if (block_.enabled != 0) {
      set_enabled(false);
      send_control_packets(config, in.system_mode);
    }
    post();
  }
}
