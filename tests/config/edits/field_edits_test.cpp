// The one-field editing operations: the frame (what is committed, the kept
// failure), the enum guard, and every operation of the tables once with a
// value its limits take and once with one they refuse.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_tree_check.h"
#include "config/edits/planter_edits.h"
#include "config/edits/population_edits.h"
#include "config/edits/swath_control_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/population_limits.h"
#include "support/recording_config_manager.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using veltrin::config::ChangeSet;
using veltrin::config::ChangeTreeCheck;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population_Mode;
using veltrin::config::PlanterConfig_SwathControl_TimingCalMode;
using veltrin::config::replace_change_tree_check;
using veltrin::config::set_planter_effective_planter_width;
using veltrin::config::set_planter_effective_row_spacing;
using veltrin::config::set_planter_model;
using veltrin::config::set_population_mode;
using veltrin::config::set_population_singulation_adjustment_meter_revs;
using veltrin::config::set_swath_control_clutch_cal_speed;
using veltrin::config::set_swath_control_coverage_offset;
using veltrin::config::set_swath_control_liquid_swath_control_enabled;
using veltrin::config::set_swath_control_simulated_headlands_width;
using veltrin::config::set_swath_control_timing_cal_mode;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;
using TreeCheck = std::function<ValidationResult(CTPlanterConfig&)>;

// Stands in for the validation engine: the case's check of its field's
// limits runs where the change tree is checked.
class ScopedFieldCheck {
 public:
  explicit ScopedFieldCheck(TreeCheck check) : previous_(replace_change_tree_check(&run)) {
    current() = std::move(check);
  }
  ~ScopedFieldCheck() {
    current() = nullptr;
    replace_change_tree_check(previous_);
  }
  ScopedFieldCheck(const ScopedFieldCheck&) = delete;
  ScopedFieldCheck& operator=(const ScopedFieldCheck&) = delete;

 private:
  static TreeCheck& current() {
    static TreeCheck check;
    return check;
  }
  static ValidationResult run(CTPlanterConfig& tree, int) { return current() ? current()(tree) : ValidationResult{}; }
  ChangeTreeCheck previous_;
};

struct FieldCase {
  const char* operation;
  std::function<ValidationResult(Handle)> valid;
  std::function<void(PlanterConfig&)> expected_change;  // what the valid edit commits
  std::function<ValidationResult(Handle)> refused;      // empty: the limits take every value
  std::string refusal;
  TreeCheck check;
};

#define ORV_EDIT_NAME(op, ...) #op,
const std::set<std::string> kTableOperations = {ORV_PLANTER_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
                                                    ORV_SWATH_CONTROL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
                                                        ORV_POPULATION_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)};
#undef ORV_EDIT_NAME

// A case whose refused value the field's limits row turns down.
#define ORV_RANGE_CASE(op, section, W, f, valid_value, refused_value, text)                                         \
  FieldCase {                                                                                                       \
#op, [](Handle h) { return op(std::move(h), valid_value); },                                                      \
        [](PlanterConfig& c) { c.mutable_##section()->set_##f(static_cast<decltype(c.section().f())>(valid_value)); }, \
        [](Handle h) { return op(std::move(h), refused_value); }, text,                                               \
        [](CTPlanterConfig& t) { return veltrin::config::W##_##f##_limits().validate(t.section().f()); } \
  }

std::vector<FieldCase> field_cases() {
  using TimingCalMode = PlanterConfig_SwathControl_TimingCalMode;
  using Mode = PlanterConfig_Population_Mode;
  return {
      {"set_planter_model", [](Handle h) { return set_planter_model(std::move(h), "X"); },
       [](PlanterConfig& c) { c.mutable_planter()->set_model("X"); }, nullptr, "", nullptr},
      ORV_RANGE_CASE(set_planter_effective_row_spacing, planter, PlanterConfig_CTPlanter, effective_row_spacing, 20.0f,
                     5.0f, "The effective row spacing must be between 6 and 240 in."),
      ORV_RANGE_CASE(set_planter_effective_planter_width, planter, PlanterConfig_CTPlanter, effective_planter_width,
                     540.0f, 0.5f, "The effective planter width must be between 1 and 540 ft."),
      // -1 sign-extends to 4294967295, past the offset's range.
      ORV_RANGE_CASE(set_swath_control_coverage_offset, swath_control, PlanterConfig_CTSwathControl, coverage_offset,
                     int16_t{1000}, int16_t{-1}, "The swath coverage offset must be between 0.00 and 10.00."),
      ORV_RANGE_CASE(set_swath_control_simulated_headlands_width, swath_control, PlanterConfig_CTSwathControl,
                     simulated_headlands_width, 0.0f, 500.5f,
                     "The simulated headlands width must be between 0 and 500 ft."),
      {"set_swath_control_liquid_swath_control_enabled",
       [](Handle h) { return set_swath_control_liquid_swath_control_enabled(std::move(h), true); },
       [](PlanterConfig& c) { c.mutable_swath_control()->set_liquid_swath_control_enabled(true); }, nullptr, "",
       nullptr},
      {"set_swath_control_timing_cal_mode",
       [](Handle h) {
         return set_swath_control_timing_cal_mode(std::move(h), PlanterConfig_SwathControl_TimingCalMode(1));
       },
       [](PlanterConfig& c) { c.mutable_swath_control()->set_timing_cal_mode(TimingCalMode(1)); },
       [](Handle h) { return set_swath_control_timing_cal_mode(std::move(h), TimingCalMode(77)); },
       "The swath timing calibration mode is not one of the allowable options.", nullptr},
      ORV_RANGE_CASE(set_swath_control_clutch_cal_speed, swath_control, PlanterConfig_CTSwathControl, clutch_cal_speed,
                     15.0f, -0.5f, "The swath clutch calibration speed must be between 0 and 15 mph."),
      {"set_population_mode", [](Handle h) { return set_population_mode(std::move(h), Mode(1)); },
       [](PlanterConfig& c) { c.mutable_population()->set_mode(Mode(1)); },
       [](Handle h) { return set_population_mode(std::move(h), Mode(40)); },
       "The population mode is not one of the allowable options.", nullptr},
      ORV_RANGE_CASE(set_population_singulation_adjustment_meter_revs, population, PlanterConfig_CTPopulation,
                     singulation_adjustment_meter_revs, uint8_t{25}, uint8_t{3},
                     "The population averaging window is not one of the allowable options."),
  };
}

#undef ORV_RANGE_CASE

TEST(FieldEditsTest, EveryOperationCommitsItsValueAndIsRefusedOutsideItsLimits) {
  std::set<std::string> covered;
  for (const FieldCase& c : field_cases()) {
    SCOPED_TRACE(c.operation);
    covered.insert(c.operation);
    const ScopedFieldCheck check(c.check);
    {
      ScopedConfigManager manager;
      const ValidationResult result = c.valid(Handle());
      EXPECT_TRUE(result.ok) << result.message;
      PlanterConfig expected;
      c.expected_change(expected);
      const std::vector<PlanterConfig> committed = manager->take_queued();
      ASSERT_EQ(committed.size(), 1u);
      EXPECT_TRUE(MessageDifferencer::Equals(committed[0], expected)) << committed[0].DebugString();
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    const ValidationResult result = c.refused(Handle());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(manager->take_queued().empty());
  }
  EXPECT_EQ(covered, kTableOperations);
}

TEST(FieldEditsTest, AnUndeclaredEnumNumberIsNeitherStoredNorReportedAndSticks) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    const ValidationResult refused =
        set_swath_control_timing_cal_mode(change_set, PlanterConfig_SwathControl_TimingCalMode(9));
    EXPECT_EQ(refused.message, "The swath timing calibration mode is not one of the allowable options.");
    EXPECT_FALSE(change_set->swath_control().has_timing_cal_mode());
    const ValidationResult next = set_planter_model(change_set, "X");
    EXPECT_FALSE(next.ok);
    EXPECT_EQ(next.message,
              "A previous error occurred: The swath timing calibration mode is not one of the allowable options.");
  }
  EXPECT_TRUE(manager->take_queued().empty());
  EXPECT_TRUE(manager->take_reported().empty());  // a guard tells the manager nothing
}

TEST(FieldEditsTest, WritingTheValueTheBaseHoldsStillCommitsTheField) {
  PlanterConfig current;
  current.mutable_planter()->set_model("X");
  ScopedConfigManager manager(current);
  EXPECT_TRUE(set_planter_model(Handle(), "X").ok);
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_TRUE(committed[0].planter().has_model());
}

TEST(FieldEditsTest, EditsOnOneHandleCommitTogetherAtItsRelease) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    EXPECT_TRUE(set_planter_model(change_set, "X").ok);
    EXPECT_TRUE(set_swath_control_clutch_cal_speed(change_set, 1.5f).ok);
    EXPECT_TRUE(manager->take_queued().empty());
  }
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].planter().model(), "X");
  EXPECT_EQ(committed[0].swath_control().clutch_cal_speed(), 1.5f);
}

}  // namespace
