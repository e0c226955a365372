// The number of outputs swath control switches, per control style and
// clutch type, within 0 to 54 whatever the configuration holds.
#include "config/swath/swath_outputs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathOutputStyle = PlanterConfig_SwathControl;

// One row of the table: the inputs the count may depend on and the result. An empty
// physical_outputs adds no entries to the configuration.
struct SwathOutputCase {
  const char* what;
  SwathOutputStyle::ControlStyle style;
  SwathOutputStyle::ClutchType clutch;
  uint32_t rows;
  uint32_t sections;
  std::vector<int32_t> physical_outputs;
  int expected;
};

// Which input decides the count depends on the style first and then, for row clutches and
// driveline disconnects, on the clutch. The result is capped at 54 even where rows or sections ask
// for more.
TEST(SwathOutputsTest, EachStyleCountsItsOutputsWithinTheRowLimit) {
  // Dual clutches serve two rows each and round up, so 15 rows need 8. Dual ends need two outputs
  // fewer than rows, 14 for 16, and one row gives 0 rather than -1. Custom counts distinct outputs
  // from 0 up among the rows' entries: the first 7 of the nine entries hold 0, 1, 5 and a -1,
  // which makes 3, and the trailing 9 and 10 are ignored. An output number above 53, such as 1000,
  // still counts as one output.
  const SwathOutputCase cases[] = {
      {"kRotor: every row", SwathOutputStyle::CONTROL_KROTOR, SwathOutputStyle::CLUTCH_TYPE_DISABLED, 16, 3, {}, 16},
      {"kRotor: rows capped", SwathOutputStyle::CONTROL_KROTOR, SwathOutputStyle::CLUTCH_TYPE_DISABLED, 200, 3, {}, 54},
      {"electric clutches",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC,
       24,
       3,
       {},
       24},
      {"dual clutches, odd rows",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL,
       15,
       3,
       {},
       8},
      {"dual clutches, even rows",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL,
       16,
       3,
       {},
       8},
      {"dual ends",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS,
       16,
       3,
       {},
       14},
      {"dual ends, one row",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS,
       1,
       3,
       {},
       0},
      {"custom: distinct outputs of the rows",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_CUSTOM,
       7,
       3,
       {0, 0, 1, 1, 5, -1, 5, 9, 10},
       3},
      {"custom: every output from 0 counts",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_CUSTOM,
       4,
       3,
       {2, 54, 1000, -7},
       3},
      {"custom: fewer outputs than rows",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_CUSTOM,
       16,
       3,
       {4, 3},
       2},
      {"air clutches: sections",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_AIR,
       16,
       5,
       {},
       5},
      {"harness on row clutches: sections",
       SwathOutputStyle::CONTROL_ROW_CLUTCHES,
       SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS,
       16,
       5,
       {},
       5},
      {"harness, one section",
       SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS,
       SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS,
       16,
       1,
       {},
       16},
      {"harness, three sections",
       SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS,
       SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS,
       16,
       3,
       {},
       24},
      {"harness, capped",
       SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS,
       SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS,
       16,
       10,
       {},
       54},
      {"disconnects, other clutch",
       SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS,
       SwathOutputStyle::CLUTCH_TYPE_ELECTRIC,
       16,
       6,
       {},
       6},
      {"disabled: sections capped",
       SwathOutputStyle::CONTROL_DISABLED,
       SwathOutputStyle::CLUTCH_TYPE_DISABLED,
       16,
       60,
       {},
       54},
      {"hydraulic: sections",
       SwathOutputStyle::CONTROL_HYDRAULIC_DRIVE,
       SwathOutputStyle::CLUTCH_TYPE_HYDRAULIC_DRIVE,
       16,
       2,
       {},
       2},
  };
  // A new configuration is built for each case because the outputs are appended; reusing one would
  // carry entries over from the case before.
  for (const SwathOutputCase& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(c.rows);
    PlanterConfig_SwathControl& swath = *config.mutable_swath_control();
    swath.set_control_style(c.style);
    swath.set_clutch_type(c.clutch);
    swath.set_section_count(c.sections);
    // Entries go in unfiltered, negative and large ones included, so the function under test has
    // to do the sorting out. The list may be longer or shorter than the row count.
    for (const int32_t output : c.physical_outputs) swath.add_row_physical_output(output);
    EXPECT_EQ(swath_output_count(config), c.expected) << c.what;
  }
}

// Counts a damaged file may hold: negative values read as none, the largest
// ones neither overflow nor pass the limit.
TEST(SwathOutputsTest, ExtremeCountsStayWithinZeroTo54) {
  // Rows and sections are unsigned like the fields, so a negative number is entered as its wrapped
  // value: -5 becomes 4294967291.
  struct ExtremeCase {
    SwathOutputStyle::ControlStyle style;
    SwathOutputStyle::ClutchType clutch;
    uint32_t rows;
    uint32_t sections;
    int expected;
  };
  // The wrapped -5 must give 0 rows; read as a large unsigned number it would give the cap of 54.
  // 0x7FFFFFFF is the largest 32-bit signed value, where adding one before halving would overflow,
  // and 0x80000000 reads as the smallest, where subtracting the two end rows would. A harness with
  // -1 sections still has 16 outputs, the same as with one section.
  const ExtremeCase cases[] = {
      {SwathOutputStyle::CONTROL_KROTOR, SwathOutputStyle::CLUTCH_TYPE_DISABLED, static_cast<uint32_t>(-5), 0, 0},
      {SwathOutputStyle::CONTROL_ROW_CLUTCHES, SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 0x7FFF'FFFF, 0, 54},
      {SwathOutputStyle::CONTROL_ROW_CLUTCHES, SwathOutputStyle::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 0x8000'0000, 0, 0},
      {SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS, SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS, 16,
       0x7FFF'FFFF, 54},
      {SwathOutputStyle::CONTROL_DRIVELINE_DISCONNECTS, SwathOutputStyle::CLUTCH_TYPE_THREE_OUTPUT_HARNESS, 16,
       static_cast<uint32_t>(-1), 16},
      {SwathOutputStyle::CONTROL_DISABLED, SwathOutputStyle::CLUTCH_TYPE_DISABLED, 16, static_cast<uint32_t>(-3), 0},
  };
  for (const ExtremeCase& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(c.rows);
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_clutch_type(c.clutch);
    config.mutable_swath_control()->set_section_count(c.sections);
    // The style name and both counts go into the failure message because these cases carry no text
    // of their own.
    EXPECT_EQ(swath_output_count(config), c.expected)
        << SwathOutputStyle::ControlStyle_Name(c.style) << " rows " << c.rows << " sections " << c.sections;
  }
}

// Neither the planter nor the swath control message is set, so the function reads defaults
// throughout and must return 0 without needing either to be present.
TEST(SwathOutputsTest, AnEmptyConfigurationSwitchesNothing) { EXPECT_EQ(swath_output_count(PlanterConfig{}), 0); }

}  // namespace
}  // namespace veltrin::config
