// The kDose flow alarm evaluation over the baseline store and the status
// records: the row and product rate and monitor states against the alert
// band and alarm level, suppression, row failures, the Meridox target, the
// target groups, the tank states, the alarm and alert flags with their
// times, the detailed log lines and the screen jumps.
#include "dataproc/monitors/kdose/kdose_flow_alarm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose/kdose_flow_limits.h"
#include "options/options.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_jump_packet.h"
#include "support/clean_options_test.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace kdose_flow_alarm_test {
namespace {

using CropProduct = veltrin::config::PlanterConfig_Crop_Product;
using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int64_t kSecond = 1'000'000;
constexpr float kTarget = 10.0f;

struct Jump {
  int32_t window;
  int32_t param1;
  int32_t param2;
  bool operator==(const Jump&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Jump& jump) {
  return out << "{" << jump.window << ", " << jump.param1 << ", " << jump.param2 << "}";
}

// The jumps posted to the GUI since the last call.
std::vector<Jump> posted_jumps() {
  std::vector<Jump> jumps;
  while (void* packet = ThreadComm::gui_in_pop()) {
    GuiJumpToWindowPacket jump{};
    std::memcpy(&jump, packet, sizeof jump);
    if (jump.type == GUI_DATA_IN_JUMP_TO_WINDOW) jumps.push_back({jump.window, jump.param1, jump.param2});
    release_packet(packet);
  }
  return jumps;
}

class KDoseFlowAlarmTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    posted_jumps();
  }
  void TearDown() override {
    posted_jumps();
    CleanOptionsTest::TearDown();
  }

  // A product of this style with `rows` enabled rows and its crop entry
  // (flow alert 90 %, alarm 70 %, tank alert 25 %, alarm 10 % of 100 gallons).
  CropProduct& add_product(FertilityProduct::ControlStyle style, int rows) {
    FertilityProduct* product = config_.mutable_fertility()->add_product();
    product->set_control_style(style);
    product->set_enabled(true);
    product->set_tank_volume(100.0f);
    for (int r = 0; r < rows; ++r) product->add_row_enabled(true);
    crop()->add_product();
    const int p = config_.fertility().product_size() - 1;
    status_.products[static_cast<std::size_t>(p)].tank_level = 100.0f;
    return *crop()->mutable_product(p);
  }

  veltrin::config::PlanterConfig_Crop* crop() {
    return config_.crop_size() == 0 ? config_.add_crop() : config_.mutable_crop(0);
  }

  KDoseRowStatus& row(int p, int r) {
    return status_.products[static_cast<std::size_t>(p)].rows[static_cast<std::size_t>(r)];
  }
  KDoseProductStatus& product(int p) { return status_.products[static_cast<std::size_t>(p)]; }

  // Row r of product p served and applying `applied` against the target,
  // its monitored flow on target unless given.
  void run_row(int p, int r, float applied, float target = kTarget, float monitored = -1.0f) {
    row(p, r).active = 1;
    row(p, r).module_rate = applied;
    kdose_flow_baseline_add_target(store_, p, r, target);
    kdose_flow_baseline_add_monitor(store_, p, r, monitored < 0.0f ? target : monitored);
  }

  // A Meridox row with a low-flow sensor reading `rate` in this tick.
  void meridox_row(int p, int r, float rate, uint16_t raw = 0) {
    ThreadComm::LiquidRowRateEntry& entry = packet_->products[p].rows[r];
    entry.sensor_kind = 6;
    entry.sensor_reading = raw;
    entry.gallons_per_acre = rate;
  }

  void evaluate(float speed = 5.0f, int64_t now = 7 * kSecond, bool hold = false, bool lifted = false) {
    kdose_flow_baseline_configure(store_, config_);
    kdose_evaluate_flow_alarms(store_, status_, *packet_, {config_, speed, hold, lifted, now});
  }

  veltrin::config::PlanterConfig config_;
  KDoseFlowBaseline store_;
  KDoseStatus status_;
  std::unique_ptr<ThreadComm::DcLiquidStatusPacket> packet_ = std::make_unique<ThreadComm::DcLiquidStatusPacket>();
};

// One row's applied rate against a target of 10 (alert 90 %, alarm 70 %):
// the row's state, and the product's after its average of that one row.
TEST_F(KDoseFlowAlarmTest, TheRowRateStateFollowsTheBandAndTheAlarmLevel) {
  struct Case {
    float applied;
    uint8_t row_state;
    uint8_t product_state;
    int alarm;
    int alert;
  };
  const Case cases[] = {
      {9.0f, 1, 1, 0, 0},   {11.0f, 1, 1, 0, 0}, {8.99f, 4, 4, 0, 1},
      {11.01f, 4, 4, 0, 1}, {7.0f, 4, 4, 0, 1},  {6.99f, 6, 6, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.applied);
    config_.Clear();
    status_ = {};
    add_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, 4);
    run_row(0, 2, c.applied);
    evaluate();
    EXPECT_EQ(row(0, 2).state_rate, c.row_state);
    EXPECT_EQ(product(0).flow_state_rate, c.product_state);
    EXPECT_EQ(store_.flow_alarm_flag, c.alarm);
    EXPECT_EQ(store_.flow_alert_flag, c.alert);
    EXPECT_FLOAT_EQ(product(0).average_target, kTarget);
    EXPECT_FLOAT_EQ(product(0).average_measured, c.applied);
    EXPECT_EQ(row(0, 1).state_rate, 0) << "a row without a running module keeps its state";
  }
}

// The product rate state from its rows (3: a row in alert, 5: a row in
// alarm) unless the product average raises a state, which replaces it:
// an alert from the averages replaces the 5 of a row alarm.
TEST_F(KDoseFlowAlarmTest, TheProductAverageReplacesTheStateTheRowsSet) {
  struct Case {
    const char* what;
    std::vector<float> applied;
    uint8_t product_state;
  };
  const Case cases[] = {
      {"a row in alert, the average within", {8.5f, 11.0f, 10.5f}, 3},
      {"a row in alarm, the average within", {6.5f, 11.0f, 11.0f, 11.0f}, 5},
      {"a row in alarm, the average an alert", {6.99f, 10.0f}, 4},
      {"a row in alarm, the average an alarm", {6.0f, 7.5f}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config_.Clear();
    status_ = {};
    add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 8);
    for (std::size_t r = 0; r < c.applied.size(); ++r) run_row(0, static_cast<int>(r), c.applied[r]);
    evaluate();
    EXPECT_EQ(product(0).flow_state_rate, c.product_state);
  }
}

TEST_F(KDoseFlowAlarmTest, BelowATenthOfSpeedHeldOrLiftedNothingIsRaised) {
  struct Case {
    float speed;
    bool hold;
    bool lifted;
    uint8_t row_state;
  };
  const Case cases[] = {
      {0.099f, false, false, 0},
      {0.1f, false, false, 6},
      {5.0f, true, false, 0},
      {5.0f, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.hold << " " << c.lifted);
    config_.Clear();
    status_ = {};
    add_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, 2);
    product(0).tank_level = 0.0f;
    run_row(0, 0, 1.0f);
    kdose_flow_baseline_set_fail(store_, 0, 1, 1);
    run_row(0, 1, kTarget);
    evaluate(c.speed, 7 * kSecond, c.hold, c.lifted);
    const bool evaluated = c.row_state != 0;
    EXPECT_EQ(row(0, 0).state_rate, c.row_state);
    EXPECT_EQ(row(0, 1).state_rate, evaluated ? 7 : 0);
    EXPECT_EQ(product(0).tank_state, evaluated ? 6 : 0);
    EXPECT_EQ(store_.flow_alarm_flag, evaluated ? 1 : 0);
    EXPECT_FLOAT_EQ(product(0).average_measured, 5.5f) << "the averages are kept when suppressed";
    EXPECT_FLOAT_EQ(product(0).group_target[0], kTarget);
    EXPECT_EQ(posted_jumps().size(), evaluated ? 1u : 0u);
  }
}

// A reported row failure is state 7 in both row states whatever the crop
// entry enables, and only it is raised without an entry, with no jump.
TEST_F(KDoseFlowAlarmTest, ARowFailureIsAnAlarmEvenWithTheFlowChecksOff) {
  struct Case {
    const char* what;
    bool crop_entry;
  };
  for (const Case& c : {Case{"checks off", true}, Case{"no crop entry", false}}) {
    SCOPED_TRACE(c.what);
    config_.Clear();
    status_ = {};
    CropProduct& entry = add_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, 3);
    entry.set_enable_flow_alarm(false);
    entry.set_enable_flow_alert(false);
    entry.set_row_failure_action(CropProduct::LIQUID_ROW_FAILURE_ACTION_NONE);
    if (!c.crop_entry) config_.mutable_crop(0)->clear_product();
    product(0).tank_level = 0.0f;
    run_row(0, 0, 0.0f);
    run_row(0, 1, 1.0f);
    kdose_flow_baseline_set_fail(store_, 0, 1, 1);
    evaluate();
    EXPECT_EQ(row(0, 0).state_rate, 1);
    EXPECT_EQ(row(0, 0).state_monitor, 1);
    EXPECT_EQ(row(0, 1).state_rate, 7);
    EXPECT_EQ(row(0, 1).state_monitor, 7);
    EXPECT_EQ(product(0).flow_state_rate, 5);
    EXPECT_EQ(product(0).flow_state_monitor, 5);
    EXPECT_EQ(product(0).tank_state, c.crop_entry ? 6 : 1);
    EXPECT_EQ(store_.flow_alarm_flag, 1);
    EXPECT_TRUE(posted_jumps().empty());
  }
}

// A new row failure jumps by the crop's row-failure action, and before a
// tank jump of the same tick; a failure that goes on does not jump again.
TEST_F(KDoseFlowAlarmTest, ANewRowFailureJumpsByTheCropActionOnce) {
  struct Case {
    int product;
    CropProduct::LiquidRowFailureAction action;
    std::vector<Jump> jumps;
  };
  const Case cases[] = {
      {0, CropProduct::LIQUID_ROW_FAILURE_ACTION_JUMP_BAR_CHART, {{167, -1, -1}}},
      {1, CropProduct::LIQUID_ROW_FAILURE_ACTION_JUMP_BAR_CHART, {{168, -1, -1}}},
      {1, CropProduct::LIQUID_ROW_FAILURE_ACTION_JUMP_DASHBOARD, {{0, 0, 0}}},
      {0, CropProduct::LIQUID_ROW_FAILURE_ACTION_NONE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.product << " " << c.action);
    config_.Clear();
    status_ = {};
    store_ = KDoseFlowBaseline{};
    add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 4).set_enable_tank_alarm(false);
    add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 4).set_enable_tank_alarm(false);
    crop()->mutable_product(c.product)->set_row_failure_action(c.action);
    crop()->mutable_product(c.product)->set_tank_alert_alarm_action(CropProduct::LIQUID_TANK_ACTION_JUMP_DASHBOARD);
    product(c.product).tank_level = 0.0f;
    run_row(c.product, 3, kTarget);
    kdose_flow_baseline_set_fail(store_, c.product, 3, 1);
    evaluate();
    EXPECT_EQ(posted_jumps(), c.jumps);
    run_row(c.product, 3, kTarget);
    kdose_flow_baseline_set_fail(store_, c.product, 3, 1);
    evaluate();
    EXPECT_EQ(row(c.product, 3).state_rate, 7);
    EXPECT_TRUE(posted_jumps().empty()) << "the failure goes on and the tank state stays";
  }
}

// Tank states from the level against the capacity's fractions, and the
// jump once per change of the tank state, not while a kDose test runs.
TEST_F(KDoseFlowAlarmTest, TheTankStateJumpsOncePerChange) {
  struct Case {
    FertilityProduct::ControlStyle style;
    CropProduct::LiquidTankAction action;
    int product;
    Jump jump;
  };
  const Case cases[] = {
      {FertilityProduct::CONTROL_STYLE_KDOSE_HD, CropProduct::LIQUID_TANK_ACTION_JUMP_TANK, 0, {194, 0, 0}},
      {FertilityProduct::CONTROL_STYLE_KDOSE, CropProduct::LIQUID_TANK_ACTION_JUMP_TANK, 1, {194, 1, 0}},
      {FertilityProduct::CONTROL_STYLE_MERIDOX, CropProduct::LIQUID_TANK_ACTION_JUMP_TANK, 1, {195, 1, 0}},
      {FertilityProduct::CONTROL_STYLE_MERIDOX, CropProduct::LIQUID_TANK_ACTION_JUMP_DASHBOARD, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.action << " " << c.product);
    config_.Clear();
    status_ = {};
    add_product(c.style, 2);
    add_product(c.style, 2);
    crop()->mutable_product(c.product)->set_tank_alert_alarm_action(c.action);
    struct Tick {
      float level;
      bool in_test;
      uint8_t state;
      int alarm;
      int alert;
      bool jumps;
    };
    const Tick ticks[] = {
        {50.0f, false, 1, 0, 0, false}, {20.0f, false, 4, 0, 1, true},  {25.0f, false, 1, 0, 0, false},
        {20.0f, false, 4, 0, 1, true},  {20.0f, false, 4, 0, 1, false}, {9.0f, true, 6, 1, 0, false},
        {9.0f, false, 6, 1, 0, false},  {10.0f, false, 4, 0, 1, true},
    };
    for (const Tick& tick : ticks) {
      SCOPED_TRACE(tick.level);
      product(c.product).tank_level = tick.level;
      product(c.product).kdose_test_active = tick.in_test ? 1 : 0;
      evaluate();
      EXPECT_EQ(product(c.product).tank_state, tick.state);
      EXPECT_EQ(product(1 - c.product).tank_state, 1);
      EXPECT_EQ(store_.flow_alarm_flag, tick.alarm);
      EXPECT_EQ(store_.flow_alert_flag, tick.alert);
      EXPECT_EQ(posted_jumps(), tick.jumps ? std::vector<Jump>{c.jump} : std::vector<Jump>{});
    }
  }
}

// The flags follow each evaluation; their times change only when they rise.
TEST_F(KDoseFlowAlarmTest, TheAlarmAndAlertTimesMarkOnlyTheirRise) {
  add_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, 1);
  struct Tick {
    float applied;
    int64_t now;
    int alarm;
    int alert;
    int64_t alarm_time;
    int64_t alert_time;
  };
  const Tick ticks[] = {
      {10.0f, 1 * kSecond, 0, 0, 0, 0},
      {6.0f, 2 * kSecond, 1, 0, 2 * kSecond, 0},
      {6.0f, 3 * kSecond, 1, 0, 2 * kSecond, 0},
      {8.0f, 4 * kSecond, 0, 1, 2 * kSecond, 4 * kSecond},
      {8.0f, 5 * kSecond, 0, 1, 2 * kSecond, 4 * kSecond},
      {6.0f, 6 * kSecond, 1, 0, 6 * kSecond, 4 * kSecond},
  };
  for (const Tick& tick : ticks) {
    SCOPED_TRACE(tick.now);
    run_row(0, 0, tick.applied);
    evaluate(5.0f, tick.now);
    EXPECT_EQ(store_.flow_alarm_flag, tick.alarm);
    EXPECT_EQ(store_.flow_alert_flag, tick.alert);
    EXPECT_EQ(store_.flow_alarm_time, tick.alarm_time);
    EXPECT_EQ(store_.flow_alert_time, tick.alert_time);
  }
}

// A Meridox product: its rows with a Meridox sensor take part, their
// monitored means are checked against the learnt target, and the largest
// target group gives the product monitor state; the detailed log tells.
TEST_F(KDoseFlowAlarmTest, AMeridoxProductChecksItsMonitoredFlowAgainstTheLearntTarget) {
  add_product(FertilityProduct::CONTROL_STYLE_MERIDOX, 6);
  kdose_flow_baseline_configure(store_, config_);
  opt::d_detailed_log = 1;
  const uint16_t raw[] = {40, 10, 12, 14};
  const float rates[] = {13.0f, 13.0f, 8.0f, 11.0f};
  for (int r = 0; r < 4; ++r) meridox_row(0, r, rates[r], raw[r]);
  row(0, 5).active = 1;  // no sensor: not taking part
  kdose_flow_sample_diagnostics(store_, status_, *packet_, config_);
  meridox_row(0, 2, 9.0f);  // the second packet of the tick; row 2's raw count is 0
  kdose_flow_sample_diagnostics(store_, status_, *packet_, config_);
  kdose_flow_baseline_add_sample(store_, 0, 9, 1.0f);
  evaluate();
  // Nine samples 0 1 10 10 12 14 14 40 40: the two smallest and largest dropped.
  const float learnt = (10.0f + 10.0f + 12.0f + 14.0f + 14.0f) / 5.0f;
  EXPECT_FLOAT_EQ(product(0).target, learnt);
  EXPECT_FLOAT_EQ(row(0, 2).average_monitor, 8.5f);
  EXPECT_EQ(row(0, 2).state_monitor, 4);
  EXPECT_EQ(row(0, 0).state_monitor, 1);
  EXPECT_EQ(row(0, 5).state_monitor, 0);
  EXPECT_EQ(product(0).group_target[0], learnt);
  EXPECT_FLOAT_EQ(product(0).group_average[0], (13.0f + 13.0f + 8.5f + 11.0f) / 4.0f);
  EXPECT_FLOAT_EQ(product(0).group_target[1], -1.0f);
  EXPECT_EQ(product(0).flow_state_monitor, 3);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 1u);
  char expected[128];
  std::snprintf(expected, sizeof expected, "kDose 0 -> 3 BL ALERT 2 8.5000 <> %.4f * 0.900 and 1.100",
                static_cast<double>(learnt));
  EXPECT_EQ(lines[0], expected);
}

// The product monitor state from the largest target group, the larger
// target first among equal counts, with its log line.
TEST_F(KDoseFlowAlarmTest, TheLargestTargetGroupGivesTheProductMonitorState) {
  add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 8);
  opt::d_detailed_log = 1;
  const struct {
    float target;
    float monitored;
  } rows[] = {{20.0f, 12.0f}, {20.0f, 13.0f}, {10.0f, 10.0f}, {10.0f, 10.0f}, {5.0f, 5.0f}, {4.0f, 4.0f}, {3.0f, 3.0f}};
  for (int r = 0; r < 7; ++r) run_row(0, r, rows[r].target, rows[r].target, rows[r].monitored);
  evaluate();
  EXPECT_EQ(product(0).group_target, (std::array<float, 4>{20.0f, 10.0f, 5.0f, 4.0f}));
  EXPECT_EQ(product(0).group_average, (std::array<float, 4>{12.5f, 10.0f, 5.0f, 4.0f}));
  EXPECT_EQ(product(0).flow_state_monitor, 6);
  EXPECT_EQ(row(0, 0).state_monitor, 6);
  EXPECT_EQ(product(0).flow_state_rate, 1);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kDose 0 -> 5 BL ALARM 0 12.0000 < 20.0000 * 0.700");
  EXPECT_EQ(lines[1], "kDose 0 -> 5 BL ALARM 1 13.0000 < 20.0000 * 0.700");
  EXPECT_EQ(lines[2], "kDose 0 -> 6 ALARM 12.5000 < 20.0000 * 0.700");
}

// A kDose HD row whose module is not dispensing stable makes the tick's
// baseline invalid: no band or level check, only a row failure counts.
TEST_F(KDoseFlowAlarmTest, AnUnstableKDoseHDModuleInvalidatesTheBaseline) {
  struct Case {
    FertilityProduct::ControlStyle style;
    int32_t module_state;
    uint8_t row_state;
    uint8_t baseline_valid;
  };
  const Case cases[] = {
      {FertilityProduct::CONTROL_STYLE_KDOSE_HD, 2, 6, 1},
      {FertilityProduct::CONTROL_STYLE_KDOSE_HD, 3, 1, 0},
      {FertilityProduct::CONTROL_STYLE_KDOSE, 3, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.module_state);
    config_.Clear();
    status_ = {};
    add_product(c.style, 2);
    product(0).sections[0].first_running_module = 4;
    product(0).modules[4].state = c.module_state;
    row(0, 0).section = 0;
    run_row(0, 0, 1.0f);
    kdose_flow_sample_diagnostics(store_, status_, *packet_, config_);
    evaluate();
    EXPECT_EQ(row(0, 0).state_rate, c.row_state);
    EXPECT_EQ(row(0, 0).baseline_valid, c.baseline_valid);
    EXPECT_EQ(product(0).baseline_valid, c.baseline_valid);
  }
}

// The diagnostics packet feeds failures of served rows (not during a kDose
// test) and monitored values; the variable-rate state feeds the section
// targets of mapped rows; negative and non-finite values count as 0.
TEST_F(KDoseFlowAlarmTest, ThePacketsFeedFailuresMonitoredValuesAndTargets) {
  add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 3);
  product(0).section_count = 2;
  product(0).sections[1].first_running_module = 9;
  product(0).modules[9].row_fail = 1;
  for (int r = 0; r < 3; ++r) row(0, r).section = 1;
  row(0, 2).section = 2;  // beyond the section count
  row(0, 0).active = 1;
  const float readings[] = {-1.0f, 4.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
  for (int r = 0; r < 4; ++r) packet_->products[0].rows[r].gallons_per_acre = readings[r];
  kdose_flow_sample_diagnostics(store_, status_, *packet_, config_);
  EXPECT_EQ(kdose_flow_baseline_fail(store_, 0, 0), 1);
  EXPECT_EQ(kdose_flow_baseline_fail(store_, 0, 1), 0) << "not active";
  const float means[] = {0.0f, 4.0f, 0.0f, 0.0f};
  for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(kdose_flow_baseline_monitor_mean(store_, 0, r), means[r]) << r;
  kdose_flow_baseline_new_tick(store_);
  product(0).kdose_test_active = 1;
  kdose_flow_sample_diagnostics(store_, status_, *packet_, config_);
  EXPECT_EQ(kdose_flow_baseline_fail(store_, 0, 0), 0) << "in a kDose test";

  auto report = std::make_unique<ThreadComm::DcVrReportPacket>();
  report->kdose[0][1].rate = 12.0f;
  report->kdose[0][2].rate = 99.0f;
  kdose_flow_sample_targets(store_, status_, *report);
  report->kdose[0][1].rate = 14.0f;
  kdose_flow_sample_targets(store_, status_, *report);
  report->kdose[0][1].rate = std::numeric_limits<float>::quiet_NaN();
  kdose_flow_sample_targets(store_, status_, *report);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store_, 0, 0), 26.0f / 3.0f);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store_, 0, 2), 0.0f);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store_, 0, 5), 0.0f);
}

// Evaluations close ticks of whole seconds of the diagnostics packets' module time.
TEST_F(KDoseFlowAlarmTest, TheEvaluationRunsWhenADiagnosticsPacketStartsANewSecond) {
  add_product(FertilityProduct::CONTROL_STYLE_KDOSE, 1);
  row(0, 0).active = 1;
  row(0, 0).module_rate = 6.0f;
  const KDoseFlowAlarmInputs in{config_, 5.0f, false, false, 9 * kSecond};
  kdose_flow_baseline_configure(store_, config_);
  const int64_t times[] = {200'000, 900'000, 1'100'000, 1'500'000, 2'000'000};
  const uint8_t states[] = {0, 0, 6, 6, 6};
  int64_t closed = 0;
  for (std::size_t i = 0; i < std::size(times); ++i) {
    SCOPED_TRACE(times[i]);
    kdose_flow_baseline_add_target(store_, 0, 0, kTarget);
    packet_->header.time = times[i];
    kdose_flow_after_diagnostics(store_, status_, *packet_, in);
    EXPECT_EQ(row(0, 0).state_rate, states[i]);
    if (store_.tick_time != closed) {
      closed = store_.tick_time;
      EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store_, 0, 0), 0.0f) << "a new tick";
    }
  }
  EXPECT_EQ(store_.tick_time, 2'000'000);
  EXPECT_FLOAT_EQ(row(0, 0).average_target, kTarget);
}

}  // namespace
}  // namespace kdose_flow_alarm_test
