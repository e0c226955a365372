// The planter keys of the configuration text: each read rule over a table of
// lines, and the sections written and read back.
#include "config/text/planter_keys/planter_text.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/planter/planter_config_init.h"
#include "config/text/planter_lines.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_SwathControl;

// Each case runs on its own configuration: setup puts in the earlier state, the lines are read in
// the given mode, and check looks at the stored fields and often at the text written from them.
// Testing both sides catches a value that is stored well but printed wrongly, or the reverse.
TEST(PlanterText, EachKeyReadsAsItsRuleSays) {
  // The text may hold several lines joined by a newline. They are read in order into the same
  // configuration, so a later line meets what an earlier one left.
  struct Case {
    const char* lines;
    int mode;
    std::function<void(PlanterConfig&)> setup;
    std::function<void(const PlanterConfig&)> check;
  };
  const auto none = [](PlanterConfig&) {};
  const Case cases[] = {
      {"planter_num_rows=DB24", 0,
       [](PlanterConfig& c) { c.mutable_planter()->set_type(PlanterConfig_Planter::PLANTER_TYPE_CUSTOM); },
       [](const PlanterConfig& c) {
         // The type set beforehand wins over the DB prefix: the count 24 is taken, but the type
         // stays custom, so the value is written back as a bare "24". Without that setup the same
         // line gives the DB type and "DB24", as a later case shows.
         EXPECT_EQ(c.planter().num_rows(), 24u);
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_CUSTOM);
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_num_rows", 0), "24");
       }},
      // "24" is the name of the standard 24-row layout; "25" names none.
      {"planter_num_rows=24", 0,
       [](PlanterConfig& c) { c.mutable_planter()->set_type(PlanterConfig_Planter::PLANTER_TYPE_DB); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_STD); }},
      {"planter_num_rows=25", 0,
       [](PlanterConfig& c) { c.mutable_planter()->set_type(PlanterConfig_Planter::PLANTER_TYPE_DB); },
       [](const PlanterConfig& c) {
         // No layout is called "25", so the DB type gives way to custom while the count itself is
         // kept.
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_CUSTOM);
         EXPECT_EQ(c.planter().num_rows(), 25u);
       }},
      {"planter_num_rows=DB24", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_DB);
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_num_rows", 0), "DB24");
         // The per-row list is filled to 54 entries although the line names 24 rows.
         EXPECT_EQ(c.planter().row_active_size(), 54);
       }},
      {"planter_num_rows=1\nplanter_num_rows=55", 0, none,
       [](const PlanterConfig& c) {
         // Both 1 and 55 are refused as row counts, so the getters answer 16 rows and the standard
         // type.
         EXPECT_EQ(c.planter().num_rows(), 16u);
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_STD);
       }},
      {"planter_num_rows = 12\nPLANTER_NUM_ROWS=12", 0, none,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.planter().has_num_rows()); }},
      {"planter_row_spacing=5.9\nplanter_row_spacing=240.1", 0, none,
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.planter().row_spacing(), 30); }},
      {"planter_row_spacing=240", 0, none,
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.planter().row_spacing(), 240); }},
      {"planter_drive_system=kSort", 0, none,
       [](const PlanterConfig& c) {
         // More than one spelling can lead to the same drive system. Reading keeps the enum value,
         // not the spelling, so "kSort" comes back out as "kPrism Select".
         EXPECT_EQ(c.planter().drive_system(), PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_drive_system", 0), "kPrism Select");
       }},
      {"planter_drive_system=Acme Drive", 0, none,
       [](const PlanterConfig& c) {
         // A name outside the known ones is stored as OTHER together with its text. The text then
         // takes the place of the enum name under planter_drive_system, and the separate name key
         // gets no line.
         EXPECT_EQ(c.planter().drive_system(), PlanterConfig_Planter::DRIVE_SYSTEM_OTHER);
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_drive_system", 0), "Acme Drive");
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_drive_system_name", 0), "(not written)");
       }},
      {"planter_make=custom", 0, none, [](const PlanterConfig& c) { EXPECT_FALSE(c.planter().has_make()); }},
      {"planter_make=Kinze", 0,
       [](PlanterConfig& c) {
         // A sensor type belonging to another make is put in first, so the check can tell whether
         // reading the make replaces it.
         c.mutable_down_force()->set_sensor_type(PlanterConfig_DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.down_force().sensor_type(), PlanterConfig_DownForce::SENSOR_TYPE_KINZE_TESSIK_LINK);
         // Taking the make also fills the load sensor rows to 54, so this key changes more than
         // the planter message.
         EXPECT_EQ(c.sensors().load().row_size(), 54);
       }},
      {"planter_make=kinze", 0,
       [](PlanterConfig& c) {
         c.mutable_down_force()->set_sensor_type(PlanterConfig_DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR);
       },
       [](const PlanterConfig& c) {
         // The lower-case make is not recognised, so the sensor type from the setup survives. Here
         // the match depends on case.
         EXPECT_EQ(c.down_force().sensor_type(), PlanterConfig_DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR);
       }},
      {"planter_make=Custom", 0, none,
       [](const PlanterConfig& c) { EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_CUSTOM); }},
      {"planter_model=A\tB", 0, none, [](const PlanterConfig& c) { EXPECT_EQ(c.planter().model(), "A"); }},
      {"planter_active_rows=1, 3, 60, x", 0, none,
       [](const PlanterConfig& c) {
         // 60 lies past the last possible row and "x" is no number. Both are dropped without
         // spoiling the rest, which leaves rows 1 and 3 as a custom choice.
         EXPECT_EQ(c.planter().active_rows(), veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_active_rows", 0), "1, 3");
       }},
      {"planter_effective_planter_width=48", 1, none,
       [](const PlanterConfig& c) {
         // Mode 1 sends the same key to the sidedress message, and the planter's own width must
         // stay unset. The value has to be written in mode 1 too, so that it is looked up where it
         // was stored.
         EXPECT_FLOAT_EQ(c.sidedress().effective_width(), 48);
         EXPECT_FALSE(c.planter().has_effective_planter_width());
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_effective_planter_width", 1), "48.000000");
       }},
      {"planter_num_rows=12", 1, none, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_planter()); }},
      {"tractor_hitch_offset=3.5,0,0", 0, none,
       [](const PlanterConfig& c) {
         // The stored x is kept negative: 3.5 becomes -3.5, while the next case shows -2 staying
         // -2, so the sign is forced and not flipped. That case also shows 250.5 being refused,
         // with the earlier -2 kept.
         EXPECT_FLOAT_EQ(c.tractor().hitch_offset().x(), -3.5f);
         EXPECT_EQ(config_text_test::planter_written_value(c, "tractor_hitch_offset", 0), "-3.500000,0.000000,0.000000");
       }},
      {"tractor_hitch_offset=-2,0,0\ntractor_hitch_offset=250.5,0,0", 0, none,
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.tractor().hitch_offset().x(), -2); }},
      {"planter_offset=1,2,3", 1, none,
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.sidedress().wheel_offset().y(), 2);
         EXPECT_FALSE(c.planter().has_planter_offset());
       }},
      {"planter_row_y_offset=Custom:-15,15", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.planter().row_y_offset_custom_table());
         // Two offsets are given and the list is filled to 54 with zeros. The size is asserted
         // because reading an entry past the end of a repeated field would be invalid.
         ASSERT_EQ(c.planter().row_y_offset_size(), 54);
         EXPECT_FLOAT_EQ(c.planter().row_y_offset(0), -15);
         EXPECT_FLOAT_EQ(c.planter().row_y_offset(1), 15);
         EXPECT_FLOAT_EQ(c.planter().row_y_offset(53), 0);
         // The written value runs on through the remaining rows, so just its first 26 characters
         // are compared. They end one zero short of the sixth decimal of the second offset.
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_row_y_offset", 0).substr(0, 26), "Custom:-15.000000,15.00000");
       }},
      {"tractor_make=Custom", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.tractor().make(), veltrin::config::PlanterConfig_Tractor::TRACTOR_MAKE_OTHER);
         EXPECT_EQ(config_text_test::planter_written_value(c, "tractor_make", 0), "Custom");
       }},
      {"lnm1_expected=Yes\nincab_module_expected=yes", 0, none,
       [](const PlanterConfig& c) {
         // The key numbered 1 fills index 1, so a false entry has to be added before it at index
         // 0.
         ASSERT_EQ(c.lintrel().expected_size(), 2);
         EXPECT_FALSE(c.lintrel().expected(0));
         EXPECT_TRUE(c.lintrel().expected(1));
         EXPECT_FALSE(c.advanced().incab_module_expected());
         // The lower-case "yes" is not ignored: it is stored as an explicit false, which presence
         // alone can show.
         EXPECT_TRUE(c.advanced().has_incab_module_expected());
       }},
      {"population_set_point_3=34,000", 0, none,
       [](const PlanterConfig& c) {
         // Set point 3 is index 2, so the list grows to three entries. The comma in "34,000" is
         // read as a thousands separator and not as the end of the number.
         ASSERT_EQ(c.population().set_point_size(), 3);
         EXPECT_EQ(c.population().set_point(2), 34000);
         // A set point past the end of the list is written as zero and not left out.
         EXPECT_EQ(config_text_test::planter_written_value(c, "population_set_point_8", 0), "0.000000");
       }},
      {"population_assigned_rows_1=2, 4, 60\npopulation_assigned_rows_3=Hybrid B", 0, none,
       [](const PlanterConfig& c) {
         // Row 60 is dropped from the first list. A value that is no row list is kept as a name,
         // and sets that were given nothing are written as "None", both between filled ones and
         // after them.
         EXPECT_EQ(config_text_test::planter_written_value(c, "population_assigned_rows_1", 0), "2, 4");
         EXPECT_EQ(config_text_test::planter_written_value(c, "population_assigned_rows_2", 0), "None");
         EXPECT_EQ(config_text_test::planter_written_value(c, "population_assigned_rows_3", 0), "Hybrid B");
         EXPECT_EQ(config_text_test::planter_written_value(c, "population_assigned_rows_4", 0), "None");
       }},
      {"variable_rate_control_state=Seeding,Enabled", 1, none,
       [](const PlanterConfig& c) {
         // In mode 1 the states go to the sidedress sections and the planting list stays empty.
         // "Enabled" is stored as the same state as "Seeding", so both are written as "Seeding".
         ASSERT_EQ(c.variable_rate().sidedress_drive_section_size(), 2);
         EXPECT_EQ(c.variable_rate().planting_drive_section_size(), 0);
         EXPECT_EQ(config_text_test::planter_written_value(c, "variable_rate_control_state", 1), "Seeding,Seeding");
       }},
      {"variable_rate_use_current_pop=Yes,No,No,No,No,No,No,No,No,Yes", 0, none,
       [](const PlanterConfig& c) {
         // One list feeds two kinds of drive: the first six values go to the drive sections and
         // the other four to the serial drives. The tenth value, "Yes", therefore lands at serial
         // index 3.
         EXPECT_EQ(c.variable_rate().planting_drive_section_size(), 6);
         ASSERT_EQ(c.variable_rate().planting_serial_drive_size(), 4);
         EXPECT_TRUE(c.variable_rate().planting_serial_drive(3).use_current_population());
       }},
      {"variable_rate_default_population=1|2,3", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_EQ(config_text_test::planter_written_value(c, "variable_rate_default_population", 0), "1.000000|2.000000,3.000000");
       }},
      {"variable_rate_serial_control_state=Enabled,Unknown,Enabled", 0, none,
       [](const PlanterConfig& c) {
         // "Unknown" still takes up its place, leaving an entry with no state, so the third value
         // keeps its index.
         ASSERT_EQ(c.variable_rate().planting_serial_drive_size(), 3);
         EXPECT_FALSE(c.variable_rate().planting_serial_drive(1).has_state());
       }},
      {"planter_row_rate_control_section=10,-2,9,-1", 0, none,
       [](const PlanterConfig& c) {
         // Out-of-range sections become -1 in place: 10 and -2 are replaced while 9 stays third.
         // Dropping them would move later rows to the wrong section.
         EXPECT_EQ(config_text_test::planter_written_value(c, "planter_row_rate_control_section", 0), "-1,-1,9,-1");
       }},
      {"variable_rate_population_target_reduction=12.5%", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_EQ(config_text_test::planter_written_value(c, "variable_rate_population_target_reduction", 0), "12.500000%");
       }},
      {"swath_control_style=Driveline Disconnects\nswath_clutch_type=3 Output Harness\nswath_section_count=4", 0, none,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.swath_control().has_section_count()); }},
      {"swath_control_style=Driveline Disconnects\nswath_section_count=54", 0, none,
       [](const PlanterConfig& c) { EXPECT_EQ(c.swath_control().section_count(), 54u); }},
      {"swath_section_count=55", 0, none,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.swath_control().has_section_count()); }},
      {"swath_timing_calibration_mode=Auto", 0, none,
       [](const PlanterConfig& c) {
         // "Auto" ends in the prompt mode, and so does "Enabled" in the next case.
         EXPECT_EQ(c.swath_control().timing_cal_mode(), PlanterConfig_SwathControl::TIMING_CAL_MODE_PROMPT);
       }},
      {"swath_timing_calibration_mode=Enabled", 0, none,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.swath_control().timing_cal_mode(), PlanterConfig_SwathControl::TIMING_CAL_MODE_PROMPT);
       }},
      {"planter_row_swath_section=3,x", 0, none,
       [](const PlanterConfig& c) { EXPECT_EQ(config_text_test::planter_written_value(c, "planter_row_swath_section", 0), "3,-1"); }},
      {"lift_switch_planting_percentage=none", 0, none,
       [](const PlanterConfig& c) { EXPECT_TRUE(c.sensors().lift().has_planting_percentage()); }},
  };
  for (const Case& c : cases) {
    // The checks are lambdas, so a failure would point into the table alone; the trace adds the
    // text and mode being run.
    SCOPED_TRACE(std::string(c.lines) + " in mode " + std::to_string(c.mode));
    PlanterConfig config;
    c.setup(config);
    config_text_test::read_planter_lines(&config, c.lines, c.mode);
    c.check(config);
  }
}

TEST(PlanterText, EveryPointSetIsWrittenWithSixDecimals) {
  PlanterConfig config;
  // A quarter is exact in binary, so the six printed decimals can be compared as text with no
  // rounding.
  for (int i = 0; i < 8; ++i) config.mutable_population()->add_set_point(30000.25 + i);
  for (int k = 1; k <= 8; ++k) {
    // Keys count from 1 and the list from 0: key 3 reads index 2 and must give 30002.250000.
    EXPECT_EQ(config_text_test::planter_written_value(config, "population_set_point_" + std::to_string(k), 0),
              std::to_string(30000 + k - 1) + ".250000");
  }
}

TEST(PlanterText, TheFactoryConfigurationReadsBackUnchangedInBothModes) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    PlanterConfig factory;
    veltrin::config::initialise_planter_config(&factory, false);
    std::string text;
    veltrin::config::write_planter_config_section(&text, factory, mode);
    // Reading starts from a copy of the factory settings, so a setting with no line in the text
    // keeps its value. The test shows that the written lines change nothing, not that they hold
    // every setting.
    PlanterConfig read = factory;
    config_text_test::read_planter_lines(&read, text, mode);
    // Both module switches are always written, so both entries are read
    // where they are taken: in the planter section.
    while (mode == 0 && factory.lintrel().expected_size() < 2) factory.mutable_lintrel()->add_expected(false);
    // The insecticide lists are written whole and read back at full length
    // from the planter section.
    if (mode == 0) {
      auto* insecticide = factory.mutable_insecticide();
      // Resize pads with the given zero, or cuts if longer, so the expected lists get the lengths
      // that reading produces: 8 set points and 54 rows.
      insecticide->mutable_set_point()->Resize(8, 0.0);
      insecticide->mutable_row_adjustment()->Resize(54, 0.0F);
      insecticide->mutable_rows_enabled()->Resize(54, false);
      insecticide->mutable_non_seeding_row_enabled()->Resize(54, false);
    }
    google::protobuf::util::MessageDifferencer differ;
    // With EQUIVALENT an unset field equals one set to its default, so a reader that stores a
    // default explicitly causes no difference.
    differ.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
    std::string report;
    differ.ReportDifferencesToString(&report);
    EXPECT_TRUE(differ.Compare(read, factory)) << report;
  }
}

// The flags are shared by both calls, so the mode 1 result must be checked before the second call
// sets planter_seen. The same key and value count as a planter match in mode 0 but not in mode 1.
TEST(PlanterText, ALineFromAnotherSectionTableIsTakenWithoutAPlanterMatch) {
  PlanterConfig config;
  bool planter_seen = false;
  bool advanced_seen = false;
  veltrin::config::read_planter_config_line(&config, "planter_num_rows", "12", 1, &planter_seen, &advanced_seen);
  EXPECT_FALSE(planter_seen);
  veltrin::config::read_planter_config_line(&config, "planter_num_rows", "12", 0, &planter_seen, &advanced_seen);
  EXPECT_TRUE(planter_seen);
  EXPECT_EQ(config.planter().num_rows(), 12u);
}

}  // namespace
