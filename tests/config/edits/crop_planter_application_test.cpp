// The active crop's planter settings brought into the main configuration:
// tanks and set point 0, the drive lists' growth, seeds per revolution and
// the coverage pattern.
#include "config/edits/crops/crop_planter_application.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;
using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using Handle = ChangeSet<CTPlanterConfig>;

// Applies the active crop and validates; a false application fails.
EditOutcome run_application(const PlanterConfig& current, uint32_t requested, uint32_t previous) {
  return run_edit(current, [&](Handle h) {
    // A false return becomes a failed result here, so a test that asserts on the outcome also
    // asserts that the crop was applied.
    if (!veltrin::config::apply_crop_planter_config(requested, previous, *h)) return h.fail("not applied");
    return h.validate();
  });
}

// A 16-row planter with one active crop of the type, seeding 34000 by
// default from tank `default_tank`.
PlanterConfig planter_with_active_crop(RyzelCrop::Type type, uint32_t default_tank) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  auto* crop = config.add_crop();
  crop->set_active(true);
  crop->mutable_ryzel()->set_type(type);
  crop->mutable_ryzel()->set_name("Crop");
  crop->set_default_population(34000);
  crop->set_default_tank(default_tank);
  // The crop already carries 30, so a test can tell from the change set whether the count was
  // written anew.
  crop->mutable_vr_drive()->set_seeds_per_revolution(30);
  return config;
}

std::vector<double> tank_populations(const veltrin::config::PlanterConfig_VariableRate_DriveSection& section) {
  std::vector<double> tanks;
  for (const auto& tank : section.tank()) tanks.push_back(tank.default_population());
  return tanks;
}

// The default tank is 1, so each seeding section ends up with {0, 34000}: tank 1 carries the
// crop's population and tank 0 reads 0. Set point 0 takes the same 34000.
TEST(CropPlanterApplicationTest, SeedingSectionsTakeTheDefaultTanksPopulationAndSetPointZeroFollows) {
  PlanterConfig current = planter_with_active_crop(RyzelCrop::TYPE_CORN, 1);
  current.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  current.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  // Section 1 is disabled between two seeding ones, which shows that each section is judged by its
  // own state.
  for (const auto state :
       {Section::VR_DRIVE_STATE_SEEDING, Section::VR_DRIVE_STATE_DISABLED, Section::VR_DRIVE_STATE_SEEDING}) {
    current.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  }
  current.mutable_variable_rate()->mutable_planting_drive_section(1)->add_tank()->set_default_population(5000);
  const EditOutcome outcome = run_application(current, 27, 27);
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig& changed = outcome.committed[0];
  const auto& rate = changed.variable_rate();
  // Three sections went in and six come out; the assertion stops the test before the loop below
  // indexes them.
  ASSERT_EQ(rate.planting_drive_section_size(), 6);
  EXPECT_EQ(tank_populations(rate.planting_drive_section(0)), (std::vector<double>{0, 34000}));
  EXPECT_EQ(tank_populations(rate.planting_drive_section(2)), (std::vector<double>{0, 34000}));
  const auto& idle = rate.planting_drive_section(1);  // not seeding: its tanks are only grown
  ASSERT_EQ(idle.tank_size(), 2);
  // Tank 0 may be missing its population in the change set or repeat the stored 5000; anything
  // else would mean that the crop was written to an idle drive.
  EXPECT_FALSE(idle.tank(0).has_default_population() && idle.tank(0).default_population() != 5000);
  for (int s = 0; s < 6; ++s) EXPECT_EQ(rate.planting_drive_section(s).tank_size(), 2);
  EXPECT_EQ(rate.planting_serial_drive_size(), 4);
  ASSERT_EQ(changed.population().set_point_size(), 1);
  EXPECT_EQ(changed.population().set_point(0), 34000);
}

// None of the drives is seeding, so no population is handed on. The application still counts as
// done and commits its one change set, only without a set point.
TEST(CropPlanterApplicationTest, NoSeedingDriveLeavesTheSetPointsAlone) {
  const EditOutcome outcome = run_application(planter_with_active_crop(RyzelCrop::TYPE_CORN, 0), 30, 30);
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  EXPECT_EQ(outcome.committed[0].population().set_point_size(), 0);
}

TEST(CropPlanterApplicationTest, AnIndexNamingNoCropWritesNothing) {
  PlanterConfig current = planter_with_active_crop(RyzelCrop::TYPE_CORN, 0);
  // Only crop 0 exists. Its active flag is set, but an index of 1 names no crop and the
  // application fails rather than falling back on the flag.
  current.set_crop_active_index(1);
  ScopedConfigManager manager(current);
  // Starting from true makes sure that the false checked below was returned by the call.
  bool applied = true;
  {
    // The inner block ends the handle's life before the queue is read, so anything it sent on its
    // way out would be counted.
    Handle handle;
    applied = veltrin::config::apply_crop_planter_config(30, 24, *handle);
  }
  EXPECT_FALSE(applied);
  EXPECT_TRUE(manager->take_queued().empty());
}

// A ground drive takes the requested count, but only when it differs from the previous one: 24
// after 30 is written, 30 after 30 is not. With kRotor the crop type decides and the requested 30
// is passed over, giving 80 for beans and 27 for sweet corn even though requested and previous are
// equal.
TEST(CropPlanterApplicationTest, SeedsPerRevolutionFollowTheDriveSystemAndCropType) {
  const struct {
    const char* name;
    PlanterConfig_Planter::DriveSystem drive;
    RyzelCrop::Type type;
    uint32_t requested, previous;
    uint32_t written;  // 0: nothing written
  } cases[] = {
      {"ground, a new value", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, RyzelCrop::TYPE_CORN, 24, 30, 24},
      {"ground, equal values", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, RyzelCrop::TYPE_CORN, 30, 30, 0},
      {"kRotor beans", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, RyzelCrop::TYPE_BEANS, 30, 30, 80},
      {"kRotor sweet corn", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, RyzelCrop::TYPE_SWEET_CORN, 30, 30, 27},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current = planter_with_active_crop(c.type, 0);
    current.mutable_planter()->set_drive_system(c.drive);
    const EditOutcome outcome = run_application(current, c.requested, c.previous);
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig& changed = outcome.committed[0];
    // The change set may hold no crop at all when nothing was written, so the size is checked
    // before crop 0 is read.
    EXPECT_EQ(changed.crop_size() > 0 && changed.crop(0).vr_drive().has_seeds_per_revolution(), c.written != 0);
    // The sections grow to six even in the case that writes no seed count.
    ASSERT_EQ(changed.variable_rate().planting_drive_section_size(), 6);
    if (c.written == 0) continue;
    EXPECT_EQ(changed.crop(0).vr_drive().seeds_per_revolution(), c.written);
    // The count goes to all six sections, not only to those in use; none of them is seeding here.
    for (int s = 0; s < 6; ++s) {
      EXPECT_EQ(changed.variable_rate().planting_drive_section(s).seeds_per_revolution(), c.written);
    }
  }
}

// The crop's pattern is fitted to the main planter's sections on the way in. When each row has its
// own section the result is single rows, whatever the crop asks for. When rows share a section,
// single rows becomes the 50/50 split, and over plant is kept.
TEST(CropPlanterApplicationTest, CoveragePatternFitsTheMainRowsSections) {
  const struct {
    const char* name;
    bool paired;
    Swath::CoveragePattern crop_pattern, committed;
  } cases[] = {
      {"a section per row", false, Swath::COVERAGE_PATTERN_OVER_PLANT, Swath::COVERAGE_PATTERN_SINGLE_ROWS},
      {"paired, single rows", true, Swath::COVERAGE_PATTERN_SINGLE_ROWS, Swath::COVERAGE_PATTERN_SPLIT_50_50},
      {"paired, over plant", true, Swath::COVERAGE_PATTERN_OVER_PLANT, Swath::COVERAGE_PATTERN_OVER_PLANT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current = planter_with_active_crop(RyzelCrop::TYPE_CORN, 0);
    current.mutable_planter()->set_num_rows(8);
    // Paired means r / 2, which puts the eight rows into sections 0, 0, 1, 1, 2, 2, 3, 3;
    // otherwise the row number is the section.
    for (int r = 0; r < 8; ++r) current.mutable_swath_control()->add_row_swath_section(c.paired ? r / 2 : r);
    current.mutable_crop(0)->mutable_planter_config()->mutable_swath_control()->set_coverage_pattern(c.crop_pattern);
    const EditOutcome outcome = run_application(current, 30, 30);
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].swath_control().coverage_pattern(), c.committed);
  }
}

}  // namespace
