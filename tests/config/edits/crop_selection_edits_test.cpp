// The crop list operations: which crop is active after a removal, the
// default crop the last removal leaves, activation, adding, renaming and
// the catalogue selection, read through the open change set's tree.
#include "config/edits/crops/crop_selection_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "open_change.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;

// The three crops share one type, so only the name tells them apart in a lookup. The active
// argument is a zero-based list index and is passed on unchecked; the refusal test relies on that
// when it asks for index 3 of three crops.
PlanterConfig three_user_crops(uint32_t active) {
  return config_with_crops({{kUserCropType, "A"}, {kUserCropType, "B"}, {kUserCropType, "C"}}, active);
}

// Every crop's active flag, in list order.
std::vector<bool> active_flags(const veltrin::config::CTPlanterConfig& tree) {
  // The active state is held twice, as a flag on each crop and as crop_active_index on the
  // configuration. Comparing the whole list of flags also catches an old active crop whose flag
  // was left set.
  std::vector<bool> flags;
  for (int i = 0; i < tree.crop_size(); ++i) flags.push_back(tree.crop(i).active());
  return flags;
}

// Removal has to correct the index for the shift it causes. With B active at 1, taking out A moves
// B to 0, while taking out C leaves it at 1. With C active at 2, taking out C leaves two crops, so
// 2 would point past the end and 1 is used.
TEST(CropSelectionEditsTest, RemovalKeepsTheActiveCropOrTakesItsNeighbour) {
  const struct {
    uint32_t active;
    const char* removed;
    std::vector<std::string> left;
    uint32_t active_after;
  } cases[] = {
      {1, "A", {"B", "C"}, 0},  // the active crop moves down with the list
      {1, "B", {"A", "C"}, 1},  // its successor takes its place
      {1, "C", {"A", "B"}, 1},
      {2, "C", {"A", "B"}, 1},  // the last one gone: the new last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    OpenChange change(three_user_crops(c.active));
    const ValidationResult result = veltrin::config::remove_crop(change.handle(), kUserCropType, c.removed, false);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(crop_names(change.tree()), c.left);
    EXPECT_EQ(change.tree().crop_active_index(), c.active_after);
    // The flag must agree with the corrected index. When the active B goes, C slides into index 1
    // unflagged, so the removal has to set its flag and cannot rely on the index alone.
    EXPECT_TRUE(change.tree().crop(static_cast<int>(c.active_after)).active());
    EXPECT_EQ(change.release().size(), 1u);
  }
}

// The crop list is not left empty, since an active index needs a crop to point at. The removal
// builds the replacement itself, which is why it takes the zero-loss flag: the new corn gets a
// loss alarm threshold of 0 with it and 20 without.
TEST(CropSelectionEditsTest, RemovingTheOnlyCropLeavesTheDefaultCorn) {
  for (const bool zero_loss : {false, true}) {
    SCOPED_TRACE(zero_loss);
    OpenChange change(config_with_crops({{kUserCropType, "Rye"}}, 0));
    EXPECT_TRUE(veltrin::config::remove_crop(change.handle(), kUserCropType, "Rye", zero_loss).ok);
    ASSERT_EQ(change.tree().crop_size(), 1);
    const auto& crop = change.tree().crop(0);
    EXPECT_EQ(crop.ryzel().name(), "Corn");
    EXPECT_EQ(crop.ryzel().id(), 11);
    EXPECT_EQ(crop.ryzel().type(), RyzelCrop::TYPE_CORN);
    EXPECT_TRUE(crop.active());
    EXPECT_EQ(change.tree().crop_active_index(), 0u);
    EXPECT_EQ(crop.product_size(), 2);
    EXPECT_EQ(crop.vr_drive().tank_size(), 1);
    EXPECT_EQ(crop.loss_alarm_threshold(), zero_loss ? 0.0f : 20.0f);
    // The committed list is checked as well as the tree: it must hold the corn alone, without the
    // removed Rye beside it.
    const std::vector<PlanterConfig> committed = change.release();
    ASSERT_EQ(committed.size(), 1u);
    ASSERT_EQ(committed[0].crop_size(), 1);
    EXPECT_EQ(committed[0].crop(0).ryzel().name(), "Corn");
  }
}

// A name that is not in the list counts as already removed: the result is ok and no change is
// committed. Activation treats the same situation as an error, so a caller cannot expect one
// answer from both.
TEST(CropSelectionEditsTest, RemovingAMissingCropChangesNothing) {
  OpenChange change(three_user_crops(1));
  EXPECT_TRUE(veltrin::config::remove_crop(change.handle(), kUserCropType, "Z", false).ok);
  EXPECT_TRUE(change.release().empty());
}

TEST(CropSelectionEditsTest, ActivationMarksOnlyTheFoundCrop) {
  const PlanterConfig current =
      config_with_crops({{RyzelCrop::TYPE_BEANS, "Beans"}, {RyzelCrop::TYPE_CORN, "Corn"}}, 1);
  // The type alone finds the beans crop; the name is not consulted.
  OpenChange change(current);
  // The name "x" matches no crop, yet the call succeeds, because a catalogue type identifies its
  // crop by itself. User crops share a type and do need the name, as the "Z" case of the refusals
  // shows.
  const ValidationResult result = veltrin::config::set_active_crop(change.handle(), RyzelCrop::TYPE_BEANS, "x");
  EXPECT_TRUE(result.ok) << result.message;
  // Corn was active at index 1, so its flag has to be cleared in the same edit that sets the one
  // of the beans.
  EXPECT_EQ(active_flags(change.tree()), (std::vector<bool>{true, false}));
  EXPECT_EQ(change.tree().crop_active_index(), 0u);
  EXPECT_EQ(change.release().size(), 1u);
}

TEST(CropSelectionEditsTest, ActivationBringsTheFoundCropsPlanterRowsIntoTheMainPlanter) {
  PlanterConfig current = config_with_crops({{RyzelCrop::TYPE_BEANS, "Beans"}, {RyzelCrop::TYPE_CORN, "Corn"}}, 1);
  // The row pattern is set on the crop's own planter settings, not on the main planter, so finding
  // it in the main planter afterwards shows that activation carried it over.
  current.mutable_crop(0)->mutable_planter_config()->mutable_planter()->set_active_rows(
      veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD);
  OpenChange change(current);
  const ValidationResult result = veltrin::config::set_active_crop(change.handle(), RyzelCrop::TYPE_BEANS, "");
  EXPECT_TRUE(result.ok) << result.message;
  const auto& planter = change.tree().planter();
  EXPECT_EQ(planter.active_rows(), veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD);
  // The pattern is also spelled out row by row. Index 0 is the first row, so odd rows turn on
  // indices 0, 2 and so on, and index 1 is off. The size is asserted first because reading past
  // the end of a repeated field is not allowed.
  ASSERT_GE(planter.row_active_size(), 2);
  EXPECT_TRUE(planter.row_active(0));
  EXPECT_FALSE(planter.row_active(1));
  EXPECT_EQ(change.release().size(), 1u);
}

// The checks run in a fixed order: crop type, then the stored active index, then the lookup. The
// name "A" exists in the first three cases, so the crop itself is not what fails there. The empty
// configuration has no corn either, but its index 0 already points at nothing, and that is
// reported first.
TEST(CropSelectionEditsTest, ActivationRefusals) {
  const struct {
    PlanterConfig current;
    uint32_t type;
    const char* name;
    const char* refusal;
  } cases[] = {
      {three_user_crops(0), 10, "A", "Invalid crop type"},
      {three_user_crops(0), static_cast<uint32_t>(-1), "A", "Invalid crop type"},
      {three_user_crops(3), kUserCropType, "A", "Invalid active crop"},
      {PlanterConfig(), RyzelCrop::TYPE_CORN, "Corn", "Invalid active crop"},
      {three_user_crops(0), kUserCropType, "Z", "The specified crop was not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    OpenChange change(c.current);
    const ValidationResult result = veltrin::config::set_active_crop(change.handle(), c.type, c.name);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(change.release().empty());
  }
}

// B already sits at the active index 1, so success comes without a commit. Callers may repeat an
// activation without producing further changes.
TEST(CropSelectionEditsTest, ActivatingTheActiveCropWritesNothing) {
  OpenChange change(three_user_crops(1));
  EXPECT_TRUE(veltrin::config::set_active_crop(change.handle(), kUserCropType, "B").ok);
  EXPECT_TRUE(change.release().empty());
}

// Alfalfa sorts before Corn and pushes Soy from index 1 to 2. The active index must follow to 2,
// or Corn would silently become the active crop. Adding does not activate the new crop, which
// still arrives with one drive tank.
TEST(CropSelectionEditsTest, AnAddedCropIsSortedInAndTheActiveIndexFollows) {
  OpenChange change(config_with_crops({{kUserCropType, "Corn"}, {kUserCropType, "Soy"}}, 1));
  const ValidationResult result = veltrin::config::add_crop(change.handle(), -1, kUserCropType, "Alfalfa", false);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(crop_names(change.tree()), (std::vector<std::string>{"Alfalfa", "Corn", "Soy"}));
  EXPECT_EQ(change.tree().crop_active_index(), 2u);
  EXPECT_FALSE(change.tree().crop(0).active());
  EXPECT_EQ(change.tree().crop(0).vr_drive().tank_size(), 1);
  EXPECT_EQ(change.release().size(), 1u);
}

// A catalogue type may appear once in the list, whatever the name and id. Here both differ from
// the stored corn, and the type alone causes the refusal.
TEST(CropSelectionEditsTest, ACatalogueTypeAlreadyPresentIsNotAddedAgain) {
  OpenChange change(config_with_crops({{RyzelCrop::TYPE_CORN, "Corn"}}, 0));
  const ValidationResult result =
      veltrin::config::add_crop(change.handle(), 5, RyzelCrop::TYPE_CORN, "Other corn", false);
  EXPECT_EQ(result.message, "The specified crop already exists.");
  EXPECT_TRUE(change.release().empty());
}

// The value depends on the drive and the crop type together. Beans get 80 on a Krotor drive but 30
// on a ground drive, and sorghum gets 30 even on Krotor, so neither input alone decides it.
TEST(CropSelectionEditsTest, ANewCropTakesTheSeedsPerRevolutionOfAnElectricDrive) {
  const struct {
    PlanterConfig_Planter::DriveSystem drive;
    RyzelCrop::Type type;
    uint32_t expected;
  } cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, RyzelCrop::TYPE_BEANS, 80},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, RyzelCrop::TYPE_CORN, 27},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, RyzelCrop::TYPE_SWEET_CORN, 27},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, RyzelCrop::TYPE_SORGHUM, 30},
      {PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, RyzelCrop::TYPE_BEANS, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drive << "/" << c.type);
    PlanterConfig current = config_with_crops({{kUserCropType, "Rye"}}, 0);
    current.mutable_planter()->set_drive_system(c.drive);
    OpenChange change(current);
    const ValidationResult result = veltrin::config::add_crop(change.handle(), 3, c.type, "New", false);
    EXPECT_TRUE(result.ok) << result.message;
    // "New" sorts before "Rye", so the added crop is found at index 0 although it came second.
    EXPECT_EQ(change.tree().crop(0).ryzel().name(), "New");
    EXPECT_EQ(change.tree().crop(0).vr_drive().seeds_per_revolution(), c.expected);
    // The new crop is not active: the drives keep their value.
    EXPECT_EQ(change.tree().variable_rate().planting_drive_section_size(), 0);
  }
}

TEST(CropSelectionEditsTest, RenamingAUserCrop) {
  // Corn carries the catalogue id 11 and is refused as a Ryzel crop. Mine also has a catalogue
  // type but is given no id, and it gets as far as the duplicate check. The duplicate check
  // compares names across types, so Rye cannot become Corn.
  const PlanterConfig current = config_with_crops(
      {{RyzelCrop::TYPE_CORN, "Corn", 11}, {RyzelCrop::TYPE_BEANS, "Mine"}, {kUserCropType, "Rye"}}, 0);
  const struct {
    RyzelCrop::Type type;
    const char* name;
    const char* new_name;
    const char* refusal;  // empty: renamed
  } cases[] = {
      {RyzelCrop::TYPE_CORN, "Corn", "Maize", "Ryzel crops cannot be modified"},
      {kUserCropType, "Wheat", "Spelt", "Invalid crop"},
      {kUserCropType, "Rye", "", "Invalid crop name"},
      {kUserCropType, "Rye", "Corn", "Duplicate crop"},
      {RyzelCrop::TYPE_BEANS, "Mine", "Mine", "Duplicate crop"},  // it finds itself
      {kUserCropType, "Rye", "Barley", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.new_name);
    OpenChange change(current);
    const ValidationResult result = veltrin::config::set_crop_ryzel(change.handle(), c.type, c.name, c.new_name);
    EXPECT_EQ(result.message, c.refusal);
    if (result.ok) {
      // Sorted by name, the active crop still named.
      EXPECT_EQ(crop_names(change.tree()), (std::vector<std::string>{"Barley", "Corn", "Mine"}));
      EXPECT_EQ(change.tree().crop(0).ryzel().type(), kUserCropType);
      // Rye at index 2 becomes Barley at index 0, which moves the active Corn from 0 to 1.
      EXPECT_EQ(change.tree().crop_active_index(), 1u);
    }
    EXPECT_EQ(change.release().size(), result.ok ? 1u : 0u);
  }
}

// A user crop given its own name is accepted as no change, unlike the beans crop above, which is
// refused as its own duplicate.
TEST(CropSelectionEditsTest, RenamingATypeOtherCropToItsOwnNameWritesNothing) {
  OpenChange change(config_with_crops({{kUserCropType, "Rye"}}, 0));
  EXPECT_TRUE(veltrin::config::set_crop_ryzel(change.handle(), kUserCropType, "Rye", "Rye").ok);
  EXPECT_TRUE(change.release().empty());
}

TEST(CropSelectionEditsTest, SelectingACatalogueCropFindsOrCreatesAndActivatesIt) {
  const PlanterConfig current = config_with_crops({{RyzelCrop::TYPE_CORN, "Corn", 11}, {kUserCropType, "Rye"}}, 0);
  {
    OpenChange change(current);
    // Rye is already in the list, so selecting it adds nothing: the existing entry takes the id 60
    // and becomes active.
    EXPECT_TRUE(veltrin::config::select_ryzel_crop(change.handle(), 60, kUserCropType, "Rye", false).ok);
    EXPECT_EQ(change.tree().crop(1).ryzel().id(), 60);
    EXPECT_EQ(change.tree().crop_active_index(), 1u);
    EXPECT_EQ(active_flags(change.tree()), (std::vector<bool>{false, true}));
  }
  // This change starts from the same base again, so the id written to Rye above is not part of it.
  // Milo is missing from the list and has to be created, sorted in between Corn and Rye, and then
  // activated at index 1.
  OpenChange change(current);
  const ValidationResult result =
      veltrin::config::select_ryzel_crop(change.handle(), 77, RyzelCrop::TYPE_SORGHUM, "Milo", true);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(crop_names(change.tree()), (std::vector<std::string>{"Corn", "Milo", "Rye"}));
  const auto& milo = change.tree().crop(1);
  EXPECT_EQ(milo.ryzel().id(), 77);
  EXPECT_EQ(milo.ryzel().type(), RyzelCrop::TYPE_SORGHUM);
  EXPECT_EQ(milo.loss_good_threshold(), 0.0f);
  EXPECT_EQ(milo.vr_drive().tank_size(), 1);
  EXPECT_EQ(change.tree().crop_active_index(), 1u);
  EXPECT_EQ(active_flags(change.tree()), (std::vector<bool>{false, true, false}));
}

// The crop must exist, since setting an id does not create one as the catalogue selection does.
TEST(CropSelectionEditsTest, TheCatalogueIdOfACrop) {
  OpenChange change(config_with_crops({{kUserCropType, "Rye"}}, 0));
  EXPECT_EQ(veltrin::config::set_crop_ryzel_id(change.handle(), kUserCropType, "Oats", 4).message, "Invalid crop");
  OpenChange other(config_with_crops({{kUserCropType, "Rye"}}, 0));
  EXPECT_TRUE(veltrin::config::set_crop_ryzel_id(other.handle(), kUserCropType, "Rye", 4).ok);
  EXPECT_EQ(other.tree().crop(0).ryzel().id(), 4);
}

}  // namespace
