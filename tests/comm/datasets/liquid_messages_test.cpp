// kDoseData and RowLiquidData of the liquid data set: product and section
// lists, module presence rules, and the rate rules per row.
#include "comm/datasets/liquid_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/record_bytes.h"

using namespace veltrin::protobuf;

namespace {

// Builds an eight-byte product status with the flow in the low 18 bits of the second word and the
// code directly above. A flow of 262,144 or more therefore reaches into the code bits.
RecordBytes product_status(uint32_t code, uint32_t flow, uint8_t pressure = 0, uint16_t rpm = 0) {
  return std::move(RecordBytes(8).u8(1, pressure).u16(2, rpm).u32(4, flow | (code << 18)));
}

// Builds an HD status. Word 0 holds two 12-bit ball positions, commanded from bit 8 and actual
// from bit 20. Word 1 holds flow, code from bit 18, the limit flag at 22, the fail flag at 23 and
// the pressure in the top byte.
RecordBytes hd_status(uint32_t code, uint32_t flow, uint32_t commanded = 0, uint32_t actual = 0, uint8_t pressure = 0,
                      bool limit = false, bool fail = false) {
  const uint32_t w0 = (actual << 20) | (commanded << 8);
  const uint32_t w1 =
      flow | (code << 18) | (uint32_t{limit} << 22) | (uint32_t{fail} << 23) | (uint32_t{pressure} << 24);
  return std::move(RecordBytes(8).u32(0, w0).u32(4, w1));
}

}  // namespace

// Fixture that keeps the module records and the section tables as members. A test edits those
// members and calls input() to assemble them for the two build functions, which lets one test
// change a setting and build again.
class LiquidMessagesTest : public testing::Test {
 protected:
  // Module 0 serves no row; module 1 serves row 0 and so on up to module 54 for row 53. That is
  // why the module tables have 55 entries and the row tables 54. A section of -1 means none.
  LiquidMessagesTest() : modules_(55) {
    for (int row = 0; row < 54; ++row) module_of_row_.push_back(row + 1);
    for (int p = 0; p < 2; ++p) {
      module_section_[p].assign(55, -1);
      row_section_[p].assign(54, -1);
      section_acres_[p].assign(54, 0.0);
    }
  }

  // Module row + 1 serves planter row; puts the row in section s.
  void put_row_in_section(int p, int row, int s) {
    // The same assignment is stored by row and by module, and the two have to agree: row 3 in
    // section 1 also sets the entry of module 4.
    row_section_[p][row] = s;
    module_section_[p][row + 1] = s;
  }

  LiquidSequenceInput input(int num_rows) {
    LiquidSequenceInput in;
    in.sequence = 4;
    in.num_rows = num_rows;
    in.highest_module = 54;
    in.modules = modules_;
    in.module_of_row = module_of_row_;
    in.pump_module = pump_module_;
    for (int p = 0; p < 2; ++p) {
      LiquidProductSetup& setup = in.products[p];
      // The test's settings are copied first and the three tables are filled in afterwards. The
      // other way round, this copy would overwrite the tables.
      setup = setups_[p];
      setup.module_section = module_section_[p];
      setup.row_section = row_section_[p];
      setup.section_acres_per_ft = section_acres_[p];
    }
    return in;
  }

  std::vector<LiquidModuleRecords> modules_;
  std::vector<int> module_of_row_;
  std::array<std::vector<int>, 2> module_section_;
  std::array<std::vector<int>, 2> row_section_;
  std::array<std::vector<double>, 2> section_acres_;
  std::array<LiquidProductSetup, 2> setups_{};
  bool pump_module_ = true;
  RecordStore store_;
};

TEST_F(LiquidMessagesTest, OnlyProductOneHdModulesReport) {
  put_row_in_section(1, 2, 0);
  // Module 3 serves row 2. The ball positions are 12-bit signed numbers, so 0xFFF reads as -1 and
  // 0x800 as -2048, the lowest value.
  modules_[3].hd_status[1] = store_.stamped(hd_status(2, 900, 0xFFF, 0x800, 41, true, false), 700);
  kDoseData message;
  ASSERT_TRUE(build_kdose_data(input(8), message));
  EXPECT_EQ(message.monotonic_time_usec(), 700u);
  ASSERT_EQ(message.product_size(), 2);
  // Product 0 has no records but keeps an empty entry, because the position in the list is the
  // product number.
  EXPECT_EQ(message.product(0).ByteSizeLong(), 0u);
  EXPECT_FALSE(message.product(1).has_module());
  ASSERT_EQ(message.product(1).section_size(), 1);
  const auto& section = message.product(1).section(0);
  EXPECT_EQ(section.status(), kDoseData_ModuleStatus_KDOSE_DISPENSING_STABLE);
  EXPECT_EQ(section.ball_position_commanded(), -1);
  EXPECT_EQ(section.ball_position_actual(), -2048);
  EXPECT_EQ(section.flow_rate_gpf_x1000000(), 900u);
  EXPECT_EQ(section.limit_ball_pos_to_low(), 1u);
  // The fail flag is present and false, which a reader can tell apart from a flag that was not
  // sent.
  EXPECT_TRUE(section.has_row_fail_active());
  EXPECT_FALSE(section.row_fail_active());
  EXPECT_EQ(section.pressure(), 41u);
  EXPECT_FALSE(section.has_voltage_supply_x10());  // no diagnostics record
  EXPECT_FALSE(section.has_include_hd_in_total_flow_cmd());
}

TEST_F(LiquidMessagesTest, UndefinedStatusCodesContributeNothing) {
  put_row_in_section(0, 0, 2);
  // Codes 5 and 4 are outside the defined statuses. The records still carry valid stamps, so a
  // message is built, but neither a module nor section 2 is filled in.
  modules_[1].hd_status[0] = store_.stamped(hd_status(5, 900), 10);
  modules_[2].status[0] = store_.stamped(product_status(4, 50), 10);
  kDoseData message;
  ASSERT_TRUE(build_kdose_data(input(8), message));
  ASSERT_EQ(message.product_size(), 1);  // records held, so the product exists
  EXPECT_FALSE(message.product(0).has_module());
  EXPECT_EQ(message.product(0).section_size(), 0);
}

TEST_F(LiquidMessagesTest, ModuleComesFromTheFirstDefinedStatus) {
  // Packs 4000 from bit 20 and 300 from bit 8. The low byte has bit 7 set and the seven bits below
  // it clear, which counts as a stability of 0 and leaves the field out.
  const uint32_t diag_w1 = (4000u << 20) | (300u << 8) | 0x80u;  // byte 4: pressure stability 0
  modules_[2].status[0] = store_.stamped(product_status(1, 77, 12, 3456), 20);
  modules_[2].diagnostics[0] = store_.stamped(std::move(RecordBytes(8).u8(1, 131).u8(3, 0x85).u32(4, diag_w1)), 20);
  // Module 5 also holds a defined status. The expected code, flow and pressure are those of module
  // 2, so the lower module index decides.
  modules_[5].status[0] = store_.stamped(product_status(3, 99), 20);
  kDoseData message;
  ASSERT_TRUE(build_kdose_data(input(8), message));
  const auto& module = message.product(0).module();
  EXPECT_EQ(module.status(), kDoseData_ModuleStatus_KDOSE_LOADING);
  EXPECT_EQ(module.pressure(), 12u);
  EXPECT_EQ(module.motor_rpm_x100(), 3456u);
  EXPECT_EQ(module.flow_rate_gpf_x1000000(), 77u);
  EXPECT_EQ(module.voltage_supply_x10(), 131u);
  // Byte 3 is 0x85. Its top bit is not part of the number, which leaves 5.
  EXPECT_EQ(module.flow_stability(), 5u);
  EXPECT_FALSE(module.has_pressure_stability());
  EXPECT_EQ(module.flow_turbine_count(), 300u);
  EXPECT_EQ(module.motor_encoder_count(), 4000u);
}

TEST_F(LiquidMessagesTest, NothingWithoutRecordsOrStamp) {
  kDoseData message;
  RowLiquidData rows;
  EXPECT_FALSE(build_kdose_data(input(8), message));
  EXPECT_FALSE(build_row_liquid_data(input(8), rows));
  // A complete record with stamp 0 is treated as not held. The seven-byte record further down has
  // a good stamp and fails on its length instead.
  modules_[0].status[0] = store_.stamped(product_status(2, 10), 0);
  EXPECT_FALSE(build_kdose_data(input(8), message));
  const std::vector<uint8_t> cut(7, 0xFF);
  modules_[0].status[0] = {ModuleRecord(cut), 10};
  EXPECT_FALSE(build_kdose_data(input(8), message));
}

TEST_F(LiquidMessagesTest, ProductModuleRateCoversEveryRowUnlessLost) {
  setups_[0].planter_acres_per_ft = 0.1;
  modules_[0].status[0] = store_.stamped(product_status(2, 200'000), 30);
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(3), rows));
  ASSERT_EQ(rows.product_size(), 1);
  ASSERT_EQ(rows.product(0).row_size(), 3);
  // The flow counts millionths of a gallon per foot: 200,000 is 0.2 gal/ft, and over 0.1 acre/ft
  // that makes 2 gal/acre, the same for all three rows.
  for (int row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(rows.product(0).row(row).flow_rate_gpa(), 2.0f);

  // Code 6 is a defined status, so the kDose message still shows the module as lost. Its flow may
  // not be used as a rate, which leaves the row message with nothing to send.
  modules_[0].status[0] = store_.stamped(product_status(6, 200'000), 30);
  kDoseData message;
  RowLiquidData lost;
  ASSERT_TRUE(build_kdose_data(input(3), message));
  EXPECT_EQ(message.product(0).module().status(), kDoseData_ModuleStatus_KDOSE_LOST);
  EXPECT_FALSE(build_row_liquid_data(input(3), lost));
}

TEST_F(LiquidMessagesTest, HdRatesOnTwoRowsPadTheRowList) {
  put_row_in_section(0, 3, 0);
  put_row_in_section(0, 7, 1);
  section_acres_[0][0] = 0.05;
  section_acres_[0][1] = 0.1;
  setups_[0].section_count = 2;
  modules_[4].hd_status[0] = store_.stamped(hd_status(2, 100'000), 5);
  modules_[8].hd_status[0] = store_.stamped(hd_status(3, 100'000), 5);
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(12), rows));
  ASSERT_EQ(rows.product_size(), 1);
  // The list runs to the last row with a rate, row 7, and not to the twelve rows of the planter.
  // Rows in between are present without a rate so that positions still match rows.
  ASSERT_EQ(rows.product(0).row_size(), 8);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(rows.product(0).row(row).has_flow_rate_gpa(), row == 3 || row == 7) << row;
  }
  // Both modules deliver 0.1 gal/ft; 0.05 acre/ft gives 2 gal/acre and 0.1 acre/ft gives 1.
  EXPECT_FLOAT_EQ(rows.product(0).row(3).flow_rate_gpa(), 2.0f);
  EXPECT_FLOAT_EQ(rows.product(0).row(7).flow_rate_gpa(), 1.0f);
}

TEST_F(LiquidMessagesTest, AnotherHdModuleOfTheSectionGivesTheRate) {
  put_row_in_section(0, 2, 0);
  put_row_in_section(0, 5, 0);
  section_acres_[0][0] = 0.5;
  setups_[0].section_count = 1;
  modules_[6].hd_status[0] = store_.stamped(hd_status(2, 250'000), 5);  // serves row 5
  modules_[3].hd_status[0] = store_.stamped(hd_status(7, 200'000), 5);  // row 2's own, not detected
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(8), rows));
  // Row 2's own module reports code 7 and is passed over, so its 200,000 is not used. Module 6
  // shares the section and supplies 0.25 gal/ft over 0.5 acre/ft, or 0.5 gal/acre.
  EXPECT_FLOAT_EQ(rows.product(0).row(2).flow_rate_gpa(), 0.5f);
  EXPECT_FLOAT_EQ(rows.product(0).row(5).flow_rate_gpa(), 0.5f);
  // Beyond the section count the row has no valid section.
  setups_[0].section_count = 0;
  RowLiquidData none;
  EXPECT_FALSE(build_row_liquid_data(input(8), none));
}

TEST_F(LiquidMessagesTest, FlowSensorRateDoublesOnEndRowsAtHalfFactor) {
  // Area that one 30-inch row covers per foot of travel: 2.5 square feet divided by 43,560 square
  // feet per acre.
  const double row_acres = 30.0 / 12.0 / 43560.0;
  setups_[0].flow_sensor = 1;
  setups_[0].row_acres_per_ft = row_acres;
  setups_[0].end_row_factor = 0.5;
  for (int module = 1; module <= 4; ++module) {
    modules_[module].flow_sensor[0] = store_.stamped(std::move(RecordBytes(4).u16(0, 6).u16(2, 1000)), 8);
    // The speed is in hundredths of a foot per second, so 500 is 5 ft/s. Bit 13 is set as well and
    // must not count towards the speed.
    modules_[module].srm_status = store_.stamped(std::move(RecordBytes(8).u16(4, 0x2000 | 500)), 8);
  }
  modules_[4].srm_status = store_.stamped(std::move(RecordBytes(8).u16(4, 0x2000)), 8);  // row 3 stands still
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(4), rows));
  const auto& product = rows.product(0);
  ASSERT_EQ(product.row_size(), 4);
  // The sensor flow is 1000 x 300 / 57,787, about 5.19 gal/min. At 300 ft/min that is 0.0173
  // gal/ft, and over the row's area about 301.5 gal/acre.
  const double inner = 1000.0 * 5.0 * 60.0 / 57787.0 / (500.0 / 100.0 * 60.0) / row_acres;
  EXPECT_NEAR(product.row(1).flow_rate_gpa(), inner, inner * 1e-6);
  EXPECT_FLOAT_EQ(product.row(2).flow_rate_gpa(), product.row(1).flow_rate_gpa());
  // Row 0 is an end row. The factor 0.5 halves its area, so the same flow gives twice the rate.
  EXPECT_FLOAT_EQ(product.row(0).flow_rate_gpa(), 2.0f * product.row(1).flow_rate_gpa());
  // At zero speed the rate is sent as an explicit 0 instead of being left out, and the division by
  // speed is avoided.
  EXPECT_TRUE(product.row(3).has_flow_rate_gpa());
  EXPECT_EQ(product.row(3).flow_rate_gpa(), 0.0f);
}

TEST_F(LiquidMessagesTest, FlowSensorNeedsAKnownSensorKind) {
  // Setting 2 selects the second sensor input, index 1 of the module's flow sensors. Kind 7 gives
  // no rate, while kind 9 with the same reading does.
  setups_[0].flow_sensor = 2;
  setups_[0].row_acres_per_ft = 0.001;
  modules_[1].flow_sensor[1] = store_.stamped(std::move(RecordBytes(4).u16(0, 7).u16(2, 1000)), 8);
  modules_[1].srm_status = store_.stamped(std::move(RecordBytes(8).u16(4, 500)), 8);
  RowLiquidData rows;
  EXPECT_FALSE(build_row_liquid_data(input(4), rows));
  modules_[1].flow_sensor[1] = store_.stamped(std::move(RecordBytes(4).u16(0, 9).u16(2, 1000)), 8);
  ASSERT_TRUE(build_row_liquid_data(input(4), rows));
  EXPECT_EQ(rows.product(0).row_size(), 1);
}

TEST_F(LiquidMessagesTest, StampComesFromTheFirstRecordInModuleThenKindOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int64_t>> held;  // kind, stamp; all of module 0, product 0
    int64_t stamp;
  };
  // Kinds: 0 status, 1 HD status, 2 diagnostics, 3 HD diagnostics, 4 second diagnostics.
  const std::vector<Case> cases{
      {"diagnostics before HD diagnostics", {{3, 9}, {2, 5}}, 5},
      {"second diagnostics alone", {{4, 12}}, 12},
      {"HD status before diagnostics", {{2, 5}, {1, 7}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the records of the previous case; a status left behind would come first in the order
    // and supply its own stamp.
    modules_.assign(55, LiquidModuleRecords{});
    for (const auto& [kind, stamp] : c.held) {
      LiquidModuleRecords& records = modules_[0];
      std::array<StampedRecord*, 5> slots{&records.status[0], &records.hd_status[0], &records.diagnostics[0],
                                          &records.hd_diagnostics[0], &records.diagnostics2[0]};
      *slots[static_cast<std::size_t>(kind)] = store_.stamped(kind == 4 ? RecordBytes(2) : product_status(0, 0), stamp);
    }
    kDoseData message;
    ASSERT_TRUE(build_kdose_data(input(8), message));
    EXPECT_EQ(message.monotonic_time_usec(), static_cast<uint64_t>(c.stamp));
  }
}

TEST_F(LiquidMessagesTest, UndefinedStatusesGiveNoRateAndTheNextRuleApplies) {
  put_row_in_section(0, 0, 0);
  section_acres_[0][0] = 0.1;
  setups_[0].section_count = 1;
  setups_[0].planter_acres_per_ft = 0.5;
  modules_[1].hd_status[0] = store_.stamped(hd_status(4, 300'000), 5);
  modules_[0].status[0] = store_.stamped(product_status(2, 100'000), 5);
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(1), rows));
  // The section rule yields nothing, so the product module supplies 0.1 gal/ft over 0.5 acre/ft,
  // which is 0.2 gal/acre. Once its status is undefined too, no rule is left and the build returns
  // false.
  EXPECT_FLOAT_EQ(rows.product(0).row(0).flow_rate_gpa(), 0.2f);  // the product module's rate

  modules_[0].status[0] = store_.stamped(product_status(5, 100'000), 5);
  RowLiquidData none;
  EXPECT_FALSE(build_row_liquid_data(input(1), none));
}

TEST_F(LiquidMessagesTest, NegativeFlowSensorFlowFallsThroughToTheProductModule) {
  setups_[0].flow_sensor = 1;
  setups_[0].row_acres_per_ft = 0.001;
  // This adjustment takes the sensor's flow below zero. A negative flow is not sent as a rate; the
  // product module's 0.1 gal/ft over 0.5 acre/ft is used, giving 0.2.
  setups_[0].flow_adjustment_pct = -128;
  setups_[0].planter_acres_per_ft = 0.5;
  modules_[1].flow_sensor[0] = store_.stamped(std::move(RecordBytes(4).u16(0, 6).u16(2, 1000)), 8);
  modules_[1].srm_status = store_.stamped(std::move(RecordBytes(8).u16(4, 500)), 8);
  modules_[0].status[0] = store_.stamped(product_status(2, 100'000), 8);
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(1), rows));
  EXPECT_FLOAT_EQ(rows.product(0).row(0).flow_rate_gpa(), 0.2f);
}

TEST_F(LiquidMessagesTest, ProductModuleRateNeedsAPumpModuleInTheMap) {
  setups_[0].planter_acres_per_ft = 0.1;
  modules_[0].status[0] = store_.stamped(product_status(2, 200'000), 30);
  // Uses the status and area that give 2 gal/acre in the product module test above, so the missing
  // pump module is what prevents the rate.
  pump_module_ = false;
  RowLiquidData rows;
  EXPECT_FALSE(build_row_liquid_data(input(3), rows));
}

TEST_F(LiquidMessagesTest, RowWithoutSectionTakesThePumpRate) {
  // The section count allows every index, which leaves the row's section of -1 as the reason to
  // skip the HD module. The result is the pump's 0.1 gal/ft over 0.5 acre/ft.
  setups_[0].section_count = 54;
  setups_[0].planter_acres_per_ft = 0.5;
  section_acres_[0][0] = 0.1;  // must not be read for the row without a section
  modules_[1].hd_status[0] = store_.stamped(hd_status(2, 300'000), 5);
  modules_[0].status[0] = store_.stamped(product_status(2, 100'000), 5);
  RowLiquidData rows;
  ASSERT_TRUE(build_row_liquid_data(input(1), rows));
  EXPECT_FLOAT_EQ(rows.product(0).row(0).flow_rate_gpa(), 0.2f);
}
