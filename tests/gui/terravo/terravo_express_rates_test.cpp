// The soil-type rates of the Terravo Express screen over a prescription
// attribute of eight values: the limits, the step and percentage on the
// chosen zones (all of them, or the selected visible rows), paging and the
// selection, and the default rate of a zone without one, from the set point
// or the Lintrel drives' rates.
#include "gui/terravo/terravo_express_rates.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mapping/terravo/model/shape/rx_shape_attribute.h"

namespace Gui::test {
namespace {

using terravo::model::shape::RxShapeAttribute;
using terravo::model::shape::RxShapeAttributeValue;

// Covers the rate arithmetic without showing the screen: first the clamp and the default rate as
// plain functions, then the rates object over a prescription attribute. The fixture fills an
// attribute with eight zones and passes it to fill(), which must come before any other call
// because it supplies the zones and the default of 25. Changes are written through to the
// attribute, so results are read from there by stored() as well as from the object.
TEST(ClampZoneRateTest, RatesAreLimitedToTheirKindsRange) {
  struct Case {
    double value;
    bool liquid;
    double limited;
    bool within;
  };
  // Liquid rates run from 0 to 100, others from 0 to 1,000,000, and the limits themselves count as
  // within. That is why 101 passes only as a rate that is not liquid.
  const Case cases[] = {{100.3, true, 100, false},
                        {-0.1, true, 0, false},
                        {100, true, 100, true},
                        {0, true, 0, true},
                        {1000000.5, false, 1000000, false},
                        {101, false, 101, true},
                        {-5, false, 0, false},
                        {1000000, false, 1000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The clamp corrects the value through its pointer and returns whether it was within the
    // limits beforehand.
    double value = c.value;
    EXPECT_EQ(clamp_zone_rate(&value, c.liquid), c.within);
    EXPECT_DOUBLE_EQ(value, c.limited);
  }
}

TEST(ExpressDefaultRateTest, LintrelDrivesGiveTheMeanOfTheirManualRatesElseOfTheirDriveRates) {
  struct Case {
    const char* name;
    bool lintrel;
    double row_rate, row_manual, serial_rate, serial_manual;
    uint8_t serial_enabled;
    double expected;
  };
  // Manual rates of 34,000 and 36,000 average to 35,000, and the row drive's own 30,000 is then
  // ignored. Without manual rates, 30,000 and 31,000 give 30,500. Zeros do not enter a mean, so a
  // lone 34,000 stays 34,000.
  const Case cases[] = {
      {"no Lintrel drives: the set point", false, 30000, 34000, 0, 0, 0, 32000},
      {"the manual rates win", true, 30000, 34000, 0, 36000, 1, 35000},
      {"without manual rates the drive rates", true, 30000, 0, 31000, 0, 1, 30500},
      {"an inactive serial drive does not count", true, 30000, 34000, 0, 40000, 0, 34000},
      {"nothing positive: the set point", true, 0, 0, 0, 0, 1, 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto drives = std::make_unique<vr_drive_state_t>();
    // Slot 3 is made active by its section state. Slot 7 is given a rate but no state, so its
    // 99,999 would distort the mean if inactive slots were counted.
    drives->drive[3].section_state = 1;
    drives->drive[3].tank[0].rate = c.row_rate;
    drives->drive[3].tank[0].manual_rate = c.row_manual;
    drives->drive[7].tank[0].manual_rate = 99999;  // an inactive slot
    drives->serial[1].enabled = c.serial_enabled;
    drives->serial[1].rate = c.serial_rate;
    drives->serial[1].manual_rate = c.serial_manual;
    EXPECT_DOUBLE_EQ(express_default_rate(32000, c.lintrel, *drives), c.expected);
  }
}

class TerravoExpressRatesTest : public ::testing::Test {
 protected:
  // Eight soil types at 99.8, 0 (no rate), 30, ... 80.
  void SetUp() override {
    const double given[] = {99.8, 0, 30, 40, 50, 60, 70, 80};
    for (int i = 0; i < 8; ++i) attribute_.add_value(new RxShapeAttributeValue(given[i], i, 0, 0, i));
    // The fill already replaces the 0 of zone 1 by 25, in the attribute too, so every test starts
    // from 25 there.
    rates_.fill(&attribute_, 25.0);
  }
  std::vector<double> stored() const {
    std::vector<double> values;
    for (const auto* value : attribute_.get_values()) values.push_back(value->get_value());
    return values;
  }

  // Declared before rates_, which is given its address: members are destroyed in reverse order, so
  // the attribute outlives the object that was filled from it.
  RxShapeAttribute attribute_{"RATE"};
  TerravoExpressRates rates_;
};

TEST_F(TerravoExpressRatesTest, AZoneWithoutARateTakesTheDefaultAndEveryChangeReachesTheAttribute) {
  EXPECT_EQ(rates_.zone_count(), 8);
  EXPECT_DOUBLE_EQ(rates_.rate(1), 25.0);
  EXPECT_DOUBLE_EQ(stored()[1], 25.0);
  ASSERT_TRUE(rates_.select_row(0));
  ASSERT_TRUE(rates_.step(0.5, true));
  EXPECT_DOUBLE_EQ(rates_.rate(0), 100.0);  // 99.8 + 0.5, limited
  EXPECT_DOUBLE_EQ(stored()[0], 100.0);
  // set_rate() names its zone directly, so zone 2 changes although row 0 is the selected one. It
  // reports success even though -3 was raised to 0.
  ASSERT_TRUE(rates_.set_rate(2, -3, true));
  EXPECT_DOUBLE_EQ(stored()[2], 0.0);
  EXPECT_FALSE(rates_.set_rate(8, 10, true));
}

TEST_F(TerravoExpressRatesTest, SelectAllReachesZonesOffThePageAndARowPressEndsIt) {
  rates_.toggle_select_all();
  ASSERT_TRUE(rates_.any_chosen());
  rates_.step(-10, false);
  // All eight zones drop by 10, also those below the first page; zone 1 goes from its default of
  // 25 to 15.
  EXPECT_EQ(stored(), (std::vector<double>{89.8, 15, 20, 30, 40, 50, 60, 70}));
  ASSERT_TRUE(rates_.page_down());
  // The page now starts at zone 6, so its rows 0 and 1 are zones 6 and 7, and row 2 would be zone
  // 8, which does not exist.
  EXPECT_EQ(rates_.top_row(), 6);
  EXPECT_TRUE(rates_.row_selected(0));  // select-all keeps the flags
  ASSERT_TRUE(rates_.select_row(1));
  EXPECT_FALSE(rates_.select_all());
  EXPECT_FALSE(rates_.select_row(2));  // no ninth zone
  rates_.step(5, false);
  // With select-all ended, the step of 5 reaches just the pressed row, zone 7, which goes from 70
  // to 75.
  EXPECT_EQ(stored(), (std::vector<double>{89.8, 15, 20, 30, 40, 50, 60, 75}));
  ASSERT_TRUE(rates_.page_up());
  EXPECT_FALSE(rates_.any_chosen());  // paging cleared the row
  EXPECT_FALSE(rates_.page_up());
}

TEST_F(TerravoExpressRatesTest, APercentageScalesTheChosenZonesWithinTheLimits) {
  ASSERT_TRUE(rates_.select_row(3));
  rates_.change_by_percent(-100, false);
  EXPECT_DOUBLE_EQ(rates_.rate(3), 0.0);
  rates_.toggle_select_all();
  rates_.change_by_percent(100, true);
  // Zone 3 was brought to 0 before, and doubling 0 leaves 0. Zone 4 reaches 100 exactly, while
  // 99.8, 60, 70 and 80 would pass it and are held at 100.
  EXPECT_EQ(stored(), (std::vector<double>{100, 50, 60, 0, 100, 100, 100, 100}));
  EXPECT_EQ(rates_.first_out_of_range(true), -1);
}

TEST_F(TerravoExpressRatesTest, ALoadedRateOutsideTheLimitsIsFoundBeforeASave) {
  EXPECT_EQ(rates_.first_out_of_range(true), -1);
  attribute_.set_type(1);
  TerravoExpressRates loaded;
  // The value is changed in the attribute before the new object is filled, and fill() does not
  // clamp it. So 120 is still there to be found at zone 5 under the liquid limit of 100, while the
  // other limit allows it.
  attribute_.get_values()[5]->set_value(120);
  loaded.fill(&attribute_, 25.0);
  EXPECT_EQ(loaded.first_out_of_range(true), 5);
  EXPECT_EQ(loaded.first_out_of_range(false), -1);
}

}  // namespace
}  // namespace Gui::test
