// The editing operations of a crop's own planter settings: the crop they
// find, the row count they accept, and what they commit.
#include "config/edits/crops/crop_planter_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// A planter of the given make, type and rows with a corn and a beans crop.
PlanterConfig planter_with_crops(PlanterConfig_Planter::PlanterMake make, PlanterConfig_Planter::PlanterType type,
                                 uint32_t rows) {
  // The order matters to the tests below: corn is crop 0 and beans is crop 1, and the committed
  // changes are read by these indexes. Neither crop is marked active.
  PlanterConfig config;
  config.mutable_planter()->set_make(make);
  config.mutable_planter()->set_type(type);
  config.mutable_planter()->set_num_rows(rows);
  auto* corn = config.add_crop()->mutable_ryzel();
  corn->set_type(RyzelCrop::TYPE_CORN);
  corn->set_name("Corn");
  auto* beans = config.add_crop()->mutable_ryzel();
  beans->set_type(RyzelCrop::TYPE_BEANS);
  beans->set_name("Soybeans");
  return config;
}

// The call names a type and a row count but no make, so the Kinze make in the crop's settings can
// only come from the main planter.
TEST(CropPlanterEditsTest, TypeAndRowCountTakeTheMainPlantersMake) {
  const PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_KINZE, PlanterConfig_Planter::PLANTER_TYPE_KZ, 36);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_crop_planter_type_and_row_count(std::move(h), RyzelCrop::TYPE_BEANS, "",
                                                                PlanterConfig_Planter::PLANTER_TYPE_KZ, 36);
  });
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& planter = outcome.committed[0].crop(1).planter_config().planter();
  EXPECT_EQ(planter.make(), PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  EXPECT_EQ(planter.type(), PlanterConfig_Planter::PLANTER_TYPE_KZ);
  EXPECT_EQ(planter.num_rows(), 36u);
  // Presence is checked apart from the value: an empty model and a false table flag also read that
  // way when unset, and here both have to be written so that they replace whatever the crop held
  // before.
  EXPECT_TRUE(planter.has_model());
  EXPECT_EQ(planter.model(), "");
  EXPECT_TRUE(planter.has_row_y_offset_custom_table());
  EXPECT_FALSE(planter.row_y_offset_custom_table());
  // Corn is left out of the edit, so the change set must not carry planter settings for it.
  EXPECT_FALSE(outcome.committed[0].crop(0).has_planter_config());
}

// The first call fails and leaves its error in the change set. The second one is valid by itself,
// yet it has to report the first error behind a prefix, and nothing may be committed.
TEST(CropPlanterEditsTest, RefusalsWriteNothingAndStick) {
  const PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 16);
  // A crop is not found for the type value 10, for the type other without a name, or for the type
  // other with a name that no crop has. In the last case the crop is found and the row count of 7
  // is what gets refused.
  const struct {
    RyzelCrop::Type type;
    const char* name;
    unsigned rows;
    const char* refusal;
  } cases[] = {
      {static_cast<RyzelCrop::Type>(10), "", 16, "Invalid crop"},
      {RyzelCrop::TYPE_OTHER, "", 16, "Invalid crop"},
      {RyzelCrop::TYPE_OTHER, "Wheat", 16, "Invalid crop"},
      {RyzelCrop::TYPE_CORN, "", 7, "Invalid row count."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      // The handle is passed by copy and used again afterwards. Copies share one change set, which
      // is how the second call comes to see the first call's error.
      const ValidationResult first = veltrin::config::set_crop_planter_type_and_row_count(
          h, c.type, c.name, PlanterConfig_Planter::PLANTER_TYPE_STD, c.rows);
      EXPECT_EQ(first.message, c.refusal);
      return veltrin::config::set_crop_planter_exit1_offset(std::move(h), RyzelCrop::TYPE_CORN, "", 1, 2, 3);
    });
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_EQ(outcome.result.message, std::string("A previous error occurred: ") + c.refusal);
    EXPECT_TRUE(outcome.committed.empty());
  }
}

// The type other switches the search to the name. The crop found keeps its own type, beans, so the
// stored type does not have to match the one passed in.
TEST(CropPlanterEditsTest, CropFoundByNameWhenTypeIsOther) {
  const PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 16);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_crop_planter_exit2_offset(std::move(h), RyzelCrop::TYPE_OTHER, "Soybeans", 1, -2, 3);
  });
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& offset = outcome.committed[0].crop(1).planter_config().planter().exit2_offset();
  // Exact comparison is fine here, since small whole numbers are represented exactly as floats.
  EXPECT_EQ(offset.x(), 1.0f);
  EXPECT_EQ(offset.y(), -2.0f);
  EXPECT_EQ(offset.z(), 3.0f);
}

// The crop's own row count is 30 and the main planter's is 7. Odd rows over 7 rows are the indexes
// 0, 2, 4 and 6; going by the crop's count would switch on 8 to 28 as well.
TEST(CropPlanterEditsTest, ActiveRowsFollowTheMainRowCount) {
  PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_CUSTOM, PlanterConfig_Planter::PLANTER_TYPE_CUSTOM, 7);
  current.mutable_crop(0)->mutable_planter_config()->mutable_planter()->set_num_rows(30);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_crop_planter_active_rows_option(std::move(h), RyzelCrop::TYPE_CORN, "",
                                                                veltrin::config::PlanterConfig::ACTIVE_ROWS_ODD);
  });
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& rows = outcome.committed[0].crop(0).planter_config().planter().row_active();
  // The loop reads 54 entries, so a shorter list has to stop the test here.
  ASSERT_GE(rows.size(), 54);
  // The list is written in full, with the rows past the count stored as false. Indexes start at 0,
  // so an even index is an odd row.
  for (int row = 0; row < 54; ++row) EXPECT_EQ(rows[row], row < 7 && row % 2 == 0) << row;
}

TEST(CropPlanterEditsTest, CustomRowsStoreEveryFlag) {
  const PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_CUSTOM, PlanterConfig_Planter::PLANTER_TYPE_CUSTOM, 54);
  std::array<bool, 54> flags{};
  // Index 53 is the last of the 54 rows, so a list that is cut short or moved by one would be
  // noticed.
  flags[2] = flags[53] = true;
  const EditOutcome outcome = run_edit(current, [&](Handle h) {
    return veltrin::config::set_crop_planter_custom_rows(std::move(h), RyzelCrop::TYPE_CORN, "", flags);
  });
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& planter = outcome.committed[0].crop(0).planter_config().planter();
  EXPECT_EQ(planter.active_rows(), veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // Comparing whole vectors checks the length too: exactly 54 flags are stored, together with the
  // custom pattern that makes them count.
  EXPECT_EQ(std::vector<bool>(planter.row_active().begin(), planter.row_active().end()),
            std::vector<bool>(flags.begin(), flags.end()));
}

// The sections are the main planter's, while the pattern is stored with the crop. Sections {0, 1,
// 2, 3} give every row its own, so over plant is stored as single rows. With {0, 0, 1, 1} two rows
// share a section, so single rows is stored as the split and over plant stays.
TEST(CropPlanterEditsTest, CoveragePatternFitsTheMainSections) {
  using Pattern = PlanterConfig_SwathControl::CoveragePattern;
  const struct {
    std::vector<int32_t> sections;
    Pattern requested, stored;
  } cases[] = {
      {{0, 1, 2, 3},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS},
      {{0, 0, 1, 1},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50},
      {{0, 0, 1, 1},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT},
  };
  for (const auto& c : cases) {
    // The second row's section is 1 when rows are separate and 0 when they are paired, which is
    // enough to name the layout in a failure message.
    SCOPED_TRACE(testing::Message() << c.sections[1] << " " << c.requested);
    PlanterConfig current =
        planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 4);
    for (const int32_t section : c.sections) current.mutable_swath_control()->add_row_swath_section(section);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_crop_swath_control_coverage_pattern(std::move(h), RyzelCrop::TYPE_CORN, "",
                                                                      c.requested);
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].crop(0).planter_config().swath_control().coverage_pattern(), c.stored);
  }
}

// -1 widened with its sign is 4294967295, far above the offset's range.
TEST(CropPlanterEditsTest, NegativeCoverageOffsetIsWidenedWithItsSignAndRefused) {
  const PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 16);
  ScopedConfigManager manager(current);
  // The handle is held by the test itself, so that its tree can still be read after the refusal.
  Handle change;
  const ValidationResult result =
      veltrin::config::set_crop_swath_control_coverage_offset(change, RyzelCrop::TYPE_CORN, "", -1);
  // The value is written first and validated afterwards, so the refused number is still in the
  // tree although the result is not ok.
  EXPECT_EQ(change.tree().crop().get(0).planter_config().swath_control().coverage_offset(), 4294967295u);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "The swath coverage offset must be between 0.00 and 10.00.");
  // Assigning a new handle lets go of the refused change before the queue is read, so a commit at
  // that moment would show up.
  change = Handle();
  EXPECT_TRUE(manager->take_queued().empty());
}

}  // namespace

namespace {

// Both delay values are scaled by the new count over the old one. From 30 to 60 doubles 40 to 80
// and 60 to 120, which the limit cuts to 100; from 60 to 30 halves them to 20 and 30. Nothing is
// scaled when the crop is not active, when the count stays the same, or when the old count is 0,
// which would mean dividing by zero.
TEST(CropPlanterEditsTest, SeedsPerRevolutionRescalesStopDelayVariationOfTheActiveCropOnly) {
  // Stored 40 and 60 before; the committed change holds them only when rescaled.
  const struct {
    bool active;
    uint32_t from, to;
    bool rescaled;
    float variation, recommendation;
  } cases[] = {
      {true, 30, 60, true, 80, 100},  // 120 clamped to the limit of 100
      {true, 60, 30, true, 20, 30},  {false, 30, 60, false, 0, 0},
      {true, 0, 60, false, 0, 0},    {true, 30, 30, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << " " << c.from << " -> " << c.to);
    PlanterConfig current =
        planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 16);
    current.mutable_crop(0)->set_active(c.active);
    current.mutable_crop(0)->mutable_vr_drive()->set_seeds_per_revolution(c.from);
    current.mutable_swath_control()->set_stop_delay_variation(40);
    current.mutable_swath_control()->set_stop_delay_variation_recommendation(60);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_crop_seeds_per_revolution(std::move(h), RyzelCrop::TYPE_CORN, "", c.to);
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig& committed = outcome.committed[0];
    // The seed count itself is committed in every case, including the inactive crop and the
    // unchanged 30.
    EXPECT_EQ(committed.crop(0).vr_drive().seeds_per_revolution(), c.to);
    EXPECT_EQ(committed.swath_control().has_stop_delay_variation(), c.rescaled);
    // Without rescaling the change set lacks both fields, and reading them would only give their
    // defaults.
    if (!c.rescaled) continue;
    EXPECT_FLOAT_EQ(committed.swath_control().stop_delay_variation(), c.variation);
    EXPECT_FLOAT_EQ(committed.swath_control().stop_delay_variation_recommendation(), c.recommendation);
  }
}

// A count of 0 is stopped by the limits of 3 to 350, both of which the message names. The crop has
// no count stored, so no rescaling takes part, and the refused edit commits nothing.
TEST(CropPlanterEditsTest, SeedsPerRevolutionOutsideItsLimitsIsRefusedByValidation) {
  PlanterConfig current =
      planter_with_crops(PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_TYPE_STD, 16);
  current.mutable_crop(0)->set_active(true);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_crop_seeds_per_revolution(std::move(h), RyzelCrop::TYPE_CORN, "", 0);
  });
  EXPECT_EQ(outcome.result.message, "The seeds per revolution must be between 3 and 350 seeds.");
  EXPECT_TRUE(outcome.committed.empty());
}

}  // namespace
