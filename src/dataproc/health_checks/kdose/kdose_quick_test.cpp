/*
 * Runs a timed pump test as a state machine that a periodic tick moves along. start_test fixes the
 * targeted rows and the stage table and sets ACTIVE; the next tick sees that record_.state differs
 * from previous_state_ and does the work of entering the state. Later ticks step through the
 * stages and send the rate and speed commands, while status packets add each row's readings to
 * record_, the result shared by both paths. The last stage ends in a verdict, an event and
 * COMPLETE. Stops pass through the same state change, which commands zero and then sends the stop
 * packet.
 */
#include "dataproc/health_checks/kdose/kdose_quick_test.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

using QuickPlanterConfig = veltrin::config::PlanterConfig;

constexpr int32_t kQuickTestPassedEvent = 1368;
constexpr int32_t kQuickTestFailedEvent = 1369;
constexpr int32_t kQuickTestCancelledEvent = 1370;
constexpr uint32_t kQuickStages = kKDoseQuickStageCount;

// The odd stages 1, 3, 5 and 7 command a rate and may end early once the targeted rows have
// reached it; the even ones, stage 0 included, run for their full duration.
bool quick_stepped_stage(uint32_t stage) { return stage % 2 == 1 && stage < kQuickStages; }

// Reading stages 2, 4, 6, 8 read flow sets 0 to 3.
int32_t quick_flow_set_of_stage(uint32_t stage) {
  // With -1 no statistics are gathered: enter_stage and process_kdose_status_data then leave
  // flow_set_row alone.
  return stage >= 2 && stage < kQuickStages && stage % 2 == 0 ? static_cast<int32_t>(stage / 2 - 1) : -1;
}

// A single duration can already be UINT32_MAX microseconds, about 71.6 minutes, so a plain sum
// could wrap to a small offset and end later stages far too soon.
uint32_t quick_saturating_add(uint32_t a, uint32_t b) { return a > UINT32_MAX - b ? UINT32_MAX : a + b; }

}  // namespace

const char* KDoseQuickTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKDoseQuickStates, state);
}
const char* KDoseQuickTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKDoseQuickStages, stage);
}
const char* KDoseQuickTest::flow_set_name(int32_t flow_set) {
  return test_names::name_of(test_names::kKDoseQuickFlowSets, static_cast<uint32_t>(flow_set));
}

KDoseQuickTest::KDoseQuickTest(ClockSource& clock, HealthCheckOutputs& outputs) : clock_(clock), outputs_(outputs) {
  record_.state = IDLE_STATE;
  // Out of range until the first ACTIVE tick sets a stage, so status packets that arrive before it
  // are ignored.
  record_.stage = UINT32_MAX;
  initialise_record();
  gui_due_ = true;
}

bool KDoseQuickTest::logging() const { return opt::d_kdose_health_check != 0 || opt::d_detailed_log != 0; }
// Both options are needed. A forced test tolerates the master switch being off, but not a module
// network that is down.
bool KDoseQuickTest::forced() const {
  return opt::d_kdose_health_check != 0 && opt::d_health_check_forced_finish != 0;
}

// Clears results only. The stage timings, rates and targeted rows stay, because start_test fills
// them before the ACTIVE tick calls this.
void KDoseQuickTest::initialise_record() {
  record_.start_time = 0;
  record_.modules_reporting = 0;
  for (auto& row : record_.row) row = {0, 1};
  for (auto& flow_set : record_.flow_set_row) {
    for (auto& row : flow_set) {
      row.status = 1;
      row.count = 0;
      row.sum = 0.0f;
    }
  }
  for (auto& stage : record_.stage_table) {
    stage.rows_reached = 0;
    for (auto& row : stage.row) {
      row.responses = 0;
      row.reached = 0;
      row.time_to_reach = kKDoseNotReached;
      row.pump_pressure = 0.0f;
    }
  }
  // Verdicts start as passed and _process_results only lowers them, so they say nothing about a
  // row until that has run.
  record_.all_passed = 1;
}

// A call during a test changes the enabled rows and custom_swath, but not the targeted rows or the
// stage table, which stay as start_test made them.
void KDoseQuickTest::update_config(const veltrin::config::ConfigRef& config) {
  const QuickPlanterConfig& planter_config = config.config();
  rows_.update(planter_config, product_);
  const auto& products = planter_config.fertility().product();
  record_.custom_swath = product_ >= 0 && product_ < products.size() &&
                                 products.Get(product_).swath_control_style() ==
                                     veltrin::config::PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_CUSTOM
                             ? 1
                             : 0;
}

void KDoseQuickTest::start_test(int32_t product, const veltrin::config::ConfigRef& config,
                                const KDoseProductView& view) {
  if (logging()) {
    debug_printf(DLOG_TS "KDoseQuickTest start_test() product=%d state=%s\n", get_current_time_us(), product,
                 state_name(record_.state));
  }
  // A running test keeps its product, rows and timings; a second start has no effect.
  if (record_.state == ACTIVE) return;
  product_ = product;
  // Every start is acted on, also after a stop in the same state.
  previous_state_ = IDLE_STATE;
  update_config(config);
  gui_due_ = true;
  // An unsuitable system or product does not fail silently: the next tick enters STOPPED_ERROR,
  // which posts the failed event.
  if (config.config().fertility().fertility_system() != veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
      (product != 0 && product != 1)) {
    record_.state = STOPPED_ERROR;
    return;
  }
  // Needs the enabled rows that update_config has just refreshed for this product.
  record_.rows_targeted = rows_.target(view, product);
  int listed = 0;
  for (int row = 0; row < kKDoseTestRows; ++row) {
    // Packs the row indices to the front, so the first rows_targeted entries are the valid ones.
    // Targeted rows 0, 2 and 5 give the list 0, 2, 5.
    if (rows_.targeted[static_cast<std::size_t>(row)]) record_.targeted_row[listed++] = row;
  }
  build_stage_table(config);
  record_.state = ACTIVE;
}

void KDoseQuickTest::build_stage_table(const veltrin::config::ConfigRef& config) {
  const auto& product = config.config().fertility().product(product_);
  // The clamps keep 0 <= minimum <= default <= maximum for ordinary numbers. With a default of 20,
  // a configured minimum of 25 becomes 20, and so does a configured maximum of 15.
  record_.rate_default = std::max(product.default_rate(), 0.0f);
  record_.rate_min = std::min(std::max(product.target_rate_minimum(), 0.0f), record_.rate_default);
  record_.rate_max = std::max(product.target_rate_maximum(), record_.rate_default);
  record_.speed_min = product.target_speed_minimum();
  record_.speed_mid = kSpeedMid;
  record_.speed_max = product.target_speed_maximum();
  const uint32_t off_us = kdose_seconds_us(product.pump_cal_stepped_to_off_time());
  const uint32_t settling_us = kdose_seconds_us(product.pump_cal_at_rate_settling_time());
  const uint32_t recording_us = kdose_seconds_us(product.pump_cal_at_rate_recording_time());
  // Errors are percentages of the minimum and maximum rates. With a maximum of 30 and 10 percent
  // allowed, tol_max is 3; the default stages use it too, so a default of 20 accepts 17 to 23.
  const float tol_min = product.min_rate_target_allowed_error() / 100.0f * record_.rate_min;
  const float tol_max = product.max_rate_target_allowed_error() / 100.0f * record_.rate_max;

  struct StageSetting {
    bool sets_rate;
    float rate;
    bool sets_speed;
    float speed;
    uint32_t duration;
    float tolerance;
  };
  // One entry per stage, in the order of the Stage enum. An entry that does not set a rate or
  // speed inherits the one before it, so each reading stage holds what its stepped stage
  // commanded.
  const StageSetting settings[kQuickStages] = {
      {true, 0.0f, true, kSpeedMid, off_us, 0.0f},
      {true, record_.rate_default, false, 0.0f, settling_us, tol_max},
      {false, 0.0f, false, 0.0f, recording_us, tol_max},
      {true, record_.rate_max, true, record_.speed_max, settling_us, tol_max},
      {false, 0.0f, false, 0.0f, recording_us, tol_max},
      {true, record_.rate_min, true, record_.speed_min, settling_us, tol_min},
      {false, 0.0f, false, 0.0f, recording_us, tol_min},
      {true, 0.0f, true, record_.speed_min, settling_us, kClosedTolerance},
      {false, 0.0f, false, 0.0f, recording_us, kClosedTolerance},
  };
  float rate = 0.0f;
  float speed = 0.0f;
  uint32_t offset = 0;
  for (uint32_t s = 0; s < kQuickStages; ++s) {
    const StageSetting& setting = settings[s];
    if (setting.sets_rate) rate = setting.rate;
    if (setting.sets_speed) speed = setting.speed;
    KDoseQuickTestRecord::Stage& stage = record_.stage_table[s];
    // Begin and end are equal, so a stage holds one rate and one speed, and changes happen only
    // where two stages meet.
    stage.rate_begin = stage.rate_end = rate;
    stage.speed_begin = stage.speed_end = speed;
    stage.tolerance = setting.tolerance;
    stage.duration = setting.duration;
    stage.start_offset = offset;
    offset = quick_saturating_add(offset, setting.duration);
  }
  // duration shrinks when stages end early; total_duration keeps the planned length.
  record_.total_duration = record_.duration = offset;
}

void KDoseQuickTest::stop_test() {
  if (record_.state != ACTIVE) {
    if (logging()) {
      debug_printf(DLOG_TS "KDoseQuickTest stop_test() ignored in state=%s\n", get_current_time_us(),
                   state_name(record_.state));
    }
    return;
  }
  record_.state = STOPPED_USER;
  gui_due_ = true;
  // Acts on the stop at once, so the zero and stop packets do not wait for the next tick.
  _update_state();
}

void KDoseQuickTest::update_state(uint8_t switches, const system_info_data& info) {
  // The network must be up in every case; the master switch counts only when the test is not
  // forced.
  const uint32_t switches_ok = module_network_up(info) && ((switches & kSwitchMasterPlantOff) == 0 || forced()) ? 1 : 0;
  if (switches_ok != record_.switches_ok) gui_due_ = true;
  record_.switches_ok = switches_ok;
  _update_state();
}

void KDoseQuickTest::_update_state() {
  const int64_t now = clock_.monotonic_us();
  // Checked before the state comparison, so the stop is acted on in this same tick. A lost module
  // network also ends in this state. If the condition already holds on the first tick after a
  // start, the ACTIVE entry is skipped and no stage is commanded.
  if (record_.state == ACTIVE && record_.switches_ok == 0) {
    if (logging()) debug_printf(DLOG_TS "KDoseQuickTest _update_state switches off during test\n", get_current_time_us());
    record_.state = STOPPED_MASTER_PLANT_OFF;
    gui_urgent_ = gui_due_ = true;
  }
  if (record_.state != previous_state_) {
    act_on_state_change(now);
  } else if (record_.state == ACTIVE) {
    const bool early = quick_stepped_stage(record_.stage) && all_rows_reached_;
    if (now >= next_stage_change_us_ || early) {
      if (early && now < next_stage_change_us_) {
        // Removes the unused rest of the stage from the schedule. With an offset of 5 s and a
        // duration of 10 s, reaching the target 4 s in gives a cut of 6 s: the duration becomes 4
        // s and the next offset moves from 15 s to 9 s.
        KDoseQuickTestRecord::Stage& stage = record_.stage_table[record_.stage];
        const int64_t t = std::max<int64_t>(now - static_cast<int64_t>(record_.start_time) - stage.start_offset, 0);
        const auto cut = static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(stage.duration - t, 0), stage.duration));
        stage.duration -= cut;
        record_.duration -= cut;
        record_.remaining = record_.remaining > cut ? record_.remaining - cut : 0;
        // Later stages must move by the same cut, because finish_stage derives their end times
        // from these offsets.
        for (uint32_t later = record_.stage + 1; later < kQuickStages; ++later) {
          record_.stage_table[later].start_offset -= cut;
        }
      }
      finish_stage();
    }
  }
  if (record_.state == ACTIVE) ramp(now);
  pace_gui(now);
}

// Runs once per state change, since previous_state_ is updated before the switch. Stop events are
// posted here, whereas the pass or fail event of a finished test comes from _process_results.
void KDoseQuickTest::act_on_state_change(int64_t now) {
  // COMPLETE means that the stages ran to the end, so a test whose rows failed is stamped too.
  if (record_.state == COMPLETE) {
    outputs_.commit_timestamp(HealthCheckTimestamp::KDose, static_cast<uint32_t>(clock_.wall_us() / 1'000'000));
  }
  gui_urgent_ = true;
  previous_state_ = record_.state;
  switch (record_.state) {
    case IDLE_STATE:
      _planter_control_stop_test();
      initialise_record();
      return;
    case ACTIVE:
      // Must come before the stage is set up: it wipes the previous test's results and anything
      // counted between start_test and this tick.
      initialise_record();
      record_.stage = START_TEST_CLOSED;
      record_.flow_set = -1;
      record_.start_time = static_cast<uint64_t>(now);
      next_stage_change_us_ = now + record_.stage_table[0].start_offset + record_.stage_table[0].duration;
      record_.remaining = record_.duration;
      all_rows_reached_ = false;
      _planter_control_start_or_continue_test_for_new_test_stage(START_TEST_CLOSED);
      return;
    case STOPPED_USER: post_stop_event(kQuickTestCancelledEvent, "- user stopped -"); return;
    case STOPPED_MASTER_PLANT_OFF: post_stop_event(kQuickTestCancelledEvent, "- Master Plant OFF -"); return;
    case STOPPED_UNKNOWN: post_stop_event(kQuickTestCancelledEvent, "- unknown reason -"); return;
    case STOPPED_ERROR: post_stop_event(kQuickTestFailedEvent, "- error -"); return;
    case COMPLETE: break;
    default:
      if (logging()) {
        debug_printf(DLOG_TS "KDoseQuickTest unknown state %d\n", get_current_time_us(),
                     static_cast<int>(record_.state));
      }
      // Setting both together keeps the next tick from seeing another state change.
      record_.state = previous_state_ = IDLE_STATE;
      break;
  }
  _planter_control_start_or_continue_test_with_new_manual_rate(0.0f, 0.0f);
  _planter_control_stop_test();
}

// Stops the pump before reporting. The remaining time in the text is the last one stored, because
// pace_gui sets it to 0 only after this returns.
void KDoseQuickTest::post_stop_event(int32_t code, const char* reason) {
  _planter_control_start_or_continue_test_with_new_manual_rate(0.0f, 0.0f);
  _planter_control_stop_test();
  char text[160];
  // Times are stored in microseconds and divided into seconds. kdose_unsigned makes the speeds fit
  // %u and drops fractions, so 4.7 prints as 4.
  std::snprintf(text, sizeof text, "%s remain %.1f sec - duration %.1f sec - speeds %u %u %u MPH", reason,
                record_.remaining / 1e6, record_.duration / 1e6, kdose_unsigned(record_.speed_min),
                kdose_unsigned(record_.speed_mid), kdose_unsigned(record_.speed_max));
  outputs_.post_event(code, text);
}

// Moves on by one stage, or judges the test after the last. COMPLETE is acted on in the next tick,
// which stamps the test and sends the stop packet; the zero rate is already commanded here.
void KDoseQuickTest::finish_stage() {
  const uint32_t next = record_.stage + 1;
  if (next >= kQuickStages) {
    record_.flow_set = -1;
    if (forced() && logging()) {
      debug_printf(DLOG_TS "KDoseQuickTest debug forced finish state changed to _COMPLETE\n", get_current_time_us());
    }
    record_.state = COMPLETE;
    gui_urgent_ = true;
    _process_results();
    gui_due_ = true;
    _planter_control_start_or_continue_test_with_new_manual_rate(0.0f, 0.0f);
    return;
  }
  record_.stage = next;
  const KDoseQuickTestRecord::Stage& stage = record_.stage_table[next];
  // Counted from the start time and not from now, so late ticks do not add up over the stages.
  next_stage_change_us_ = static_cast<int64_t>(record_.start_time) + stage.start_offset + stage.duration;
  enter_stage(next);
}

void KDoseQuickTest::enter_stage(uint32_t next) {
  KDoseQuickTestRecord::Stage& stage = record_.stage_table[next];
  record_.flow_set = quick_flow_set_of_stage(next);
  if (record_.flow_set >= 0) {
    // A zero count is enough to restart the statistics, because the first reading then overwrites
    // sum, minimum and maximum.
    for (auto& row : record_.flow_set_row[record_.flow_set]) row.count = 0;
  }
  if (quick_stepped_stage(next)) {
    all_rows_reached_ = false;
    stage.rows_reached = 0;
    for (auto& row : stage.row) row.reached = 0;
  } else if (next >= 2) {
    // A reading stage starts from the reached flags of its stepped stage, so rows already in the
    // window are not counted or timed again.
    const KDoseQuickTestRecord::Stage& stepped = record_.stage_table[next - 1];
    stage.rows_reached = stepped.rows_reached;
    for (int row = 0; row < kKDoseTestRows; ++row) stage.row[row].reached = stepped.row[row].reached;
  }
  _planter_control_start_or_continue_test_for_new_test_stage(next);
}

void KDoseQuickTest::ramp(int64_t now) {
  const KDoseQuickTestRecord::Stage& stage = record_.stage_table[record_.stage % kQuickStages];
  if (stage.rate_begin == stage.rate_end || now - last_start_packet_us_ < kRampGapUs) return;
  const int64_t t =
      std::max<int64_t>(std::max<int64_t>(now - static_cast<int64_t>(record_.start_time), 0) - stage.start_offset, 0);
  const double fraction = stage.duration == 0 ? 1.0 : std::clamp(static_cast<double>(t) / stage.duration, 0.0, 1.0);
  _planter_control_start_or_continue_test_with_new_ramped_rate(
      static_cast<float>(stage.speed_begin + (stage.speed_end - stage.speed_begin) * fraction),
      static_cast<float>((static_cast<double>(stage.duration) - static_cast<double>(t)) / 1e6),
      static_cast<float>(stage.rate_begin + (stage.rate_end - stage.rate_begin) * fraction));
}

// Limits how often the record goes to the screen. During a test it falls due once more than 250 ms
// have passed since the last send, and a flagged change goes out after more than 200 ms.
// gui_urgent_ skips that gap, but a send still needs gui_due_.
void KDoseQuickTest::pace_gui(int64_t now) {
  const int64_t since = now - last_gui_us_;
  if (record_.state == ACTIVE && !gui_due_ && since > kGuiDueUs) gui_due_ = true;
  if (!((gui_due_ && since > kGuiMinGapUs) || gui_urgent_)) return;
  if (record_.state == ACTIVE) {
    // duration already has the early finishes taken off, so the countdown jumps forward when a
    // stage is cut short.
    const int64_t left = static_cast<int64_t>(record_.start_time) + record_.duration - now;
    record_.remaining = left > 0 ? static_cast<uint32_t>(left) : 0;
  } else {
    record_.remaining = 0;
  }
  // Without a send, the flags and last_gui_us_ stay as they are and the next tick tries again.
  if (!_send_data_to_gui()) return;
  last_gui_us_ = now;
  gui_due_ = gui_urgent_ = false;
}

bool KDoseQuickTest::_send_data_to_gui() {
  if (!gui_due_) return false;
  if (logging()) {
    debug_printf(DLOG_TS "KDoseQuickTest _send_data_to_gui sending test_state=%s test_stage=%s\n",
                 get_current_time_us(), state_name(record_.state), stage_name(record_.stage));
  }
  return outputs_.post_gui_record_after_zero_word(GUI_DATA_IN_KDOSE_QUICK_TEST, &record_, sizeof record_);
}

// Takes one reading per targeted row from its module's record. It only gathers data and raises
// all_rows_reached_; the tick decides when the stage changes.
void KDoseQuickTest::process_kdose_status_data(int64_t now_us, const KDoseProductView& view) {
  if (record_.state != ACTIVE || record_.stage >= kQuickStages) return;
  const uint32_t stage_index = record_.stage;
  KDoseQuickTestRecord::Stage& stage = record_.stage_table[stage_index];
  // Stage 0 only waits for the pump to close, so no row is judged against a window in it.
  const bool valid = stage_index >= 1;
  const float low = stage.rate_end - stage.tolerance;
  const float high = stage.rate_end + stage.tolerance;
  // Held in locals: the record's stores cannot change them.
  const KDoseProductView products = view;
  const int32_t product = product_;
  KDoseQuickTestRecord::FlowSetRow* statistics_of_set =
      record_.flow_set >= 0 ? record_.flow_set_row[record_.flow_set] : nullptr;
  uint32_t modules_reporting = record_.modules_reporting;
  uint32_t rows_reached = stage.rows_reached;
  bool all_reached = true;
  for (int row = 0; row < kKDoseTestRows; ++row) {
    if (!rows_.targeted[static_cast<std::size_t>(row)]) continue;
    const KDoseModuleStatus* module = products.reported_module(product, row);
    auto& stage_row = stage.row[row];
    if (module != nullptr) {
      const float reading = module->rate;
      auto& result_row = record_.row[row];
      // Counts a row at its first reading only. The responses stop at UINT16_MAX because a wrap to
      // 0 would count the row a second time.
      if (result_row.responses == 0) ++modules_reporting;
      if (result_row.responses < UINT16_MAX) ++result_row.responses;
      if (stage_row.responses < UINT16_MAX) ++stage_row.responses;
      stage_row.last_reading = reading;
      // The first reading inside the window, limits included, settles it: a row that drifts out
      // later stays reached. For a rate of 20 and a tolerance of 3, both 17 and 23 count.
      if (valid && stage_row.reached == 0 && reading >= low && reading <= high) {
        stage_row.reached = 1;
        ++rows_reached;
        // Measured from the start of the current stage: with a start at 100 s and an offset of 15
        // s, a reading at 117 s gives 2,000,000 microseconds.
        stage_row.time_to_reach = static_cast<uint32_t>(std::clamp<int64_t>(
            now_us - static_cast<int64_t>(record_.start_time) - stage.start_offset, 0, UINT32_MAX));
        stage_row.pump_pressure = products.pump_pressure(product);
      }
      if (statistics_of_set != nullptr) {
        auto& statistics = statistics_of_set[row];
        if (statistics.count == 0) {
          statistics.min = statistics.sum = statistics.max = reading;
          statistics.count = 1;
        } else if (statistics.count < UINT16_MAX) {
          statistics.min = std::min(statistics.min, reading);
          statistics.max = std::max(statistics.max, reading);
          statistics.sum += reading;
          ++statistics.count;
        }
      }
    }
    // Runs for rows without a reported module too, so one silent row keeps the stage from ending
    // early.
    if (valid && stage_row.reached == 0) all_reached = false;
  }
  record_.modules_reporting = modules_reporting;
  stage.rows_reached = rows_reached;
  // With no targeted row the loop leaves all_reached true; requiring a reached row keeps such a
  // test from skipping ahead.
  if (valid && rows_reached > 0 && all_reached) all_rows_reached_ = true;
}

// Judges the targeted rows and posts the pass or fail event. A row passes when each flow set has
// at least one reading and its target was reached; one failing row fails the test.
void KDoseQuickTest::_process_results() {
  for (uint32_t i = 0; i < record_.rows_targeted && i < kKDoseTestRows; ++i) {
    const int row = record_.targeted_row[i];
    auto& result_row = record_.row[row];
    if (result_row.responses == 0) {
      if (logging()) {
        debug_printf(DLOG_TS "KDoseQuickTest results row=%d no responses\n", get_current_time_us(), row + 1);
      }
      for (auto& flow_set : record_.flow_set_row) flow_set[row].status = 0;
      result_row.passed = 0;
    } else {
      for (int32_t f = 0; f < kKDoseQuickFlowSetCount; ++f) {
        auto& statistics = record_.flow_set_row[f][row];
        // Average, minimum and maximum are stored for display and logging; they do not affect the
        // verdict.
        statistics.average = statistics.count == 0 ? 0.0f : statistics.sum / statistics.count;
        // Flow sets 0 to 3 map to the stepped stages 1, 3, 5 and 7. A row that first enters the
        // window during the reading stage is marked only there and still fails.
        const bool reached = record_.stage_table[2 * f + 1].row[row].reached != 0;
        if (statistics.count == 0 || !reached) {
          if (logging()) {
            debug_printf(DLOG_TS "KDoseQuickTest results row=%d flow_set=%s %s\n", get_current_time_us(), row + 1,
                         flow_set_name(f), statistics.count == 0 ? "no responses" : "target not reached");
          }
          statistics.status = 0;
          result_row.passed = 0;
        } else if (logging()) {
          debug_printf(DLOG_TS
                       "KDoseQuickTest results row=%d flow_set=%s responses=%d readings=%d average=%.2f min=%.2f "
                       "max=%.2f status=%d\n",
                       get_current_time_us(), row + 1, flow_set_name(f), statistics.count, statistics.count,
                       statistics.average, statistics.min, statistics.max, statistics.status);
        }
      }
    }
    if (result_row.passed == 0) record_.all_passed = 0;
  }
  // A test without a targeted row judged nothing: it fails.
  if (record_.rows_targeted == 0) record_.all_passed = 0;
  gui_due_ = true;
  char text[64];
  std::snprintf(text, sizeof text, " - %u of %u modules reporting", record_.modules_reporting, record_.rows_targeted);
  outputs_.post_event(record_.all_passed == 1 ? kQuickTestPassedEvent : kQuickTestFailedEvent, text);
}

// Sends row_rates_ and ramp_flags_ as they stand, so callers must fill both first.
void KDoseQuickTest::_planter_control_start_or_continue_test(float speed, float ramp_s) {
  last_start_packet_us_ = clock_.monotonic_us();
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = speed;
  packet.tank = 1;
  packet.ramp_s = ramp_s;
  float sum = 0.0f;
  for (int row = 0; row < kKDoseTestRows; ++row) {
    packet.rates[row] = row_rates_[static_cast<std::size_t>(row)];
    packet.ramp_flags[row] = ramp_flags_[static_cast<std::size_t>(row)];
    sum += packet.rates[row];
  }
  outputs_.post_start_cal_or_test(packet);
  // The mean over 54 rows: a rate of 20 on each of them sums to 1080 and is recorded as 20.
  record_.commanded_rate = sum / 54.0f;
  record_.commanded_speed = speed;
}

void KDoseQuickTest::_planter_control_start_or_continue_test_with_new_manual_rate(float speed, float rate) {
  // Every row gets the rate, targeted or not; targeting only decides which rows are judged.
  row_rates_.fill(rate);
  ramp_flags_.fill(0);
  _planter_control_start_or_continue_test(speed, 0.0f);
}

void KDoseQuickTest::_planter_control_start_or_continue_test_with_new_ramped_rate(float speed, float ramp_s,
                                                                                   float target) {
  row_rates_.fill(target);
  ramp_flags_.fill(1);
  _planter_control_start_or_continue_test(speed, ramp_s);
}

// Sends a command when the stage begins at another rate or speed than the previous one ended with.
// Reading stages inherit both, so entering them sends nothing. Stage 0 has no predecessor and
// always sends.
void KDoseQuickTest::_planter_control_start_or_continue_test_for_new_test_stage(uint32_t stage_index) {
  const KDoseQuickTestRecord::Stage& stage = record_.stage_table[stage_index];
  if (stage_index < 1 || stage.rate_begin != record_.stage_table[stage_index - 1].rate_end ||
      stage.speed_begin != record_.stage_table[stage_index - 1].speed_end) {
    _planter_control_start_or_continue_test_with_new_manual_rate(stage.speed_begin, stage.rate_begin);
  }
  if (stage.rate_begin != stage.rate_end || stage.speed_begin != stage.speed_end) {
    _planter_control_start_or_continue_test_with_new_ramped_rate(stage.speed_end, stage.duration / 1e6f,
                                                                 stage.rate_end);
  }
}

void KDoseQuickTest::_planter_control_stop_test() {
  // The zero rates go out ahead of the stop packet, so the last command before the stop is a
  // closed one.
  _planter_control_start_or_continue_test_with_new_manual_rate(0.0f, 0.0f);
  outputs_.post_stop_cal_or_test(kCode);
  record_.commanded_rate = 0.0f;
  record_.commanded_speed = 0.0f;
}
