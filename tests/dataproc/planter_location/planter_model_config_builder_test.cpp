// The planter model's configuration record built from a planter
// configuration: planter and sidedress geometry, hitch, row and section
// lists, drives, fertility products, and every byte of the record set.
#include "dataproc/planter_location/planter_model_config_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"

namespace {

namespace pm = veltrin::planting::planter_model;
using veltrin::config::PlanterConfig;
using BuilderPlanter = veltrin::config::PlanterConfig_Planter;
using BuilderTractor = veltrin::config::PlanterConfig_Tractor;
using BuilderVariableRate = veltrin::config::PlanterConfig_VariableRate;
using BuilderDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using BuilderSerial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using BuilderSwath = veltrin::config::PlanterConfig_SwathControl;

// Builds planter model records from planter configurations and checks them field by field, and in
// one test byte by byte. Each test fills a PlanterConfig, passes it with a pivot mode to
// build_planter_model_config and compares the result. The configuration mode decides the source of
// much of the record: in sidedress mode the bar's own settings replace the planter's geometry,
// hitch type and drive lists. Several tests therefore fill both sides with different values, so
// that a value read from the wrong side shows. The helpers here set offsets, make a sidedress
// configuration and widen row lists for comparison.
void builder_set_offset(veltrin::config::PlanterConfig_Offset* offset, float x, float y, float z) {
  offset->set_x(x);
  offset->set_y(y);
  offset->set_z(z);
}

// Even for a sidedress bar the row count is set on the planter; the bar supplies only its width.
PlanterConfig builder_sidedress_config(uint32_t rows, float width) {
  PlanterConfig config;
  config.mutable_variable_rate()->set_config_mode(BuilderVariableRate::VR_CONFIG_SIDEDRESS);
  config.mutable_planter()->set_num_rows(rows);
  config.mutable_sidedress()->set_effective_width(width);
  return config;
}

// Widening int8_t to int lets a list be compared with plain integers, and a failure prints numbers
// instead of characters.
std::vector<int> builder_row_list(const int8_t (&rows)[pm::kPlanterModelRows]) {
  return std::vector<int>(std::begin(rows), std::end(rows));
}

}  // namespace

TEST(PlanterModelConfigBuilderTest, AnUnsetConfigurationGivesTheStartingValues) {
  const PlanterConfig config;
  const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
  EXPECT_EQ(record.row_count, 16);  // the configuration's own default
  EXPECT_EQ(record.frame_count, 1);
  EXPECT_EQ(record.hitch_pivots, 1);  // drawn
  EXPECT_EQ(record.articulated, 0);
  EXPECT_EQ(record.coverage_split, 50);
  EXPECT_EQ(record.swath_section_count, 0);
  // Goes over the whole array, not just the 16 default rows, so the starting values of unused rows
  // are covered too.
  for (int i = 0; i < pm::kPlanterModelRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(record.row_exit[i], 1);
    // The row count alone does not activate rows; the empty row_active list leaves all of them at
    // 0.
    EXPECT_EQ(record.row_active[i], 0);
    // Rows beyond the configured lists get 0, not "none".
    EXPECT_EQ(record.row_drive_section[i], 0);
    EXPECT_EQ(record.row_swath_section[i], 0);
    EXPECT_EQ(record.row_physical_output[i], 0);
  }
  for (const pm::PlanterModelProduct& product : record.product) {
    EXPECT_EQ(product.enabled, 0);
    EXPECT_EQ(product.section_count, 0);
    // Here the starting value is -1, unlike the drive and swath sections above, because 0 is a
    // valid product section.
    EXPECT_EQ(builder_row_list(product.row_section), std::vector<int>(pm::kPlanterModelRows, -1));
  }
  EXPECT_EQ(record.product_count, 0);
  EXPECT_STREQ(record.planter_make_name, "John Deere");
}

TEST(PlanterModelConfigBuilderTest, TwoBuildsAreEqualInEveryByteWhateverTheStorageHeld) {
  // Other than default settings, so the bytes written for rows and for an enabled product are
  // compared as well.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(24);
  config.mutable_fertility()->add_product()->set_enabled(true);
  // Raw storage needs the record's alignment before a record may be constructed in it.
  alignas(pm::PlanterModelConfig) unsigned char first[sizeof(pm::PlanterModelConfig)];
  alignas(pm::PlanterModelConfig) unsigned char second[sizeof(pm::PlanterModelConfig)];
  // The two fills differ in every bit. A byte that the build leaves unset could keep 0xAA in one
  // record and 0x55 in the other, and memcmp would then report it.
  std::memset(first, 0xAA, sizeof first);
  std::memset(second, 0x55, sizeof second);
  new (first) pm::PlanterModelConfig(build_planter_model_config(config, 1));
  new (second) pm::PlanterModelConfig(build_planter_model_config(config, 1));
  EXPECT_EQ(std::memcmp(first, second, pm::kPlanterModelConfigSize), 0);
  const auto* record = reinterpret_cast<const pm::PlanterModelConfig*>(first);
  // Equality alone would also pass if both records held the same stray value, so the filler bytes
  // are checked against 0 as well.
  for (uint8_t byte : record->padding) EXPECT_EQ(byte, 0);
  for (uint8_t byte : record->reserved) EXPECT_EQ(byte, 0);
}

TEST(PlanterModelConfigBuilderTest, TractorAndFrameSettings) {
  struct Case {
    const char* name;
    BuilderTractor::SteeringType steering;
    BuilderTractor::GpsMountingLocation gps;
    BuilderPlanter::FrameType frame;
    int pivot_mode;
    uint8_t articulated, gps_on_planter, frame_count;
  };
  // Only articulated steering sets the articulated flag; single track counts as not articulated.
  // Every frame type other than single, centre trailing included, gives two frames.
  const Case cases[] = {
      {"front steering, single", BuilderTractor::STEERING_TYPE_FRONT, BuilderTractor::GPS_MOUNTING_TRACTOR,
       BuilderPlanter::FRAME_TYPE_SINGLE, 0, 0, 0, 1},
      {"articulated, dual front", BuilderTractor::STEERING_TYPE_ARTICULATED, BuilderTractor::GPS_MOUNTING_TRACTOR,
       BuilderPlanter::FRAME_TYPE_DUAL_FRONT, 1, 1, 0, 2},
      {"single track, centre trailing", BuilderTractor::STEERING_TYPE_SINGLE_TRACK,
       BuilderTractor::GPS_MOUNTING_PLANTER, BuilderPlanter::FRAME_TYPE_CENTER_TRAILING, 2, 0, 1, 2},
      {"dual rear", BuilderTractor::STEERING_TYPE_FRONT, BuilderTractor::GPS_MOUNTING_PLANTER,
       BuilderPlanter::FRAME_TYPE_DUAL_REAR, 0, 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_tractor()->set_steering_type(c.steering);
    config.mutable_tractor()->set_gps_mounting_location(c.gps);
    config.mutable_planter()->set_frame_type(c.frame);
    // All nine components differ, so a swapped offset or axis cannot pass unnoticed.
    builder_set_offset(config.mutable_tractor()->mutable_pivot_offset(), 1.0f, 2.0f, 3.0f);
    builder_set_offset(config.mutable_tractor()->mutable_rear_axle_offset(), -4.0f, 0.5f, 0.25f);
    builder_set_offset(config.mutable_tractor()->mutable_gps_offset(), 6.0f, -1.0f, 9.5f);
    const pm::PlanterModelConfig record = build_planter_model_config(config, c.pivot_mode);
    EXPECT_EQ(record.articulated, c.articulated);
    EXPECT_EQ(record.gps_on_planter, c.gps_on_planter);
    EXPECT_EQ(record.frame_count, c.frame_count);
    // The pivot mode comes from the argument of the build, not from the configuration.
    EXPECT_EQ(record.pivot_mode, c.pivot_mode);
    EXPECT_EQ(record.pivot_offset.y, 2.0f);
    EXPECT_EQ(record.rear_axle_offset.x, -4.0f);
    EXPECT_EQ(record.gps_offset.z, 9.5f);
  }
}

TEST(PlanterModelConfigBuilderTest, AThreePointHitchPlacesPlanterAndExitsFromTheHitch) {
  struct Case {
    const char* name;
    bool sidedress;
    BuilderTractor::HitchType tractor_hitch;
    BuilderTractor::HitchType sidedress_hitch;
    float planter_x, exit1_x, exit2_x;
    uint8_t hitch_pivots;
  };
  // With a three-point hitch the planter and exit positions are reduced by the hitch offset of 4:
  // 10, 12 and 8 become 6, 8 and 4, and hitch_pivots is 0. Drawn and two-point pivot hitches leave
  // the positions alone and pivot. For the sidedress bar the same step turns 20 into 16 and 3 into
  // -1.
  const Case cases[] = {
      {"three-point", false, BuilderTractor::HITCH_TYPE_3POINT, BuilderTractor::HITCH_TYPE_DRAWN, 6.0f, 8.0f, 4.0f, 0},
      {"drawn", false, BuilderTractor::HITCH_TYPE_DRAWN, BuilderTractor::HITCH_TYPE_3POINT, 10.0f, 12.0f, 8.0f, 1},
      {"two-point pivot", false, BuilderTractor::HITCH_TYPE_2POINT_PIVOT, BuilderTractor::HITCH_TYPE_DRAWN, 10.0f,
       12.0f, 8.0f, 1},
      // A sidedress bar takes its own hitch type and its wheel and exit offsets.
      {"sidedress three-point", true, BuilderTractor::HITCH_TYPE_DRAWN, BuilderTractor::HITCH_TYPE_3POINT, 16.0f, -1.0f,
       -1.0f, 0},
      {"sidedress drawn", true, BuilderTractor::HITCH_TYPE_3POINT, BuilderTractor::HITCH_TYPE_DRAWN, 20.0f, 3.0f, 3.0f,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = c.sidedress ? builder_sidedress_config(12, 30.0f) : PlanterConfig();
    // Both hitch types are set in each case. Where one is three-point and the other drawn, reading
    // the wrong one would change the positions.
    config.mutable_tractor()->set_hitch_type(c.tractor_hitch);
    config.mutable_sidedress()->set_hitch_type(c.sidedress_hitch);
    builder_set_offset(config.mutable_tractor()->mutable_hitch_offset(), 4.0f, 0.5f, 1.0f);
    builder_set_offset(config.mutable_planter()->mutable_planter_offset(), 10.0f, 1.0f, 2.0f);
    builder_set_offset(config.mutable_planter()->mutable_exit1_offset(), 12.0f, 0.0f, 0.0f);
    builder_set_offset(config.mutable_planter()->mutable_exit2_offset(), 8.0f, 0.0f, 0.0f);
    builder_set_offset(config.mutable_sidedress()->mutable_wheel_offset(), 20.0f, -2.0f, 0.0f);
    // The bar has a single exit offset, which fills both exit1 and exit2 of the record.
    builder_set_offset(config.mutable_sidedress()->mutable_exit_offset(), 3.0f, 0.0f, 0.5f);
    const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
    EXPECT_EQ(record.planter_offset.x, c.planter_x);
    EXPECT_EQ(record.exit1_offset.x, c.exit1_x);
    EXPECT_EQ(record.exit2_offset.x, c.exit2_x);
    EXPECT_EQ(record.hitch_pivots, c.hitch_pivots);
    EXPECT_EQ(record.hitch_offset.x, 4.0f);  // the hitch itself stays where it is
  }
}

TEST(PlanterModelConfigBuilderTest, PlanterRowsAndListsAsConfigured) {
  PlanterConfig config;
  BuilderPlanter& planter = *config.mutable_planter();
  planter.set_num_rows(16);
  // The spacing, the effective spacing and the effective width all differ, so none can stand in
  // for another.
  planter.set_row_spacing(22.0f);
  planter.set_effective_row_spacing(21.0f);
  planter.set_effective_planter_width(29.5f);
  // Only three entries for 16 rows: row 3 and those after it stay inactive.
  for (bool active : {true, false, true}) planter.add_row_active(active);
  for (float y : {-7.5f, -5.0f}) planter.add_row_y_offset(y);
  // Exits other than 1 and 2 become 1, which is also the value of rows without an entry. So 2, 1,
  // 0, 3, 2 and a missing sixth entry give 2, 1, 1, 1, 2, 1.
  for (uint32_t exit : {2u, 1u, 0u, 3u, 2u}) planter.add_row_exit_location(exit);
  BuilderSwath& swath = *config.mutable_swath_control();
  swath.set_section_count(8);
  swath.set_coverage_pattern(BuilderSwath::COVERAGE_PATTERN_OVER_PLANT);
  // Row 3 is set to -1, no section, and the record must keep that sign instead of turning it into
  // a section number.
  for (int section = 0; section < 8; ++section) swath.add_row_swath_section(section == 3 ? -1 : section);
  swath.add_row_physical_output(5);
  config.mutable_variable_rate()->add_row_section(1);
  config.mutable_variable_rate()->add_row_section(300);  // narrowed to its low byte, 44

  const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
  EXPECT_EQ(record.row_spacing, 22.0f);
  EXPECT_EQ(record.effective_row_spacing, 21.0f);
  EXPECT_EQ(record.effective_width, 29.5f);
  EXPECT_EQ(record.row_active[0], 1);
  EXPECT_EQ(record.row_active[1], 0);
  EXPECT_EQ(record.row_active[2], 1);
  EXPECT_EQ(record.row_active[3], 0);
  EXPECT_EQ(record.row_lateral[1], -5.0f);
  // Row 2 is past the two configured offsets and stays at 0.
  EXPECT_EQ(record.row_lateral[2], 0.0f);
  const std::vector<int> exits(std::begin(record.row_exit), std::begin(record.row_exit) + 6);
  EXPECT_EQ(exits, (std::vector<int>{2, 1, 1, 1, 2, 1}));
  EXPECT_EQ(record.swath_section_count, 8);
  EXPECT_EQ(record.coverage_split, 100);
  // Rows past the eight configured ones hold 0, while row 3 holds its configured -1.
  std::vector<int> swath_rows(pm::kPlanterModelRows, 0);
  for (int i = 0; i < 8; ++i) swath_rows[i] = i == 3 ? -1 : i;
  EXPECT_EQ(builder_row_list(record.row_swath_section), swath_rows);
  EXPECT_EQ(record.row_physical_output[0], 5);
  EXPECT_EQ(record.row_physical_output[1], 0);
  EXPECT_EQ(record.row_drive_section[0], 1);
  EXPECT_EQ(record.row_drive_section[1], 44);
  EXPECT_EQ(record.row_drive_section[2], 0);
}

TEST(PlanterModelConfigBuilderTest, CoveragePatternsGiveTheSplit) {
  // The split is a percentage, and single rows share the value 50 with the even split.
  const std::pair<BuilderSwath::CoveragePattern, int> cases[] = {
      {BuilderSwath::COVERAGE_PATTERN_SINGLE_ROWS, 50},
      {BuilderSwath::COVERAGE_PATTERN_UNDER_PLANT, 0},
      {BuilderSwath::COVERAGE_PATTERN_SPLIT_50_50, 50},
      {BuilderSwath::COVERAGE_PATTERN_OVER_PLANT, 100},
  };
  for (const auto& [pattern, split] : cases) {
    PlanterConfig config;
    config.mutable_swath_control()->set_coverage_pattern(pattern);
    // The streamed pattern number tells which case failed, as the loop sets no trace.
    EXPECT_EQ(build_planter_model_config(config, 0).coverage_split, split) << pattern;
  }
}

TEST(PlanterModelConfigBuilderTest, ASidedressBarSpacesItsRowsEvenlyOnExitOne) {
  // A width of 30 over 12 rows puts them 2.5 apart, starting at minus half the width: -15, -12.5
  // and so on up to 12.5. The spacing fields hold the same pitch times 12, so 30, which fits feet
  // turned into inches.
  PlanterConfig config = builder_sidedress_config(12, 30.0f);
  config.mutable_sidedress()->set_frame_type(BuilderPlanter::FRAME_TYPE_DUAL_REAR);
  // Planter settings a sidedress bar does not use.
  config.mutable_planter()->set_frame_type(BuilderPlanter::FRAME_TYPE_SINGLE);
  // Each of these values differs from what the record should hold, so one that leaks in from the
  // planter, such as spacing 15 or exit 2, fails a check below.
  config.mutable_planter()->set_row_spacing(15.0f);
  config.mutable_planter()->add_row_exit_location(2);
  config.mutable_planter()->add_row_y_offset(9.0f);
  config.mutable_swath_control()->set_section_count(6);
  config.mutable_swath_control()->add_row_swath_section(5);
  config.mutable_variable_rate()->add_row_section(3);

  const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
  EXPECT_EQ(record.row_count, 12);
  // The frame type of the bar, dual rear, gives 2; the planter's single frame would give 1.
  EXPECT_EQ(record.frame_count, 2);
  EXPECT_EQ(record.effective_width, 30.0f);
  EXPECT_EQ(record.row_spacing, 30.0f);
  EXPECT_EQ(record.effective_row_spacing, 30.0f);
  for (int i = 0; i < pm::kPlanterModelRows; ++i) {
    SCOPED_TRACE(i);
    // A bar has no list of active rows here: the first row_count rows are active and the rest are
    // not.
    EXPECT_EQ(record.row_active[i], i < 12 ? 1 : 0);
    EXPECT_EQ(record.row_lateral[i], i < 12 ? -15.0f + 2.5f * static_cast<float>(i) : 0.0f);
    EXPECT_EQ(record.row_exit[i], 1);
    EXPECT_EQ(record.row_drive_section[i], 0);
    EXPECT_EQ(record.row_swath_section[i], 0);
    EXPECT_EQ(record.row_physical_output[i], 0);
  }
  // Six swath sections were configured, but a sidedress bar takes none of them.
  EXPECT_EQ(record.swath_section_count, 0);

  // With no rows there is nothing to divide the width by; the spacing must come out as 0, not as
  // infinity.
  const pm::PlanterModelConfig no_rows = build_planter_model_config(builder_sidedress_config(0, 30.0f), 0);
  EXPECT_EQ(no_rows.row_spacing, 0.0f);
  EXPECT_EQ(no_rows.row_active[0], 0);
}

TEST(PlanterModelConfigBuilderTest, DriveKindsAndSerialDrivesComeFromTheActiveLists) {
  PlanterConfig config;
  BuilderVariableRate& rate = *config.mutable_variable_rate();
  // Seven sections for the six places in the record: the last one is dropped. Seeding gives kind
  // 1, fluid and granular both give 2, and disabled gives 0.
  for (auto state :
       {BuilderDrive::VR_DRIVE_STATE_SEEDING, BuilderDrive::VR_DRIVE_STATE_FLUID, BuilderDrive::VR_DRIVE_STATE_GRANULAR,
        BuilderDrive::VR_DRIVE_STATE_DISABLED, BuilderDrive::VR_DRIVE_STATE_SEEDING,
        BuilderDrive::VR_DRIVE_STATE_SEEDING, BuilderDrive::VR_DRIVE_STATE_SEEDING}) {
    rate.add_planting_drive_section()->set_state(state);
  }
  // Five serial drives for four places; the fifth is dropped as well.
  for (auto state : {BuilderSerial::VR_SERIAL_STATE_ENABLED, BuilderSerial::VR_SERIAL_STATE_DISABLED,
                     BuilderSerial::VR_SERIAL_STATE_ENABLED, BuilderSerial::VR_SERIAL_STATE_ENABLED,
                     BuilderSerial::VR_SERIAL_STATE_ENABLED}) {
    rate.add_planting_serial_drive()->set_state(state);
  }
  // The sidedress lists are shorter and start with other states than the planting lists, so a mix
  // of the two would show.
  rate.add_sidedress_drive_section()->set_state(BuilderDrive::VR_DRIVE_STATE_FLUID);
  rate.add_sidedress_serial_drive()->set_state(BuilderSerial::VR_SERIAL_STATE_DISABLED);

  const pm::PlanterModelConfig planting = build_planter_model_config(config, 0);
  EXPECT_EQ(std::vector<int>(std::begin(planting.drive_section_kind), std::end(planting.drive_section_kind)),
            (std::vector<int>{1, 2, 2, 0, 1, 1}));
  EXPECT_EQ(std::vector<int>(std::begin(planting.serial_drive_enabled), std::end(planting.serial_drive_enabled)),
            (std::vector<int>{1, 0, 1, 1}));

  // Only the mode changes. The places past the end of the sidedress lists must then be 0 and must
  // not fall back to the planting entries.
  rate.set_config_mode(BuilderVariableRate::VR_CONFIG_SIDEDRESS);
  const pm::PlanterModelConfig sidedress = build_planter_model_config(config, 0);
  EXPECT_EQ(std::vector<int>(std::begin(sidedress.drive_section_kind), std::end(sidedress.drive_section_kind)),
            (std::vector<int>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(std::begin(sidedress.serial_drive_enabled), std::end(sidedress.serial_drive_enabled)),
            (std::vector<int>{0, 0, 0, 0}));
}

TEST(PlanterModelConfigBuilderTest, FertilityProductsKeepOnlySectionsInRange) {
  // A product that is not present is never added to the configuration, which differs from one that
  // is added but disabled: only the second kind is counted in product_count.
  struct ProductSetting {
    bool present, enabled;
    uint32_t section_count;
    std::initializer_list<int32_t> row_section;
  };
  struct Case {
    const char* name;
    ProductSetting first, second;
    int product_count;
    int first_enabled, first_sections;
    std::initializer_list<int> first_rows;  // leading rows of product 0; the rest are -1
    int second_enabled, second_sections;
  };
  // The section count is limited to 54, so sections 0 to 53 are valid and 54 becomes -1. With a
  // count of 4, section 4 becomes -1 in the same way, while 3 and 2 stay. A disabled product is
  // counted, but its sections stay at 0 and its rows at -1.
  const Case cases[] = {
      {"none", {false, false, 0, {}}, {false, false, 0, {}}, 0, 0, 0, {}, 0, 0},
      {"sixty sections are 54; sections 54 and -1 are none",
       {true, true, 60, {0, 53, 54, -1, 7}},
       {false, false, 0, {}},
       1,
       1,
       54,
       {0, 53, -1, -1, 7},
       0,
       0},
      {"a section at the count is none", {true, true, 4, {3, 4, 2}}, {false, false, 0, {}}, 1, 1, 4, {3, -1, 2}, 0, 0},
      {"a disabled product keeps its starting values",
       {true, false, 6, {1, 2}},
       {true, true, 2, {1}},
       2,
       0,
       0,
       {},
       1,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    // Products are added in this order, so an absent first product followed by a present second
    // one would land at index 0. No case does that.
    for (const ProductSetting* setting : {&c.first, &c.second}) {
      if (!setting->present) continue;
      auto* product = config.mutable_fertility()->add_product();
      product->set_enabled(setting->enabled);
      product->set_section_count(setting->section_count);
      for (int32_t section : setting->row_section) product->add_row_section(section);
    }
    const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
    EXPECT_EQ(record.product_count, c.product_count);
    EXPECT_EQ(record.product[0].enabled, c.first_enabled);
    EXPECT_EQ(record.product[0].section_count, c.first_sections);
    // Pads the expected list with -1 to the full row count, so rows without a configured section
    // are compared too.
    std::vector<int> first_rows(c.first_rows);
    first_rows.resize(pm::kPlanterModelRows, -1);
    EXPECT_EQ(builder_row_list(record.product[0].row_section), first_rows);
    EXPECT_EQ(record.product[1].enabled, c.second_enabled);
    EXPECT_EQ(record.product[1].section_count, c.second_sections);
  }
}

TEST(PlanterModelConfigBuilderTest, ThePlanterMakeNameIsTerminated) {
  const std::pair<BuilderPlanter::PlanterMake, std::string> cases[] = {
      {BuilderPlanter::PLANTER_MAKE_GREAT_PLAINS, "Great Plains"},
      {BuilderPlanter::PLANTER_MAKE_WHITE_9000, "White 9000"},
      {BuilderPlanter::PLANTER_MAKE_CUSTOM, "Custom"},
  };
  for (const auto& [make, name] : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_make(make);
    const pm::PlanterModelConfig record = build_planter_model_config(config, 0);
    // Built with an explicit length, so the string holds the whole array and does not stop at the
    // first zero.
    const std::string stored(record.planter_make_name, sizeof record.planter_make_name);
    // Everything after the name must be zero, not just one terminator; leftover bytes there would
    // also break the equality of two builds.
    EXPECT_EQ(stored, name + std::string(sizeof record.planter_make_name - name.size(), '\0'));
  }
}
