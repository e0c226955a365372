// A row module's setup from the planter configuration: its row and wiring,
// the rounding of each payload field, what the first module carries, what
// stays as it was, and the liquid products' sections.
#include "comm/periph/srm_planter_setup.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_payload_bits.h"
#include "config_manager/module_row_map.h"
#include "support/debug_log_lines.h"

namespace Comm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::RowOutput;
using SrmPlanter = veltrin::config::PlanterConfig_Planter;
using SrmDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SrmProduct = veltrin::config::PlanterConfig_Fertility_Product;
using SrmFertility = veltrin::config::PlanterConfig_Fertility;

// A planter of `rows` rows, all active, all on the bar (offset 0).
PlanterConfig srm_setup_planter(int rows) {
  PlanterConfig config;
  SrmPlanter* planter = config.mutable_planter();
  planter->set_num_rows(static_cast<uint32_t>(rows));
  for (int r = 0; r < rows; ++r) {
    planter->add_row_active(true);
    planter->add_row_y_offset(0.0f);
  }
  return config;
}

SrmPlanterSetup srm_setup_for(const PlanterConfig& config, int index, const SrmPlanterSetup& previous = {}) {
  ThreadComm::ModuleRowMap map;
  ThreadComm::row_module_map_update(map, config);
  return compute_srm_setup(config, index, map, previous);
}

template <std::size_t N>
uint32_t srm_payload_field(const SrmPayload<N>& payload, std::size_t offset, std::size_t width, int first_bit = 0,
                           int bits = -1) {
  return srm_field(payload.bytes, offset, width, first_bit, bits);
}

class SrmPlanterSetupTest : public testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
};

struct SrmRowWiringCase {
  SrmPlanter::PlanterType type;
  int rows;
  std::vector<int32_t> custom;  // row_tk_output of a custom planter
  int row;
  RowOutput expected;
};

TEST_F(SrmPlanterSetupTest, EachRowIsWiredAsTheSmallestCoveringRecordOrTheCustomMapSays) {
  const SrmRowWiringCase cases[] = {
      {SrmPlanter::PLANTER_TYPE_DB, 30, {}, 15, {0, 15}},
      {SrmPlanter::PLANTER_TYPE_DB, 30, {}, 16, {2, 0}},
      {SrmPlanter::PLANTER_TYPE_DB, 30, {}, 29, {2, 13}},
      {SrmPlanter::PLANTER_TYPE_DB, 30, {}, 30, {0, 0}},  // the record's row beyond the planter
      {SrmPlanter::PLANTER_TYPE_CNH1245, 23, {}, 12, {2, 11}},
      {SrmPlanter::PLANTER_TYPE_CNH1245, 23, {}, 22, {2, 1}},
      {SrmPlanter::PLANTER_TYPE_CUSTOM, 3, {35, 7, 63}, 0, {2, 3}},
      {SrmPlanter::PLANTER_TYPE_CUSTOM, 3, {35, 7, 63}, 2, {3, 15}},
      {SrmPlanter::PLANTER_TYPE_CUSTOM, 3, {35}, 1, {0, 0}},     // fewer values than rows
      {SrmPlanter::PLANTER_TYPE_CUSTOM, 1, {35, 7}, 1, {0, 0}},  // beyond the row count
  };
  for (const SrmRowWiringCase& c : cases) {
    PlanterConfig config = srm_setup_planter(c.rows);
    config.mutable_planter()->set_type(c.type);
    for (int32_t value : c.custom) config.mutable_planter()->add_row_tk_output(value);
    const SrmPlanterSetup setup = srm_setup_for(config, c.row + 1);
    EXPECT_EQ(setup.row_outputs[static_cast<std::size_t>(c.row)], c.expected)
        << SrmPlanter::PlanterType_Name(c.type) << " " << c.rows << " row " << c.row;
    if (c.row < c.rows) {
      EXPECT_EQ(srm_payload_field(setup.general, 6, 2, 10, 4), static_cast<uint32_t>(c.expected.output)) << c.row;
      EXPECT_EQ(srm_payload_field(setup.general, 6, 2, 14, 2), static_cast<uint32_t>(c.expected.connector)) << c.row;
    }
  }
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
}

TEST_F(SrmPlanterSetupTest, APlanterNoRecordCoversLogsAndUsesTheLastRecord) {
  PlanterConfig config = srm_setup_planter(60);
  config.mutable_planter()->set_type(SrmPlanter::PLANTER_TYPE_GP);
  EXPECT_EQ(planter_row_outputs(config), veltrin::config::planter_row_map(veltrin::config::kLastPlanterRowMap).outputs);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Planter row map not found for a planter with 60 rows.\n"});
}

struct SrmRowOffsetCase {
  float feet;
  int16_t payload;
};

TEST_F(SrmPlanterSetupTest, RowOffsetIsRoundedBySignAndSpacingRoundedUp) {
  const SrmRowOffsetCase cases[] = {{-1.3f, -16}, {1.3f, 16}, {-1.25f, -15}, {1.25f, 15}, {0.04f, 0}, {-0.04f, 0}};
  for (const SrmRowOffsetCase& c : cases) {
    PlanterConfig config = srm_setup_planter(4);
    config.mutable_planter()->set_row_y_offset(1, c.feet);
    config.mutable_planter()->set_effective_row_spacing(-1.04f);  // -10.4 + 0.5 truncates to -9
    const SrmPlanterSetup setup = srm_setup_for(config, 2);
    EXPECT_EQ(static_cast<int16_t>(srm_payload_field(setup.general, 0, 2)), c.payload) << c.feet;
    EXPECT_EQ(static_cast<int16_t>(srm_payload_field(setup.general, 2, 2)), -9);
  }
}

TEST_F(SrmPlanterSetupTest, TheFirstModuleHasNoRowAndCarriesTheFlowReducer) {
  PlanterConfig config = srm_setup_planter(4);
  SrmPlanter* planter = config.mutable_planter();
  planter->set_drive_system(SrmPlanter::DRIVE_SYSTEM_KSORT);
  planter->set_feed_system(SrmPlanter::FEED_TYPE_MINI_HOPPER);
  planter->set_make(SrmPlanter::PLANTER_MAKE_WHITE);
  planter->set_row_y_offset(0, 2.0f);
  config.mutable_krotor()->set_flowreducer_mode(veltrin::config::PlanterConfig_KRotor::FLOWREDUCER_MODE_BLUE_ONLY);
  config.mutable_krotor()->set_flowreducer_offset(-3);

  const SrmPlanterSetup first = srm_setup_for(config, 0);
  EXPECT_EQ(first.row, -1);
  EXPECT_EQ(srm_payload_field(first.general, 0, 4), 0u);
  EXPECT_EQ(srm_payload_field(first.general, 6, 2, 0, 6), 63u);
  EXPECT_EQ(srm_payload_field(first.general, 4, 1, 3, 3), 3u);  // drive kind
  EXPECT_EQ(srm_payload_field(first.krotor, 20, 2, 5, 3), 7u);  // no drive section
  EXPECT_EQ(srm_payload_field(first.krotor, 20, 2, 13, 1), 1u);
  EXPECT_EQ(srm_payload_field(first.krotor, 20, 2, 14, 2), 2u);
  EXPECT_EQ(srm_payload_field(first.krotor, 22, 1), 0xFDu);
  EXPECT_EQ(srm_payload_field(first.krotor, 36, 1, 4, 1), 0u);  // no blower beside a flow reducer

  planter->set_feed_system(SrmPlanter::FEED_TYPE_16_HOPPER_WITH_CCS);
  planter->set_make(SrmPlanter::PLANTER_MAKE_CUSTOM);
  config.mutable_krotor()->set_blowercontrol_mode(veltrin::config::PlanterConfig_KRotor::BLOWERCONTROL_MODE_FAN_OFF);
  const SrmPlanterSetup blower = srm_setup_for(config, 0, first);
  EXPECT_EQ(srm_payload_field(blower.general, 4, 1, 3, 3), 3u);
  EXPECT_EQ(srm_payload_field(blower.krotor, 20, 2, 13, 1), 0u);
  EXPECT_EQ(srm_payload_field(blower.krotor, 20, 2, 14, 2), 2u);  // kept: no flow reducer now
  EXPECT_EQ(srm_payload_field(blower.krotor, 36, 1, 4, 3), 0b101u);

  planter->set_drive_system(SrmPlanter::DRIVE_SYSTEM_GROUND);
  EXPECT_EQ(srm_payload_field(srm_setup_for(config, 0, blower).general, 4, 1, 3, 3), 0u);
}

struct SrmDriveKindCase {
  SrmPlanter::DriveSystem drive;
  SrmDriveSection::Brand brand;
  int row_section;
  uint32_t kind;
};

TEST_F(SrmPlanterSetupTest, TheDriveKindFollowsTheRowsDriveSection) {
  const SrmDriveKindCase cases[] = {
      {SrmPlanter::DRIVE_SYSTEM_KROTOR, SrmDriveSection::VR_DRIVE_BRAND_KROTOR, 1, 1},
      {SrmPlanter::DRIVE_SYSTEM_KSORT, SrmDriveSection::VR_DRIVE_BRAND_KROTOR, 1, 3},
      {SrmPlanter::DRIVE_SYSTEM_WPRISM, SrmDriveSection::VR_DRIVE_BRAND_KROTOR, 1, 4},
      {SrmPlanter::DRIVE_SYSTEM_KSORT, SrmDriveSection::VR_DRIVE_BRAND_DEERE, 1, 2},
      {SrmPlanter::DRIVE_SYSTEM_KSORT, SrmDriveSection::VR_DRIVE_BRAND_KROTOR, 2, 0},   // past the sections
      {SrmPlanter::DRIVE_SYSTEM_KSORT, SrmDriveSection::VR_DRIVE_BRAND_KROTOR, -1, 0},  // no section
  };
  for (const SrmDriveKindCase& c : cases) {
    PlanterConfig config = srm_setup_planter(2);
    config.mutable_planter()->set_drive_system(c.drive);
    config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_KROTOR);
    for (int i = 0; i < 2; ++i) {
      SrmDriveSection* section = config.mutable_variable_rate()->add_planting_drive_section();
      section->set_brand(c.brand);
      section->set_seeds_per_revolution(20u + static_cast<uint32_t>(i));
      section->set_gear_ratio(1.234f);
    }
    config.mutable_variable_rate()->add_row_section(0);
    config.mutable_variable_rate()->add_row_section(c.row_section);
    const SrmPlanterSetup setup = srm_setup_for(config, 2);
    const bool valid = c.row_section == 1;
    EXPECT_EQ(srm_payload_field(setup.general, 4, 1, 3, 3), c.kind)
        << c.drive << " " << c.brand << " " << c.row_section;
    EXPECT_EQ(srm_payload_field(setup.krotor, 1, 1), valid ? 21u : 0u);
    EXPECT_EQ(srm_payload_field(setup.krotor, 12, 2), valid ? 123u : 0u);
    EXPECT_EQ(srm_payload_field(setup.krotor, 20, 2, 5, 3), valid ? 1u : 7u);
    EXPECT_EQ(srm_payload_field(setup.krotor, 25, 1, 0, 6), valid ? 1u : 0u);  // the row's swath section
  }
}

TEST_F(SrmPlanterSetupTest, AModuleWithoutARowKeepsWhatOnlyARowWouldSet) {
  PlanterConfig config = srm_setup_planter(2);
  SrmPlanterSetup previous;
  set_srm_field(previous.general.bytes, 4, 1, 3, 3, 5);
  set_srm_field(previous.krotor.bytes, 25, 1, 0, 6, 9);
  set_srm_field(previous.krotor.bytes, 20, 2, 13, 3, 0b111);
  set_srm_field(previous.kalvorn_port.bytes, 0, 1, 0, 2, 0b11);      // port enables
  const SrmPlanterSetup setup = srm_setup_for(config, 5, previous);  // row 4 of a 2-row planter
  EXPECT_EQ(setup.row, 4);
  EXPECT_EQ(srm_payload_field(setup.general, 4, 1, 3, 3), 5u);
  EXPECT_EQ(srm_payload_field(setup.krotor, 25, 1, 0, 6), 9u);
  EXPECT_EQ(srm_payload_field(setup.krotor, 20, 2, 13, 3), 0b111u);
  EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 0, 1, 0, 2), 0b11u);
  EXPECT_EQ(srm_payload_field(setup.general, 6, 2, 0, 6), 63u);
}

struct SrmLoadRowCase {
  double scaled_gain;  // gain x 4.5611763 x 10000
  int32_t zero_offset;
  uint32_t gain_field;
  uint32_t zero_field;
};

TEST_F(SrmPlanterSetupTest, LoadSensorGainAndZeroAreRoundedAndBounded) {
  const SrmLoadRowCase cases[] = {
      {0.7, 26987, 0, 0},    // truncates to 0; offset below the zero point
      {1.6, 32000, 2, 826},  // (32000 - 26987.3) / 6.0719 = 825.6
      {1.2, 26991, 1, 1},    // 0.61 rounds to 1
      {90000.0, 2000000000, 65535, 65535},
  };
  for (const SrmLoadRowCase& c : cases) {
    PlanterConfig config = srm_setup_planter(2);
    config.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    config.mutable_kalvorn()->add_row_enabled(true);
    config.mutable_kalvorn()->set_disable_applied_force_diagnostics(false);
    auto* load = config.mutable_sensors()->mutable_load();
    load->set_ground_contact_lost_msec_threshold(87);
    auto* row = load->add_row();
    row->set_gain(static_cast<float>(c.scaled_gain / (4.5611763 * 10000.0)));
    row->set_zero_offset(c.zero_offset);
    const SrmPlanterSetup setup = srm_setup_for(config, 1);
    EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 2, 2), c.gain_field) << c.scaled_gain;
    EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 4, 2), c.zero_field) << c.zero_offset;
    EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 0, 1, 2, 2), 0b11u);  // active, Kalvorn on the row
    EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 1, 1, 1, 1), 0u);
    EXPECT_EQ(srm_payload_field(setup.kalvorn_port, 7, 1), 8u);

    const SrmPlanterSetup no_load_row = srm_setup_for(config, 2);
    EXPECT_EQ(srm_payload_field(no_load_row.kalvorn_port, 1, 1, 1, 1), 1u);
    EXPECT_EQ(srm_payload_field(no_load_row.kalvorn_port, 2, 3), 0u);
    EXPECT_EQ(srm_payload_field(no_load_row.kalvorn_port, 5, 3), 0u);
  }
}

TEST_F(SrmPlanterSetupTest, RaveltUsesTheRowsOverrideAndTheFixedFlightsWithoutTheBelt) {
  PlanterConfig config = srm_setup_planter(3);
  auto* vellox = config.mutable_vellox();
  auto* over = vellox->add_row_override();
  over->set_planter_row(1);
  over->set_ground_speed_min(1.0f);
  over->set_ground_speed_gain(2.5f);
  const SrmPlanterSetup plain = srm_setup_for(config, 1);
  EXPECT_EQ(srm_payload_field(plain.ravelt, 1, 1), 180u);
  EXPECT_EQ(srm_payload_field(plain.ravelt, 2, 2), 733u);                         // 0.5 mph
  EXPECT_EQ(static_cast<int16_t>(srm_payload_field(plain.ravelt, 4, 2)), -5210);  // -5211.07 + 0.5 truncated
  EXPECT_EQ(srm_payload_field(plain.ravelt, 6, 2), 9156u);
  EXPECT_EQ(srm_payload_field(plain.ravelt_sensor, 0, 2), 2350u);

  vellox->set_overspeed_belt_enable(true);
  const SrmPlanterSetup overridden = srm_setup_for(config, 2);
  EXPECT_EQ(srm_payload_field(overridden.ravelt, 1, 1), 210u);
  EXPECT_EQ(srm_payload_field(overridden.ravelt, 2, 2), 1467u);
  EXPECT_EQ(srm_payload_field(overridden.ravelt, 6, 2), 2500u);
}

TEST_F(SrmPlanterSetupTest, FirmerComesByModuleIndexAndRetrovelByRowOnlyWhenListed) {
  PlanterConfig config = srm_setup_planter(8);
  auto* firmer = config.mutable_sensors()->mutable_firmer();
  for (uint32_t i = 0; i < 4; ++i) firmer->add_row()->set_aux1_gain(100 + i);
  config.mutable_sensors()->mutable_retrovel()->add_row()->set_strain_top_offset_lb(-1.0f);
  config.mutable_sensors()->mutable_retrovel()->add_row();

  const SrmPlanterSetup third = srm_setup_for(config, 3);  // serves row 2
  EXPECT_TRUE(third.firmer.written && third.firmer.enabled);
  EXPECT_EQ(srm_payload_field(third.firmer, 0, 2), 103u);
  EXPECT_FALSE(third.retrovel.written || third.retrovel.enabled);

  const SrmPlanterSetup first_row = srm_setup_for(config, 1);
  EXPECT_TRUE(first_row.retrovel.written && first_row.retrovel.enabled);
  EXPECT_EQ(srm_payload_field(first_row.retrovel, 0, 2), 7700u);
  EXPECT_EQ(static_cast<int16_t>(srm_payload_field(first_row.retrovel, 4, 2)), -1000);

  SrmPlanterSetup previous;
  previous.firmer.bytes[0] = 0xAB;
  const SrmPlanterSetup beyond = srm_setup_for(config, 4, previous);
  EXPECT_FALSE(beyond.firmer.written || beyond.firmer.enabled);
  EXPECT_EQ(beyond.firmer.bytes[0], 0xAB);
  for (bool enabled :
       {beyond.general.enabled, beyond.kalvorn_port.enabled, beyond.krotor.enabled, beyond.seed_sensor.enabled,
        beyond.ravelt.enabled, beyond.ravelt_sensor.enabled, beyond.wprism.enabled}) {
    EXPECT_TRUE(enabled);
  }
  EXPECT_FALSE(beyond.kdose[0].enabled || beyond.kdose[1].enabled);
}

TEST_F(SrmPlanterSetupTest, FrontAndRearRowsTakeTheFirstAndLastOfEqualOffsets) {
  PlanterConfig config = srm_setup_planter(5);
  const float offsets[] = {1.0f, -2.0f, -2.0f, 3.0f, 3.0f};
  for (int r = 0; r < 5; ++r) config.mutable_planter()->set_row_y_offset(r, offsets[r]);
  config.mutable_planter()->set_row_active(4, false);
  const SrmPlanterSetup setup = srm_setup_for(config, 1);
  EXPECT_EQ(setup.front_row, 1);
  EXPECT_EQ(setup.rear_row, 3);
}

struct SrmMeterRevsCase {
  uint32_t revs;
  uint32_t code;
};

TEST_F(SrmPlanterSetupTest, MeterRevolutionsGiveTheirCodeAndAboveTwentyFiveKeepTheOldOne) {
  const SrmMeterRevsCase cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 3},  {5, 3},  {6, 4},  {10, 4},
                                    {11, 5}, {15, 5}, {16, 6}, {20, 6}, {21, 7}, {25, 7}, {26, 6}};
  for (const SrmMeterRevsCase& c : cases) {
    PlanterConfig config = srm_setup_planter(2);
    config.mutable_population()->set_singulation_adjustment_meter_revs(c.revs);
    SrmPlanterSetup previous;
    set_srm_field(previous.krotor.bytes, 20, 2, 8, 3, 6);
    EXPECT_EQ(srm_payload_field(srm_setup_for(config, 1, previous).krotor, 20, 2, 8, 3), c.code) << c.revs;
  }
}

struct SrmInsecticideCase {
  const char* name;
  bool section_on_row;
  bool row_enabled;
  veltrin::config::PlanterConfig_Insecticide::InsecticideSystem system;
  uint32_t meter_code;
};

TEST_F(SrmPlanterSetupTest, TheInsecticideMeterRunsOnlyOnAnEnabledRowWithASection) {
  using Insecticide = veltrin::config::PlanterConfig_Insecticide;
  const SrmInsecticideCase cases[] = {
      {"metering", true, true, Insecticide::KROTOR_INSECTICIDE, 3},
      {"no section for the row", false, true, Insecticide::KROTOR_INSECTICIDE, 0},
      {"row disabled", true, false, Insecticide::KROTOR_INSECTICIDE, 0},
      {"other system", true, true, Insecticide::OTHER, 0},
  };
  for (const SrmInsecticideCase& c : cases) {
    PlanterConfig config = srm_setup_planter(3);
    Insecticide* insecticide = config.mutable_insecticide();
    insecticide->set_insecticide_system(c.system);
    insecticide->set_meter_type(Insecticide::SMARTBOX_LOW_FLOW);
    for (bool on : {true, c.row_enabled}) insecticide->add_rows_enabled(on);
    insecticide->add_row_adjustment(0.0f);
    insecticide->add_row_adjustment(-1.5f);
    auto* other_rows = insecticide->add_section();
    other_rows->add_rows_enabled(true);
    other_rows->set_cal_mass(0.5);
    auto* row_section = insecticide->add_section();
    for (bool on : {false, c.section_on_row}) row_section->add_rows_enabled(on);
    row_section->set_cal_mass(0.0123);
    const SrmPlanterSetup setup = srm_setup_for(config, 2);  // row 1
    EXPECT_EQ(srm_payload_field(setup.krotor, 36, 1, 0, 4), c.meter_code) << c.name;
    EXPECT_EQ(srm_payload_field(setup.krotor, 32, 2), c.section_on_row ? 123u : 0u) << c.name;
    EXPECT_EQ(srm_payload_field(setup.krotor, 35, 1), 0xFEu) << c.name;                  // -1.5 by sign
    EXPECT_EQ(srm_payload_field(srm_setup_for(config, 3).krotor, 35, 1), 0u) << c.name;  // no adjustment listed
  }
}

TEST_F(SrmPlanterSetupTest, SeedSensorThresholdsComeFromTheActiveCrop) {
  PlanterConfig config = srm_setup_planter(2);
  config.add_crop();
  auto* crop = config.add_crop();
  crop->set_moderate_misplacement_threshold(3.25f);
  crop->set_severe_misplacement_threshold(1.94f);
  config.set_crop_active_index(1);
  const SrmPlanterSetup active = srm_setup_for(config, 1);
  EXPECT_EQ(srm_payload_field(active.seed_sensor, 0, 1), 33u);
  EXPECT_EQ(srm_payload_field(active.seed_sensor, 1, 1), 19u);
  config.set_crop_active_index(2);
  EXPECT_EQ(srm_payload_field(srm_setup_for(config, 1, active).seed_sensor, 0, 2), 0u);
}

PlanterConfig srm_liquid_planter(SrmProduct::EndRowRateAdjustment edges) {
  PlanterConfig config = srm_setup_planter(16);
  config.mutable_planter()->set_effective_planter_width(40.0f);
  config.mutable_fertility()->set_fertility_system(SrmFertility::FERTILITY_SYSTEM_KDOSE);
  SrmProduct* product = config.mutable_fertility()->add_product();
  product->set_end_row_rate_adjustment(edges);
  product->set_section_count(1);
  product->set_control_style(SrmProduct::CONTROL_STYLE_KDOSE);
  product->set_enabled(true);
  product->set_pump_pwm_frequency(155);
  for (int r = 0; r < 16; ++r) product->add_row_section(0);
  return config;
}

TEST_F(SrmPlanterSetupTest, EndRowsWeighByTheEdgeFactorInTheSectionsAndPumpFactor) {
  const PlanterConfig config = srm_liquid_planter(SrmProduct::END_ROW_RATE_ADJUSTMENT_HALF);
  const SrmPlanterSetup setup = srm_setup_for(config, 1);
  const SrmLiquidSections& sections = setup.liquid[0];
  EXPECT_FLOAT_EQ(sections.weight[0], 15.0f);
  EXPECT_FLOAT_EQ(sections.row_width, 40.0f / 15.0f);
  EXPECT_FLOAT_EQ(sections.pump_factor, static_cast<float>(40.0 / 43560.0));
  EXPECT_EQ(sections.row_section[15], 0);
  EXPECT_EQ(sections.row_section[16], -1);
  EXPECT_EQ(sections.section_count, 1);
  EXPECT_TRUE(setup.kdose[0].written && setup.kdose[0].enabled);
  EXPECT_EQ(srm_payload_field(setup.kdose[0], 0, 2, 0, 11), (1u << 7) | (5u << 3) | (2u << 8));
  EXPECT_EQ(srm_payload_field(setup.kdose[0], 15, 1), 16u);
  EXPECT_EQ(srm_payload_field(setup.kdose[0], 30, 1), 50u);
  // The second product does not exist: no payload, empty sections.
  EXPECT_FALSE(setup.kdose[1].written);
  EXPECT_EQ(setup.liquid[1].row_section[0], -1);

  const SrmPlanterSetup wide = srm_setup_for(srm_liquid_planter(SrmProduct::END_ROW_RATE_ADJUSTMENT_1_5X), 1);
  EXPECT_FLOAT_EQ(wide.liquid[0].weight[0], 17.0f);
  EXPECT_FLOAT_EQ(wide.liquid[0].pump_factor, static_cast<float>(40.0 / 43560.0));

  const SrmPlanterSetup first = srm_setup_for(config, 0);
  EXPECT_FLOAT_EQ(first.liquid[0].pump_factor, static_cast<float>(40.0 / 43560.0));
}

TEST_F(SrmPlanterSetupTest, WithoutRowModulePumpsLiquidPayloadsStayAsTheyWere) {
  PlanterConfig config = srm_liquid_planter(SrmProduct::END_ROW_RATE_ADJUSTMENT_NORMAL);
  const SrmPlanterSetup pumping = srm_setup_for(config, 1);
  config.mutable_fertility()->set_fertility_system(SrmFertility::FERTILITY_SYSTEM_MERIDOX);
  config.mutable_fertility()->mutable_product(0)->set_control_style(SrmProduct::CONTROL_STYLE_MERIDOX);
  config.mutable_fertility()->mutable_product(0)->clear_row_section();
  const SrmPlanterSetup kept = srm_setup_for(config, 1, pumping);
  EXPECT_FALSE(kept.equipment.liquid_pumps);
  EXPECT_FALSE(kept.kdose[0].written);
  EXPECT_TRUE(kept.kdose[0].enabled);
  EXPECT_EQ(kept.kdose[0].bytes, pumping.kdose[0].bytes);
  EXPECT_EQ(kept.liquid[0].row_section, pumping.liquid[0].row_section);
}

}  // namespace
}  // namespace Comm
