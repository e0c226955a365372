// The end-of-pass state machine: a pass ends when the planter is lifted after
// 500 ft of planting and the tractor turns by 120 degrees or more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/lift/lift_test_support.h"
#include "dataproc/lift/planter_lift_state.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

// Steps PlanterLiftState::end_of_pass_check by hand and follows its pass_state. A pass begins when
// the planter is lowered and planting, becomes LIFTED with the heading stored, and ends on a later
// check that sees enough distance and turn. cpm() sets the lift input and pass() runs one check,
// so an input change shows only after the next pass(). The field name matters too: a new one
// restarts the sequence.
constexpr const char* kEndOfPassField = "field-1";

// A planter whose lift comes from the CPM, driven loop pass by loop pass.
class EndOfPassTest : public CleanOptionsTest {
 protected:
  // The base set-up comes first. Without calibration the lift sensor cannot decide, which leaves
  // the answer to the CPM.
  void SetUp() override {
    CleanOptionsTest::SetUp();
    bench_.state.configure(lift_test_config(16, false));
  }

  // Stamped with the bench clock, because the input expires after 5 s. The few 100 ms checks after
  // each call stay well inside that.
  void cpm(bool lifted) { bench_.state.set_cpm_lift(bench_.clock.monotonic_us(), lifted ? 1 : 0); }
  void pass(float heading, bool planting, const char* field = kEndOfPassField) {
    bench_.clock.advance_us(100'000);
    bench_.state.end_of_pass_check(heading, bench_.clock.monotonic_us(), planting, field);
  }
  // From a new field to lowered and planting: the start of a pass.
  void start_planting(float heading) {
    // Two checks carry the state through three transitions, as the log test shows. Only the
    // planting one reaches LOWERED.
    cpm(false);
    pass(heading, false);
    pass(heading, true);
    ASSERT_EQ(bench_.state.pass_state, PlanterLiftState::LOWERED);
  }

  LiftBench bench_;
};

TEST_F(EndOfPassTest, PassEndsAfterEnoughDistanceAndTurn) {
  struct Case {
    float distance_ft;
    float heading_at_lift;
    float heading_after;
    bool ends;
  };
  // The turn is the shorter way round: 350 to 10 is 20 degrees, 10 to 250 is 240 and so 120, 10 to
  // 251 is 119. 900 counts as 180. A heading that is not finite never ends a pass.
  const Case cases[] = {
      {499.0f, 0.0f, 180.0f, false},    {500.0f, 0.0f, 120.0f, true},   {500.0f, 0.0f, 119.0f, false},
      {600.0f, 350.0f, 10.0f, false},   {600.0f, 350.0f, 170.0f, true}, {600.0f, 10.0f, 250.0f, true},
      {600.0f, 10.0f, 251.0f, false},   {600.0f, 0.0f, 900.0f, true},   {600.0f, 90.0f, NAN, false},
      {600.0f, 90.0f, INFINITY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance_ft << " ft, " << c.heading_at_lift << " -> " << c.heading_after);
    // An empty identity makes the next check see a new field, which resets the distance left by
    // the previous case.
    bench_.state.field_identity.clear();
    start_planting(c.heading_at_lift);
    // Earlier cases have raised the count, so it is compared with its value here.
    const int32_t passes = bench_.state.pass_count;
    bench_.state.add_pass_distance(c.distance_ft);
    cpm(true);
    // The first lifted check only stores the heading; the turn is measured from it by the next
    // one.
    pass(c.heading_at_lift, false);
    ASSERT_EQ(bench_.state.pass_state, PlanterLiftState::LIFTED);
    EXPECT_EQ(bench_.state.heading_at_lift, c.heading_at_lift);
    bench_.outputs.clear();
    pass(c.heading_after, false);
    EXPECT_EQ(bench_.state.pass_count, passes + (c.ends ? 1 : 0));
    EXPECT_EQ(bench_.state.pass_state, c.ends ? PlanterLiftState::LIFTED_PASS_COMPLETE : PlanterLiftState::LIFTED);
    EXPECT_EQ(bench_.state.pass_distance_ft, c.ends ? 0.0f : c.distance_ft);
    if (c.ends) {
      // The new count is published at once.
      ASSERT_EQ(bench_.outputs.lift_data.size(), 1u);
      int32_t published = 0;
      // The packet holds the state's leading bytes as they lie in memory, so the field is found by
      // its offset and copied out.
      std::memcpy(&published, bench_.outputs.lift_data[0].inputs + offsetof(PlanterLiftState, pass_count),
                  sizeof published);
      EXPECT_EQ(published, passes + 1);
    }
  }
}

TEST_F(EndOfPassTest, NewFieldRestartsTheLogicWaitingForPlanting) {
  start_planting(0.0f);
  bench_.state.add_pass_distance(800.0f);
  cpm(true);
  pass(0.0f, false);
  ASSERT_EQ(bench_.state.pass_state, PlanterLiftState::LIFTED);
  // The field change drops the 800 ft and counts no pass.
  pass(0.0f, false, "field-2");
  EXPECT_EQ(bench_.state.field_identity, "field-2");
  EXPECT_EQ(bench_.state.pass_state, PlanterLiftState::LIFTED_PASS_COMPLETE);
  EXPECT_EQ(bench_.state.pass_distance_ft, 0.0f);
  // Lowered without planting the pass has not started.
  cpm(false);
  pass(0.0f, false, "field-2");
  pass(0.0f, false, "field-2");
  EXPECT_EQ(bench_.state.pass_state, PlanterLiftState::LOWERED_PASS_COMPLETE);
  pass(0.0f, true, "field-2");
  EXPECT_EQ(bench_.state.pass_state, PlanterLiftState::LOWERED);
  // The distance of the old field does not count.
  cpm(true);
  pass(0.0f, false, "field-2");
  // The turn is enough, but the distance restarted at 0 and none was added.
  pass(180.0f, false, "field-2");
  EXPECT_EQ(bench_.state.pass_state, PlanterLiftState::LIFTED);
  EXPECT_EQ(bench_.state.pass_count, 0);
}

TEST_F(EndOfPassTest, EveryTransitionIsLoggedWithTheLiftOption) {
  ScopedOption lift_log(opt::d_lift, 1);
  start_planting(90.0f);
  bench_.state.add_pass_distance(100.0f);
  cpm(true);
  pass(90.0f, false);
  pass(95.0f, false);
  cpm(false);
  // From LIFTED, lowering is enough to resume the pass, without planting. The 100 ft are kept, so
  // the next 500 make 600.
  pass(95.0f, false);
  bench_.state.add_pass_distance(500.0f);
  cpm(true);
  pass(90.0f, false);
  pass(270.0f, false);
  cpm(false);
  pass(270.0f, false);
  const std::vector<std::string> expected = {
      "End of pass field change -> LIFTED_PASS_COMPLETE",
      "End of pass complete -> LOWERED_PASS_COMPLETE",
      "End of pass complete -> LOWERED",
      "End of pass lowered -> LIFTED 90",
      "End of pass check (heading 90 -> 95, 100 feet)",
      "End of pass lifted -> LOWERED",
      "End of pass lowered -> LIFTED 90",
      "End of pass detected -> LIFTED_PASS_COMPLETE (pass 1, heading 90 -> 270, 600 feet)",
      "End of pass complete -> LOWERED_PASS_COMPLETE",
  };
  EXPECT_EQ(take_log_line_texts(), expected);
}

TEST_F(EndOfPassTest, TransitionsAreSilentWithoutTheOptions) {
  start_planting(0.0f);
  cpm(true);
  pass(0.0f, false);
  // Shows that transitions did happen, so the empty log is not for want of them.
  EXPECT_EQ(bench_.state.pass_state, PlanterLiftState::LIFTED);
  EXPECT_TRUE(take_log_lines().empty());
}

}  // namespace
