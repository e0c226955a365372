// Lift detection without a lift switch over the newest location records:
// the record count, the 6 s window, the conditions, the once-per-lift pass
// save and auto-zero, the clearing and the simulated lift.
#include "dataproc/system_status/field_prompts/non_switch_lift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/location/location_queue.h"
#include "dataproc/system_info/system_info_reset.h"
#include "recording_field_prompt_services.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

constexpr int64_t kLiftStartUs = 5'000'000'000;

// The few fields of a location record that these tests vary. The speed goes into speed_b_mph, and
// the other fields keep their defaults.
struct LiftRecord {
  float elapsed_s;
  float distance_ft;
  float speed_mph;
  uint8_t planting;
};

// Records of 1 s at 5 mph over 8 ft each, none planting: a lift window
// once the down-force figures agree.
const LiftRecord kLiftMoving = {1.0f, 8.0f, 5.0f, 0};

// The detector is given the queue, the replay flag, the lift input flag and the time on each call.
// The down-force figures come from the services, and the actions it takes are recorded there.
class NonSwitchLiftTest : public CleanOptionsTest {
 protected:
  NonSwitchLiftTest() {
    reset_system_info();
    // These figures agree with a lift: a sensor is present and three samples show low force. A
    // test then has to break only the condition it is about.
    services_.figures = {1, 2.5f, 3, 0};
  }
  ~NonSwitchLiftTest() override { reset_system_info(); }

  // count records of the kind, oldest first.
  void lift_fill(int count, const LiftRecord& kind) {
    // New records go to the back of the queue, and the window is measured from there towards older
    // ones.
    for (int i = 0; i < count; ++i) lift_push(kind);
  }
  void lift_push(const LiftRecord& kind) {
    LocationRecord record;
    record.elapsed_s = kind.elapsed_s;
    record.distance_ft = kind.distance_ft;
    record.speed_b_mph = kind.speed_mph;
    record.planting = kind.planting;
    queue_.records.push_back(record);
  }
  void lift_detect(bool has_lift_input = false, int64_t now_us = kLiftStartUs) {
    detector_.detect(queue_, false, has_lift_input, now_us);
  }

  RecordingFieldPromptServices services_;
  NonSwitchLiftDetector detector_{services_};
  LocationQueue queue_;
};

// Six records of 1 s already fill the 6 s window, so it is the record count alone that holds the
// lift back until the seventh.
TEST_F(NonSwitchLiftTest, SixRecordsNeverCountAndTheSeventhDoes) {
  lift_fill(6, kLiftMoving);
  lift_detect();
  EXPECT_FALSE(detector_.lift_detected());
  EXPECT_TRUE(services_.take_calls().empty());

  lift_push(kLiftMoving);
  lift_detect();
  EXPECT_TRUE(detector_.lift_detected());
  EXPECT_EQ(services_.take_calls(), (std::vector<std::string>{"end of pass", "auto zero"}));
}

TEST_F(NonSwitchLiftTest, ReplayedDataIsNeverJudged) {
  lift_fill(10, kLiftMoving);
  detector_.detect(queue_, true, false, kLiftStartUs);
  EXPECT_FALSE(detector_.lift_detected());
}

// The three newest records give 6.0 s, 30 ft and 4 mph, the first figures of the traced line. One
// more record would bring in 0.5 mph and prevent the lift.
TEST_F(NonSwitchLiftTest, TheWindowEndsWhereTheDurationsReachSixSeconds) {
  ScopedOption trace(opt::d_downforce, 1);
  // A slow record just outside the window: three newest of 2 s fill it.
  lift_fill(5, {1.0f, 1.0f, 0.5f, 0});
  lift_fill(3, {2.0f, 10.0f, 4.0f, 0});
  lift_detect();
  EXPECT_TRUE(detector_.lift_detected());
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"Non-switch Lift Detection:  6.0\t30.000\t4.000\t2.500\t3\t0",
                                      "Non-switch Lift Detected"}));
}

TEST_F(NonSwitchLiftTest, AWindowWithoutDurationComparesItsDistance) {
  struct Case {
    float distance_ft;
    bool lifted;
  };
  for (const Case& c : {Case{3.0f, true}, Case{2.8f, false}}) {
    SCOPED_TRACE(c.distance_ft);
    NonSwitchLiftDetector detector(services_);
    queue_.clear();
    // Records without duration never reach 6 s, so all seven are summed. With no speed to derive,
    // the distance is compared directly: 21 ft lifts and 19.6 ft does not.
    lift_fill(7, {0.0f, c.distance_ft, 5.0f, 0});  // seven records sum to 21 or 19.6 ft
    detector.detect(queue_, false, false, kLiftStartUs);
    EXPECT_EQ(detector.lift_detected(), c.lifted);
    // Written whatever the options.
    EXPECT_EQ(take_log_line_texts().at(0), "Avoided lift detection divide by zero");
  }
}

// Each case after the first spoils one condition. In the last, four records of 1.5 s fill the
// window with 20 ft, which is not enough although each record shows 5 mph. A new detector for each
// case keeps an earlier lift from carrying over.
TEST_F(NonSwitchLiftTest, EachConditionHoldsTheLiftBack) {
  struct Case {
    const char* name;
    LiftRecord record;
    DownForceFigures figures;
    int16_t planting;
    bool lifted;
  };
  const Case cases[] = {
      {"all hold", kLiftMoving, {1, 0.0f, 3, 0}, 0, true},
      {"the system plants", kLiftMoving, {1, 0.0f, 3, 0}, 1, false},
      {"no down-force sensor", kLiftMoving, {0, 0.0f, 3, 0}, 0, false},
      {"two low-force samples", kLiftMoving, {1, 0.0f, 2, 0}, 0, false},
      {"1.0 mph", {1.0f, 8.0f, 1.0f, 0}, {1, 0.0f, 3, 0}, 0, false},
      {"20 ft in 6 s", {1.5f, 5.0f, 5.0f, 0}, {1, 0.0f, 3, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NonSwitchLiftDetector detector(services_);
    queue_.clear();
    lift_fill(7, c.record);
    services_.figures = c.figures;
    system_info().planting = c.planting;
    detector.detect(queue_, false, false, kLiftStartUs);
    EXPECT_EQ(detector.lift_detected(), c.lifted);
  }
}

// With a lift input the end of the pass is not saved from here, but the sensors are still zeroed.
TEST_F(NonSwitchLiftTest, ALiftInputLeavesThePassToItAndStillZeroesTheSensors) {
  lift_fill(7, kLiftMoving);
  lift_detect(true);
  EXPECT_TRUE(detector_.lift_detected());
  EXPECT_EQ(services_.take_calls(), std::vector<std::string>{"auto zero"});
}

TEST_F(NonSwitchLiftTest, ADetectedLiftActsOnceAndClearsOnlyAfterAPlantedWindow) {
  ScopedOption trace(opt::d_lift, 1);
  lift_fill(7, kLiftMoving);
  lift_detect();
  lift_detect();
  EXPECT_EQ(services_.take_calls(), (std::vector<std::string>{"end of pass", "auto zero"}));

  // No lift, but the oldest record of the window did not plant.
  services_.figures.sensor_status = 0;
  // Five planting records leave one older, non-planting record in the 6 s window, so the lift
  // stays. The sixth pushes it out and clears the lift.
  lift_fill(5, {1.0f, 8.0f, 5.0f, 1});
  lift_detect();
  EXPECT_TRUE(detector_.lift_detected());

  lift_push({1.0f, 8.0f, 5.0f, 1});
  lift_detect();
  EXPECT_FALSE(detector_.lift_detected());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Non-switch Lift Detected", "Non-switch Lift Cleared"}));

  services_.figures.sensor_status = 1;
  // Six moving records replace the whole window. After the clearing this counts as a new lift, so
  // the pass is saved and the sensors zeroed again.
  lift_fill(6, kLiftMoving);
  lift_detect();
  EXPECT_EQ(services_.take_calls(), (std::vector<std::string>{"end of pass", "auto zero"}));
}

TEST_F(NonSwitchLiftTest, ASimulatedLiftLastsTenSecondsOfEveryHundredAndTen) {
  ScopedOption simulate(opt::d_simulate_lift, 1);
  // Without a sensor no real lift can be found, so each lift below comes from the simulation.
  services_.figures.sensor_status = 0;
  lift_fill(7, {1.0f, 8.0f, 5.0f, 1});  // a planted window clears a lift that is no longer simulated
  struct Step {
    int64_t after_us;
    bool lifted;
    int passes_saved;
  };
  // The first call sets the reference. The lift begins more than 100 s after it, and the call at
  // 110,000,001 us is still lifted but becomes the new reference. Exactly 100 s later, at
  // 210,000,001 us, nothing happens yet; one microsecond more lifts again.
  const Step steps[] = {
      {0, false, 0},           {100'000'000, false, 0}, {100'000'001, true, 1},
      {110'000'000, true, 1},  {110'000'001, true, 1},  // the last lifted call moves the reference
      {110'000'002, false, 1}, {210'000'001, false, 1}, {210'000'002, true, 2},
  };
  int passes_saved = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after_us);
    // A lift input is reported here, yet a simulated lift still saves the pass, unlike a detected
    // one.
    lift_detect(true, kLiftStartUs + step.after_us);
    EXPECT_EQ(detector_.lift_detected(), step.lifted);
    for (const std::string& call : services_.take_calls()) passes_saved += call == "end of pass" ? 1 : 0;
    EXPECT_EQ(passes_saved, step.passes_saved);
  }
}

}  // namespace
