// Field-map logging: the request step's stop events, the start from Wait
// for Seeds (clock, simulation, remote viewer, sidedress, motion), the pause
// after 30 s or 500 ft, the log-KV-only motion rule, the restart crossing
// and the events' payloads.
#include "dataproc/field_map/field_map_logging.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/change_set/config_data_snapshot.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_members.h"
#include "packets/gps_status_block.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

using veltrin::event::EventObject;
using veltrin::event::FieldMapRestartEvent;
using veltrin::event::FieldMapStartEvent;
using veltrin::event::FieldMapStopEvent;

namespace {

constexpr int64_t kFieldMapLogSecondUs = 1'000'000;
// A thousand seconds from zero leaves room for seed times that tests place before now.
constexpr int64_t kFieldMapLogNowUs = 1'000 * kFieldMapLogSecondUs;
// 2014-01-03 23:59:59 UTC and one second later.
constexpr int64_t kFieldMapLogLastUnsetWallUs = 1'388'793'599 * kFieldMapLogSecondUs;
constexpr int64_t kFieldMapLogFirstSetWallUs = kFieldMapLogLastUnsetWallUs + kFieldMapLogSecondUs;

}  // namespace

class FieldMapLogRecordingServices : public FieldMapServices {
 public:
  void publish(std::shared_ptr<EventObject> event) override { published.push_back(std::move(event)); }

  // Picks the events of one type by dynamic cast. Nothing is removed in spite of the name: a
  // second call returns the same events until a test clears published.
  template <typename Event>
  std::vector<std::shared_ptr<Event>> taken() {
    std::vector<std::shared_ptr<Event>> found;
    for (const auto& event : published) {
      if (auto typed = std::dynamic_pointer_cast<Event>(event)) found.push_back(typed);
    }
    return found;
  }

  std::vector<std::shared_ptr<EventObject>> published;
};

// Holds what a logging step reads and passes it on through inputs(). Tests change a field, call
// step() and look at the state in members_ and at the events in services_; request_step() is
// called directly on the logging object.
class FieldMapLoggingTest : public ::testing::Test {
 protected:
  // Sets up a ready system that waits for seeds. The options are global, so they are reset here
  // and again in TearDown(), and log lines left over are taken away before a test counts its own.
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    // 2 is the status the steps accept as ready; the tests use 1 and 0 for a system that is not.
    info_.system_status = 2;
    speed_.current_speed = 5.0f;
    members_.field_map_state = WAIT_FOR_SEEDS;
    // New members make the first request step publish a stop; clearing both requests keeps that
    // event out of the other tests.
    members_.field_map_restart_request = 0;
    members_.field_map_stop_request = 0;
    // One microsecond off the step time, so the start event's record time can be told from now.
    members_.record_time_us = kFieldMapLogNowUs - 1;
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  // Built afresh for each step, so a field changed between two steps takes effect in the second.
  // The mode is copied from info_, which lets a test set it in one place.
  FieldMapStepInputs inputs(int64_t now_us = kFieldMapLogNowUs) {
    FieldMapStepInputs in{info_, speed_, lift_, config_};
    in.system_mode = info_.system_mode;
    in.now_us = now_us;
    in.distance_without_seeds = distance_ft_;
    in.last_planting_time_us = last_planting_us_;
    in.log_kv_only = log_kv_only_;
    return in;
  }
  void step(int64_t now_us = kFieldMapLogNowUs) { logging_.step(members_, inputs(now_us)); }
  // Logging active, seeds last seen at now.
  void start_logging() {
    // Goes through a real step, so the state must allow a start beforehand. The start event is
    // then cleared, and tests count from zero. A failed ASSERT_EQ ends this helper but not the
    // test that called it.
    info_.planting = 1;
    step();
    ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
    info_.planting = 0;
    services_.published.clear();
  }

  system_info_data info_;
  gps_status speed_;
  PlanterLiftState lift_;
  ThreadComm::ConfigData config_;
  FieldMapMembers members_;
  float distance_ft_ = 0.0f;
  int64_t last_planting_us_ = kFieldMapLogNowUs;
  bool log_kv_only_ = false;
  // The wall clock starts at the first moment taken as set, so the clock check passes unless a
  // test moves it back.
  ManualClock clock_{kFieldMapLogNowUs, kFieldMapLogFirstSetWallUs};
  FieldMapLogRecordingServices services_;
  FieldMapLogging logging_{services_, clock_};
};

TEST_F(FieldMapLoggingTest, TheFirstRequestStepPublishesOneStopAndWaitsForSeeds) {
  opt::d_detailed_log = 1;
  FieldMapMembers fresh;
  logging_.request_step(fresh, info_);
  ASSERT_EQ(services_.taken<FieldMapStopEvent>().size(), 1u);
  EXPECT_EQ(services_.taken<FieldMapStopEvent>()[0]->strict(), 0);
  EXPECT_EQ(fresh.field_map_state, WAIT_FOR_SEEDS);
  EXPECT_EQ(fresh.field_map_stop_request, 0);
  EXPECT_EQ(fresh.field_map_restart_request, 0);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"FieldMap: -> Wait for Seeds"});

  logging_.request_step(fresh, info_);
  EXPECT_EQ(services_.published.size(), 1u);
}

TEST_F(FieldMapLoggingTest, AStopCausedByAResetCarriesTheFlagOnce) {
  members_.field_map_stop_for_reset = 1;
  // A restart request publishes a stop as well. It uses up the reset flag, so the stop asked for
  // next carries 0.
  members_.field_map_restart_request = 1;
  logging_.request_step(members_, info_);
  members_.field_map_stop_request = 1;
  logging_.request_step(members_, info_);
  const auto stops = services_.taken<FieldMapStopEvent>();
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0]->strict(), 1);
  EXPECT_EQ(stops[1]->strict(), 0);
  EXPECT_EQ(members_.field_map_stop_for_reset, 0);
}

TEST_F(FieldMapLoggingTest, OnlyAStopEmptiesThePendingRecords) {
  struct Case {
    int32_t restart;
    int32_t stop;
    bool emptied;
  };
  for (const Case& c : {Case{1, 0, false}, Case{0, 1, true}, Case{1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "restart " << c.restart << " stop " << c.stop);
    // Both records are created anew and marked in each case, since a stop in an earlier case
    // empties them. A restart alone must leave 77, 5, 9 and 123 in place; with both requests the
    // stop decides.
    members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
    members_.sidedress_record = std::make_shared<veltrin::event::FieldMapSidedressDataEvent>();
    members_.legacy_record->record().gps_time = 77;
    members_.legacy_record->record().lintrel[1][113] = 5;
    members_.sidedress_record->record()[199] = 9;
    members_.record_time_us = 123;
    members_.field_map_restart_request = c.restart;
    members_.field_map_stop_request = c.stop;
    logging_.request_step(members_, info_);
    EXPECT_EQ(members_.legacy_record->record().gps_time, c.emptied ? 0u : 77u);
    EXPECT_EQ(members_.legacy_record->record().lintrel[1][113], c.emptied ? 0 : 5);
    EXPECT_EQ(members_.sidedress_record->record()[199], c.emptied ? 0 : 9);
    EXPECT_EQ(members_.record_time_us, c.emptied ? 0 : 123);
  }
}

TEST_F(FieldMapLoggingTest, ASystemNotReadyStopsLoggingOrPauseAtTheRequestStep) {
  for (int32_t state : {IDLE, WAIT_FOR_SEEDS, ACTIVELY_LOGGING, PAUSED}) {
    SCOPED_TRACE(state);
    services_.published.clear();
    info_.system_status = 1;
    members_.field_map_state = state;
    logging_.request_step(members_, info_);
    // In IDLE and WAIT_FOR_SEEDS there is no logging to stop, so the state stays and nothing is
    // published.
    const bool stops = state == ACTIVELY_LOGGING || state == PAUSED;
    EXPECT_EQ(services_.taken<FieldMapStopEvent>().size(), stops ? 1u : 0u);
    EXPECT_EQ(members_.field_map_state, stops ? WAIT_FOR_SEEDS : state);
  }
}

TEST_F(FieldMapLoggingTest, WaitForSeedsStartsOnlyWithASetClockOrASimulation) {
  struct Case {
    const char* name;
    int64_t wall_us;
    int* option;
    bool simulated_speed;
    bool demo;
    bool starts;
  };
  // Each bypass is tried with a clock one second too early. The last case turns this round: the
  // clock is set, yet the demo keeps logging off without its option.
  const Case cases[] = {
      {"clock 2014-01-03 23:59:59", kFieldMapLogLastUnsetWallUs, nullptr, false, false, false},
      {"clock 2014-01-04 00:00:00", kFieldMapLogFirstSetWallUs, nullptr, false, false, true},
      {"sim_gps", kFieldMapLogLastUnsetWallUs, &opt::sim_gps, false, false, true},
      {"always_log_field_map", kFieldMapLogLastUnsetWallUs, &opt::always_log_field_map, false, false, true},
      {"simulated speed", kFieldMapLogLastUnsetWallUs, nullptr, true, false, true},
      {"demo with log_demo_data", kFieldMapLogLastUnsetWallUs, &opt::log_demo_data, false, true, true},
      {"demo without log_demo_data", kFieldMapLogFirstSetWallUs, nullptr, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the option that the previous case switched on through its pointer.
    reset_options_to_defaults();
    if (c.option != nullptr) *c.option = 1;
    clock_.set_wall_us(c.wall_us);
    speed_.simulated_speed = c.simulated_speed ? 1 : 0;
    info_.flags = c.demo ? 1 : 0;
    info_.planting = 1;
    members_.field_map_state = WAIT_FOR_SEEDS;
    services_.published.clear();
    step();
    EXPECT_EQ(members_.field_map_state, c.starts ? ACTIVELY_LOGGING : WAIT_FOR_SEEDS);
    EXPECT_EQ(services_.taken<FieldMapStartEvent>().size(), c.starts ? 1u : 0u);
  }
}

TEST_F(FieldMapLoggingTest, WaitForSeedsNeedsTheTriggerAReadySystemAndNoRemoteViewer) {
  step();  // not planting
  EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);
  info_.planting = 1;
  info_.system_status = 1;
  step();
  EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);
  info_.system_status = 2;
  info_.system_mode = 3;
  // Even the option that otherwise starts logging without seeds must not help in mode 3.
  opt::always_log_field_map = 1;
  step();
  EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);
  EXPECT_TRUE(services_.published.empty());
}

TEST_F(FieldMapLoggingTest, AlwaysLogStartsWithoutSeedsOrGpsAndNeverPauses) {
  opt::always_log_field_map = 1;
  clock_.set_wall_us(0);
  speed_ = gps_status{};
  step();
  ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
  last_planting_us_ = 0;
  distance_ft_ = 52800.0f;
  // By now 4600 s and ten miles have passed without seeds, far beyond both pause limits.
  step(kFieldMapLogNowUs + 3600 * kFieldMapLogSecondUs);
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
}

TEST_F(FieldMapLoggingTest, LoggingPausesAfter30SecondsOr500FeetWithoutSeeds) {
  struct Case {
    int64_t seconds;
    float feet;
    int16_t planting;
    bool pauses;
  };
  // Either limit is enough by itself and counts when reached: 30 s with 0 ft pauses, 29 s with 499
  // ft does not. Planting overrides both.
  const Case cases[] = {
      {29, 499.0f, 0, false}, {30, 0.0f, 0, true},  {0, 500.0f, 0, true},
      {30, 500.0f, 1, false}, {-1, 0.0f, 0, false},  // a seed time after now: no time without seeds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s " << c.feet << " ft planting " << c.planting);
    members_.field_map_state = WAIT_FOR_SEEDS;
    start_logging();
    // Switched on after the start, so the log holds the lines of the step under test alone.
    opt::d_detailed_log = 1;
    take_log_lines();
    last_planting_us_ = kFieldMapLogNowUs - c.seconds * kFieldMapLogSecondUs;
    distance_ft_ = c.feet;
    info_.planting = c.planting;
    step();
    opt::d_detailed_log = 0;
    EXPECT_EQ(members_.field_map_state, c.pauses ? PAUSED : ACTIVELY_LOGGING);
    EXPECT_EQ(services_.taken<FieldMapStopEvent>().size(), c.pauses ? 1u : 0u);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "FieldMap: -> PAUSED"), c.pauses ? 1 : 0);
    last_planting_us_ = kFieldMapLogNowUs;
    distance_ft_ = 0.0f;
  }
}

TEST_F(FieldMapLoggingTest, PauseCarriesTheResetFlagAndSeedsResumeWithoutTheClockCheck) {
  start_logging();
  members_.field_map_stop_for_reset = 1;
  distance_ft_ = 600.0f;
  step();
  ASSERT_EQ(members_.field_map_state, PAUSED);
  EXPECT_EQ(services_.taken<FieldMapStopEvent>().at(0)->strict(), 1);
  EXPECT_EQ(members_.field_map_stop_for_reset, 0);

  // The clock falls back to a time that would block a start from Wait for Seeds. Resuming from
  // PAUSED does not look at it, or logging would stay paused here.
  clock_.set_wall_us(kFieldMapLogLastUnsetWallUs);
  step();
  EXPECT_EQ(members_.field_map_state, PAUSED);
  info_.planting = 1;
  step();
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
  EXPECT_EQ(services_.taken<FieldMapStartEvent>().size(), 1u);
}

TEST_F(FieldMapLoggingTest, ASystemNotReadyOrDemoWithoutLoggingEndsLoggingSilently) {
  struct Case {
    int32_t state;
    int32_t status;
    uint8_t flags;
  };
  for (const Case& c : {Case{ACTIVELY_LOGGING, 1, 0}, Case{PAUSED, 0, 0}, Case{ACTIVELY_LOGGING, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " status " << c.status << " flags " << int{c.flags});
    services_.published.clear();
    members_.field_map_state = c.state;
    info_.system_status = c.status;
    info_.flags = c.flags;
    step();
    EXPECT_EQ(members_.field_map_state, IDLE);
    // step() publishes nothing itself but leaves a stop request behind. The request step that
    // follows turns it into the one stop event and goes on to Wait for Seeds, so the two must run
    // in turn for the log to be ended.
    EXPECT_EQ(members_.field_map_stop_request, 1);
    EXPECT_TRUE(services_.published.empty());
    logging_.request_step(members_, info_);
    EXPECT_EQ(services_.taken<FieldMapStopEvent>().size(), 1u);
    EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);
  }
}

TEST_F(FieldMapLoggingTest, LogKvOnlyPausesAfterTenSecondsStandingStillOrLifted) {
  log_kv_only_ = true;
  step();  // moving: starts
  ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
  speed_.current_speed = 0.5f;  // not above 0.5: standing
  // The ten seconds count from this first standing step at 1 s, not from the last moving one at 0
  // s; otherwise the step at 10 s would already pause.
  step(kFieldMapLogNowUs + kFieldMapLogSecondUs);
  step(kFieldMapLogNowUs + 10 * kFieldMapLogSecondUs);
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);  // 9 s
  step(kFieldMapLogNowUs + 11 * kFieldMapLogSecondUs);
  EXPECT_EQ(members_.field_map_state, PAUSED);  // 10 s

  speed_.current_speed = 6.0f;
  lift_.cpm_present = 1;
  lift_.cpm_lifted = 1;
  step(kFieldMapLogNowUs + 12 * kFieldMapLogSecondUs);
  EXPECT_EQ(members_.field_map_state, PAUSED);  // lifted counts as standing
  lift_.cpm_lifted = 0;
  step(kFieldMapLogNowUs + 13 * kFieldMapLogSecondUs);
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
}

TEST_F(FieldMapLoggingTest, LogKvOnlyTakesAGpsWithoutMotionAsStandingStillAtOnce) {
  log_kv_only_ = true;
  struct Case {
    uint8_t gps_state;
    uint8_t simulated;
    bool pauses;
  };
  // States 6, 7 and 8 pause at the next step, while 5 does not. A simulated speed overrides state
  // 6 and counts as motion.
  for (const Case& c : {Case{6, 0, true}, Case{7, 0, true}, Case{8, 0, true}, Case{5, 0, false}, Case{6, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "state " << int{c.gps_state} << " simulated " << int{c.simulated});
    speed_.state = 0;
    speed_.simulated_speed = 0;
    members_.field_map_state = WAIT_FOR_SEEDS;
    step();
    ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
    speed_.state = static_cast<int8_t>(c.gps_state);
    speed_.simulated_speed = static_cast<int8_t>(c.simulated);
    // One second is too short for the ten second rule, so a pause here comes from the GPS state.
    step(kFieldMapLogNowUs + kFieldMapLogSecondUs);
    EXPECT_EQ(members_.field_map_state, c.pauses ? PAUSED : ACTIVELY_LOGGING);
  }
}

TEST_F(FieldMapLoggingTest, SidedressStartsAfterThreeSecondsOfPlantingAndResumesAtOnce) {
  info_.system_mode = 2;
  info_.sidedress_planting = 1;
  // Exactly 3 s is not enough; one millisecond more, in the next step, starts logging.
  info_.sidedress_timer_start_us = kFieldMapLogNowUs - 3 * kFieldMapLogSecondUs;
  step();
  EXPECT_EQ(members_.field_map_state, WAIT_FOR_SEEDS);  // 3.0 s
  step(kFieldMapLogNowUs + 1000);
  ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);

  info_.sidedress_planting = 0;
  last_planting_us_ = 0;
  step(kFieldMapLogNowUs + 2000);
  ASSERT_EQ(members_.field_map_state, PAUSED);
  info_.sidedress_planting = 1;
  // The timer is 1 ms old at the next step, so a resume that waited three seconds again would
  // fail.
  info_.sidedress_timer_start_us = kFieldMapLogNowUs + 2000;
  step(kFieldMapLogNowUs + 3000);
  EXPECT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
}

TEST_F(FieldMapLoggingTest, TheRestartEventFiresOncePerUpwardCrossingOfFiveSeconds) {
  start_logging();
  // Starting from 0 s, the step from 4 to 5 fires the first event. 6 and 29 stay above the limit
  // and add none; 3 drops below it, so the second 5 fires again.
  for (int64_t seconds : {4, 5, 6, 30 - 1, 3, 5}) {
    last_planting_us_ = kFieldMapLogNowUs - seconds * kFieldMapLogSecondUs;
    info_.planting = 1;  // keeps logging
    step();
  }
  const auto restarts = services_.taken<FieldMapRestartEvent>();
  ASSERT_EQ(restarts.size(), 2u);
  EXPECT_EQ(restarts[0]->newFile(), 0);
  EXPECT_EQ(restarts[0]->splitIfLarge(), 1);
}

TEST_F(FieldMapLoggingTest, AStartStepDoesNotAlsoRestart) {
  info_.planting = 1;
  // Going from no seedless time to 5 s would be a crossing, but the start takes this step and
  // still remembers the 5 s.
  last_planting_us_ = kFieldMapLogNowUs - 5 * kFieldMapLogSecondUs;
  step();
  ASSERT_EQ(members_.field_map_state, ACTIVELY_LOGGING);
  EXPECT_TRUE(services_.taken<FieldMapRestartEvent>().empty());
  step();  // the previous value is already 5
  EXPECT_TRUE(services_.taken<FieldMapRestartEvent>().empty());
}

TEST_F(FieldMapLoggingTest, TheStartEventCarriesTheFieldSeasonModeFlagsTimeAndActiveRows) {
  config_.selected_field.mutable_field()->set_uuid("field-uuid-7");
  info_.planting_season = 2026;
  // The header holds 1 for both states 1 and 3, and 0 for the untouched row 1.
  info_.rows[0].rum_state = 1;
  info_.rows[53].rum_state = 3;  // a lost module still counts
  struct Case {
    bool protobuf;
    bool electric;
    int32_t seed_source;
    uint8_t drive;
  };
  // The drive flag is 1 with electric drives or with seed source 1, and 0 with neither.
  for (const Case& c : {Case{false, false, 0, 0}, Case{true, true, 0, 1}, Case{false, false, 1, 1}}) {
    services_.published.clear();
    members_.field_map_state = WAIT_FOR_SEEDS;
    info_.planting = 1;
    // A local copy takes the inputs that inputs() leaves at their defaults, so the step is called
    // without the helper.
    FieldMapStepInputs in = inputs();
    in.protobuf_format = c.protobuf;
    in.electric_drives = c.electric;
    in.seed_source = c.seed_source;
    logging_.step(members_, in);
    const auto starts = services_.taken<FieldMapStartEvent>();
    ASSERT_EQ(starts.size(), 1u);
    const FieldMapStartEvent& start = *starts[0];
    EXPECT_EQ(start.fieldUuid(), "field-uuid-7");
    EXPECT_EQ(start.cropYear(), 2026);
    EXPECT_EQ(start.format(), 0);
    EXPECT_EQ(start.protobufFile(), c.protobuf ? 1 : 0);
    EXPECT_EQ(start.driveFlag(), c.drive);
    EXPECT_EQ(start.recordTimeUs(), kFieldMapLogNowUs - 1);
    // Stops the test on a null config before the next line dereferences it.
    ASSERT_NE(start.header().field_config.get(), nullptr);
    EXPECT_EQ(start.header().field_config->uuid(), "field-uuid-7");
    EXPECT_EQ(start.header().row_unit_modules[0], 1);
    EXPECT_EQ(start.header().row_unit_modules[1], 0);
    EXPECT_EQ(start.header().row_unit_modules[53], 1);
  }
}

TEST_F(FieldMapLoggingTest, AStateOutsideTheFourBecomesIdleWithItsLine) {
  opt::d_detailed_log = 1;
  members_.field_map_state = 7;
  step();
  EXPECT_EQ(members_.field_map_state, IDLE);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"FieldMap: -> IDLE"});
  // Without a request IDLE is kept, and the correction of the bad state publishes no stop.
  step();
  EXPECT_EQ(members_.field_map_state, IDLE);
  EXPECT_TRUE(services_.published.empty());
}
