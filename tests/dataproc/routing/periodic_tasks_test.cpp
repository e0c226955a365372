// The per-cycle calls and the periodic tasks of the data processing thread:
// which tasks a cycle runs at a given time, their calls in order, the
// performance period and the 60 s task that waits for it, the rising
// flags, the gyro-offset countdown, the Kalvorn notice and the fake
// row-fail events.
#include "dataproc/routing/periodic_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../monitors/monitor_posts.h"
#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/messages/diagnostic_data_message.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Times are plain microsecond counts handed to each run, so a test picks the moment of a cycle
// without waiting. Periods must be exceeded, not just reached, so with cycles on whole seconds a
// 10 s period first comes due at 11 s.
constexpr int64_t kPeriodicSecond = 1'000'000;

// Records every call of the services and the module feeds, in order.
class PeriodicRecorder : public PeriodicServices, public ModuleBlockFeeds {
 public:
  // Holds only calls whose order or number matters. System events, window jumps, accelerations and
  // published objects go to their own lists, and the two queries, kalvorn_down_force and
  // measure_data_drive, leave no entry, so comparing the whole trace says nothing about those.
  std::vector<std::string> trace;
  std::vector<float> liquid_totals;
  std::vector<std::shared_ptr<veltrin::event::EventObject>> published;
  std::vector<std::string> events;
  std::vector<std::string> jumps;
  std::vector<float> accelerations;
  bool kalvorn = false;
  // The default differs from the zeroed figures of a new system_info_data, so the first
  // performance run sees a change and publishes. An empty optional plays a measurement that
  // failed.
  std::optional<DiskUsage> data_drive = DiskUsage{0.25, 32'000'000'000};

  void check_peripherals(int32_t, int32_t) override { trace.push_back("check_peripherals"); }
  void send_kv_status() override { trace.push_back("send_kv_status"); }
  void post_gyro_offset() override { trace.push_back("post_gyro_offset"); }
  void check_not_planting(int64_t, int64_t) override { trace.push_back("check_not_planting"); }
  void check_down_force_sensors(int64_t) override { trace.push_back("check_down_force_sensors"); }
  void performance_sample() override { trace.push_back("performance_sample"); }
  bool kalvorn_down_force() override { return kalvorn; }
  // Code and text are joined with a space so that one comparison checks both, as in "971 Kalvorn
  // disabled while planting.".
  void post_system_event(int32_t code, const std::string& text) override {
    events.push_back(std::to_string(code) + " " + text);
  }
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override {
    jumps.push_back(std::to_string(window) + "," + std::to_string(param1) + "," + std::to_string(param2));
  }
  void store_forward_acceleration(float g) override { accelerations.push_back(g); }
  void forced_event_step(bool) override { trace.push_back("forced_event_step"); }
  // Only noted, never slept, so the six-second pause of the simulated I2C errors costs the test no
  // time.
  void sleep_us(int64_t duration_us) override { trace.push_back("sleep " + std::to_string(duration_us)); }
  void nearby_field_prompt(int64_t) override { trace.push_back("nearby_field_prompt"); }
  void check_planting_season() override { trace.push_back("check_planting_season"); }
  void notify_old_glimora_sensors() override { trace.push_back("notify_old_glimora_sensors"); }
  void audio_codec_check() override { trace.push_back("audio_codec_check"); }
  std::optional<DiskUsage> measure_data_drive() override { return data_drive; }
  void publish_system_info() override { trace.push_back("publish_system_info"); }
  // The two forms are different entries, and count compares whole strings, so counting
  // "performance_take" does not include a take with an event.
  void performance_take(bool with_event, int64_t) override {
    trace.push_back(with_event ? "performance_take event" : "performance_take");
  }
  void notify_storage_nearly_full(int64_t) override { trace.push_back("notify_storage_nearly_full"); }
  void notify_acres_since_backup(int64_t) override { trace.push_back("notify_acres_since_backup"); }
  void memory_stats_step(int64_t) override { trace.push_back("memory_stats_step"); }
  // Recorded twice: the trace keeps its place among the one-second calls, the list keeps the value
  // passed.
  void field_summary_update_liquid(float total) override {
    trace.push_back("field_summary_update_liquid");
    liquid_totals.push_back(total);
  }
  void field_summary_auto_save() override { trace.push_back("field_summary_auto_save"); }
  // The "event " prefix is what the fake row-fail test filters on; the last number is the state, 1
  // for raised and 0 for cleared.
  void system_log_event_text(int32_t code, int32_t row, int32_t state) override {
    trace.push_back("event " + std::to_string(code) + " row " + std::to_string(row) + " " + std::to_string(state));
  }
  // The shared pointer keeps the object alive after the run, so a test can still look into it.
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override { published.push_back(event); }

  void lintrel_event_step(int32_t, int32_t) override { trace.push_back("lintrel_event_step"); }
  void send_wprism_block_if_due(int64_t) override { trace.push_back("send_wprism_block_if_due"); }
  void cpm_cycle_step() override { trace.push_back("cpm_cycle_step"); }
  void cpm_control_step() override { trace.push_back("cpm_control_step"); }
  void average_tessikfirmer(int64_t) override { trace.push_back("average_tessikfirmer"); }
  void expire_diagnostic_readings() override { trace.push_back("expire_diagnostic_readings"); }

  // How many times the trace holds name.
  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& call : trace) n += call == name ? 1 : 0;
    return n;
  }
};

class PeriodicTasksTest : public ::testing::Test {
 protected:
  // Options, log lines and the GUI inbox are shared by the whole process, so leftovers of an
  // earlier test are dropped here. The two options set to 0 each ask for the performance event by
  // themselves; with them off, only processed_format_ or the test's own setting can bring it
  // about.
  void SetUp() override {
    reset_options_to_defaults();
    opt::send_companion_data = 0;
    opt::force_protobuf_field_map = 0;
    take_log_lines();
    take_gui_inbox();
  }
  // The downforce objects post their blocks to the GUI inbox at every tick;
  // the row-module and cab module monitors post commands to the link.
  void TearDown() override {
    // Puts the shared state back for the next test. Commands popped from the link inbox belong to
    // the caller, so they are deleted one by one until the pop returns null.
    reset_options_to_defaults();
    take_log_lines();
    take_gui_inbox();
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }

  // Built anew for each cycle, so a member changed between two runs counts from the next run on.
  // What stands in the braces is also written by the run: tests read the notice flag, the
  // acceleration and the gyro values back from the fixture. The fields assigned below are input
  // only.
  PeriodicInputs inputs() {
    PeriodicInputs in{info_,
                      lift_,
                      kv_planting_value_,
                      kv_notice_shown_,
                      srm_acceleration_,
                      gyro_state_,
                      gyro_remaining_us_,
                      gyro_state_changes_};
    in.gyro_offset_start_us = gyro_start_us_;
    in.comm_reset_pending = comm_reset_pending_;
    in.field_changed = field_changed_;
    in.system_mode = system_mode_;
    in.processed_format = processed_format_;
    in.planting_seen_time_us = planting_seen_time_us_;
    return in;
  }
  // Uses the fixture's own tasks_, which remembers when each task last ran, so later calls depend
  // on earlier ones. A test that needs a first cycle for each case builds its own PeriodicTasks
  // instead.
  void run_at(int64_t now_us) { tasks_.run(inputs(), config_, now_us); }
  // Runs one cycle at each whole second from first to last; returns the
  // seconds in whose cycle name was called.
  std::vector<int64_t> seconds_calling(const std::string& name, int64_t first, int64_t last) {
    // The trace is emptied before each cycle, so a second is listed once however often the call
    // was made in it, and the caller's earlier trace is lost.
    std::vector<int64_t> seconds;
    for (int64_t second = first; second <= last; ++second) {
      recorder_.trace.clear();
      run_at(second * kPeriodicSecond);
      if (recorder_.count(name) > 0) seconds.push_back(second);
    }
    return seconds;
  }

  PeriodicRecorder recorder_;
  std::unique_ptr<NeighbourObjects> objects_ = std::make_unique<NeighbourObjects>();
  // Must stay below recorder_ and objects_: members are initialised in the order they are
  // declared, and this one dereferences objects_ and is handed the recorder for both of its
  // interfaces.
  PeriodicTasks tasks_{*objects_, recorder_, recorder_};
  veltrin::config::ConfigRef config_ = veltrin::config::ConfigRef::make_default();
  system_info_data info_;
  PlanterLiftState lift_;
  int32_t kv_planting_value_ = 1;
  int32_t kv_notice_shown_ = 0;
  int16_t srm_acceleration_ = 0;
  uint16_t gyro_state_ = 0;
  uint16_t gyro_state_changes_ = 0;
  int64_t gyro_remaining_us_ = 0;
  int64_t gyro_start_us_ = 0;
  int32_t comm_reset_pending_ = 0;
  int32_t field_changed_ = 0;
  int32_t system_mode_ = 0;
  bool processed_format_ = false;
  int64_t planting_seen_time_us_ = 0;
};

// The lists from here on give the expected calls of each period in call order, so moving a call
// within its task means moving it here too.
const std::vector<std::string> kPeriodicEveryCycle = {"check_peripherals", "send_kv_status"};
const std::vector<std::string> kPeriodic200Ms = {"lintrel_event_step", "send_wprism_block_if_due", "cpm_cycle_step",
                                                 "cpm_control_step"};
const std::vector<std::string> kPeriodic1S = {
    "check_not_planting", "check_down_force_sensors",    "average_tessikfirmer", "expire_diagnostic_readings",
    "performance_sample", "field_summary_update_liquid", "forced_event_step"};
const std::vector<std::string> kPeriodic5S = {"nearby_field_prompt", "check_planting_season",
                                              "notify_old_glimora_sensors", "audio_codec_check"};
// The publish call belongs here only when the data drive figures changed; a performance cycle with
// the same figures makes just the take.
const std::vector<std::string> kPeriodicPerformance = {"publish_system_info", "performance_take"};
const std::vector<std::string> kPeriodic60S = {"notify_storage_nearly_full", "notify_acres_since_backup",
                                               "field_summary_auto_save", "memory_stats_step"};

// Takes pointers because an initializer list cannot hold references and copies of the lists are
// not needed. The order of the arguments becomes the order of the expected trace.
std::vector<std::string> periodic_joined(std::initializer_list<const std::vector<std::string>*> parts) {
  std::vector<std::string> all;
  for (const auto* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

TEST_F(PeriodicTasksTest, FirstCycleRunsEachTaskWhosePeriodHasPassedOnceInOrder) {
  struct Case {
    int64_t now_us;
    std::vector<std::string> trace;
  };
  // A new object counts its periods from time zero, and each limit is strict: at 200'000 the 200
  // ms calls are still missing, at 200'001 they are there. Longer periods add their calls after
  // the shorter ones.
  const std::vector<Case> cases = {
      {50'000, kPeriodicEveryCycle},
      {200'000, kPeriodicEveryCycle},
      {200'001, periodic_joined({&kPeriodicEveryCycle, &kPeriodic200Ms})},
      {1'000'001, periodic_joined({&kPeriodicEveryCycle, &kPeriodic200Ms, &kPeriodic1S})},
      {15'000'001,
       periodic_joined({&kPeriodicEveryCycle, &kPeriodic200Ms, &kPeriodic1S, &kPeriodic5S, &kPeriodicPerformance})},
      {60'000'001, periodic_joined({&kPeriodicEveryCycle, &kPeriodic200Ms, &kPeriodic1S, &kPeriodic5S,
                                    &kPeriodicPerformance, &kPeriodic60S})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now_us);
    // New tasks for each case make it a true first cycle; with shared ones, the case at 1'000'001
    // would count from the runs before it.
    PeriodicRecorder recorder;
    PeriodicTasks tasks(*objects_, recorder, recorder);
    // Without this reset the drive figures stored by the 15 s case would be unchanged in the 60 s
    // case, and its publish_system_info call would be missing.
    info_ = system_info_data{};
    tasks.run(inputs(), config_, c.now_us);
    EXPECT_EQ(recorder.trace, c.trace);
  }
}

// Each second, outside side-dressing, the field summary takes the planting
// liquid controller's applied volume as the liquid dispensed.
TEST_F(PeriodicTasksTest, TheFieldSummaryFollowsThePlantingControllersAppliedVolume) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_effective_planter_width(40.0f);
  LiquidRateControl& planting = objects_->lintrel_liquid_control;
  planting.restart(planter, 0);
  planting.on_vr_state({kLintrelLiquidVariableRate, kLintrelLiquidVariableRate, 10.0, 0.0, 0, false}, 0);
  planting.on_speed(5.0f, 0);
  for (int64_t second = 1; second <= 3; ++second)
    planting.on_flow_reading({true, 0.5f, false, 0.0f}, planter, second * 1'000'000);
  // Makes sure there is a volume to pass on; with zero, the comparison below could not tell the
  // controller's figure from a default.
  ASSERT_NEAR(planting.applied_volume(), 1.0f, 1e-4f);
  run_at(1'000'001);
  // Mode 2 is side-dressing. The next run comes 1'000'001 us after the last, so the one-second
  // task is due again, yet the list of totals must still hold just the first one.
  system_mode_ = 2;
  run_at(2'000'002);
  EXPECT_EQ(recorder_.liquid_totals, std::vector<float>{planting.applied_volume()});
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// The 200 ms step gives each kDose product the tank level its field
// counter holds, as a float, and posts the changed records to the GUI; an
// unchanged level posts nothing.
TEST_F(PeriodicTasksTest, The200MsStepGivesTheKDoseProductsTheCountersTankLevels) {
  MonitorPosts posts;
  // Both levels can be held exactly by a float, so plain equality works after the conversion from
  // double. The negative one shows that a level below zero is passed on as it is.
  objects_->counters.set_tank_level(0, 120.25);
  objects_->counters.set_tank_level(1, -3.5);
  run_at(200'001);
  const KDoseStatus& status = objects_->kdose_flow.status();
  EXPECT_EQ(status.products[0].tank_level, 120.25f);
  EXPECT_EQ(status.products[1].tank_level, -3.5f);
  // Posting clears the dirty flag; were it left set, an unchanged status would be posted again.
  EXPECT_FALSE(status.kdose_dirty);
  const auto records = posts.gui<KDoseStatusRecord>(GUI_DATA_IN_KDOSE_FLOW_DATA);
  // Two changed levels in one step make one record that carries both products, not a record for
  // each.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].products[0].tank_level, 120.25f);
  EXPECT_EQ(records[0].products[1].tank_level, -3.5f);

  // New objects whose counters were never touched: the levels given equal those already held, so
  // nothing is marked as changed and nothing is posted.
  auto fresh = std::make_unique<NeighbourObjects>();
  PeriodicTasks tasks(*fresh, recorder_, recorder_);
  tasks.run(inputs(), config_, 200'001);
  EXPECT_TRUE(posts.gui<KDoseStatusRecord>(GUI_DATA_IN_KDOSE_FLOW_DATA).empty());
}

TEST_F(PeriodicTasksTest, ACycleSoonAfterOnlyMakesTheEveryCycleCalls) {
  run_at(60'000'001);
  recorder_.trace.clear();
  // Only 10 ms after a cycle in which all the periods came due. Each task counts from its last
  // run, so none is due again, though the time since zero is far beyond each period.
  run_at(60'010'001);
  EXPECT_EQ(recorder_.trace, kPeriodicEveryCycle);
}

TEST_F(PeriodicTasksTest, ThePerformanceTaskStoresTheDataDriveFiguresAndPublishesThemWhenTheyChange) {
  struct Step {
    std::optional<DiskUsage> measured;
    float percent;
    uint64_t size_bytes;
    bool published;
  };
  // A measured fraction is stored as a percentage, so 0.25 becomes 25. A change in either figure
  // is enough to publish: the fifth step changes only the size, the sixth only the percentage.
  const Step steps[] = {
      {DiskUsage{0.25, 32'000'000'000}, 25.0f, 32'000'000'000, true},
      {DiskUsage{0.25, 32'000'000'000}, 25.0f, 32'000'000'000, false},
      {DiskUsage{0.97, 32'000'000'000}, 97.0f, 32'000'000'000, true},
      {std::nullopt, 97.0f, 32'000'000'000, false},  // unreadable: the last figures stay
      {DiskUsage{0.97, 1'000'000}, 97.0f, 1'000'000, true},
      {DiskUsage{1.0, 1'000'000}, 100.0f, 1'000'000, true},
  };
  int64_t second = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.percent << "% of " << step.size_bytes);
    recorder_.data_drive = step.measured;
    recorder_.trace.clear();
    // Sixteen seconds is just over the 15 s performance period, so each step meets exactly one
    // performance cycle of the same tasks_ object and is compared with the figures of the step
    // before.
    second += 16;
    run_at(second * kPeriodicSecond);
    ASSERT_EQ(recorder_.count("performance_take"), 1);
    EXPECT_EQ(recorder_.count("publish_system_info"), step.published ? 1 : 0);
    EXPECT_FLOAT_EQ(info_.storage_used_percent, step.percent);
    EXPECT_EQ(info_.storage_size_bytes, step.size_bytes);
  }
}

TEST_F(PeriodicTasksTest, SixtySecondTaskRunsOnlyInAPerformanceCycle) {
  // Performance cycles fall at 16, 32, 48 and 64 s, and 64 is the first beyond 60 s. Counting
  // again from there, 112 is only 48 s later, so the next is 128.
  EXPECT_EQ(seconds_calling("memory_stats_step", 1, 140), (std::vector<int64_t>{64, 128}));
}

TEST_F(PeriodicTasksTest, PerformancePeriodIsPerfIntervalUpToFifteenSeconds) {
  struct Case {
    int interval_s;
    std::vector<int64_t> seconds;
  };
  // With 10 s the runs come 11 s apart, as 10 must be exceeded. A setting of 20 gives the same
  // seconds as 15, since the period is capped there.
  for (const Case& c : {Case{10, {11, 22, 33}}, Case{15, {16, 32}}, Case{20, {16, 32}}}) {
    SCOPED_TRACE(c.interval_s);
    ScopedOption interval(opt::perf_interval, c.interval_s);
    PeriodicRecorder recorder;
    PeriodicTasks tasks(*objects_, recorder, recorder);
    std::vector<int64_t> seconds;
    for (int64_t second = 1; second <= 33; ++second) {
      recorder.trace.clear();
      tasks.run(inputs(), config_, second * kPeriodicSecond);
      if (recorder.count("performance_take") > 0) seconds.push_back(second);
    }
    EXPECT_EQ(seconds, c.seconds);
  }
}

TEST_F(PeriodicTasksTest, PerformanceEventIsWantedWithProcessedDataOnly) {
  struct Case {
    bool processed_format;
    int force_protobuf;
    int companion;
    const char* take;
  };
  // Any one of the three conditions is enough to ask for the event; the first case has none of
  // them. The cycle at 16 s makes the performance task due.
  for (const Case& c : {Case{false, 0, 0, "performance_take"}, Case{true, 0, 0, "performance_take event"},
                        Case{false, 1, 0, "performance_take event"}, Case{false, 0, 1, "performance_take event"}}) {
    ScopedOption force(opt::force_protobuf_field_map, c.force_protobuf);
    ScopedOption companion(opt::send_companion_data, c.companion);
    processed_format_ = c.processed_format;
    PeriodicRecorder recorder;
    PeriodicTasks tasks(*objects_, recorder, recorder);
    tasks.run(inputs(), config_, 16 * kPeriodicSecond);
    EXPECT_EQ(recorder.count(c.take), 1) << c.take;
    // The plain call name is 16 characters long, so a longer one is the form with the event. The
    // same condition decides whether the one-second task publishes its diagnostic object.
    EXPECT_EQ(recorder.published.size(), std::string(c.take).size() > 16 ? 1u : 0u);
  }
}

TEST_F(PeriodicTasksTest, DiagnosticEventCarriesTheCanRatesOfGroupsZeroAndOne) {
  processed_format_ = true;
  // The first two numbers of a group are added and given in tenths of a percent: 1.2 + 0.3 = 1.5,
  // sent as 15. The third number, 9.0, must not count, nor must the last group. Group one adds up
  // to zero, so its field stays unset rather than being sent as 0.
  info_.can_stats = {{{1.2f, 0.3f, 9.0f}, {0.0f, 0.0f, 9.0f}, {4.0f, 4.0f, 0.0f}}};
  run_at(2 * kPeriodicSecond);
  ASSERT_EQ(recorder_.published.size(), 1u);
  // Events are published through their base type, so the cast also checks that the right kind was
  // sent.
  const auto* event = dynamic_cast<const veltrin::event::DiagnosticDataEvent*>(recorder_.published[0].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->timeUs(), 2 * kPeriodicSecond);
  EXPECT_EQ(event->message().can_bus_a_comm_error_pct_x10(), 15u);
  EXPECT_FALSE(event->message().has_can_bus_b_comm_error_pct_x10());
}

TEST_F(PeriodicTasksTest, LintrelEventStepRunsAlsoOnARisingFlag) {
  // Brings the periods up to date at 10 s, so that in the cases below a step within 200 ms can
  // only come from a flag.
  run_at(10 * kPeriodicSecond);
  struct Case {
    int32_t comm_reset_pending;
    int32_t field_changed;
    int64_t after_us;
    int lintrel_steps;
  };
  // Cycles 50 ms apart, all within 200 ms of the last 200 ms run but the last.
  const std::vector<Case> cases = {
      {0, 0, 50'000, 0},  {1, 0, 100'000, 1}, {1, 0, 150'000, 0}, {1, 1, 160'000, 1},
      {0, 0, 170'000, 0}, {0, 1, 180'000, 1}, {0, 1, 250'000, 1},
  };
  // A flag counts when it goes from 0 to 1, each on its own: at 150 ms the first is merely still
  // set and does nothing, at 160 ms the second rises and causes a step. These early steps do not
  // restart the 200 ms period: the cycle at 250 ms is due although a step ran at 180 ms.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after_us);
    comm_reset_pending_ = c.comm_reset_pending;
    field_changed_ = c.field_changed;
    recorder_.trace.clear();
    run_at(10 * kPeriodicSecond + c.after_us);
    EXPECT_EQ(recorder_.count("lintrel_event_step"), c.lintrel_steps);
    EXPECT_EQ(recorder_.count("send_wprism_block_if_due"), c.after_us > 200'000 ? 1 : 0);
  }
}

TEST_F(PeriodicTasksTest, GyroOffsetCountsDownFiveSecondsToTimedOut) {
  struct Case {
    uint16_t state;
    int64_t after_start_us;
    uint16_t state_after;
    int64_t remaining_us;
    int posts;
    uint16_t state_changes;
  };
  // Only state 1 counts down, from 5'000'000 us: after 300'000 there are 4'700'000 left. Here the
  // limit is inclusive, so at exactly 5'000'000 the state becomes 4 and the change counter goes
  // up. A late cycle at 9'000'000 leaves 0, not a negative rest. The cycle that times out is
  // posted too; states 0 and 2 are neither changed nor posted.
  for (const Case& c :
       {Case{1, 300'000, 1, 4'700'000, 1, 0}, Case{1, 4'999'999, 1, 1, 1, 0}, Case{1, 5'000'000, 4, 0, 1, 1},
        Case{1, 9'000'000, 4, 0, 1, 1}, Case{0, 300'000, 0, 0, 0, 0}, Case{2, 300'000, 2, 0, 0, 0}}) {
    SCOPED_TRACE(c.after_start_us);
    gyro_state_ = c.state;
    gyro_remaining_us_ = 0;
    gyro_state_changes_ = 0;
    // A start other than zero shows that the time is measured from the start, not taken from the
    // clock as it is.
    gyro_start_us_ = 3 * kPeriodicSecond;
    PeriodicRecorder recorder;
    PeriodicTasks tasks(*objects_, recorder, recorder);
    tasks.run(inputs(), config_, gyro_start_us_ + c.after_start_us);
    EXPECT_EQ(gyro_state_, c.state_after);
    EXPECT_EQ(gyro_remaining_us_, c.remaining_us);
    EXPECT_EQ(recorder.count("post_gyro_offset"), c.posts);
    EXPECT_EQ(gyro_state_changes_, c.state_changes);
  }
}

TEST_F(PeriodicTasksTest, KalvornNoticeIsRaisedOnceWithTheJumpToDownForce) {
  struct Case {
    const char* name;
    int16_t planting;
    bool kalvorn;
    int32_t enabled;
    int64_t seen_before_us;
    bool raised;
  };
  // Each case after the first breaks one condition and keeps the rest, so it fails for the reason
  // in its name. The five seconds must be exceeded: 5'000'001 raises the notice, 5'000'000 does
  // not.
  for (const Case& c :
       {Case{"raised", 1, true, 0, 5'000'001, true}, Case{"not planting", 0, true, 0, 6'000'000, false},
        Case{"no Kalvorn", 1, false, 0, 6'000'000, false}, Case{"control enabled", 1, true, 1, 6'000'000, false},
        Case{"planting for 5 s", 1, true, 0, 5'000'000, false}}) {
    SCOPED_TRACE(c.name);
    info_.planting = c.planting;
    // A raised notice leaves this flag set, so it is cleared to let each case start as if the
    // notice had not been shown.
    kv_notice_shown_ = 0;
    objects_->down_force_control.block().enabled = c.enabled;
    const int64_t now = 20 * kPeriodicSecond;
    planting_seen_time_us_ = now - c.seen_before_us;
    PeriodicRecorder recorder;
    recorder.kalvorn = c.kalvorn;
    PeriodicTasks tasks(*objects_, recorder, recorder);
    tasks.run(inputs(), config_, now);
    // Never again while the thread runs.
    if (c.raised) tasks.run(inputs(), config_, now + 2 * kPeriodicSecond);
    EXPECT_EQ(recorder.events,
              c.raised ? std::vector<std::string>{"971 Kalvorn disabled while planting."} : std::vector<std::string>{});
    EXPECT_EQ(recorder.jumps, c.raised ? std::vector<std::string>{"76,0,0"} : std::vector<std::string>{});
    EXPECT_EQ(kv_notice_shown_, c.raised ? 1 : 0);
  }
}

TEST_F(PeriodicTasksTest, ForwardAccelerationIsTakenInGAndCleared) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  // The raw value -15000 comes out as -0.5 g, which is 30000 counts to one g. The count is set to
  // zero once taken, so a later cycle does not use the same reading again.
  srm_acceleration_ = -15000;
  run_at(2 * kPeriodicSecond);
  EXPECT_EQ(recorder_.accelerations, std::vector<float>{-0.5f});
  EXPECT_EQ(srm_acceleration_, 0);
  // The detailed log also counts the variable-rate drives every 200 ms.
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "data_proc SRM forward acceleration: -0.5000G"), 1);
}

TEST_F(PeriodicTasksTest, FakeRowFailEventsAreRaisedThenClearedAtTheirFrequency) {
  // The option is a period in microseconds that must be exceeded: after the events at 1'500'000, a
  // cycle at 2'500'000 is exactly one period later and stays silent, and one microsecond more
  // brings them back.
  ScopedOption frequency(opt::system_log_freq_test, 1'000'000);
  // Raising and clearing happen within one cycle: first all three rows with state 1, then the same
  // rows with state 0.
  const std::vector<std::string> events = {"event 5 row 1 1", "event 5 row 3 1", "event 5 row 15 1",
                                           "event 5 row 1 0", "event 5 row 3 0", "event 5 row 15 0"};
  // Keeps just the entries that begin with "event ", as rfind from position 0 is a prefix test;
  // names such as lintrel_event_step hold the word elsewhere and are left out.
  auto fake_events = [&](int64_t now_us) {
    recorder_.trace.clear();
    run_at(now_us);
    std::vector<std::string> seen;
    for (const std::string& call : recorder_.trace)
      if (call.rfind("event ", 0) == 0) seen.push_back(call);
    return seen;
  };
  EXPECT_EQ(fake_events(1'500'000), events);
  EXPECT_TRUE(fake_events(2'500'000).empty());
  EXPECT_EQ(fake_events(2'500'001), events);
}

TEST_F(PeriodicTasksTest, SimulatedI2cErrorsSleepSixSecondsAfterTheSecondTask) {
  ScopedOption errors(opt::simulate_i2c_errors, 1);
  // At 2 s the one-second task is due but the 5 s task is not, so the trace ends with the
  // one-second calls and the sleep after them.
  run_at(2 * kPeriodicSecond);
  // An assert rather than an expect, because the indexes below would wrap round on a shorter
  // trace.
  ASSERT_GE(recorder_.trace.size(), 2u);
  EXPECT_EQ(recorder_.trace[recorder_.trace.size() - 1], "sleep 6000000");
  EXPECT_EQ(recorder_.trace[recorder_.trace.size() - 2], "forced_event_step");
}

// Posted kDose quick test starts: the product of each.
std::vector<int32_t> take_quick_test_starts() {
  // Empties the whole inbox. Packets begin with their command number, which is read first, since
  // only the matching command may be cast to the one-value packet. Others are dropped, but each
  // packet popped is released.
  std::vector<int32_t> products;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == PROC_CMD_START_KDOSE_QUICK_TEST) {
      products.push_back(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0]);
    }
    release_data_proc_packet(packet);
  }
  return products;
}

TEST_F(PeriodicTasksTest, TheDebugQuickTestStartsOnceEveryRowOfItsProductHasBooted) {
  // The option counts products from one while the posted command counts from zero, so 2 here
  // appears as product 1 below.
  ScopedOption start(opt::d_start_kdose_quick_test, 2);
  // Rows 0 to 2 active and enabled for the second product; row 3 neither.
  veltrin::config::PlanterConfig config;
  for (int row = 0; row < 4; ++row) config.mutable_planter()->add_row_active(row < 3);
  config.mutable_fertility()->add_product();
  auto* product = config.mutable_fertility()->add_product();
  for (int row = 0; row < 4; ++row) product->add_row_enabled(row != 3);
  config.mutable_planter()->set_num_rows(4);
  config_ = veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config), nullptr);
  // Each row is given the module number row + 1, and serve marks the liquid entry at that same
  // offset as booted; the two must agree or the row would never be found ready.
  for (int row = 0; row < 4; ++row) info_.row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
  const auto serve = [&](int row) { info_.liquid[kSystemInfoSrms + row + 1].periph_state = 1; };
  // Throws away packets left in the shared inbox, so the checks below see only what these runs
  // post.
  take_quick_test_starts();

  // Rows 0 and 2 come first, leaving a gap at row 1: two of the three needed rows are not enough,
  // even with the last one ready. Row 3 never boots and must not hold up the start.
  serve(0);
  serve(2);
  // The three runs lie just over five seconds apart, so the 5 s tasks are due in each. An empty
  // result therefore comes from the missing row, or later from the start already made, not from a
  // cycle that came too early.
  run_at(5 * kPeriodicSecond + 1);
  EXPECT_TRUE(take_quick_test_starts().empty()) << "row 1 has not booted";
  serve(1);
  run_at(10 * kPeriodicSecond + 2);
  EXPECT_EQ(take_quick_test_starts(), std::vector<int32_t>{1});
  run_at(15 * kPeriodicSecond + 3);
  EXPECT_TRUE(take_quick_test_starts().empty()) << "once";
}

}  // namespace
