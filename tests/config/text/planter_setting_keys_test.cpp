// The tuning, module, rate, insecticide and time-stamp keys of the planter
// section: each read rule over a table of lines, and what is written back.
#include <gtest/gtest.h>

#include <string>

#include "config/text/planter_lines.h"
#include "config/text/planter_keys/planter_text.h"

namespace {

using config_text_test::planter_written_value;
using veltrin::config::PlanterConfig;

std::string planting_value(const PlanterConfig& config, const std::string& key) {
  return planter_written_value(config, key, 0);
}

const auto kNoSetup = [](PlanterConfig&) {};

TEST(PlanterSettingKeys, TuningKeysReadAndWriteAsTheirFormsSay) {
  config_text_test::run_line_cases({
      {"lintrel_pwm_max_duty_cycle=85.5", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.lintrel().pwm_max_duty_cycle(), 85.5F);
         EXPECT_EQ(planting_value(c, "lintrel_pwm_max_duty_cycle"), "85.500000");
       }},
      {"radar_pulses_per_foot=abc", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.sensors().radar().has_pulses_per_foot());
         EXPECT_EQ(c.sensors().radar().pulses_per_foot(), 0.0F);
       }},
      {"lintrel_min_radar_speed=0.25", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.sensors().radar().min_speed(), 0.25F);
         EXPECT_FALSE(c.has_lintrel());
       }},
      {"lintrel_orientation=12", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "lintrel_orientation"), "12"); }},
      {"lintrel_orientation=13\nlintrel_orientation=-1\nlintrel_orientation=", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_lintrel()); }},
      {"lintrel_accel_integral_threshold=-20", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "lintrel_accel_integral_threshold"), "-20"); }},
      {"lintrel_accel_integral_threshold=x", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.lintrel().has_accel_integral_threshold());
         EXPECT_EQ(c.lintrel().accel_integral_threshold(), 50);
       }},
      {"lintrel_adjust_vr_by_radius=yes", 0,
       [](PlanterConfig& c) { c.mutable_lintrel()->set_adjust_control_by_radius(true); },
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.lintrel().has_adjust_control_by_radius());
         EXPECT_FALSE(c.lintrel().adjust_control_by_radius());
       }},
      {"lintrel_seed_spike_filtering=0.0000004", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "lintrel_seed_spike_filtering"), "0.000000"); }},
  });
}

TEST(PlanterSettingKeys, ModuleKeysReadAndWriteAsTheirFormsSay) {
  config_text_test::run_line_cases({
      {"krotor_turn_rate_source=Gyro then GPS", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.srm().has_turn_rate_source());
         EXPECT_EQ(planting_value(c, "krotor_turn_rate_source"), "Gyro then GPS");
       }},
      {"krotor_turn_rate_source=gyro only", 0, kNoSetup, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_srm()); }},
      {"gyro_mounting_location=Below Bar", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.pdm().pdm_mounting_location(), veltrin::config::PlanterConfig_PDM::PDM_MOUNT_BELOW_BAR);
         EXPECT_EQ(planting_value(c, "pdm_mounting_location"), "Below Bar");
         EXPECT_EQ(planting_value(c, "gyro_mounting_location"), "(not written)");
       }},
      {"autoload_speed=4.5\nautoload_max_rev_count=2", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.variable_rate().autoload_speed(), 4.5F);
         EXPECT_FLOAT_EQ(c.variable_rate().autoload_max_rev_count(), 2.0F);
         EXPECT_EQ(planting_value(c, "autoload_speed"), "(not written)");
         EXPECT_EQ(planting_value(c, "autoload_max_rev_count"), "(not written)");
       }},
      {"krotor_singulation_adjust=0", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.population().has_singulation_adjustment_meter_revs());
         EXPECT_EQ(c.population().singulation_adjustment_meter_revs(), 15u);
       }},
      {"krotor_singulation_adjust=abc", 0,
       [](PlanterConfig& c) { c.mutable_population()->set_singulation_adjustment_meter_revs(0); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.population().singulation_adjustment_meter_revs(), 15u); }},
      {"krotor_singulation_adjust=7", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "krotor_singulation_adjust"), "7"); }},
      {"krotor_singulation_adjust=-3", 0,
       [](PlanterConfig& c) { c.mutable_population()->set_singulation_adjustment_meter_revs(9); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.population().singulation_adjustment_meter_revs(), 9u); }},
      {"gyro_zero=12.5", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.sensors().gyro().zero_offset(), 0.125F);
         EXPECT_EQ(planting_value(c, "gyro_zero"), "13");
       }},
      {"gyro_zero=-12.5", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "gyro_zero"), "-12"); }},
      // A stored offset far outside the text's range is written at the
      // limit of the number form rather than overflowing it.
      {"gyro_zero=x", 0, [](PlanterConfig& c) { c.mutable_sensors()->mutable_gyro()->set_zero_offset(1e30F); },
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "gyro_zero"), "2147483647"); }},
      {"alternator_active_override=No", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.srm().has_alternator_active_override());
         EXPECT_FALSE(c.srm().alternator_active_override());
       }},
      {"alternator_active_override=", 1, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.srm().has_alternator_active_override());
         EXPECT_FALSE(c.srm().alternator_active_override());
       }},
      {"srm_gm_updates_enabled=maybe", 0, [](PlanterConfig& c) { c.mutable_srm()->set_gm_updates_enabled(true); },
       [](const PlanterConfig& c) { EXPECT_TRUE(c.srm().gm_updates_enabled()); }},
      {"srm_gm_updates_enabled=maybe", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.srm().has_gm_updates_enabled());
         EXPECT_FALSE(c.srm().gm_updates_enabled());
       }},
      {"krotor_flow_reducer_mode=Unknown", 0, kNoSetup, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_krotor()); }},
  });
}

TEST(PlanterSettingKeys, TheManualRateStateIsLeftOutOfTheDataLogBlock) {
  PlanterConfig config;
  std::string header;
  veltrin::config::write_config_header(&header, config, "", {"1.0", 1, 2});
  EXPECT_EQ(config_text_test::value_in(header, "vr_manual_state"), "(not written)");
  EXPECT_EQ(config_text_test::value_in(header, "krotor_quick_start_delay"), "2");
  EXPECT_EQ(planting_value(config, "vr_manual_state"), "Single");
}

TEST(PlanterSettingKeys, RateKeysReadAndWriteAsTheirFormsSay) {
  config_text_test::run_line_cases({
      {"saved_variable_rate_mode=4", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "saved_variable_rate_mode"), "4"); }},
      {"saved_variable_rate_mode=5\nsaved_variable_rate_mode=-1\nsaved_variable_rate_mode=Automatic\n"
       "saved_liquid_variable_rate_mode=\nsaved_liquid_manual_rate=1000000.5\nsaved_liquid_manual_rate=",
       0, kNoSetup, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_variable_rate()); }},
      {"saved_liquid_manual_rate=1000000", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(c.variable_rate().saved_liquid_manual_rate(), 1000000.0); }},
      {"saved_manual_population=34000|0,28000", 0, kNoSetup,
       [](const PlanterConfig& c) {
         const auto& sections = c.variable_rate().planting_drive_section();
         ASSERT_EQ(sections.size(), 2);
         EXPECT_EQ(sections.Get(0).tank_size(), 2);
         EXPECT_EQ(sections.Get(0).tank(0).manual_population(), 34000.0);
         EXPECT_EQ(sections.Get(1).tank_size(), 1);
         EXPECT_EQ(c.variable_rate().planting_serial_drive_size(), 0);
         EXPECT_EQ(c.variable_rate().sidedress_drive_section_size(), 0);
         EXPECT_EQ(planting_value(c, "saved_manual_population"),
                   "34000.000000|0.000000,28000.000000|0.000000,0.000000|0.000000,0.000000|0.000000,"
                   "0.000000|0.000000,0.000000|0.000000,0.000000,0.000000,0.000000,0.000000");
       }},
      {"saved_manual_population=2000000|-5,,1,2,3,4,5,6,7,8,9", 0, kNoSetup,
       [](const PlanterConfig& c) {
         const auto& rate = c.variable_rate();
         ASSERT_EQ(rate.planting_drive_section_size(), 6);
         ASSERT_EQ(rate.planting_drive_section(0).tank_size(), 2);
         EXPECT_FALSE(rate.planting_drive_section(0).tank(0).has_manual_population());
         EXPECT_FALSE(rate.planting_drive_section(0).tank(1).has_manual_population());
         EXPECT_EQ(rate.planting_drive_section(1).tank_size(), 0);
         ASSERT_EQ(rate.planting_serial_drive_size(), 4);
         EXPECT_EQ(rate.planting_serial_drive(3).manual_population(), 8.0);
       }},
      {"cal_status_radar_pulses=Calibrated\ncal_status_lift_switch=calibrated", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.sensors().radar().cal_status(), veltrin::config::PlanterConfig::CAL_STATUS_CALIBRATED);
         EXPECT_FALSE(c.sensors().has_lift());
       }},
      {"row_physical_outputs=0,1,x,54", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "row_physical_outputs"), "0,1,-1,-1"); }},
      {"custom_tk_row_map=63,64", 0,
       [](PlanterConfig& c) {
         for (int i = 0; i < 3; ++i) c.mutable_planter()->add_row_tk_output(7);
       },
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "custom_tk_row_map"), "63,7,7"); }},
      {"liquid_cal_revs=-3", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.variable_rate().has_liquid_cal_revs());
         EXPECT_EQ(c.variable_rate().liquid_cal_revs(), 10u);
       }},
  });
}

TEST(PlanterSettingKeys, ADataHeaderOfASidedressConfigurationFillsTheSidedressRates) {
  PlanterConfig config;
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  veltrin::config::read_data_header_line(&config, "saved_manual_population", "100|200,300");
  const auto& rate = config.variable_rate();
  EXPECT_EQ(rate.planting_drive_section_size(), 0);
  ASSERT_EQ(rate.sidedress_drive_section_size(), 2);
  EXPECT_EQ(rate.sidedress_drive_section(0).tank(1).manual_population(), 200.0);
  EXPECT_EQ(planter_written_value(config, "saved_manual_population", 1).substr(0, 33),
            "100.000000|200.000000,300.000000|");
}

TEST(PlanterSettingKeys, ARowMapReadsAtMostOneEntryPerRow) {
  std::string text = "row_physical_outputs=";
  for (int i = 0; i < 60; ++i) text += "1,";
  PlanterConfig config;
  config_text_test::read_planter_lines(&config, text, 0);
  EXPECT_EQ(config.swath_control().row_physical_output_size(), 54);
}

TEST(PlanterSettingKeys, InsecticideKeysReadAndWriteAsTheirFormsSay) {
  const auto sixteen_rows = [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(16); };
  config_text_test::run_line_cases({
      {"insecticide_set_points=2,20,-1,abc", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(planting_value(c, "insecticide_set_points"),
                   "2.000000,15.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000");
       }},
      {"insecticide_row_adjustment=1.5,-20,x", 0, kNoSetup,
       [](const PlanterConfig& c) {
         ASSERT_EQ(c.insecticide().row_adjustment_size(), 54);
         EXPECT_EQ(c.insecticide().row_adjustment(0), 1.5F);
         EXPECT_EQ(c.insecticide().row_adjustment(1), 0.0F);
       }},
      {"insecticide_rows_active=ACTIVE_ROWS_LEFT", 0, sixteen_rows,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.insecticide().rows_enabled(26));
         EXPECT_FALSE(c.insecticide().rows_enabled(27));
         EXPECT_EQ(planting_value(c, "insecticide_rows_enabled"),
                   "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16");
         EXPECT_EQ(planting_value(c, "insecticide_rows_active"), "ACTIVE_ROWS_LEFT");
       }},
      {"insecticide_rows_active=Left", 0,
       [](PlanterConfig& c) {
         c.mutable_insecticide()->set_rows_active(veltrin::config::PlanterConfig::ACTIVE_ROWS_ALL);
       },
       [](const PlanterConfig& c) { EXPECT_EQ(c.insecticide().rows_enabled_size(), 54); }},
      {"insecticide_rows_enabled=2, 4, 60", 0,
       [](PlanterConfig& c) {
         c.mutable_insecticide()->set_rows_active(veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
       },
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "insecticide_rows_enabled"), "2, 4"); }},
      {"insecticide_rows_enabled=2, 4", 0, kNoSetup, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_insecticide()); }},
      {"insecticide_section_rows_active=ACTIVE_ROWS_ODD|ACTIVE_ROWS_CUSTOM\ninsecticide_section_rows_enabled=|3", 0,
       sixteen_rows,
       [](const PlanterConfig& c) {
         ASSERT_EQ(c.insecticide().section_size(), 2);
         EXPECT_TRUE(c.insecticide().section(0).rows_enabled(52));
         EXPECT_EQ(planting_value(c, "insecticide_section_rows_enabled"), "1, 3, 5, 7, 9, 11, 13, 15|3");
       }},
      {"insecticide_section_product=12,\"Product A\",3,Maker X", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.insecticide().section(0).product().name(), "Product A");
         EXPECT_EQ(planting_value(c, "insecticide_section_product"), "12,Product A,3,Maker X|");
       }},
      {"insecticide_section_cal_mass=1.5|x|2", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(planting_value(c, "insecticide_section_cal_mass"), "1.500000|0.000000|2.000000");
       }},
      {"insecticide_meter_type=Veltrin\ninsecticide_system=other", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_insecticide()); }},
      {"insecticide_meter_type=SMARTBOX_LOW_FLOW", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "insecticide_meter_type"), "SMARTBOX_LOW_FLOW"); }},
      {"insecticide_enabled=maybe", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.insecticide().has_enabled());
         EXPECT_FALSE(c.insecticide().enabled());
       }},
  });
}

TEST(PlanterSettingKeys, AnInsecticideSectionWithoutProductIsWrittenWithItsDefaults) {
  PlanterConfig config;
  config.mutable_insecticide()->add_section();
  config.mutable_insecticide()->add_section()->mutable_product()->set_id(4);
  EXPECT_EQ(planting_value(config, "insecticide_section_product"), "-1,,-1,|4,,-1,|");
}

// The fields and sections of a product record are separated by "," and
// "|", so a name holding either is cut there when read back (kept).
TEST(PlanterSettingKeys, AProductNameIsCutAtASeparatorWhenReadBack) {
  PlanterConfig config;
  auto* product = config.mutable_insecticide()->add_section()->mutable_product();
  product->set_id(12);
  product->set_name("Acme, Inc");
  PlanterConfig read;
  config_text_test::read_planter_lines(
      &read, "insecticide_section_product=" + planting_value(config, "insecticide_section_product"), 0);
  EXPECT_EQ(read.insecticide().section(0).product().name(), "Acme");
}

TEST(PlanterSettingKeys, TimeStampsKeepEveryUnsignedValue) {
  config_text_test::run_line_cases({
      {"healthcheck_timestamp_kdose=4000000000", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.healthcheck_timestamps().kdose(), 4000000000u);
         EXPECT_EQ(planting_value(c, "healthcheck_timestamp_kdose"), "4000000000");
       }},
      {"healthcheck_timestamp_gps=1700000000", 0, kNoSetup,
       [](const PlanterConfig& c) { EXPECT_EQ(planting_value(c, "healthcheck_timestamp_gps"), "1700000000"); }},
      {"healthcheck_timestamp_gyro=abc\nhealthcheck_timestamp_gyro=-5", 0,
       [](PlanterConfig& c) { c.mutable_healthcheck_timestamps()->set_gyro(1234); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.healthcheck_timestamps().gyro(), 1234u); }},
      {"healthcheck_timestamp_lintrel=-5", 0, kNoSetup,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.healthcheck_timestamps().has_lintrel());
         EXPECT_EQ(c.healthcheck_timestamps().lintrel(), 0u);
       }},
  });
}

TEST(PlanterSettingKeys, AConfigurationWithoutTimeStampsWritesEveryOneAsZero) {
  const PlanterConfig config;
  std::string text;
  veltrin::config::write_planter_config_section(&text, config, 0);
  int stamps = 0;
  config_text_test::for_each_line(text, 1, [&stamps](std::string_view line) {
    if (line.starts_with("healthcheck_timestamp_")) {
      ++stamps;
      EXPECT_TRUE(line.ends_with("=0")) << line;
    }
  });
  EXPECT_EQ(stamps, 14);
}

}  // namespace
