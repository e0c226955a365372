// The crop settings beyond one field: the derived singulation alarm limit,
// the guards of the tank and product indices (before the crop lookup), the
// lists they grow, and the restoring of a crop's alert defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config/edits/crops/crop_product_edits.h"
#include "open_change.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;

// The crop starts with an empty product list, so a test can tell whether an edit has grown it.
PlanterConfig one_crop() { return config_with_crops({{kUserCropType, "Rye"}}, 0); }

// The alarm is derived as 100 minus twice the distance of the alert from 100. An alert of 98.5 is
// 1.5 below, so the alarm lies 3 below at 97. An alert of 50 gives exactly 0, the lowest alarm
// accepted, and 49.5 gives -1 and is refused.
TEST(CropSettingEditsTest, TheSingulationAlarmLimitStaysTwiceAsFarBelowAHundred) {
  const struct {
    float alert;
    float alarm;
    const char* refusal;
  } cases[] = {
      {98.5f, 97.0f, ""},
      {95.0f, 90.0f, ""},
      {100.0f, 100.0f, ""},
      // The derived value is stored as it is and judged by the validation;
      // the refusal names the alert's own bounds that keep the alarm within its limits.
      {45.0f, -10.0f, "The singulation limit must be between 50 and 100 %."},
      {40.0f, -20.0f, "The singulation limit must be between 50 and 100 %."},
      {49.5f, -1.0f, "The singulation limit must be between 50 and 100 %."},
      {50.0f, 0.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    OpenChange change(one_crop());
    const ValidationResult result =
        veltrin::config::set_crop_singulation_alert_limit(change.handle(), kUserCropType, "Rye", c.alert);
    EXPECT_EQ(result.message, c.refusal);
    // Both values stand in the tree even when the edit is refused, because they are written before
    // they are validated. The result decides whether the edit succeeded, and the tree must not be
    // read as a sign of it.
    EXPECT_EQ(change.tree().crop(0).singulation_alert_limit(), c.alert);
    EXPECT_EQ(change.tree().crop(0).singulation_alarm_limit(), c.alarm);
  }
}

// The messages are compared exactly, and this operation answers "Invalid Crop" where the other
// crop settings answer "Invalid crop". Giving both one spelling would change what callers receive.
TEST(CropSettingEditsTest, AMissingCropOfTheDefaultTankIsSpelledWithACapital) {
  OpenChange missing(one_crop());
  EXPECT_EQ(veltrin::config::set_crop_default_tank(missing.handle(), kUserCropType, "Oats", 1).message, "Invalid Crop");
  EXPECT_TRUE(missing.release().empty());
  OpenChange change(one_crop());
  EXPECT_TRUE(veltrin::config::set_crop_default_tank(change.handle(), kUserCropType, "Rye", 1).ok);
  EXPECT_EQ(change.tree().crop(0).default_tank(), 1u);
}

// The crop "Oats" is missing in each case, so the message shows which check came first. Index 3 is
// refused before the crop is looked for, while tank 2 passes the guard and the lookup then fails.
TEST(CropSettingEditsTest, IndexGuardsComeBeforeTheCropLookup) {
  const struct {
    const char* operation;
    // The operations take different arguments, so each case wraps its call behind one signature
    // that needs only the handle. The handle is passed by value and moved on into the edit.
    std::function<ValidationResult(OpenChange::Handle)> edit;
    const char* refusal;
  } cases[] = {
      {"tank 3",
       [](OpenChange::Handle h) {
         return veltrin::config::set_crop_vr_drive_default_population(std::move(h), kUserCropType, "Oats", 3, 1.0);
       },
       "Invalid tank when setting the variable rate drive default population"},
      {"product 3",
       [](OpenChange::Handle h) {
         return veltrin::config::set_crop_product_flow_alarm(std::move(h), kUserCropType, "Oats", 3, 50);
       },
       "Invalid product when setting the flow alarm"},
      {"missing crop",
       [](OpenChange::Handle h) {
         return veltrin::config::set_crop_vr_drive_default_population(std::move(h), kUserCropType, "Oats", 2, 1.0);
       },
       "Invalid crop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    OpenChange change(one_crop());
    EXPECT_EQ(c.edit(change.handle()).message, c.refusal);
    EXPECT_TRUE(change.release().empty());
  }
}

TEST(CropSettingEditsTest, AnActionTheEnumerationLacksIsNotStored) {
  using TankAction = veltrin::config::PlanterConfig_Crop_Product_LiquidTankAction;
  OpenChange change(one_crop());
  // The cast makes a value that the enumeration does not declare. It is refused before anything is
  // stored, unlike the singulation limit, which is written first and judged afterwards.
  const ValidationResult result =
      veltrin::config::set_crop_product_tank_action(change.handle(), kUserCropType, "Rye", 0, TankAction(7));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "The value is not one of the allowable options.");
  // The list must still be empty: growing it to reach product 0 before checking the action would
  // leave an empty product behind in the tree.
  EXPECT_EQ(change.tree().crop(0).product_size(), 0);
  EXPECT_TRUE(change.release().empty());
}

// Tank indices start at 0, so tank 2 needs three entries. The two before it are filled with
// explicit zeros.
TEST(CropSettingEditsTest, ATankPastTheListGrowsItWithZeroPopulations) {
  OpenChange change(one_crop());
  const ValidationResult result =
      veltrin::config::set_crop_vr_drive_default_population(change.handle(), kUserCropType, "Rye", 2, 34000.0);
  EXPECT_TRUE(result.ok) << result.message;
  const std::vector<PlanterConfig> committed = change.release();
  ASSERT_EQ(committed.size(), 1u);
  const auto& drive = committed[0].crop(0).vr_drive();
  ASSERT_EQ(drive.tank_size(), 3);
  for (int t = 0; t < 2; ++t) {
    // An unset population also reads as 0, so the values alone would not show that the zeros were
    // written. The presence checks tell the two apart.
    EXPECT_TRUE(drive.tank(t).has_default_population() && drive.tank(t).has_manual_population());
    EXPECT_EQ(drive.tank(t).default_population(), 0.0);
    EXPECT_EQ(drive.tank(t).manual_population(), 0.0);
  }
  EXPECT_EQ(drive.tank(2).default_population(), 34000.0);
}

TEST(CropSettingEditsTest, RestoringTheAlertDefaults) {
  using Product = veltrin::config::PlanterConfig_Crop_Product;
  // Each setting starts at a value other than its default, so a restored field can be told from
  // one left alone. One product is stored, which makes the restore change the first and add the
  // second.
  PlanterConfig current = one_crop();
  PlanterConfig_Crop& crop = *current.mutable_crop(0);
  crop.set_price_per_bushel(9.0f);
  crop.set_singulation_alarm_limit(50.0f);
  crop.set_default_population(28000.0);
  crop.set_liquid_flow_deviation_limit(20.0f);
  crop.set_loss_alarm_threshold(30.0f);
  Product& first = *crop.add_product();
  first.set_flow_alert(10);
  first.set_enable_tank_alarm(false);
  first.set_row_failure_action(Product::LIQUID_ROW_FAILURE_ACTION_NONE);
  for (const bool zero_loss : {false, true}) {
    SCOPED_TRACE(zero_loss);
    // Each pass opens its change from the same altered configuration, so the second pass does not
    // start from values the first has already restored.
    OpenChange change(current);
    EXPECT_TRUE(veltrin::config::restore_crop_alert_defaults(change.handle(), kUserCropType, "Rye", zero_loss).ok);
    const auto& restored = change.tree().crop(0);
    EXPECT_EQ(restored.price_per_bushel(), 2.5f);
    EXPECT_EQ(restored.liquid_flow_deviation_limit(), 5.0f);
    // The zero-loss flag turns all three loss thresholds to 0 and leaves the other defaults as
    // they are: the price returns to 2.5 and the flow deviation limit to 5 in both passes.
    EXPECT_EQ(restored.loss_good_threshold(), zero_loss ? 0.0f : 4.0f);
    EXPECT_EQ(restored.loss_alert_threshold(), zero_loss ? 0.0f : 7.5f);
    EXPECT_EQ(restored.loss_alarm_threshold(), zero_loss ? 0.0f : 20.0f);
    EXPECT_EQ(restored.singulation_alarm_limit(), 50.0f);  // not an alert default
    EXPECT_EQ(restored.default_population(), 28000.0);
    ASSERT_EQ(restored.product_size(), 2);
    EXPECT_EQ(restored.product(0).flow_alert(), 90u);
    EXPECT_TRUE(restored.product(0).enable_tank_alarm());
    // The restore works field by field within a product. The flow alert and the tank alarm switch
    // return to their defaults, but the row failure action keeps the value chosen for it.
    EXPECT_EQ(restored.product(0).row_failure_action(), Product::LIQUID_ROW_FAILURE_ACTION_NONE);
    EXPECT_EQ(restored.product(1).tank_alarm(), 10u);
  }
}

// The restore covers the first two products and does not shorten a longer list. All three start at
// 11, then the second reads 90 and the third still reads 11.
TEST(CropSettingEditsTest, RestoringLeavesAThirdProductAlone) {
  PlanterConfig current = one_crop();
  for (int p = 0; p < 3; ++p) current.mutable_crop(0)->add_product()->set_flow_alert(11);
  OpenChange change(current);
  EXPECT_TRUE(veltrin::config::restore_crop_alert_defaults(change.handle(), kUserCropType, "Rye", false).ok);
  EXPECT_EQ(change.tree().crop(0).product(1).flow_alert(), 90u);
  EXPECT_EQ(change.tree().crop(0).product(2).flow_alert(), 11u);
}

}  // namespace
