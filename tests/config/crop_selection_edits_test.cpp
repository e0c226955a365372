// Choosing the active crop and its hybrid: what the change sets carry to the
// configuration manager, what the caller's copy becomes, and the values
// that are refused without a change.
#include "config/crop_selection_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "config/active_crop.h"
#include "config/config_changes.h"
#include "config/planter_config_init.h"
#include "proto/message_compare.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::RyzelCrop;

// Corn (11, active) and Soybeans (48), then a user-defined "Rye" (-1).
PlanterConfig crop_edit_config() {
  PlanterConfig config;
  // Fills in the two catalogue crops first, which puts Rye at index 2, the index the search by
  // name expects.
  veltrin::config::initialise_planter_config(&config, false);
  auto* rye = config.add_crop();
  rye->mutable_ryzel()->set_name("Rye");
  return config;
}

// Whether the queued changes make of before what the caller's copy became.
::testing::AssertionResult same_values(PlanterConfig first, PlanterConfig second) {
  std::string error;
  if (compare_messages(first, second, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

// The configuration the queued changes make of before, in order.
PlanterConfig applied(PlanterConfig before, const std::vector<PlanterConfig>& queued) {
  // Each change is applied to the result of the one before, so the order of the queue matters.
  for (const PlanterConfig& change : queued) {
    before = veltrin::config::apply_config_change(before, veltrin::config::make_config_changes(change, nullptr));
  }
  return before;
}

TEST(CropSelectionEditsTest, TheCropIsFoundByIdThenAsAUserCropByNameElseAdded) {
  // "Corn" with id 77 is the case to watch: Corn is present under id 11, but as a catalogue crop
  // it is not matched by name, so a second Corn is appended. The list had three crops, so the new
  // one gets index 3.
  const struct {
    int32_t id;
    std::string name;
    int expected_index;
    int expected_crops;
  } cases[] = {
      {48, "Beans", 1, 3},         // the id decides, whatever the name
      {77, "Rye", 2, 3},           // a user-defined crop of that name
      {77, "Corn", 3, 4},          // a catalogue crop's name does not match another id
      {90, "Barley", 3, 4},        // nothing like it: added at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager;
    const PlanterConfig before = crop_edit_config();
    PlanterConfig config = before;
    std::string error;
    ASSERT_TRUE(veltrin::config::select_or_add_crop(config, c.id, RyzelCrop::TYPE_OTHER, c.name, false, &error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(config.crop_size(), c.expected_crops);
    EXPECT_EQ(static_cast<int>(config.crop_active_index()), c.expected_index);
    // The active flag must move together with the index, leaving exactly one crop marked.
    for (int i = 0; i < config.crop_size(); ++i) EXPECT_EQ(config.crop(i).active(), i == c.expected_index);
    const std::vector<PlanterConfig> queued = manager->take_queued();
    // Adding the crop, moving the index and changing the flags go out as one change, not several.
    ASSERT_EQ(queued.size(), 1u);
    // Replaying the queue over the original has to give the caller's copy; otherwise the manager
    // and the caller would hold different configurations.
    EXPECT_TRUE(same_values(applied(before, queued), config));
  }
}

TEST(CropSelectionEditsTest, AnAddedCropCarriesItsIdNameAndTypeAndMetricLossThresholds) {
  for (const bool metric : {false, true}) {
    ScopedConfigManager manager;
    PlanterConfig config = crop_edit_config();
    // Passing null for the error text is accepted here, as the caller may not want it.
    ASSERT_TRUE(veltrin::config::select_or_add_crop(config, 12, RyzelCrop::TYPE_SORGHUM, "Milo", metric, nullptr));
    const auto& crop = veltrin::config::active_crop(config);
    EXPECT_EQ(crop.ryzel().id(), 12);
    EXPECT_EQ(crop.ryzel().name(), "Milo");
    EXPECT_EQ(crop.ryzel().type(), RyzelCrop::TYPE_SORGHUM);
    // Without metric the threshold keeps the default of a newly made crop message; with metric it
    // is 0.
    EXPECT_EQ(crop.loss_alarm_threshold(), metric ? 0.0f : veltrin::config::PlanterConfig_Crop().loss_alarm_threshold());
  }
}

TEST(CropSelectionEditsTest, RefusedCropsChangeNothingAndCommitNothing) {
  // The first five rows pair a valid type with a bad name: empty, with a control character, with
  // quotes, 33 characters long, or with bytes outside ASCII. The last two keep a good name, so
  // only the type can cause the refusal.
  const struct {
    std::string name;
    int32_t type;
  } refused[] = {
      {"", RyzelCrop::TYPE_CORN},
      {"Tab\there", RyzelCrop::TYPE_CORN},
      {"\"Quoted\"", RyzelCrop::TYPE_CORN},
      {std::string(33, 'x'), RyzelCrop::TYPE_CORN},
      {"Caf\xC3\xA9", RyzelCrop::TYPE_CORN},
      {"Fine", 10},
      {"Fine", -1},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    ScopedConfigManager manager;
    const PlanterConfig before = crop_edit_config();
    PlanterConfig config = before;
    std::string error;
    EXPECT_FALSE(veltrin::config::select_or_add_crop(config, 5, r.type, r.name, false, &error));
    EXPECT_FALSE(error.empty());
    // Comparing the bytes also catches a field that was set to its default value, which reading
    // the values would miss.
    EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST(CropSelectionEditsTest, TheHybridOfTheFirstSlotIsUpdatedOrAddedThere) {
  // One manager serves both updates, so its queue holds their two changes in order.
  ScopedConfigManager manager;
  const PlanterConfig before = crop_edit_config();
  PlanterConfig config = before;
  // The active crop has no hybrid yet: one is added and put in slot 0.
  ASSERT_TRUE(veltrin::config::update_crop_hybrid(config, 301, 7, "P1197", nullptr));
  // Refers into config, so it is checked before the next update changes the record; the later
  // checks fetch the hybrid again.
  const auto& first = veltrin::config::active_seed_hybrid(config, 0);
  EXPECT_EQ(first.ryzel().id(), 301);
  EXPECT_EQ(first.ryzel().name(), "P1197");
  EXPECT_EQ(first.ryzel().company().id(), 7);
  // Again: the same hybrid record takes the new values, no other is added.
  ASSERT_TRUE(veltrin::config::update_crop_hybrid(config, 302, -1, "DKC62", nullptr));
  // Slot 0 already points at a hybrid, so the second call overwrites that record, id and company
  // included, and the crop still has one.
  EXPECT_EQ(veltrin::config::active_crop(config).seed_hybrid_size(), 1);
  EXPECT_EQ(veltrin::config::active_seed_hybrid(config, 0).ryzel().name(), "DKC62");
  EXPECT_EQ(veltrin::config::active_seed_hybrid(config, 0).ryzel().company().id(), -1);
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_TRUE(same_values(applied(before, queued), config));
}

TEST(CropSelectionEditsTest, AHybridWithoutAnActiveCropOrWithABadNameIsRefused) {
  ScopedConfigManager manager;
  PlanterConfig config = crop_edit_config();
  std::string error;
  // The active crop is valid at this point, so the 31-character name is the only reason to refuse.
  EXPECT_FALSE(veltrin::config::update_crop_hybrid(config, 1, 1, std::string(31, 'h'), &error));
  EXPECT_EQ(error, "Invalid hybrid name");
  // Past the three crops. The name is now a good one, so the error must come from the missing
  // crop.
  config.set_crop_active_index(9);
  // Taken after the index is spoiled, so the comparison covers only what the refused call might
  // do.
  const PlanterConfig before = config;
  EXPECT_FALSE(veltrin::config::update_crop_hybrid(config, 1, 1, "Good", &error));
  EXPECT_EQ(error, "Invalid crop");
  EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
  // Covers both refusals, since the queue has not been taken in between.
  EXPECT_TRUE(manager->take_queued().empty());
}

TEST(CropSelectionEditsTest, AHybridThatLeavesTheCropBreakingItsRuleIsRefused) {
  ScopedConfigManager manager;
  PlanterConfig config = crop_edit_config();
  auto* crop = config.mutable_crop(static_cast<int>(config.crop_active_index()));
  // Equal thresholds are enough to break the rule, which wants the upper one strictly greater. The
  // hybrid itself is fine, so the refusal shows that the whole crop is checked and not just the
  // edited part.
  crop->set_liquid_pressure_threshold_min(crop->liquid_pressure_threshold_max());
  const PlanterConfig before = config;
  std::string error;
  EXPECT_FALSE(veltrin::config::update_crop_hybrid(config, 1, 1, "Good", &error));
  EXPECT_EQ(error, "The upper liquid pressure threshold must be greater than the lower threshold.");
  // The rule fails on the crop as edited, so the hybrid must not be left behind in the caller's
  // copy.
  EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
  EXPECT_TRUE(manager->take_queued().empty());
}

}  // namespace
