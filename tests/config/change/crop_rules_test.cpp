// The crop list rules: one active crop, the crops sorted by catalogue name
// with the active one still selected, and each crop's own planter rows (the
// last two in the plain and tree forms).
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"
#include "config/crops/crop_planter_rules.h"
#include "config/upgrade/upgrade_rules.h"
#include "config/set_rows.h"

namespace veltrin::config {
namespace {

// Tests the rules for one active crop, name order, cleared lists and thresholds, and per-crop
// planter rows. A CropSpec list is built into a configuration, the rule runs on it, and the result
// is flattened back into one text and compared with the expected list. The sort and row rules run
// on a plain message and on a tracking tree and must give the same outcome. Where it matters what
// a rule writes, the test builds its own tree and looks at the tree or its overlay.
struct CropSpec {
  std::string name;
  bool active;
};

// The index is stored as given, without a check against the list, so callers can start from one
// that points past the end, such as 7.
PlanterConfig crops_config(const std::vector<CropSpec>& crops, uint32_t active_index = 0) {
  PlanterConfig config;
  for (const CropSpec& crop : crops) {
    PlanterConfig_Crop* added = config.add_crop();
    added->mutable_ryzel()->set_name(crop.name);
    added->set_active(crop.active);
    added->set_loss_good_threshold(static_cast<float>(crop.name.size()));  // tells equal names apart
  }
  config.set_crop_active_index(active_index);
  return config;
}

std::vector<CropSpec> crops_of(const PlanterConfig& config) {
  std::vector<CropSpec> crops;
  for (const PlanterConfig_Crop& crop : config.crop()) crops.push_back({crop.ryzel().name(), crop.active()});
  return crops;
}

// An active crop is marked with a star: A inactive and B active give "A B* ". One comparison thus
// covers names, order and active flags.
std::string crops_text(const std::vector<CropSpec>& crops) {
  std::string text;
  for (const CropSpec& crop : crops) text += crop.name + (crop.active ? "* " : " ");
  return text;
}

TEST(CropRules, OneCropStaysActive) {
  const struct {
    std::vector<CropSpec> before;
    std::vector<CropSpec> after;
    uint32_t index;
  } cases[] = {
      {{{"A", false}, {"B", true}, {"C", true}}, {{"A", false}, {"B", true}, {"C", false}}, 1},
      {{{"A", false}, {"B", false}}, {{"A", true}, {"B", false}}, 0},
      {{}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(crops_text(c.before));
    // Index 7 lies outside all three lists, so the expected index has to come from the rule. With
    // B and C active, B at 1 is kept and C loses its flag; with none active, crop 0 is switched
    // on.
    PlanterConfig result = crops_config(c.before, 7);
    activate_first_active_crop(result);
    EXPECT_EQ(crops_text(crops_of(result)), crops_text(c.after));
    // A cleared index would still read as its default, so presence is checked apart from the
    // value.
    EXPECT_TRUE(result.has_crop_active_index());
    EXPECT_EQ(result.crop_active_index(), c.index);
  }
}

TEST(CropRules, CropsSortByNameBytewiseAndTheActiveOneStaysSelected) {
  const struct {
    const char* what;
    std::vector<CropSpec> before;
    uint32_t index;
    std::vector<CropSpec> after;
    uint32_t sorted_index;
  } cases[] = {
      {"by name",
       {{"Soybeans", false}, {"Corn", false}, {"Wheat", true}},
       2,
       {{"Corn", false}, {"Soybeans", false}, {"Wheat", true}},
       2},
      {"lower case after upper case", {{"corn", true}, {"Wheat", false}}, 0, {{"Wheat", false}, {"corn", true}}, 1},
      {"the last active crop wins", {{"B", true}, {"A", true}}, 0, {{"A", true}, {"B", true}}, 1},
      {"an index outside the list sorts nothing", {{"B", false}, {"A", true}}, 5, {{"B", false}, {"A", true}}, 5},
  };
  // Byte order puts "corn" after "Wheat" because 'c' is above 'W', which moves the active crop
  // from 0 to 1. With A and B both active the index ends on B at 1, although it started at 0.
  for (const auto& c : cases) {
    for (const auto& [form, result] :
         written_in_each_form(crops_config(c.before, c.index), [](auto& written) { sort_crops_by_name(written); })) {
      SCOPED_TRACE(testing::Message() << c.what << " (" << form << ")");
      EXPECT_EQ(crops_text(crops_of(result)), crops_text(c.after));
      EXPECT_EQ(result.crop_active_index(), c.sorted_index);
    }
  }
}

TEST(CropRules, TheTrackedSortKeepsEqualNamesInOrderAndWritesNothingWhenSorted) {
  const PlanterConfig stored = crops_config({{"Corn", false}, {"Bean", true}, {"Corn", false}, {"Bean", false}}, 1);
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  tree.mutable_crop(2)->set_loss_good_threshold(99);  // a change the sort must carry along
  sort_crops_by_name(tree);
  std::vector<float> sorted;
  for (int i = 0; i < tree.crop_size(); ++i) sorted.push_back(tree.crop(i).loss_good_threshold());
  // Both Corn entries start with threshold 4, the length of their name. The one from position 2
  // now carries 99, so an unstable sort could show up as 99 before 4.
  EXPECT_EQ(sorted, (std::vector<float>{4, 4, 4, 99}));
  EXPECT_TRUE(tree.crop(0).active());
  EXPECT_EQ(tree.crop_active_index(), 0u);
  EXPECT_EQ(stored.crop(0).ryzel().name(), "Corn") << "the stored configuration is untouched";

  const PlanterConfig sorted_stored = crops_config({{"Bean", true}, {"Corn", false}}, 0);
  PlanterConfig untouched;
  CTPlanterConfig sorted_tree(&sorted_stored, &untouched, {}, nullptr);
  sort_crops_by_name(sorted_tree);
  // Sorting a list already in order must not put crop entries in the overlay, where they would
  // count as changes.
  EXPECT_FALSE(untouched.crop_size() > 0) << untouched.ShortDebugString();
}

TEST(CropRules, ClearingEmptiesTheListAndANewCropLosesItsThresholds) {
  PlanterConfig config = crops_config({{"A", false}, {"B", true}}, 1);
  config.mutable_crop(1)->set_loss_alert_threshold(3);
  config.mutable_crop(1)->set_loss_alarm_threshold(4);
  PlanterConfig overlay;
  CTPlanterConfig tree(&config, &overlay, {}, nullptr);
  clear_crop_loss_thresholds(*tree.mutable_crop(1));
  const PlanterConfig_Crop& cleared = overlay.crop(1);
  // The stored crop has 1, 3 and 4. The zeros must be written explicitly, because a field absent
  // from the overlay is read from the stored configuration and the old threshold would come back.
  EXPECT_TRUE(cleared.has_loss_good_threshold() && cleared.has_loss_alert_threshold() &&
              cleared.has_loss_alarm_threshold());
  EXPECT_EQ(cleared.loss_good_threshold() + cleared.loss_alert_threshold() + cleared.loss_alarm_threshold(), 0.0f);
  EXPECT_FALSE(overlay.crop(0).has_loss_good_threshold());

  clear_crops(config);
  EXPECT_EQ(config.crop_size(), 0);
  EXPECT_TRUE(config.has_crop_active_index());
  EXPECT_EQ(config.crop_active_index(), 0u);
}

TEST(CropRules, EachCropsPlanterRowsFollowItsOwnChoice) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(12);
  config.add_crop()->mutable_planter_config()->mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  config.add_crop();
  for (const auto& [form, result] :
       written_in_each_form(config, [](auto& written) { refresh_crop_planter_rows(written); })) {
    SCOPED_TRACE(form);
    const PlanterConfig_Planter& odd = result.crop(0).planter_config().planter();
    EXPECT_EQ(odd.row_active_size(), 54);
    // The row numbers here count from 0, so the odd rows 1 to 11 of a 12-row planter appear as 0
    // to 10 in steps of two. The list itself has 54 entries whatever the planter's size.
    EXPECT_EQ(set_rows(odd.row_active()), (std::vector<int>{0, 2, 4, 6, 8, 10}));
    // Crop 1 made no choice of its own and gets the planter's full 12 rows.
    EXPECT_EQ(set_rows(result.crop(1).planter_config().planter().row_active()).size(), 12u);
  }
}

}  // namespace
}  // namespace veltrin::config
