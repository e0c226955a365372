// The kDose Meridox chart scale: a kDose HD product about the mean of its
// enabled rows' positive rates, a Meridox product about its target widened
// by the crop's alert band and the zoom; and the placing of a value along a
// scale, which never divides by a scale without span.
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"

namespace Gui::test {
namespace {

// The rows' applied rates and the product's target.
KDoseStatusRecord rates_of(int product, std::initializer_list<float> rates, float target = 0) {
  KDoseStatusRecord block{};
  // The product number indexes the record unchecked, so it must be one the record holds. The test
  // that asks for products 2 and -1 therefore hands those numbers to the function under test and
  // never to this helper.
  KDoseProductStatus& p = block.products[static_cast<std::size_t>(product)];
  int row = 0;
  // Rates fill the rows from row 0 up. Rows past the end of the list keep the zero of the
  // value-initialised record, and since the mean takes positive rates only, they drop out of it.
  for (const float rate : rates) p.rows[static_cast<std::size_t>(row++)].module_rate = rate;
  p.target = target;
  return block;
}

void expect_scale(const KDoseMeridoxChartScale& got, double bottom, double top, double centre) {
  // The tolerance absorbs the rounding of rates held as float and of the litres-per-hectare
  // factor, which is written to six decimals.
  EXPECT_NEAR(got.bottom, bottom, 1e-3);
  EXPECT_NEAR(got.top, top, 1e-3);
  EXPECT_NEAR(got.centre, centre, 1e-3);
}

TEST(KDoseMeridoxScaleTest, AKDoseHdProductCentresOnItsEnabledRowsPositiveMean) {
  struct Case {
    const char* name;
    // Brace-initialising the table keeps the array behind each list alive as long as the table
    // itself. A Case copied out of it would only point at that array.
    std::initializer_list<float> rates;
    int zoom;
    bool metric;
    double bottom, top, centre;
  };
  // The half span is the larger of two distances: from the mean to its farther extreme, and mean /
  // zoom. For 4, 5, 6 at zoom 1 that is max(1, 5) = 5, giving 0 to 10; at zoom 10 it is max(1,
  // 0.5) = 1, giving 4 to 6. For 4, 4, 7 at zoom 30 the 7 lies 2 from the mean, giving 3 to 7.
  const Case cases[] = {
      // Mean 5, farther extreme 1 away, centre / zoom 5 wider.
      {"zoom 1", {4, 5, 6}, 1, false, 0, 10, 5},
      {"zoom 10 keeps the extremes", {4, 5, 6}, 10, false, 4, 6, 5},
      {"zero and negative rates are left out", {0, -3, 4, 6}, 10, false, 4, 6, 5},
      {"the farther extreme decides", {4, 4, 7}, 30, false, 3, 7, 5},
      {"litres per hectare", {4, 5, 6}, 10, true, 4 * 9.353957, 6 * 9.353957, 5 * 9.353957},
      {"no row: no span", {0, 0}, 1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanterConfig config = fertility_config({kHd});
    expect_scale(kdose_meridox_chart_scale(rates_of(0, c.rates), 0, c.metric, config, c.zoom), c.bottom, c.top,
                 c.centre);
  }
}

TEST(KDoseMeridoxScaleTest, RowsTheProductDoesNotEnableDoNotCount) {
  PlanterConfig config = fertility_config({kHd});
  config.mutable_fertility()->mutable_product(0)->set_row_enabled(2, false);
  // Only entries 0 to 2 stay in the list. Counting even one of the 9s would move the mean from 5
  // to 6.33, so both ways of not being enabled show in the result.
  config.mutable_fertility()->mutable_product(0)->mutable_row_enabled()->Truncate(3);
  // Row 2 (rate 9) is off and row 3 (rate 9) lies beyond the enabled list.
  expect_scale(kdose_meridox_chart_scale(rates_of(0, {4, 6, 9, 9}), 0, false, config, 10), 4, 6, 5);
}

TEST(KDoseMeridoxScaleTest, AMeridoxProductCentresOnItsTargetWidenedByTheAlertBand) {
  struct Case {
    const char* name;
    std::initializer_list<int> alerts;
    int zoom;
    bool metric;
    double range;
  };
  // Here the half span is target x (100 - band) % x 2 x zoom, so a higher zoom widens the scale,
  // where for a kDose HD product it narrows it. Band 80 on target 10 gives 2, doubled to 4. Band
  // 150 is cut to 100 and leaves no span, rather than a negative one.
  const Case cases[] = {
      {"band 90", {90}, 1, false, 2},  // 10 % of 10, twice
      {"no band for the product: 90", {}, 1, false, 2},
      {"zoom 3", {90}, 3, false, 6},
      {"band 80", {80}, 1, false, 4},
      {"a band above 100 counts as 100", {150}, 1, false, 0},
      {"litres per hectare", {90}, 1, true, 2 * 9.353957},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanterConfig config = fertility_config({kMeridox}, c.alerts);
    const double centre = c.metric ? 10 * 9.353957 : 10;
    // No row has a rate, so the centre can come only from the target.
    expect_scale(kdose_meridox_chart_scale(rates_of(0, {}, 10), 0, c.metric, config, c.zoom), centre - c.range,
                 centre + c.range, centre);
  }
}

TEST(KDoseMeridoxScaleTest, TheSecondProductUsesItsOwnRowsAndBand) {
  const PlanterConfig config = fertility_config({kHd, kMeridox}, {90, 80});
  // Band 80 gives 10 - 4 to 10 + 4. The first product's band of 90 would have given 8 to 12.
  expect_scale(kdose_meridox_chart_scale(rates_of(1, {}, 10), 1, false, config, 1), 6, 14, 10);
  EXPECT_FLOAT_EQ(kdose_alert_band(config, 1), 80);
  // The crop has entries for products 0 and 1 only, so product 2 falls back to 90.
  EXPECT_FLOAT_EQ(kdose_alert_band(config, 2), 90);
}

TEST(KDoseMeridoxScaleTest, OtherStylesAndMissingProductsHaveNoScale) {
  // The record holds both rates and a target, so an empty scale below comes from the style or the
  // product number, not from lack of data.
  const KDoseStatusRecord block = rates_of(0, {4, 5, 6}, 10);
  EXPECT_EQ(kdose_meridox_chart_scale(block, 0, false, fertility_config({kPlain}), 1), KDoseMeridoxChartScale{});
  EXPECT_EQ(kdose_meridox_chart_scale(block, 0, false, fertility_config({kDisabled}), 1), KDoseMeridoxChartScale{});
  EXPECT_EQ(kdose_meridox_chart_scale(block, 1, false, fertility_config({kHd}), 1), KDoseMeridoxChartScale{});
  // A third product gets no scale even when it is configured as kDose HD.
  EXPECT_EQ(kdose_meridox_chart_scale(block, 2, false, fertility_config({kHd, kHd, kHd}), 1), KDoseMeridoxChartScale{});
  EXPECT_EQ(kdose_meridox_chart_scale(block, -1, false, fertility_config({kHd}), 1), KDoseMeridoxChartScale{});
}

TEST(KDoseMeridoxScaleTest, APositionIsCutToItsLimitAndIsZeroWithoutSpan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value, low, high;
    int expected;
  };
  // The share of the span is multiplied by 80 and cut to 0 to 79: 5 in 0..10 gives 40, while 10
  // would give 80 and becomes 79. A reversed scale works too, as 9 in 10..0 is a tenth of the way
  // and gives 8. An equal, infinite or NaN span gives 0, even for a value above it such as 7 in
  // 5..5.
  const Case cases[] = {
      {5, 0, 10, 40}, {0, 0, 10, 0},    {-1, 0, 10, 0},    {10, 0, 10, 79}, {20, 0, 10, 79},
      {5, 5, 5, 0},   {7, 5, 5, 0},     {nan, 0, 10, 0},   {5, nan, 10, 0}, {5, -inf, inf, 0},
      {5, 0, inf, 0}, {2.5, 0, 10, 20}, {5.01, 0, 10, 40}, {9, 10, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high);
    EXPECT_EQ(scale_position(c.value, c.low, c.high, 80, 79), c.expected);
  }
}

}  // namespace
}  // namespace Gui::test
