// The PCS, Advanced, Down Force, WM and Fertility sections of the
// configuration text: what an empty configuration writes, each section
// written and read back, and the read rules of their keys.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/text/planter_lines.h"
#include "config/text/planter_keys/planter_text.h"

namespace {

using veltrin::config::KeyTable;
using veltrin::config::PlanterConfig;
using veltrin::config::TextBlock;

// The planter table is left out because that section has its own writer, which takes a mode. The
// tests that loop over this list join the sections in this order.
constexpr KeyTable kSections[] = {KeyTable::kPcs, KeyTable::kAdvanced, KeyTable::kDownForce, KeyTable::kWm,
                                  KeyTable::kFertility};

// Returns one section on its own, as the configuration text unless a test asks for the data log
// block.
std::string section_of(const PlanterConfig& config, KeyTable table, TextBlock block = TextBlock::kConfigText) {
  std::string text;
  veltrin::config::write_key_table_section(&text, table, config, block);
  return text;
}

// Blank lines are not counted, so spacing between lines does not affect the row counts compared
// below.
int key_lines(std::string_view text) {
  int lines = 0;
  config_text_test::for_each_line(text, 1, [&lines](std::string_view line) { lines += line.empty() ? 0 : 1; });
  return lines;
}

// value_in of the section's text.
std::string section_value(const PlanterConfig& config, KeyTable table, const std::string& key) {
  return config_text_test::value_in(section_of(config, table), key);
}

// Nothing is set in the message, so the expected values come from the defaults the writer sees.
// Lists with no entries still get a line, with nothing after the equals sign.
TEST(SectionText, AnEmptyConfigurationWritesTheSchemaDefaults) {
  const PlanterConfig empty;
  std::string text;
  for (const KeyTable table : kSections) text += section_of(empty, table);
  // Each text starts and ends with a newline, so it has to match a whole line. Otherwise a key
  // could match the tail of a longer key, or a value the start of a longer one, such as 50 within
  // 500.
  for (const char* line :
       {"\nwm_enabled=Yes\n", "\nwm_h_mode=Full Auto A\n", "\nwm_wg_percent_target=50\n",
        "\nwm_h_cyl_rod_diameter=1.750000\n", "\nwm_wg_mech_adv=10.100000\n", "\nvc_mode=Auto\n",
        "\nc_jc_min_ground_speed=0.500000\n", "\nc_jc_override_rows=\n", "\nc_jc_min_ground_speed_override=\n",
        "\nc_jc_ground_speed_offset_override=\n", "\nc_jc_ground_speed_gain_override=\n", "\nfertility_system=None\n",
        "\nfertility_kdose_no_seed_mode=No\n", "\nfertility_product_enabled=\n", "\nfertility_product_enabled_rows=\n",
        "\nfertility_product_flow_rate_adjustment_pct=\n", "\ndown_force_sensor_disabled=\n",
        "\ndown_force_control_enabled_rows=All\n", "\ngps_correction_mode=GPS Speed\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // These are searched without a leading newline, so a match anywhere in the text fails. They are
  // spellings that are read elsewhere in these tests but must not be written; "c_et_" stands for a
  // whole family of keys by its prefix.
  for (const char* key : {"fertility_product_swath_section_count=", "fertility_product_row_swath_section=",
                          "down_force_control_disabled=", "c_et_"}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  }
}

TEST(SectionText, EachSectionWritesItsRowsOfTheBlock) {
  const PlanterConfig empty;
  // Expected line counts for the two blocks. Down Force is the one section here where they differ:
  // the data log has 73 lines against 61, so 12 more.
  struct Count {
    KeyTable table;
    int config_text;
    int data_log;
  };
  for (const Count& c :
       {Count{KeyTable::kPcs, 23, 23}, Count{KeyTable::kAdvanced, 10, 10}, Count{KeyTable::kDownForce, 61, 73},
        Count{KeyTable::kWm, 27, 27}, Count{KeyTable::kFertility, 66, 66}}) {
    SCOPED_TRACE(veltrin::config::key_table_name(c.table));
    EXPECT_EQ(key_lines(section_of(empty, c.table, TextBlock::kConfigText)), c.config_text);
    EXPECT_EQ(key_lines(section_of(empty, c.table, TextBlock::kDataLog)), c.data_log);
  }
  // A row from the data log block is checked by name as well, since a count could still match if
  // one row were swapped for another. With nothing set it prints 0.
  EXPECT_NE(
      section_of(empty, KeyTable::kDownForce, TextBlock::kDataLog).find("\ndown_force_proportional_factor_stable=0\n"),
      std::string::npos);
}

// A key's operations are found by its text, so a row whose operations are
// missing or misspelled would silently not be written.
TEST(SectionText, EveryWrittenRowOfEveryKeyTableIsWritten) {
  const PlanterConfig empty;
  std::string text;
  // The planter section is added by its own writer in mode 0, because the loop over kSections does
  // not cover it while the check below goes through the planter table too.
  veltrin::config::write_planter_config_section(&text, empty, 0);
  for (const KeyTable table : kSections) text += section_of(empty, table);
  for (const KeyTable table : {KeyTable::kPlanter, KeyTable::kPcs, KeyTable::kAdvanced, KeyTable::kDownForce,
                               KeyTable::kWm, KeyTable::kFertility}) {
    for (const veltrin::config::LineKey& row : veltrin::config::line_keys(table)) {
      // Rows that have no print operation, or that belong to another block, are rightly absent
      // from this text, so they are skipped before the search.
      if (!row.has_print || !veltrin::config::writes_into(row, TextBlock::kConfigText)) continue;
      EXPECT_NE(text.find("\n" + std::string(row.key) + "="), std::string::npos) << row.key;
    }
  }
}

// A configuration with every section's settings away from the defaults.
PlanterConfig configured_sections() {
  PlanterConfig config;
  auto* control = config.mutable_planter_control();
  control->set_vacuum_control_enabled(false);
  control->set_vacuum_control_mode(veltrin::config::PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_MANUAL);
  control->set_vacuum_control_target(veltrin::config::PlanterConfig_PlanterControl::VACUUM_CONTROL_TARGET_AVG);
  control->set_vacuum1_control_manual_pct(12.5F);
  control->set_pressure_control_auto_target(7.25F);
  auto* vellox = config.mutable_vellox();
  vellox->set_ground_speed_min(1.25F);
  vellox->set_stop_when_lifted(true);
  vellox->set_soy_seeds_per_pound(2600);
  vellox->set_seed_detection_algorithm(veltrin::config::PlanterConfig_Vellox::SEED_ALGORITHM_SOY1);
  vellox->set_overspeed_flights_per_seed_min(3.5F);
  // Two overrides with the same settings but different rows, within the four that are read and
  // written.
  for (int row : {3, 9}) {
    auto* entry = vellox->add_row_override();
    entry->set_planter_row(row);
    entry->set_ground_speed_min(0.75F);
    entry->set_ground_speed_offset(-2.5F);
    entry->set_ground_speed_gain(8.125F);
  }
  auto* load = config.mutable_sensors()->mutable_load();
  load->set_auto_zero_mode(veltrin::config::PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_DISABLED);
  load->set_ground_contact_lost_lbs_threshold(30);
  // The text holds a fifth of this number, so it must be a multiple of 5 to survive: 85 is written
  // as 17 and read as 85, whereas 82 would come back as 80.
  load->set_ground_contact_lost_msec_threshold(85);
  for (int i = 0; i < 8; ++i) {
    auto* row = load->add_row();
    // The disabled sensors are written as row numbers counted from 1, so indexes 2 and 5 appear as
    // rows 3 and 6.
    row->set_enabled(i != 2 && i != 5);
    row->set_gain(0.07F);
    // Each row gets its own offset, so values that were shifted or swapped between rows would show
    // in the comparison.
    row->set_zero_offset(31000 + i);
  }
  config.mutable_sensors()->mutable_seed()->set_glimora_updates_enabled(false);
  // Depth rows are stored one below their number in the text: -1 is written as 0 and 11 as 12.
  for (int row : {-1, 11}) config.mutable_sensors()->mutable_depth()->add_row()->set_planter_row(row);
  config.mutable_gps()->set_correction_mode(veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_DISABLED);
  config.mutable_gps()->set_primary_packet(veltrin::config::PlanterConfig_GPS::GPS_PRIMARY_PACKET_FORCE_RMC);
  // A month past 12 is used on purpose, because the reader keeps the number as given and the round
  // trip has to keep it too.
  config.mutable_advanced()->set_planting_season_start_month(13);
  auto* down_force = config.mutable_down_force();
  down_force->set_log_kv_only(true);
  down_force->set_control_mode(veltrin::config::PlanterConfig_DownForce::CONTROL_MODE_CUSTOM);
  down_force->set_control_gain(veltrin::config::PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE);
  down_force->set_ground_contact_target(90);
  down_force->set_sensor_type(veltrin::config::PlanterConfig_DownForce::SENSOR_TYPE_CUSTOM);
  config.mutable_nimbrel()->set_compressor_type(veltrin::config::PlanterConfig_Nimbrel::COMPRESSOR_TYPE_ELECTRIC);
  config.mutable_nimbrel()->set_tank_pressure_zero_offset(-12);
  auto* kalvorn = config.mutable_kalvorn();
  kalvorn->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // The text names just the rows that are on, and reading makes the list as long as the highest of
  // them. The last entry must therefore be on: "1, 3, 5" restores five entries, but a trailing
  // false would be lost.
  for (bool on : {true, false, true, false, true}) kalvorn->add_row_enabled(on);
  kalvorn->set_enable_time(0.5F);
  // The ramp time is written in fifths, so 2.0 becomes the whole number 10 and comes back exactly.
  // A value between steps would be rounded and the comparison would fail.
  kalvorn->mutable_applied_force_test()->set_ramp_time(2.0F);
  kalvorn->mutable_applied_force_test()->set_hold_pressure(3000.0F);
  kalvorn->mutable_air_purge_test()->set_hold_time(12.5F);
  auto* wm = config.mutable_weight_management();
  wm->set_control_enabled(false);
  wm->set_hitch_mode(veltrin::config::PlanterConfig_WeightManagement::HITCH_MODE_FULL_AUTO_B);
  // A target above 100 has to survive the round trip as well.
  wm->set_wing_percent_target(150);
  wm->set_left_wing_force_cal_offset(-3.5F);
  wm->set_max_force_off_planter(1200.0F);
  auto* fertility = config.mutable_fertility();
  fertility->set_fertility_system(static_cast<veltrin::config::PlanterConfig_Fertility::FertilitySystem>(1));
  fertility->set_kdose_no_seed_mode(true);
  // Two products are as many as the section writes and reads; a third would be lost.
  for (int p = 0; p < 2; ++p) {
    auto* product = fertility->add_product();
    product->set_enabled(p == 0);
    // The empty second name checks that a blank list item does no harm. The blend name line alone
    // would not create the second product, because a trailing blank item adds none, but the other
    // keys do.
    product->set_blend_name(p == 0 ? "Starter" : "");
    // The count limits which sections a row may have: with 4, the stored indexes 0 to 3 are valid,
    // which is what the rows below use.
    product->set_section_count(4);
    for (int row = 0; row < 16; ++row) {
      // The first twelve rows go to sections 0 to 3 in threes, so row 7 gets 7 / 3 = 2, and the
      // last four get -1 for no section. Sixteen entries are needed because reading fills this
      // list to that length.
      product->add_row_section(row < 12 ? row / 3 : -1);
      product->add_row_adjustment(row * 0.5F);
    }
    product->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
    // The first product has rows 0, 3, 6 and so on, the second rows 1, 4, 7. Index 53 is off in
    // both, as 53 % 3 is 2, so the trailing false entries come back just because the reader fills
    // this list to 54. The Kalvorn list above has no such filling.
    for (int row = 0; row < 54; ++row) product->add_row_enabled(row % 3 == p);
    product->set_tank_volume(250.5F);
    product->set_pump_style(veltrin::config::PlanterConfig_Fertility_Product::PUMP_STYLE_CONSTANT_PWM);
    product->set_cal_mass(10.75);
    for (int s = 0; s < 4; ++s) product->add_section_manual_rate(5.0F + s);
    for (int r = 0; r < 3; ++r) product->add_liquid_rate(2.5F * r);
    // The free name is written in place of OTHER, so the pair must be set together to come back as
    // the same two fields.
    product->set_placement_hardware(veltrin::config::PlanterConfig_Fertility_Product::PLACEMENT_HARDWARE_OTHER);
    product->set_placement_hardware_name("Side bar");
    product->set_flow_rate_adjustment_pct(-7);
  }
  return config;
}

TEST(SectionText, EachSectionReadsBackAsWritten) {
  const PlanterConfig written = configured_sections();
  std::string text;
  for (const KeyTable table : kSections) text += section_of(written, table);
  // Reading starts from an empty configuration, so every setting has to come from the text; one
  // that is not written shows up as a difference instead of being hidden by an earlier value.
  PlanterConfig read;
  config_text_test::read_planter_lines(&read, text, 0);
  google::protobuf::util::MessageDifferencer differ;
  // Unset and default values count as equal here, but floats are still compared exactly, so the
  // fixture's numbers must survive being printed and parsed.
  differ.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
  std::string report;
  differ.ReportDifferencesToString(&report);
  EXPECT_TRUE(differ.Compare(read, written)) << report;
}

// Setup for cases that start from an empty configuration, where a has_ check shows whether a line
// stored anything.
const auto kEmpty = [](PlanterConfig&) {};

// The cases have the same four parts as a text, a mode, a setup and a check. Where a value is
// refused, the check asks whether the whole message is absent: a refused "auto" must not even
// create an empty planter control message.
TEST(SectionText, PcsKeysReadAsTheirRulesSay) {
  config_text_test::run_line_cases({
      {"vc_mode=auto", 0, kEmpty, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_planter_control()); }},
      {"vc_mode=Manual", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.planter_control().vacuum_control_mode(), 0); }},
      {"vc_enabled=yes", 0, kEmpty,
       [](const PlanterConfig& c) {
         // Lower-case "yes" counts as on for this key, unlike incab_module_expected, which stores
         // false for it. The rule belongs to the key and cannot be assumed from another one.
         EXPECT_TRUE(c.planter_control().has_vacuum_control_enabled());
         EXPECT_TRUE(c.planter_control().vacuum_control_enabled());
       }},
      {"c_jc_flights_per_seed_min=", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.vellox().overspeed_flights_per_seed_min(), -0.1F); }},
      {"c_jc_override_rows=3,5,7,9,11", 0, kEmpty,
       [](const PlanterConfig& c) {
         // At most four overrides are kept, so row 11 is dropped and index 3 holds row 9. The size
         // is asserted first because the next line reads that index.
         ASSERT_EQ(c.vellox().row_override_size(), 4);
         EXPECT_EQ(c.vellox().row_override(3).planter_row(), 9);
       }},
      {"c_jc_min_ground_speed_override=1.5", 0, kEmpty,
       [](const PlanterConfig& c) {
         // A speed given before any row list creates the override itself, with -1 as its row
         // because none has been named.
         ASSERT_EQ(c.vellox().row_override_size(), 1);
         EXPECT_FLOAT_EQ(c.vellox().row_override(0).ground_speed_min(), 1.5F);
         EXPECT_EQ(c.vellox().row_override(0).planter_row(), -1);
       }},
      {"c_jc_ground_speed_gain_override=x,2", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The unreadable "x" still makes an entry, which takes the fallback gain of 9.156, so the
         // 2 after it stays with the second override.
         ASSERT_EQ(c.vellox().row_override_size(), 2);
         EXPECT_FLOAT_EQ(c.vellox().row_override(0).ground_speed_gain(), 9.156F);
       }},
      {"vc_target=Unknown", 0, kEmpty, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_planter_control()); }},
      // The older spelling of the Vellox keys is read, and written anew.
      {"c_et_min_ground_speed=1.250000\nc_et_override_rows=4", 0, kEmpty,
       [](const PlanterConfig& c) {
         // Both older keys must land in the same fields as the newer ones, and the writer then
         // uses the newer prefix.
         EXPECT_FLOAT_EQ(c.vellox().ground_speed_min(), 1.25F);
         EXPECT_EQ(c.vellox().row_override(0).planter_row(), 4);
         EXPECT_EQ(section_value(c, KeyTable::kPcs, "c_jc_min_ground_speed"), "1.250000");
       }},
      {"c_et_planter_num_rows=12\nc_et_wm_enabled=No", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The older prefix works for the Vellox keys and not as a general alias: put before keys
         // of other sections it makes them unknown, and nothing is stored.
         EXPECT_FALSE(c.has_planter());
         EXPECT_FALSE(c.has_weight_management());
       }},
  });
}

TEST(SectionText, FiveOverridesAreWrittenAsFour) {
  PlanterConfig config;
  // The message can hold five overrides, but the line stops after four. These rows are written as
  // stored, without the shift by one that the depth rows get.
  for (int i = 0; i < 5; ++i) config.mutable_vellox()->add_row_override()->set_planter_row(i + 1);
  EXPECT_EQ(section_value(config, KeyTable::kPcs, "c_jc_override_rows"), "1,2,3,4");
}

// The first case sets the correction mode to its zero value beforehand, because "GPS Speed" is
// also what an empty configuration gives; without that setup, a line that was ignored would pass.
TEST(SectionText, AdvancedKeysReadAsTheirRulesSayAndAreSeen) {
  config_text_test::run_line_cases({
      {"gps_correction_mode=GPS Speed", 0, [](PlanterConfig& c) { c.mutable_gps()->set_correction_mode({}); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.gps().correction_mode(), 2); }},
      {"planting_season_start_month=13", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.advanced().planting_season_start_month(), 13u); }},
      {"planting_season_start_month=x", 0, kEmpty,
       [](const PlanterConfig& c) {
         // A month that is no number is stored as 1, and presence shows that it was set and not
         // just answered as a default.
         EXPECT_TRUE(c.advanced().has_planting_season_start_month());
         EXPECT_EQ(c.advanced().planting_season_start_month(), 1u);
       }},
      {"log_kv_only=Yes", 0, kEmpty, [](const PlanterConfig& c) { EXPECT_TRUE(c.down_force().log_kv_only()); }},
  });
  PlanterConfig config;
  bool planter_seen = false;
  bool advanced_seen = false;
  // A key from the WM section is read but leaves the advanced flag alone, so the flag tells which
  // section a key came from and not merely that a key was known.
  veltrin::config::read_planter_config_line(&config, "wm_enabled", "No", 0, &planter_seen, &advanced_seen);
  EXPECT_FALSE(advanced_seen);
  veltrin::config::read_planter_config_line(&config, "gps_correction_mode", "GPS speed", 0, &planter_seen,
                                            &advanced_seen);
  // The flag follows the key, not the value: "GPS speed" has the wrong case and stores nothing,
  // yet the line still counts as seen.
  EXPECT_TRUE(advanced_seen);
  EXPECT_FALSE(config.has_gps());
  EXPECT_FALSE(planter_seen);
}

TEST(SectionText, DownForceKeysReadAsTheirRulesSay) {
  // Every second row starts disabled, so the test can see that reading the disabled list also
  // switches rows back on.
  const auto eight_load_rows = [](PlanterConfig& c) {
    for (int i = 0; i < 8; ++i) c.mutable_sensors()->mutable_load()->add_row()->set_enabled(i % 2 == 0);
  };
  config_text_test::run_line_cases({
      {"down_force_control_mode=Heavy\ndown_force_control_gain=Aggressive", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The gain depends on the mode read before it. In Heavy mode "Aggressive" is stored as 1,
         // whereas the next case, in Custom mode, keeps it as 2. The presence check shows that the
         // 1 was stored and is no default.
         EXPECT_EQ(c.down_force().control_mode(), 2);
         EXPECT_EQ(c.down_force().control_gain(), 1);
         EXPECT_TRUE(c.down_force().has_control_gain());
       }},
      {"down_force_control_mode=Custom\ndown_force_control_gain=Aggressive", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.down_force().control_gain(), 2); }},
      {"down_force_sensor_type=Case IH Load Sensor", 0,
       [](PlanterConfig& c) {
         // The make decides which sensor types are accepted, so it has to be in place before the
         // sensor line is read.
         c.mutable_planter()->set_make(veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_CNH);
       },
       [](const PlanterConfig& c) { EXPECT_EQ(c.down_force().sensor_type(), 0); }},
      // A type the make does not allow becomes the make's first one.
      {"down_force_sensor_type=Deere Tessik Pin", 0,
       [](PlanterConfig& c) {
         c.mutable_planter()->set_make(veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_CNH);
       },
       [](const PlanterConfig& c) { EXPECT_EQ(c.down_force().sensor_type(), 0); }},
      {"down_force_sensor_type=custom", 0, kEmpty, [](const PlanterConfig& c) { EXPECT_FALSE(c.has_down_force()); }},
      {"down_force_kv_applied_force_test_ramp_time=50", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The text counts in fifths: 50 becomes 10.0 and is written as 50 again. The air purge
         // hold time further down has another ratio, where 40 gives 10.0.
         EXPECT_FLOAT_EQ(c.kalvorn().applied_force_test().ramp_time(), 10.0F);
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_kv_applied_force_test_ramp_time"), "50");
       }},
      {"down_force_kv_applied_force_test_ramp_time=x", 0,
       [](PlanterConfig& c) { c.mutable_kalvorn()->mutable_applied_force_test()->set_ramp_time(2.35F); },
       [](const PlanterConfig& c) {
         // The unreadable value leaves 2.35 in place. Five times that is 11.75, which is written
         // as the nearest whole number, 12.
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_kv_applied_force_test_ramp_time"), "12");
       }},
      {"down_force_kv_air_purge_test_hold_time=40", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.kalvorn().air_purge_test().hold_time(), 10.0F); }},
      {"down_force_loss_of_gc_time_threshold=16", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.sensors().load().ground_contact_lost_msec_threshold(), 80u); }},
      {"down_force_loss_of_gc_time_threshold=x", 0,
       [](PlanterConfig& c) { c.mutable_sensors()->mutable_load()->set_ground_contact_lost_msec_threshold(82); },
       [](const PlanterConfig& c) {
         // 82 is no multiple of 5, so writing loses the rest: 82 / 5 gives 16, which would read
         // back as 80.
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_loss_of_gc_time_threshold"), "16");
       }},
      // The stored count is five times the text's: the largest text that
      // fits is kept whole, one more wraps around (kept as it is).
      {"down_force_loss_of_gc_time_threshold=858993459", 0, kEmpty,
       [](const PlanterConfig& c) {
         // Five times 858993459 is 4294967295, the largest 32-bit unsigned value. In the next case
         // 858993460 gives 4294967300, which wraps past 4294967296 to 4.
         EXPECT_EQ(c.sensors().load().ground_contact_lost_msec_threshold(), 4294967295u);
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_loss_of_gc_time_threshold"), "858993459");
       }},
      {"down_force_loss_of_gc_time_threshold=858993460", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.sensors().load().ground_contact_lost_msec_threshold(), 4u); }},
      {"down_force_sensor_disabled=2,70,5", 0, eight_load_rows,
       [](const PlanterConfig& c) {
         // The list replaces the earlier state of the existing rows: 2 and 5 switch off indexes 1
         // and 4, and the other rows come on, including those the setup had off. Row 70 is ignored
         // and does not lengthen the list.
         ASSERT_EQ(c.sensors().load().row_size(), 8);
         for (int i = 0; i < 8; ++i) EXPECT_EQ(c.sensors().load().row(i).enabled(), i != 1 && i != 4) << i;
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_sensor_disabled"), "2, 5");
       }},
      {"down_force_sensor_gain=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,"
       "32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60",
       0, kEmpty, [](const PlanterConfig& c) { EXPECT_EQ(c.sensors().load().row_size(), 54); }},
      {"down_force_control_enabled_rows=1, 3, 5", 0, kEmpty,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
         // The list grows just to the highest row named, here 5, and the rows left out, 2 and 4,
         // are filled in as off.
         ASSERT_EQ(c.kalvorn().row_enabled_size(), 5);
         EXPECT_TRUE(c.kalvorn().row_enabled(4));
         EXPECT_FALSE(c.kalvorn().row_enabled(1));
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_control_enabled_rows"), "1, 3, 5");
       }},
      {"down_force_control_enabled_rows=Odd", 0, [](PlanterConfig& c) { c.mutable_kalvorn()->add_row_enabled(true); },
       [](const PlanterConfig& c) {
         // A named choice changes the enum and leaves the row list alone: the single entry from
         // the setup is still there and still on.
         EXPECT_EQ(c.kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_ODD);
         EXPECT_TRUE(c.kalvorn().row_enabled(0));
       }},
      {"down_force_control_disabled=", 0, [](PlanterConfig& c) { c.mutable_kalvorn()->add_row_enabled(false); },
       [](const PlanterConfig& c) {
         // An empty list of disabled rows means that all are enabled, so the row the setup had
         // switched off comes back on.
         EXPECT_EQ(c.kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_ALL);
         EXPECT_TRUE(c.kalvorn().row_enabled(0));
       }},
      {"down_force_control_disabled=3", 0, kEmpty,
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
         // This key names the rows that are off, the opposite of down_force_control_enabled_rows.
         // The list grows to row 3, which is off at index 2.
         ASSERT_EQ(c.kalvorn().row_enabled_size(), 3);
         EXPECT_FALSE(c.kalvorn().row_enabled(2));
       }},
      {"down_force_depth_sensor_active=0,12,60", 0, kEmpty,
       [](const PlanterConfig& c) {
         // 60 is out of range and dropped, while 0 is a valid entry stored as -1. The writer adds
         // the 1 back and gives "0,12".
         ASSERT_EQ(c.sensors().depth().row_size(), 2);
         EXPECT_EQ(c.sensors().depth().row(0).planter_row(), -1);
         EXPECT_EQ(c.sensors().depth().row(1).planter_row(), 11);
         EXPECT_EQ(section_value(c, KeyTable::kDownForce, "down_force_depth_sensor_active"), "0,12");
       }},
      {"down_force_air_spring_type=Down Only\ndown_force_down_airbag_count=4", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_nimbrel()); }},
      {"down_force_integral_factor_lift_aggressive=9", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The aggressive factors are the third set, so the two before it are created as well.
         // Their untouched values show the defaults, such as 5 for the first set's integral.
         ASSERT_EQ(c.nimbrel().control_factors_size(), 3);
         EXPECT_EQ(c.nimbrel().control_factors(2).integral_lift(), 9u);
         EXPECT_EQ(c.nimbrel().control_factors(0).integral_down(), 5u);
       }},
  });
}

// Values that cannot be used leave things as they were: the three bad hitch modes do not even
// create the message, and a negative wing target keeps the earlier 70.
TEST(SectionText, WmKeysReadAsTheirRulesSay) {
  config_text_test::run_line_cases({
      {"wm_enabled=No", 0, kEmpty,
       [](const PlanterConfig& c) {
         EXPECT_FALSE(c.weight_management().control_enabled());
         // There are two similar switches in this message, and the key must set the control one
         // without touching the auto mode one.
         EXPECT_FALSE(c.weight_management().has_auto_mode_enabled());
       }},
      {"wm_enabled=yes", 0, kEmpty,
       [](const PlanterConfig& c) {
         // This key takes "yes" in lower case as on, like vc_enabled and unlike
         // fertility_product_enabled.
         EXPECT_TRUE(c.weight_management().has_control_enabled());
         EXPECT_TRUE(c.weight_management().control_enabled());
       }},
      {"wm_h_mode=Full Auto B", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.weight_management().hitch_mode(), 2); }},
      {"wm_h_mode=Unknown\nwm_h_mode=\nwm_h_mode=full auto b", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_weight_management()); }},
      {"wm_wg_percent_target=-20", 0,
       [](PlanterConfig& c) { c.mutable_weight_management()->set_wing_percent_target(70); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.weight_management().wing_percent_target(), 70u); }},
  });
}

TEST(SectionText, FertilityKeysReadAsTheirRulesSay) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  // Gives one product a section count before the line is read, since the row sections are checked
  // against it.
  const auto four_sections = [](PlanterConfig& c) { c.mutable_fertility()->add_product()->set_section_count(4); };
  config_text_test::run_line_cases({
      {"fertility_product_enabled=Yes,No,Yes", 0, kEmpty,
       [](const PlanterConfig& c) {
         // A comma separates the products, and the third value is dropped because two are kept.
         // The "No" is stored as an explicit false, not left unset.
         ASSERT_EQ(c.fertility().product_size(), 2);
         EXPECT_TRUE(c.fertility().product(0).enabled());
         EXPECT_TRUE(c.fertility().product(1).has_enabled());
         EXPECT_FALSE(c.fertility().product(1).enabled());
       }},
      {"fertility_product_tank_volume=abc", 0, kEmpty,
       [](const PlanterConfig& c) {
         // An unreadable volume still creates the product and stores the fallback of 300.
         ASSERT_EQ(c.fertility().product_size(), 1);
         EXPECT_TRUE(c.fertility().product(0).has_tank_volume());
         EXPECT_FLOAT_EQ(c.fertility().product(0).tank_volume(), 300.0F);
       }},
      {"fertility_product_enabled=yes", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The lower-case word creates the product but sets nothing in it, so the size and the
         // missing field are both checked.
         ASSERT_EQ(c.fertility().product_size(), 1);
         EXPECT_FALSE(c.fertility().product(0).has_enabled());
       }},
      {"fertility_product_blend_name=A,", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.fertility().product_size(), 1); }},
      {"fertility_product_blend_name=,B", 0, kEmpty,
       [](const PlanterConfig& c) {
         // A blank item before a filled one does create its product, because the name "B" must
         // land on the second. The trailing blank in the previous case creates none.
         ASSERT_EQ(c.fertility().product_size(), 2);
         EXPECT_EQ(c.fertility().product(0).blend_name(), "");
         EXPECT_EQ(c.fertility().product(1).blend_name(), "B");
       }},
      {"fertility_product_row_section=1|1|2|2|3|3|4|4|5", 0, four_sections,
       [](const PlanterConfig& c) {
         const Product& p = c.fertility().product(0);
         // Within a product the rows are separated by bars. Nine are given and the list is filled
         // to 16.
         ASSERT_EQ(p.row_section_size(), 16);
         EXPECT_EQ(p.row_section(7), 3);
         // The ninth row asks for section 5 of 4, so it becomes -1, the same as the rows that were
         // not given. Text sections count from 1, so 4 is stored as 3 and -1 is written as 0.
         EXPECT_EQ(p.row_section(8), -1);
         EXPECT_EQ(section_value(c, KeyTable::kFertility, "fertility_product_row_section"),
                   "1|1|2|2|3|3|4|4|0|0|0|0|0|0|0|0");
       }},
      {"fertility_product_enabled_rows=Odd", 0, kEmpty,
       [](const PlanterConfig& c) {
         const Product& p = c.fertility().product(0);
         ASSERT_EQ(p.row_enabled_size(), 54);
         EXPECT_TRUE(p.row_enabled(14));
         EXPECT_FALSE(p.row_enabled(15));
         // Index 16 is row 17, an odd row, but it is off because the pattern stops at the
         // planter's row count, which is 16 when unset. The list itself still has 54 entries.
         EXPECT_FALSE(p.row_enabled(16));
       }},
      {"fertility_product_enabled_rows=Left", 0, [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(5); },
       [](const PlanterConfig& c) {
         // With an odd number of rows the middle one belongs to the left half: of 5 rows, 1 to 3
         // are on, which are indexes 0 to 2.
         EXPECT_TRUE(c.fertility().product(0).row_enabled(2));
         EXPECT_FALSE(c.fertility().product(0).row_enabled(3));
       }},
      {"fertility_product_enabled_rows=3|5", 0, kEmpty,
       [](const PlanterConfig& c) {
         const Product& p = c.fertility().product(0);
         // A list of rows stores the custom choice, 6, and switches on the indexes one below the
         // numbers given. It is written with bars, because a comma would start the next product.
         EXPECT_EQ(p.enabled_rows(), 6);
         EXPECT_TRUE(p.row_enabled(2));
         EXPECT_TRUE(p.row_enabled(4));
         EXPECT_FALSE(p.row_enabled(3));
         EXPECT_EQ(section_value(c, KeyTable::kFertility, "fertility_product_enabled_rows"), "3|5");
       }},
      {"fertility_product_liquid_rate=1|2|3|4|5|6|7|8|9", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.fertility().product(0).liquid_rate_size(), 8); }},
      {"fertility_product_pump_style=PWM D", 0, kEmpty,
       [](const PlanterConfig& c) {
         // "PWM D" is another accepted spelling of this style and is written back under its main
         // name. The next case shows that an unknown style leaves the field unset.
         EXPECT_EQ(c.fertility().product(0).pump_style(), 3);
         EXPECT_EQ(section_value(c, KeyTable::kFertility, "fertility_product_pump_style"), "Constant PWM");
       }},
      {"fertility_product_pump_style=Motor Speed Control", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.fertility().product(0).has_pump_style()); }},
      {"fertility_product_row_monitor_module=Meridox_1", 0, kEmpty,
       [](const PlanterConfig& c) {
         // Here too the name read differs from the name written: "Meridox_1" is stored as 1 and
         // comes out as "First".
         EXPECT_EQ(c.fertility().product(0).row_monitor_module(), 1);
         EXPECT_EQ(section_value(c, KeyTable::kFertility, "fertility_product_row_monitor_module"), "First");
       }},
      {"fertility_product_placement_hardware=Broadcast", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_EQ(c.fertility().product(0).placement_hardware(), 7); }},
      {"fertility_product_placement_hardware=My own bar", 0, kEmpty,
       [](const PlanterConfig& c) {
         // Hardware outside the known names is stored as 8 along with its own text, which is then
         // written in place of an enum name. "Broadcast" in the case before is known and stored as
         // 7.
         EXPECT_EQ(c.fertility().product(0).placement_hardware(), 8);
         EXPECT_EQ(section_value(c, KeyTable::kFertility, "fertility_product_placement_hardware"), "My own bar");
       }},
      {"fertility_product_swath_section_count=4\nfertility_product_row_swath_section=2|9", 0, kEmpty,
       [](const PlanterConfig& c) {
         // The swath spellings fill the same count and row sections as the other keys. The count
         // line has to come first here, as section 9 is refused against the 4 just read while 2 is
         // stored as 1.
         EXPECT_EQ(c.fertility().product(0).section_count(), 4u);
         EXPECT_EQ(c.fertility().product(0).row_section(0), 1);
         EXPECT_EQ(c.fertility().product(0).row_section(1), -1);
       }},
      {"fertility_system=Nothing\nfertility_kdose_no_seed_mode=yes", 0, kEmpty,
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_fertility()); }},
  });
}

TEST(SectionText, ThreeProductsAreWrittenAsTwo) {
  PlanterConfig config;
  // The offsets are 1, 2 and 3, so the written "1,2" shows that the first two products are kept
  // and the last is left out.
  for (int i = 0; i < 3; ++i) config.mutable_fertility()->add_product()->set_coverage_offset(i + 1);
  EXPECT_EQ(section_value(config, KeyTable::kFertility, "fertility_product_coverage_offset"), "1,2");
}

}  // namespace
