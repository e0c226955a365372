// PlantingData of one GPS step: rows and masks, worst row, hex shafts,
// areas and products, spacing, pass count and liquid measurements.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/messages/planting_data_message.h"

using veltrin::protobuf::PlantingData;

namespace {

// The defaults make a row that counts: planting, with row state 1 and no mute or clutch failure.
// Each test then changes only the flag it is about.
PlantingRowState row(double population, double target, int32_t state = 1) {
  PlantingRowState out;
  out.population = population;
  out.target_population = target;
  out.row_state = state;
  out.planting = true;
  return out;
}

}  // namespace

// The serialized bytes are compared, so a field that is merely present with a zero value would
// fail the test. The two insecticide totals are the exception: they are set even at 0.
TEST(PlantingDataMessageTest, EmptyStepCarriesOnlyInsecticide) {
  PlantingData message;
  build_planting_data({}, message);
  PlantingData expected;
  expected.mutable_insecticide()->set_acres(0.0f);
  expected.mutable_insecticide()->set_pounds(0.0f);
  EXPECT_EQ(message.SerializeAsString(), expected.SerializeAsString());
  EXPECT_FALSE(message.has_gps_time_usec());
  // The population part is absent here, so -1 is the field's own default. A reader can tell "no
  // worst row" from row 0 without checking for presence.
  EXPECT_EQ(message.population().worst_row_index(), -1);
}

// Deviations are population minus target. Row 0 is at -2000, row 1 at +2000 and row 2 at 0, while
// the muted row 3 would win at -12000 if it were considered.
TEST(PlantingDataMessageTest, RowsMasksAndWorstRow) {
  std::vector<PlantingRowState> rows = {row(30000, 32000), row(34000, 32000), row(32000, 32000, 7), row(20000, 32000),
                                        row(31000.4, 32000, 0)};
  rows[1].clutch_failure = true;
  rows[3].muted = true;        // muted: never the worst row
  rows[4].planting = false;
  PlantingStepInput in;
  // The row count, not the number of supplied states, sets the length of the population list. The
  // sixth row is therefore sent with population 0 and marked as not planting.
  in.num_rows = 6;  // row 5 has no state
  in.rows = rows;
  PlantingData message;
  build_planting_data(in, message);
  EXPECT_EQ(std::vector<uint32_t>(message.row_population().begin(), message.row_population().end()),
            (std::vector<uint32_t>{30000, 34000, 32000, 20000, 31000, 0}));
  // Bit n of each mask stands for row n, counted from 0. Muted row 3 gives 0b1000, and rows 4 and
  // 5, the two that are not planting, give 0b110000.
  EXPECT_EQ(message.row_muted(), 0b1000u);
  EXPECT_EQ(message.row_clutch_not_planting(), 0b110000u);
  EXPECT_EQ(message.row_clutch_failure(), 0b10u);
  // Row 2 was built with row state 7, and that alone sets its bit here. Its population is exactly
  // on target.
  EXPECT_EQ(message.population().row_failure(), 0b100u);
  EXPECT_EQ(message.population().worst_row_index(), 0);  // ties go to the lower row
  EXPECT_EQ(message.population().worst_row_deviation(), -2000);
  EXPECT_FALSE(message.population().has_state());
}

// The worst row is picked from the unrounded deviations, and rounding comes afterwards. Row 1 is
// off by 0.2, so it is named although the deviation sent for it is 0.
TEST(PlantingDataMessageTest, OnTargetRowsNameNoWorstRow) {
  const std::vector<PlantingRowState> rows = {row(32000, 32000), row(32000.2, 32000)};
  PlantingStepInput in;
  in.num_rows = 2;
  in.rows = rows;
  in.population_alarm_level = 0;
  in.population_average = 32000.1;
  PlantingData message;
  build_planting_data(in, message);
  EXPECT_EQ(message.population().worst_row_index(), 1);  // 0.2 is a deviation, rounded to 0
  EXPECT_EQ(message.population().worst_row_deviation(), 0);
  EXPECT_EQ(message.population().state(), veltrin::protobuf::STATE_UNUSED);
  // The average is rounded to a whole number, 32000.1 to 32000. The separate display average stays
  // unset, as the input gives none.
  EXPECT_EQ(message.population().average(), 32000u);
  EXPECT_FALSE(message.population().has_average_for_display());
  // With a deviation of exactly 0 there is no worst row, and both fields stay unset. The row count
  // is still 2, so this also shows that a row without a state is not taken as the worst.
  const std::vector<PlantingRowState> exact = {row(32000, 32000)};
  in.rows = exact;
  PlantingData none;
  build_planting_data(in, none);
  EXPECT_FALSE(none.population().has_worst_row_index());
  EXPECT_FALSE(none.population().has_worst_row_deviation());
}

// Errors are sent in tenths of a percent, so -12.36 becomes -123.6 and rounds to -124. The values
// 1000 and -1000 are scaled like any other and keep their places, while the fourth entry does not
// reach the message.
TEST(PlantingDataMessageTest, HexShaftsKeepTheirOrderAndMarkers) {
  const std::vector<double> errors = {1000.0, -12.36, -1000.0, 5.0};
  PlantingStepInput in;
  in.hex_shaft_error_pct = errors;
  in.hex_shaft_alarm_level = 5;
  PlantingData message;
  build_planting_data(in, message);
  EXPECT_EQ(std::vector<int32_t>(message.hex_shaft_error_x10().begin(), message.hex_shaft_error_x10().end()),
            (std::vector<int32_t>{10000, -124, -10000}));
  EXPECT_EQ(message.hex_shaft_error_state(), veltrin::protobuf::STATE_ALARM);
}

TEST(PlantingDataMessageTest, AreasAndProducts) {
  // The larger area comes first on purpose, so the test can see the sorting. Each mask has to move
  // together with its area.
  const std::vector<RowGroupArea> groups = {{0.02, 0b110}, {0.01, 0b001}};
  const std::vector<float> pounds(60, 0.5f);
  const std::vector<float> gallons = {1.0f, 2.0f};
  // The first product is empty and the second is filled, which shows that an unused product still
  // takes up its position in the list.
  const std::vector<ProductStep> liquids = {{0.0, 0.0, {}, {}}, {0.3, 3.0, gallons, groups}};
  PlantingStepInput in;
  in.acres = 0.05;
  in.groups = groups;
  in.insecticide = {0.05, 1.5, pounds, groups};
  in.liquid_products = liquids;
  PlantingData message;
  build_planting_data(in, message);
  EXPECT_FLOAT_EQ(message.acres(), 0.05f);
  ASSERT_EQ(message.row_acres_size(), 2);
  EXPECT_FLOAT_EQ(message.row_acres(0).acres(), 0.01f);  // increasing acres
  EXPECT_EQ(message.row_acres(0).applicable_rows(), 0b001u);
  // Sixty row values go in and 54 come out, so entries past the 54th are dropped.
  EXPECT_EQ(message.insecticide().row_pounds_size(), 54);
  EXPECT_FLOAT_EQ(message.insecticide().pounds(), 1.5f);
  EXPECT_EQ(message.insecticide().row_acres_size(), 2);
  ASSERT_EQ(message.liquid_product_size(), 2);
  // The empty product adds an entry of zero bytes, which keeps the next product at index 1. Its
  // zero totals are not written, unlike those of the insecticide.
  EXPECT_EQ(message.liquid_product(0).ByteSizeLong(), 0u);
  EXPECT_FLOAT_EQ(message.liquid_product(1).gallons(), 3.0f);
  EXPECT_EQ(message.liquid_product(1).row_gallons_size(), 2);
  // The product's own areas are sorted in the same way as the step's, so 0.02 ends up at index 1.
  EXPECT_FLOAT_EQ(message.liquid_product(1).row_acres(1).acres(), 0.02f);
}

TEST(PlantingDataMessageTest, SpacingPassCountAndLiquid) {
  struct Case {
    double spacing;
    bool written;
    uint32_t value;
  };
  // Spacing is sent in thousandths of a foot: 0.5004 becomes 500.4 and is rounded to 500. Both 0
  // and 100.0 leave the field unset, while 99.9 is still sent. An unset field reads as 0, hence
  // the zero values in those cases.
  const Case cases[] = {{100.0, false, 0}, {0.0, false, 0}, {0.5004, true, 500}, {99.9, true, 99900}};
  for (const Case& c : cases) {
    PlantingStepInput in;
    in.nominal_spacing_ft = c.spacing;
    PlantingData message;
    build_planting_data(in, message);
    EXPECT_EQ(message.has_set_nominal_spacing_ft_x1000(), c.written) << c.spacing;
    EXPECT_EQ(message.set_nominal_spacing_ft_x1000(), c.value) << c.spacing;
  }
  PlantingStepInput in;
  // A count too large for 16 bits is held at 65535. Wrapping would give 4464, which looks like a
  // valid pass count.
  in.pass_count = 70000;
  in.acres = 0.5;
  // Outside sidedress mode only the measured rate is sent, 12.34 as 123 tenths. The pressure of
  // 40, the raw flow of 3.0 and the liquid's own area of 0.7 are supplied but must not show up in
  // the message.
  in.liquid = {false, 12.34, 40.0, 3.0, 0.7};
  in.logging_kv_only = true;
  in.dashboard_map_state = 2;
  PlantingData planting;
  build_planting_data(in, planting);
  EXPECT_EQ(planting.pass_count(), 65535u);
  EXPECT_EQ(planting.liquid_measured_rate_x10(), 123u);
  EXPECT_FALSE(planting.has_liquid_measured_pressure());
  EXPECT_FALSE(planting.has_liquid_raw_flow_x100());
  EXPECT_FLOAT_EQ(planting.acres(), 0.5f);
  EXPECT_TRUE(planting.logging_kv_only());
  EXPECT_EQ(planting.dashboard_map_state(), 2u);

  // Only the mode changes, so every difference below comes from it. Pressure and raw flow now
  // appear, the flow as 3.0 times 100, and the area switches from the step's 0.5 to the liquid's
  // 0.7.
  in.liquid.sidedress_mode = true;
  PlantingData sidedress;
  build_planting_data(in, sidedress);
  EXPECT_EQ(sidedress.liquid_measured_pressure(), 40u);
  EXPECT_EQ(sidedress.liquid_raw_flow_x100(), 300u);
  EXPECT_FLOAT_EQ(sidedress.acres(), 0.7f);
}
