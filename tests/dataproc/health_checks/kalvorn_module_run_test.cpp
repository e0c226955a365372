// The four Kalvorn module tests over recording outputs and a manual clock:
// their records' start contents, the refused starts, the wait for the
// switches with its commands every second, the modules' answers, the
// completions with their events, texts, completion times and CSV blocks,
// the time-out and the stops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"
#include "support/health_check_run.h"
#include "support/temp_dir.h"

namespace {

using Event = RecordingHealthCheckOutputs::Event;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// The planter configuration, the system info and the expected durations are all built from this
// count. Literal expectations such as "3 of 4 SRMs reporting" and the CSV blocks assume 4, so they
// have to change with it.
constexpr int kKalvornRows = 4;

// Modules 1 to rows on rows 0 to rows - 1, each present by its record.
PlanterConfig kalvorn_planter(int rows = kKalvornRows) {
  // The base planter is written for another health check. The down-force system has to be switched
  // to Kalvorn, because a start under a different system is refused.
  PlanterConfig config = krotor_health_check_planter(rows);
  config.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // The entries are indexed by row from 0, so the entry for module m is at m - 1.
  for (int row = 0; row < rows; ++row) config.mutable_kalvorn()->add_row_enabled(true);
  return config;
}

// Builds a module's answer to either force test. Status 1 means running; 2 means done, as does 10.
// The casts keep one byte, so a percent of 150 still arrives as 150 and can exercise the range
// check.
ThreadComm::DcSrmForceTestResponsePacket force_response(int module, int status, int percent) {
  ThreadComm::DcSrmForceTestResponsePacket packet{};
  packet.module = static_cast<uint8_t>(module);
  packet.data[0] = 1;
  packet.data[1] = static_cast<uint8_t>(status);
  packet.data[2] = static_cast<uint8_t>(percent);
  return packet;
}

// Idle and active are in hundredths of a volt: 1300 is logged as 13.00. The percent defaults to 50
// because no voltage case here depends on it.
ThreadComm::DcSrmVoltageCurrentTestResponsePacket voltage_response(int module, int status, int idle, int active,
                                                                  int percent = 50) {
  ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
  packet.module = static_cast<uint8_t>(module);
  packet.id = 1;
  packet.status = static_cast<uint8_t>(status);
  packet.off_x100 = static_cast<uint16_t>(idle);
  packet.on_x100 = static_cast<uint16_t>(active);
  packet.percent = static_cast<uint8_t>(percent);
  return packet;
}

// Each test gets a fresh fixture with its own temporary working directory, clock, outputs and four
// module tests. Members are built in declaration order, so the directory is entered before
// anything can write a log, and the clock and outputs exist before the tests that are given them.
class KalvornModuleRunTest : public ::testing::Test {
 protected:
  // The body runs after cwd_ is built, so the relative "data" directory is made inside the
  // temporary one, where the logs are later read from.
  KalvornModuleRunTest() {
    ::mkdir("data", 0755);
    // A nonzero feature record is what makes a module count as present. Module 0, the lift, is
    // left without one, and tests that need it set it themselves.
    for (int module = 1; module <= kKalvornRows; ++module) info_->srm_features[static_cast<std::size_t>(module)][0] = 0x01;
  }

  veltrin::config::ConfigRef config(const PlanterConfig& planter = kalvorn_planter()) {
    return health_check_config(planter);
  }

  // Advances one health check tick with the given switch byte. The default holds the switches, so
  // a run stays active unless a test passes something else.
  template <typename Test>
  void tick(Test& test, uint8_t switches = kAutoloadHeld) {
    tick_health_check(test, clock_, *info_, switches);
  }

  // Started, and gone active with the switches held once the wait began.
  template <typename Test>
  void start_active(Test& test, const std::vector<int32_t>& values, const PlanterConfig& planter = kalvorn_planter()) {
    // Two ticks are needed even with the switches held: the first only enters the wait, the second
    // goes active. A failed ASSERT in this helper returns from the helper alone, so the calling
    // test carries on.
    test.start_test(config(planter), values);
    tick(test);
    ASSERT_EQ(test.state(), KalvornState::WaitingForAutoload);
    tick(test);
    ASSERT_EQ(test.state(), KalvornState::Active);
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  // Monotonic and wall time, both in microseconds. The wall value is a whole number of seconds,
  // 1,700,000,000, so a few ticks later the record's start_wall_s still shows exactly that.
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(kKalvornRows);
  KalvornAirPurgeTest air_purge_{clock_, outputs_};
  KalvornAppliedForceTest applied_force_{clock_, outputs_};
  KalvornVoltageCurrentTest voltage_current_{clock_, outputs_};
  KalvornAdvancedAppliedForceTest advanced_{clock_, outputs_};
};

TEST_F(KalvornModuleRunTest, RecordsStartWithTheDashboardsStartContentsAndAWaitKeepsThePresentFlags) {
  const GuiKalvornAirPurgeTestRecord air_purge{};
  const GuiKalvornForceTestRecord force{};
  const GuiKalvornVoltageCurrentTestRecord voltage{};
  EXPECT_EQ(air_purge.test_state + air_purge.percent_complete + air_purge.start_us + air_purge.status[54], 0);
  EXPECT_EQ(force.test_state + force.present[0] + force.responded[54] + force.expected_count + force.pass +
                force.start_us + force.remaining_us,
            0);
  EXPECT_EQ(voltage.test_state, 0);
  EXPECT_EQ(voltage.percent_complete, 0);
  for (const int32_t extreme : {voltage.largest_drop, voltage.largest_idle, voltage.largest_active,
                                voltage.smallest_idle, voltage.smallest_active, voltage.smallest_drop}) {
    // Readings travel as unsigned 16-bit values, so -1 cannot be confused with a measured voltage.
    EXPECT_EQ(extreme, -1);
  }
  EXPECT_EQ(voltage.module_pass[0] + voltage.idle[0] + voltage.active[54] + voltage.expected_count, 0);

  // A run's present flags and count stay through the next wait; the rest
  // starts again.
  start_active(applied_force_, {1500, 5, 5, 1});
  // One done answer is enough to complete the run, since completion looks only at modules that
  // have answered. The other three present modules stay silent.
  applied_force_.process_applied_force_response(force_response(1, 2, 100), *info_);
  ASSERT_EQ(applied_force_.state(), KalvornState::Complete);
  applied_force_.start_test(config(), std::vector<int32_t>{1500, 5, 5, 1});
  // With no switch held the test stays in the wait, so the record sent here is the waiting one and
  // not that of a new run.
  tick(applied_force_, 0);
  const GuiKalvornForceTestRecord waiting = outputs_.last_gui_record<GuiKalvornForceTestRecord>();
  EXPECT_EQ(waiting.test_state, 1);
  EXPECT_EQ(waiting.present[1], 1);
  EXPECT_EQ(waiting.present_count, kKalvornRows);
  EXPECT_EQ(waiting.srm_results_received[1] + waiting.status[1] + waiting.percent[1] + waiting.responded[1], 0);
  // The expected count is back at 0 during the wait although present_count is kept. It is filled
  // again once the run goes active.
  EXPECT_EQ(waiting.responding_count + waiting.pass + waiting.expected_count, 0);
  EXPECT_EQ(waiting.start_wall_s, 1'700'000'000);
}

TEST_F(KalvornModuleRunTest, ARefusedStartKeepsTheStateAndSendsNothing) {
  PlanterConfig other = kalvorn_planter();
  other.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS);
  struct Case {
    const char* what;
    PlanterConfig planter;
    std::vector<int32_t> values;
  };
  // Each case departs from the accepted start {1500, 5, 5, 1} in one respect, so a refusal can
  // only come from that. 65536 and 256 are the first values that no longer fit 16 bits and one
  // byte.
  const Case cases[] = {
      {"another down-force system", other, {1500, 5, 5, 1}},
      {"a pressure below 0", kalvorn_planter(), {-1, 5, 5, 1}},
      {"a pressure above 16 bits", kalvorn_planter(), {65536, 5, 5, 1}},
      {"a time above a byte", kalvorn_planter(), {1500, 256, 5, 1}},
      {"a row delay below 0", kalvorn_planter(), {1500, 5, 5, -1}},
      {"too few values", kalvorn_planter(), {1500, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    applied_force_.start_test(config(c.planter), c.values);
    EXPECT_EQ(applied_force_.state(), KalvornState::Idle);
    // A tick with the switches held would send a command or a start if the refused call had left
    // something pending.
    tick(applied_force_);
    EXPECT_TRUE(outputs_.starts.empty());
    EXPECT_TRUE(outputs_.kalvorn_tests.empty());
  }
  // The largest values that fit are taken whole.
  applied_force_.start_test(config(), std::vector<int32_t>{65535, 255, 255, 255});
  tick(applied_force_, 0);
  ASSERT_FALSE(outputs_.kalvorn_tests.empty());
  EXPECT_EQ(outputs_.kalvorn_tests[0],
            (KalvornTestCommand{ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST, 1, 0, 65535, 255, 255, 255}));
}

TEST_F(KalvornModuleRunTest, EachTestWaitsWithItsCommandEverySecondRunsEnabledAndStopsWithTheStopForm) {
  struct Case {
    KalvornModuleTest* test;
    std::vector<int32_t> values;
    int32_t code;
    KalvornTestCommand waiting;
    int32_t gui_type;
    Event stopped;
  };
  // The expected texts show the unit of each value. The air purge and voltage tests count quarter
  // seconds: 5 gives 1.25 sec and 10 gives 2.50 sec. Both force tests count fifths of a second: 10
  // gives 2.00 sec, 2 gives 0.40 sec and 25 gives 5.00 sec. Settings a test does not have stay 0
  // in its command.
  const Case cases[] = {
      {&air_purge_,
       {1200, 5, 10, 3},
       13,
       {ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST, 1, 0, 1200, 5, 10, 3},
       GUI_DATA_IN_KALVORN_AIR_PURGE_TEST,
       {965, "- user stopped - 1200 psi hold 1.25 sec ramp 2.50 sec 3 cycles"}},
      {&applied_force_,
       {1500, 10, 5, 2},
       15,
       {ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST, 1, 0, 1500, 10, 5, 2},
       GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST,
       {976, "- user stopped - 1500 psi lift 2.00 sec ramp 1.00 sec row 0.40 sec"}},
      {&voltage_current_,
       {1000, 8, 12},
       14,
       {ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST, 1, 0, 1000, 8, 12, 0},
       GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST,
       {968, "- user stopped - 1000 psi hold 2.00 sec ramp 3.00 sec"}},
      {&advanced_,
       {2000, 25},
       16,
       {ThreadComm::COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST, 1, 0, 2000, 25, 0, 0},
       GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
       {979, "- user stopped - 2000 psi - ramp 5.00 sec"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The recorder is reset by assignment, in place, because the four tests go on writing to this
    // same object.
    outputs_ = RecordingHealthCheckOutputs{};
    KalvornModuleTest& test = *c.test;
    test.start_test(config(), c.values);
    for (int i = 0; i < 40; ++i) tick(test, 0x02);  // 2.4 s without both switches
    ASSERT_EQ(test.state(), KalvornState::WaitingForAutoload);
    ASSERT_EQ(outputs_.starts.size(), 1u);
    EXPECT_EQ(outputs_.starts[0].id, c.code);
    EXPECT_EQ(outputs_.starts[0].speed, -1.0f);
    // On entering the wait, the first tick's periodic one, then one a second.
    ASSERT_EQ(outputs_.kalvorn_tests.size(), 4u);
    for (const KalvornTestCommand& command : outputs_.kalvorn_tests) EXPECT_EQ(command, c.waiting);
    EXPECT_EQ(outputs_.gui_types.front(), c.gui_type);

    tick(test, kAutoloadHeld | 0x08);  // a refused switch position keeps the wait
    EXPECT_EQ(test.state(), KalvornState::WaitingForAutoload);
    tick(test);
    ASSERT_EQ(test.state(), KalvornState::Active);
    // The active command differs from the waiting one only in enable; pressure and times are
    // repeated unchanged.
    KalvornTestCommand enabled = c.waiting;
    enabled.enable = 1;
    EXPECT_EQ(outputs_.kalvorn_tests.back(), enabled);
    // The first word of a GUI record is its test_state: 1 while waiting, 2 active, 3 complete and
    // 4 stopped.
    EXPECT_EQ(outputs_.gui_first_words.back(), 2);

    test.stop_test();
    EXPECT_EQ(test.state(), KalvornState::StoppedUser);
    // The stop form names only the sub-command and leaves the remaining fields at their defaults,
    // so no pressure or time is sent with it.
    EXPECT_EQ(outputs_.kalvorn_tests.back(), KalvornTestCommand{c.waiting.sub_command});
    EXPECT_EQ(outputs_.stops, std::vector<int32_t>{c.code});
    EXPECT_EQ(outputs_.events, std::vector<Event>{c.stopped});
    EXPECT_EQ(outputs_.gui_first_words.back(), 4);
    const std::size_t sent = outputs_.kalvorn_tests.size();
    // 40 ticks are 2.4 s, well over the one-second command period, so a command timer that kept
    // running after the stop would show up here.
    for (int i = 0; i < 40; ++i) tick(test);
    EXPECT_EQ(outputs_.kalvorn_tests.size(), sent);
  }
}

TEST_F(KalvornModuleRunTest, ReleasingTheSwitchesStopsARunAndAModuleRunningTakesAWaitingTestActive) {
  start_active(voltage_current_, {1000, 8, 12});
  // One switch alone is not enough: letting go of either ends an active run on the next tick.
  tick(voltage_current_, 0x02);
  EXPECT_EQ(voltage_current_.state(), KalvornState::StoppedAutoloadReleased);
  EXPECT_EQ(outputs_.events.back(), (Event{968, "- autoload released - 1000 psi hold 2.00 sec ramp 3.00 sec"}));
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{14});

  // A module that reports running takes a waiting test active; without
  // the switches the run then ends at once.
  applied_force_.start_test(config(), std::vector<int32_t>{1500, 10, 5, 2});
  tick(applied_force_, 0);
  applied_force_.process_applied_force_response(force_response(1, 3, 0), *info_);
  EXPECT_EQ(applied_force_.state(), KalvornState::WaitingForAutoload);  // not running
  EXPECT_EQ(outputs_.last_gui_record<GuiKalvornForceTestRecord>().test_state, 1);
  // No tick follows this answer. Handling the response itself takes the test active and then
  // evaluates the switches, which were last seen released, so the run has already stopped when the
  // call returns.
  applied_force_.process_applied_force_response(force_response(1, 1, 0), *info_);
  EXPECT_EQ(applied_force_.state(), KalvornState::StoppedAutoloadReleased);
  EXPECT_EQ(outputs_.events.back(),
            (Event{976, "- autoload released - 1500 psi lift 2.00 sec ramp 1.00 sec row 0.40 sec"}));
  EXPECT_EQ(outputs_.stops, (std::vector<int32_t>{14, 15}));
}

TEST_F(KalvornModuleRunTest, AModulesPercentAndTheMeanFollowItsAnswers) {
  struct Case {
    int status;
    int percent;
    int32_t shown;
  };
  // A running module's percent is shown as sent from 0 to 100. Anything above becomes a fixed 50:
  // 150 and 101 both give 50, so it is not a remainder. A done module shows 100 whatever it sent,
  // as with status 2 and 30.
  const Case cases[] = {{1, 150, 50}, {1, 101, 50}, {1, 100, 100}, {2, 30, 100}, {1, 60, 60}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    start_active(advanced_, {2000, 25});
    // Module 3 stays running at 20 in each case, which keeps the run active even when module 4
    // reports done.
    advanced_.process_advanced_applied_force_response(force_response(3, 1, 20), *info_);
    advanced_.process_advanced_applied_force_response(force_response(4, c.status, c.percent), *info_);
    const GuiKalvornForceTestRecord record = outputs_.last_gui_record<GuiKalvornForceTestRecord>();
    EXPECT_EQ(record.percent[4], c.shown);
    // The mean covers the two modules that answered, not the four present. For a shown 50 it is
    // (20 + 50) / 2 = 35, for 100 it is 60.
    EXPECT_EQ(record.percent_complete, (20 + c.shown) / 2);
    EXPECT_EQ(record.srm_results_received[4], 1);
    EXPECT_EQ(record.status[4], c.status);
    EXPECT_EQ(record.responding_count, 2);
    EXPECT_EQ(advanced_.state(), KalvornState::Active);
    // A start is ignored while a run is active, so each case has to stop its run before the next
    // one begins.
    advanced_.stop_test();
  }
  // One module done, the other at 60 %: still running at 80 %.
  start_active(applied_force_, {1500, 10, 5, 2});
  applied_force_.process_applied_force_response(force_response(2, 1, 60), *info_);
  applied_force_.process_applied_force_response(force_response(1, 2, 100), *info_);
  EXPECT_EQ(applied_force_.state(), KalvornState::Active);
  EXPECT_EQ(outputs_.last_gui_record<GuiKalvornForceTestRecord>().percent_complete, 80);
  // A module number above 54 is not taken.
  applied_force_.process_applied_force_response(force_response(55, 2, 100), *info_);
  // The record's module arrays reach index 54, so module 55 must be dropped before it is used as
  // an index. The count stays at modules 1 and 2.
  EXPECT_EQ(applied_force_.run_record().responding_count, 2);
}

TEST_F(KalvornModuleRunTest, AForceTestCompletesWhenEveryAnsweringModuleIsDoneAndAppendsItsBlock) {
  // Module 0 serves no row (the lift); module 3 is on a row whose Kalvorn
  // is off; module 4 is present but never answers.
  PlanterConfig planter = kalvorn_planter();
  // Row index 2 is the third row, the one served by module 3.
  planter.mutable_kalvorn()->set_row_enabled(2, false);
  // A bit in the second feature byte makes module 0 present just as one in the first byte does for
  // the others.
  info_->srm_features[0][1] = 0x02;
  auto answer = [&](int module, int status) {
    applied_force_.process_applied_force_response(force_response(module, status, 40), *info_);
  };
  start_active(applied_force_, {1500, 10, 5, 2}, planter);
  // Expected is 4 while present_count below is 5, because module 3 is present on a disabled row.
  // The two counts cannot be used in place of each other.
  EXPECT_EQ(applied_force_.run_record().expected_count, kKalvornRows);
  answer(0, 1);
  answer(1, 1);
  answer(2, 1);
  // Status 10 finishes a module just as 2 does. Module 2 later ends the run with it.
  answer(0, 10);
  answer(1, 2);
  EXPECT_EQ(applied_force_.state(), KalvornState::Active);
  answer(2, 10);
  ASSERT_EQ(applied_force_.state(), KalvornState::Complete);

  // Module 4 is present, enabled and silent: the test fails.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{975, " - 3 of 4 SRMs reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::KalvornAppliedForce);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{15});
  EXPECT_EQ(outputs_.kalvorn_tests.back(), KalvornTestCommand{ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST});
  const GuiKalvornForceTestRecord record = outputs_.last_gui_record<GuiKalvornForceTestRecord>();
  EXPECT_EQ(record.test_state, 3);
  EXPECT_EQ(record.present_count, 5);
  EXPECT_EQ(record.responding_count, 3);
  EXPECT_EQ(record.pass, 0);
  EXPECT_EQ(record.responded[2], 1);
  EXPECT_EQ(record.responded[4], 0);
  EXPECT_EQ(record.present[4], 1);
  // The second column counts answers: the lift and modules 1 and 2 each sent a running and a final
  // one. Row 3 is written as disabled, not unresponsive, because its Kalvorn is off.
  EXPECT_EQ(read_file_text("data/Orvane_Kalvorn_Applied_Force_Tests.csv"),
            "[Kalvorn Applied Force Health Check]\n"
            "row,results_recieved,status\n"
            "lift,2,responded\n"
            "1,2,responded\n"
            "2,2,responded\n"
            "3,0,disabled\n");

  // Module 4's row has its Kalvorn off in the next run and the lift
  // module's record is gone: the silent modules fail nothing and the
  // block follows the first.
  planter.mutable_kalvorn()->set_row_enabled(3, false);
  info_->srm_features[0][1] = 0;
  start_active(applied_force_, {1500, 10, 5, 2}, planter);
  // All three report running before any reports done. If module 1 finished while it was the only
  // one to have answered, the run would complete at once.
  for (int module = 1; module <= 3; ++module) answer(module, 1);
  for (int module = 1; module <= 3; ++module) answer(module, 2);
  ASSERT_EQ(applied_force_.state(), KalvornState::Complete);
  EXPECT_EQ(outputs_.events.back(), (Event{974, " - 3 of 4 SRMs reporting"}));
  const std::string log = read_file_text("data/Orvane_Kalvorn_Applied_Force_Tests.csv");
  // The new header follows the old block's last line directly, so the log is appended to and not
  // rewritten. Row 3 is still disabled in the configuration, yet reads "responded" because its
  // module answered this time.
  EXPECT_NE(log.find("3,0,disabled\n[Kalvorn Applied Force Health Check]\nrow,results_recieved,status\n"
                     "lift,0,unresponsive\n1,2,responded\n2,2,responded\n3,2,responded\n"),
            std::string::npos)
      << log;
}

TEST_F(KalvornModuleRunTest, TheVoltageCurrentVerdictJudgesIdleActiveAndDrop) {
  struct Case {
    int idle;
    int active;
    bool passes;
    const char* line;
  };
  // Active passes at 9.50 and fails at 9.49. The second case fails with a drop of 14.00 - 9.90 =
  // 4.10, against a passing 3.50 in the first. In the third, active lies above idle and the
  // difference of -0.01 is written as 0.00.
  const Case cases[] = {
      {1300, 950, true, "1,1,13.00,9.50,3.50,pass\n"},
      {1400, 990, false, "1,1,14.00,9.90,4.10,fail\n"},
      {949, 950, false, "1,1,9.49,9.50,0.00,fail\n"},
      {1200, 949, false, "1,1,12.00,9.49,2.51,fail\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Blocks are appended, so the old log has to go for the header check at position 0 to see this
    // case's block.
    std::remove("data/Orvane_Kalvorn_Voltage_Current_Tests.csv");
    outputs_.events.clear();
    start_active(voltage_current_, {1000, 8, 12});
    // Modules 2 to 4 report running first, so that module 1's single done answer below does not
    // complete the run by itself.
    for (int module = 2; module <= kKalvornRows; ++module) {
      voltage_current_.process_voltage_current_response(voltage_response(module, 1, 1250, 1200), *info_);
    }
    voltage_current_.process_voltage_current_response(voltage_response(1, 2, c.idle, c.active), *info_);
    ASSERT_EQ(voltage_current_.state(), KalvornState::Active);
    for (int module = 2; module <= kKalvornRows; ++module) {
      voltage_current_.process_voltage_current_response(voltage_response(module, 2, 1250, 1200), *info_);
    }
    ASSERT_EQ(voltage_current_.state(), KalvornState::Complete);
    const GuiKalvornVoltageCurrentTestRecord record = outputs_.last_gui_record<GuiKalvornVoltageCurrentTestRecord>();
    EXPECT_EQ(record.pass, c.passes ? 1 : 0);
    EXPECT_EQ(record.module_pass[1], c.passes ? 1 : 0);
    EXPECT_EQ(record.module_pass[2], 1);
    EXPECT_EQ(record.idle[1], c.idle);
    // The other modules all send 1250 idle and 1200 active, so the extremes come from those two
    // values and this case's own.
    EXPECT_EQ(record.smallest_idle, std::min(c.idle, 1250));
    EXPECT_EQ(record.largest_active, std::max(c.active, 1200));
    ASSERT_EQ(outputs_.events.size(), 1u);
    EXPECT_EQ(outputs_.events[0].code, c.passes ? 966 : 967);
    const std::string log = read_file_text("data/Orvane_Kalvorn_Voltage_Current_Tests.csv");
    // rfind from position 0 tests whether the log starts with this text. The lift line says fail
    // because module 0 is absent and silent, yet the first case still passes: an absent module
    // does not count against the verdict.
    EXPECT_EQ(log.rfind("[Kalvorn Voltage Current Health Check]\n"
                        "row,results_recieved,voltage_idle,voltage_active,voltage_drop,success\nlift,0,,,,fail\n",
                        0),
              0u)
        << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
  }
  // This reads the event left by the last case, 1200 idle and 949 active. The drops run from 1250
  // - 1200 = 0.50 to 1200 - 949 = 2.51, so reordering the cases changes the expected text.
  EXPECT_EQ(outputs_.events[0].text,
            " - idle 12.00-12.50 volts active 9.49-12.00 volts drop 0.50-2.51 volts 4 of 4 SRMs reporting");
}

TEST_F(KalvornModuleRunTest, ASilentPresentModuleFailsAndIsWrittenWithoutValues) {
  // Module 0 is the lift, present by its record; module 5 on row 5 too.
  info_->srm_features[0][0] = 0x01;
  // The info was built for four rows, so module 5 needs its row, index 4, and its record set by
  // hand.
  info_->srm_row[5] = 4;
  info_->srm_features[5][0] = 0x01;
  start_active(voltage_current_, {1000, 8, 12}, kalvorn_planter(5));
  // This start carries a four-row planter. The line for row 5 in the log shows that the running
  // test kept its first configuration.
  voltage_current_.start_test(config(), std::vector<int32_t>{900, 8, 12});  // running: not taken
  // A full round of running answers comes before the done ones, so the run ends only with module
  // 4's second answer and each module has two results.
  for (const int status : {1, 2}) {
    for (int module = 1; module <= kKalvornRows; ++module) {
      voltage_current_.process_voltage_current_response(voltage_response(module, status, 1300, 1250), *info_);
    }
  }
  ASSERT_EQ(voltage_current_.state(), KalvornState::Complete);
  EXPECT_EQ(outputs_.events.back().code, 967);
  // Modules 0 to 5 are present and four answered. The silent two add nothing to the ranges;
  // otherwise the smallest values would not be 13.00 and 12.50.
  EXPECT_EQ(outputs_.events.back().text,
            " - idle 13.00-13.00 volts active 12.50-12.50 volts drop 0.50-0.50 volts 4 of 6 SRMs reporting");
  const std::string log = read_file_text("data/Orvane_Kalvorn_Voltage_Current_Tests.csv");
  EXPECT_NE(log.find("\nlift,0,,,,fail\n1,2,13.00,12.50,0.50,pass\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n5,0,,,,fail\n"), std::string::npos) << log;
}

TEST_F(KalvornModuleRunTest, ARunWithoutAnswersEndsInAnErrorAfterItsDurationButTheAirPurgeWaits) {
  struct Case {
    KalvornModuleTest* test;
    std::vector<int32_t> values;
    int64_t total_us;
    int32_t cancelled;
  };
  // The durations work out as (4 * 2 + 10 + 3 * 5) * 0.2 s = 6.6 s, 3 * 12 * 0.25 s = 9 s and (4 +
  // 1) * 25 * 0.4 s = 50 s. The expected codes are the same ones a user stop uses.
  const Case cases[] = {
      {&applied_force_, {1500, 10, 5, 2}, (kKalvornRows * 2 + 10 + 3 * 5) * 200'000, 976},
      {&voltage_current_, {1000, 8, 12}, 3 * 12 * 250'000, 968},
      {&advanced_, {2000, 25}, (kKalvornRows + 1) * 25 * 400'000, 979},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelled);
    outputs_.events.clear();
    start_active(*c.test, c.values);
    const int64_t started = clock_.monotonic_us();
    // The bound of twice the duration makes a run that does not time out fail the checks below
    // instead of looping forever.
    while (c.test->state() == KalvornState::Active && clock_.monotonic_us() - started < 2 * c.total_us) {
      tick(*c.test);
    }
    EXPECT_EQ(c.test->state(), KalvornState::StoppedError);
    // The run must end after its duration, not on it. With 60 ms ticks, 6.6 s is exactly 110
    // ticks, so the applied force test is still active then and stops on the next one.
    EXPECT_GT(clock_.monotonic_us() - started, c.total_us);
    EXPECT_LE(clock_.monotonic_us() - started, c.total_us + kHealthCheckTickUs);
    ASSERT_EQ(outputs_.events.size(), 1u);
    EXPECT_EQ(outputs_.events[0].code, c.cancelled);
    EXPECT_EQ(outputs_.events[0].text.rfind("- error - ", 0), 0u);
  }
  // One answer keeps a run going past its duration.
  start_active(applied_force_, {1500, 10, 5, 2});
  applied_force_.process_applied_force_response(force_response(1, 1, 10), *info_);
  // 200 ticks are 12 s, beyond the 6.6 s duration. The remaining time stops at 0 instead of going
  // negative.
  for (int i = 0; i < 200; ++i) tick(applied_force_);
  EXPECT_EQ(applied_force_.state(), KalvornState::Active);
  EXPECT_EQ(applied_force_.run_record().remaining_us, 0);

  start_active(air_purge_, {1200, 5, 10, 3});
  // Two minutes of ticks without a single answer leave the air purge active.
  for (int i = 0; i < 2000; ++i) tick(air_purge_);
  EXPECT_EQ(air_purge_.state(), KalvornState::Active);
}

TEST_F(KalvornModuleRunTest, TheAirPurgeCompletesWithItsSettingsAndWritesNoLog) {
  start_active(air_purge_, {1200, 5, 10, 3});
  const GuiKalvornAirPurgeTestRecord active = outputs_.last_gui_record<GuiKalvornAirPurgeTestRecord>();
  EXPECT_EQ(active.test_state, 2);
  // The clock has not moved since the tick that went active, so the start time must equal it
  // exactly.
  EXPECT_EQ(active.start_us, clock_.monotonic_us());
  // After the header come the module, an id, the status and the percent: module 2 is running at
  // 50.
  air_purge_.process_air_purge_response({{}, 2, 1, 1, 50}, *info_);
  air_purge_.process_air_purge_response({{}, 1, 1, 2, 0}, *info_);
  // Module 1 is done and counts as 100 despite the 0 it sent, so the mean is (50 + 100) / 2 = 75.
  EXPECT_EQ(outputs_.last_gui_record<GuiKalvornAirPurgeTestRecord>().percent_complete, 75);
  EXPECT_EQ(air_purge_.state(), KalvornState::Active);
  air_purge_.process_air_purge_response({{}, 2, 1, 2, 60}, *info_);
  ASSERT_EQ(air_purge_.state(), KalvornState::Complete);
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{964, "- 1200 psi hold 1.25 sec ramp 2.50 sec 3 cycles"}}));
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::KalvornAirpurge);
  EXPECT_EQ(outputs_.last_gui_record<GuiKalvornAirPurgeTestRecord>().percent_complete, 100);
  EXPECT_EQ(outputs_.last_gui_record<GuiKalvornAirPurgeTestRecord>().test_state, 3);
  struct stat info {};
  EXPECT_NE(::stat("data/Orvane_Kalvorn_Applied_Force_Tests.csv", &info), 0);
  EXPECT_TRUE(air_purge_.export_csv(1));
}

}  // namespace
