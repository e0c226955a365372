// The display settings as text: the key table, the reader of one line with
// its defaults and device-local rules, and the writers.
#include "config/display/display_config_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "config/limits/value_limits.h"

namespace {

using veltrin::config::metric_units_shown;
using veltrin::config::TextBlock;

void reset_display_text_state() {
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  metric_units_shown.store(0);
}

class DisplayConfigTextTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_display_text_state(); }
  void TearDown() override { reset_display_text_state(); }
};

DisplayConfig current_display_text_record() {
  std::lock_guard lock(display_config_mutex);
  return display_config;
}

std::string display_text_written(const DisplayConfig& config, TextBlock block) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write_display_config_lines(file, config, block);
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The keys of the key=value lines of a text, in order.
std::vector<std::string> display_text_keys(const std::string& text) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) keys.push_back(line.substr(0, equals));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return keys;
}

TEST(DisplayConfigKeys, TheTableHoldsEveryKeyOnceWithItsBlocks) {
  const auto keys = display_config_keys();
  ASSERT_EQ(keys.size(), 54u);
  std::set<std::string> names;
  std::set<std::string> device_local;
  int in_file = 0;
  int in_data_log = 0;
  for (const DisplayConfigKey& row : keys) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(names.insert(row.key).second);
    EXPECT_NE(row.parse, nullptr);
    EXPECT_EQ(row.print != nullptr, row.in_file);
    if (row.in_data_log) {
      EXPECT_TRUE(row.in_file);
    }
    if (is_device_local(row)) device_local.insert(row.key);
    in_file += row.in_file ? 1 : 0;
    in_data_log += row.in_data_log ? 1 : 0;
    EXPECT_EQ(find_display_config_key(row.key), &row);
  }
  EXPECT_EQ(in_file, 52);
  EXPECT_EQ(in_data_log, 20);
  EXPECT_EQ(device_local,
            (std::set<std::string>{
                "warranty_shown", "backlight_mode", "manual_backlight_intensity", "automatic_backlight_adjustment",
                "capture_core_files", "last_software_update_result", "software_update_public_key",
                "software_update_server", "software_update_development_server",
                "software_update_use_development_server", "terravo_package_key", "terravo_package_iv",
                "motor_drive_access_code", "network_interfaces_folder", "monitor_config_folder"}));
  EXPECT_EQ(find_display_config_key("Display_Units"), nullptr);
}

TEST(DisplayConfigKeys, EachKeyStoresItsValueOrKeepsTheField) {
  struct Case {
    const char* key;
    const char* value;
    std::function<int(const DisplayConfig&)> field;
    int expected;
    bool taken;
  };
  const Case cases[] = {
      {"end_of_pass_summary_mode", "Entire Field", [](auto& c) { return c.end_of_pass_summary_mode; }, 2, true},
      {"end_of_pass_summary_mode", "\"Disabled\"", [](auto& c) { return c.end_of_pass_summary_mode; }, 0, true},
      {"end_of_pass_summary_mode", "Disabled\tlater", [](auto& c) { return c.end_of_pass_summary_mode; }, 0, true},
      {"end_of_pass_summary_mode", "entire field", [](auto& c) { return c.end_of_pass_summary_mode; }, 1, false},
      {"row_failure_details_mode", "Jump to Dash", [](auto& c) { return c.row_failure_details_mode; }, 1, true},
      {"show_row_details_on_failure", "Yes", [](auto& c) { return c.row_failure_details_mode; }, 0, true},
      {"show_row_details_on_failure", "yes", [](auto& c) { return c.row_failure_details_mode; }, 2, true},
      {"acres_display_mode", "Seed Spacing", [](auto& c) { return c.acres_display_mode; }, 3, true},
      {"acres_display_mode", "Seed Spacing extra", [](auto& c) { return c.acres_display_mode; }, 0, false},
      {"down_force_display_mode", "Average", [](auto& c) { return c.down_force_display_mode; }, 1, true},
      {"autoscroll_delay", "90", [](auto& c) { return c.autoscroll_delay; }, 90, true},
      {"autoscroll_delay", "1", [](auto& c) { return c.autoscroll_delay; }, 1, true},
      {"autoscroll_delay", "91", [](auto& c) { return c.autoscroll_delay; }, 5, false},
      {"autoscroll_delay", "0", [](auto& c) { return c.autoscroll_delay; }, 5, false},
      {"autoscroll_delay", "", [](auto& c) { return c.autoscroll_delay; }, 5, false},
      {"autoscroll_delay", "soon", [](auto& c) { return c.autoscroll_delay; }, 5, false},
      {"dashboard_autoscroll_mode", "Enabled", [](auto& c) { return c.dashboard_autoscroll_mode; }, 0, true},
      {"warranty_shown", "Yes", [](auto& c) { return c.warranty_shown; }, 1, true},
      {"warranty_shown", "yes", [](auto& c) { return c.warranty_shown; }, 0, true},
      {"saved_system_mode", "CalvexUltra", [](auto& c) { return c.saved_system_mode; }, 4, true},
      {"display_units", "Metric", [](auto& c) { return c.display_units; }, 1, true},
      {"display_units", "metric", [](auto& c) { return c.display_units; }, 0, false},
      {"population_chart_zoom_level", "3", [](auto& c) { return c.population_chart_zoom_level; }, 3, true},
      {"population_chart_zoom_level", "9", [](auto& c) { return c.population_chart_zoom_level; }, 1, false},
      {"quad_map_zoom_level", "4", [](auto& c) { return c.quad_map_zoom_level; }, 4, true},
      {"quad_map_zoom_level", "5", [](auto& c) { return c.quad_map_zoom_level; }, 1, false},
      {"kdose_meridox_chart_zoom_level", "40", [](auto& c) { return c.kdose_meridox_chart_zoom_level; }, 40, true},
      {"kdose_meridox_chart_zoom_level", "41", [](auto& c) { return c.kdose_meridox_chart_zoom_level; }, 1, false},
      {"backlight_mode", "Automatic", [](auto& c) { return c.backlight_mode; }, 1, true},
      {"manual_backlight_intensity", "0", [](auto& c) { return c.manual_backlight_intensity; }, 0, true},
      {"manual_backlight_intensity", "101", [](auto& c) { return c.manual_backlight_intensity; }, 100, false},
      {"automatic_backlight_adjustment", "-20", [](auto& c) { return c.automatic_backlight_adjustment; }, -20, true},
      {"automatic_backlight_adjustment", "-21", [](auto& c) { return c.automatic_backlight_adjustment; }, 0, false},
      {"dashboard_layout_without_map", "LargeMap", [](auto& c) { return c.dashboard_layout_without_map; }, 9, true},
      {"quad_non_map_button", "Memo", [](auto& c) { return c.quad_non_map_button; }, 16, true},
      {"quad_non_map_button", "memo", [](auto& c) { return c.quad_non_map_button; }, 5, false},
      {"quad_non_map_button", " Memo", [](auto& c) { return c.quad_non_map_button; }, 5, false},
      {"population_adjustment", "20000", [](auto& c) { return c.population_adjustment; }, 20000, true},
      {"population_adjustment", "1,000", [](auto& c) { return c.population_adjustment; }, 1000, true},
      {"population_adjustment", "20001", [](auto& c) { return c.population_adjustment; }, 500, false},
      {"population_adjustment", "0", [](auto& c) { return c.population_adjustment; }, 500, false},
      {"sidedress_lbp_display", "None", [](auto& c) { return c.sidedress_lbp_display; }, 2, true},
      {"planting_lbp_display", "None", [](auto& c) { return c.planting_lbp_display; }, 1, true},
      {"planting_lbp_display", "none", [](auto& c) { return c.planting_lbp_display; }, 0, false},
      {"planting_lbp_display", "\"None\"", [](auto& c) { return c.planting_lbp_display; }, 0, false},
      {"capture_core_files", "Yes", [](auto& c) { return c.capture_core_files; }, 1, true},
      {"default_config_diag_tables", "Yes", [](auto& c) { return c.default_config_diag_tables; }, 1, true},
      {"log_memory_stats", "Yes", [](auto& c) { return c.log_memory_stats; }, 1, true},
      {"use_new_pivot_modeling", "No", [](auto& c) { return c.use_new_pivot_modeling; }, 0, true},
      {"tank_swap_interval", "65535", [](auto& c) { return c.tank_swap_interval; }, 65535, true},
      {"tank_swap_interval", "65536", [](auto& c) { return c.tank_swap_interval; }, 0, false},
      {"tank_swap_interval", "-1", [](auto& c) { return c.tank_swap_interval; }, 0, false},
      {"streaming_coverage_mode", "Enabled", [](auto& c) { return c.streaming_coverage_mode; }, 1, true},
      {"rx_poly_processing_mode", "All Exterior", [](auto& c) { return c.rx_poly_processing_mode; }, 1, true},
      {"boundary_poly_processing_mode", "All Exterior", [](auto& c) { return c.boundary_poly_processing_mode; }, 1,
       true},
      {"kdose_multiple_products", "Yes", [](auto& c) { return c.kdose_multiple_products; }, 1, true},
      {"last_software_update_result", "2", [](auto& c) { return c.last_software_update_result; }, 2, true},
      {"last_software_update_result", "3", [](auto& c) { return c.last_software_update_result; }, 0, false},
      {"last_software_update_result", "-1", [](auto& c) { return c.last_software_update_result; }, 0, false},
      {"software_update_use_development_server", "Yes",
       [](auto& c) { return c.software_update_use_development_server; }, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    DisplayConfig record;
    EXPECT_EQ(apply_display_config_key(&record, c.key, c.value), c.taken);
    EXPECT_EQ(c.field(record), c.expected);
  }
}

TEST(DisplayConfigKeys, UnknownKeysAreNotTaken) {
  DisplayConfig record;
  EXPECT_FALSE(apply_display_config_key(&record, "no_such_key", "Yes"));
  EXPECT_FALSE(apply_display_config_key(&record, "", ""));
  EXPECT_TRUE(record.equals(display_config_defaults));
}

TEST(DisplayConfigKeys, TheUpdateKeyIsEmptyOrSixtyFourHexadecimalDigits) {
  const std::string key = "0123456789abcdefABCDEF0123456789abcdef0123456789abcdef0123456789";
  struct Case {
    std::string value;
    bool taken;
    std::string stored;
  };
  const Case cases[] = {
      {key, true, key},
      {" " + key + "\r", true, key},
      {"", true, ""},
      {key.substr(1), false, key},
      {key + "0", false, key},
      {"g" + key.substr(1), false, key},
      {"\"" + key.substr(2) + "\"", false, key},
  };
  EXPECT_EQ(display_config_defaults.software_update_public_key, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DisplayConfig record;
    record.software_update_public_key = key;
    EXPECT_EQ(apply_display_config_key(&record, "software_update_public_key", c.value), c.taken);
    EXPECT_EQ(record.software_update_public_key, c.stored);
  }
}

TEST(DisplayConfigKeys, ThePackageKeyAndIvAreEmptyOrWhole) {
  const std::string key = "00112233445566778899aabbccddeeFF";
  const std::string iv = "Iv-Of-16-Chars!!";
  struct Case {
    const char* setting;
    std::string value;
    bool taken;
    std::string stored;
  };
  const Case cases[] = {
      {"terravo_package_key", key, true, key},
      {"terravo_package_key", " " + key + "\r", true, key},
      {"terravo_package_key", "", true, ""},
      {"terravo_package_key", key.substr(1), false, key},
      {"terravo_package_key", key + "0", false, key},
      {"terravo_package_key", "x" + key.substr(1), false, key},
      {"terravo_package_iv", iv, true, iv},
      {"terravo_package_iv", "", true, ""},
      {"terravo_package_iv", iv.substr(1), false, iv},
      {"terravo_package_iv", iv + "x", false, iv},
      {"terravo_package_iv", "Iv-Of-16-Chars\t!", false, iv},
  };
  EXPECT_EQ(display_config_defaults.terravo_package_key, "");
  EXPECT_EQ(display_config_defaults.terravo_package_iv, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + "=" + c.value);
    DisplayConfig record;
    record.terravo_package_key = key;
    record.terravo_package_iv = iv;
    EXPECT_EQ(apply_display_config_key(&record, c.setting, c.value), c.taken);
    const std::string& stored =
        std::string(c.setting) == "terravo_package_key" ? record.terravo_package_key : record.terravo_package_iv;
    EXPECT_EQ(stored, c.stored);
  }
}

TEST(DisplayConfigKeys, TheMotorDriveAccessCodeIsOneToNineDigits) {
  struct Case {
    const char* value;
    bool taken;
    const char* stored;
  };
  const Case cases[] = {
      {"1234", true, "1234"},       {" 0042\r", true, "0042"}, {"123456789", true, "123456789"},
      {"1234567890", false, "9427"}, {"", false, "9427"},       {"12a4", false, "9427"},
      {"-1234", false, "9427"},
  };
  EXPECT_EQ(display_config_defaults.motor_drive_access_code, "9427");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DisplayConfig record;
    EXPECT_EQ(apply_display_config_key(&record, "motor_drive_access_code", c.value), c.taken);
    EXPECT_EQ(record.motor_drive_access_code, c.stored);
  }
  // Written into the configuration text, never into the data log.
  const DisplayConfigKey* row = find_display_config_key("motor_drive_access_code");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->in_file);
  EXPECT_FALSE(row->in_data_log);
}

TEST(DisplayConfigKeys, AnAccessCodeMatchesOnlyTheSameTextOfDigits) {
  struct Case {
    const char* typed;
    const char* configured;
    bool matches;
  };
  const Case cases[] = {
      {"9427", "9427", true},    {"09427", "09427", true}, {"9427", "09427", false}, {"09427", "9427", false},
      {"9427", "9428", false},   {"", "", false},          {"94a7", "94a7", false},  {"-9427", "-9427", false},
      {"1234567890", "1234567890", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.configured);
    EXPECT_EQ(access_code_matches(c.typed, c.configured), c.matches);
  }
}

TEST(DisplayConfigKeys, SystemFileFoldersStayBelowTheWorkingFolder) {
  struct Case {
    const char* value;
    bool taken;
    const char* stored;
  };
  const Case cases[] = {
      {"./etc/net", true, "./etc/net"},
      {" \"sys/network\" ", true, "sys/network"},
      {"/etc/network", false, "./etc/network"},
      {"../etc/network", false, "./etc/network"},
      {"./etc/../../x", false, "./etc/network"},
      {"./etc/..", false, "./etc/network"},
      {"", false, "./etc/network"},
      {"./a..b", true, "./a..b"},
  };
  EXPECT_EQ(display_config_defaults.network_interfaces_folder, "./etc/network");
  EXPECT_EQ(display_config_defaults.monitor_config_folder, "./etc/monitor2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DisplayConfig record;
    EXPECT_EQ(apply_display_config_key(&record, "network_interfaces_folder", c.value), c.taken);
    EXPECT_EQ(record.network_interfaces_folder, c.stored);
  }
  DisplayConfig record;
  EXPECT_FALSE(apply_display_config_key(&record, "monitor_config_folder", std::string(256, 'm')));
  EXPECT_TRUE(apply_display_config_key(&record, "monitor_config_folder", std::string(255, 'm')));
  EXPECT_EQ(record.monitor_config_folder, std::string(255, 'm'));
}

TEST(DisplayConfigKeys, TextValuesLoseQuotesAndAreCut) {
  DisplayConfig record;
  apply_display_config_key(&record, "time_zone", "\"Europe/Paris\"");
  EXPECT_EQ(record.time_zone, "Europe/Paris");
  apply_display_config_key(&record, "time_zone", std::string(120, 'z'));
  EXPECT_EQ(record.time_zone, std::string(99, 'z'));
  apply_display_config_key(&record, "time_zone", "America/Denver\r");
  EXPECT_EQ(record.time_zone, "America/Denver");

  apply_display_config_key(&record, "cultora_username", "  \"grower\"  ");
  EXPECT_EQ(record.cultora_username, "grower");
  apply_display_config_key(&record, "cultora_username", std::string(600, 'u'));
  EXPECT_EQ(record.cultora_username, std::string(500, 'u'));
  apply_display_config_key(&record, "cultora_username", "first\nsecond");
  EXPECT_EQ(record.cultora_username, "first");

  EXPECT_EQ(display_config_defaults.software_update_server, "");
  EXPECT_EQ(display_config_defaults.software_update_development_server, "");
  apply_display_config_key(&record, "software_update_server", " \"https://updates.example/orvane\"\r");
  EXPECT_EQ(record.software_update_server, "https://updates.example/orvane");
  apply_display_config_key(&record, "software_update_development_server", std::string(300, 'd'));
  EXPECT_EQ(record.software_update_development_server, std::string(255, 'd'));
}

TEST(DisplayConfigKeys, TheLayoutNameAlsoSetsTheLayoutWithoutMap) {
  struct Case {
    int8_t layout_before;
    const char* value;
    int8_t layout;
    int8_t without_map;
  };
  const Case cases[] = {
      {2, "6x2x2", 4, 4},          {5, "MediumMap", 8, 2},      {2, "LargeMap", 9, 9},
      {5, "no such layout", 5, 5}, {8, "no such layout", 8, 2}, {2, "CalvexUltra", 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DisplayConfig record;
    record.dashboard_layout = c.layout_before;
    apply_display_config_key(&record, "dashboard_layout", c.value);
    EXPECT_EQ(record.dashboard_layout, c.layout);
    EXPECT_EQ(record.dashboard_layout_without_map, c.without_map);
  }
}

TEST(DisplayConfigKeys, AutoscrollPagesAreSetByNameAndTheOthersCleared) {
  struct Case {
    const char* value;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"Population, Ride Quality", {0, 5}},
      {" Good Ride ,Live Seeds,Nimbrel", {5, 8, 9}},
      {"", {}},
      {"Unknown, Vacuum", {7}},
      {"\"SRI, kDose Product 2\"", {2, 11}},
      // Twelve items at most: the twelfth keeps the rest and names no page.
      {"SRI,SRI,SRI,SRI,SRI,SRI,SRI,SRI,SRI,SRI,SRI,Vacuum,Population", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DisplayConfig record;
    apply_display_config_key(&record, "autoscroll_pages", c.value);
    std::vector<int> set;
    for (int page = 0; page < kAutoscrollPageCount; ++page) {
      if (record.autoscroll_pages[static_cast<std::size_t>(page)] != 0) set.push_back(page);
    }
    EXPECT_EQ(set, c.pages);
  }
}

std::string display_text_tile_list(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

TEST(DisplayConfigKeys, TileListsFillTheirSlots) {
  const std::vector<std::string> seventeen = {"Population", "Singulation", "DownForce",    "Memo",    "SRI",
                                              "Vacuum",     "SkipsMults",  "RideQuality",  "Gyro",    "Network",
                                              "AcresA",     "AcresB",      "EconomicLoss", "Lintrel", "Velocity",
                                              "DateTime",   "Bogus"};
  DisplayConfig record;
  apply_display_config_key(&record, "dashboard_layout_6x4x4", display_text_tile_list(seventeen));
  const DashboardLayout expected_full = {2, 3, 4, 16, 7, 12, 6, 8, 36, 24, 21, 22, 11, 15, 48, 17, kTileBlank};
  EXPECT_EQ(record.dashboard_layouts[7], expected_full);

  // Sixteen names skip slot 4, which keeps its tile.
  std::vector<std::string> sixteen = seventeen;
  sixteen.erase(sixteen.begin() + 4);
  record = DisplayConfig();
  apply_display_config_key(&record, "dashboard_layout_6x2x2", display_text_tile_list(sixteen));
  DashboardLayout expected_skip = expected_full;
  expected_skip[4] = default_dashboard_layouts()[4][4];
  EXPECT_EQ(record.dashboard_layouts[4], expected_skip);

  // A short list leaves the later slots alone.
  record = DisplayConfig();
  apply_display_config_key(&record, "dashboard_layout_map", "Vacuum,  Nonsense ,Hidden");
  DashboardLayout expected_short = default_dashboard_layouts()[kLayoutMediumMap];
  expected_short[0] = 12;
  expected_short[1] = kTileBlank;
  expected_short[2] = 0;
  EXPECT_EQ(record.dashboard_layouts[kLayoutMediumMap], expected_short);

  // The test stand's list is read, never written.
  record = DisplayConfig();
  apply_display_config_key(&record, "dashboard_layout_calvex_ultra", "Memo");
  EXPECT_EQ(record.dashboard_layouts[kLayoutCalvexUltra][0], 16);
  EXPECT_EQ(display_text_written(record, TextBlock::kConfigText).find("calvex_ultra"), std::string::npos);
}

TEST(DisplayConfigKeys, TheFirstQuadListNamesTheNonMapButton) {
  struct Case {
    const char* key;
    const char* value;
    uint8_t button;
  };
  const Case cases[] = {
      {"dashboard_layout_4x2x2", "Population, Singulation, DownForce, Memo", 16},
      {"dashboard_layout_4x2x2", "Population, Singulation, DownForce, Map", 5},
      {"dashboard_layout_4x2x2", "Population, Singulation, DownForce, Bogus", kTileBlank},
      {"dashboard_layout_4x2x4", "Population, Singulation, DownForce, Memo", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    DisplayConfig record;
    apply_display_config_key(&record, c.key, c.value);
    EXPECT_EQ(record.quad_non_map_button, c.button);
  }
}

TEST_F(DisplayConfigTextTest, AFileWithoutDisplayKeysKeepsTheSettings) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.autoscroll_delay = 30;
    display_config.companion_comm_enabled = 0;
  }
  bool seen = false;
  read_display_config_key("sound_volume", "50", &seen, false);
  read_display_config_key("Autoscroll_Delay", "10", &seen, false);
  EXPECT_FALSE(seen);
  const DisplayConfig after = current_display_text_record();
  EXPECT_EQ(after.autoscroll_delay, 30);
  EXPECT_EQ(after.companion_comm_enabled, 0);
}

TEST_F(DisplayConfigTextTest, TheFirstKeyOfALoadRestoresTheDefaults) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.autoscroll_delay = 30;
    display_config.time_zone = "Europe/Paris";
    display_config.companion_comm_enabled = 0;
    display_config.quad_non_map_button = 16;
    display_config.dashboard_layouts[0][0] = 35;
  }
  bool seen = false;
  read_display_config_key("quad_map_zoom_level", "not a number", &seen, false);
  EXPECT_TRUE(seen);
  DisplayConfig after = current_display_text_record();
  EXPECT_TRUE(after.equals(display_config_defaults));
  EXPECT_EQ(after.companion_comm_enabled, 1);
  EXPECT_EQ(after.quad_non_map_button, display_config_defaults.quad_non_map_button);

  // Later keys of the same load build on what the load read.
  read_display_config_key("autoscroll_delay", "45", &seen, false);
  read_display_config_key("quad_map_zoom_level", "3", &seen, false);
  after = current_display_text_record();
  EXPECT_EQ(after.autoscroll_delay, 45);
  EXPECT_EQ(after.quad_map_zoom_level, 3);
}

TEST_F(DisplayConfigTextTest, AnImportKeepsTheDeviceLocalKeys) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.warranty_shown = 1;
    display_config.backlight_mode = 1;
    display_config.manual_backlight_intensity = 40;
    display_config.automatic_backlight_adjustment = -5;
    display_config.capture_core_files = 1;
    display_config.autoscroll_delay = 30;
    display_config.quad_map_zoom_level = 2;
  }
  bool seen = true;  // a load without the client/farm/field data
  const char* const lines[][2] = {
      {"warranty_shown", "No"},
      {"backlight_mode", "Manual"},
      {"manual_backlight_intensity", "90"},
      {"automatic_backlight_adjustment", "7"},
      {"capture_core_files", "No"},
      {"autoscroll_delay", "12"},
  };
  for (const auto& line : lines) read_display_config_key(line[0], line[1], &seen, true);
  const DisplayConfig after = current_display_text_record();
  EXPECT_EQ(after.warranty_shown, 1);
  EXPECT_EQ(after.backlight_mode, 1);
  EXPECT_EQ(after.manual_backlight_intensity, 40);
  EXPECT_EQ(after.automatic_backlight_adjustment, -5);
  EXPECT_EQ(after.capture_core_files, 1);
  EXPECT_EQ(after.autoscroll_delay, 12);    // taken from the file
  EXPECT_EQ(after.quad_map_zoom_level, 2);  // absent from the file: kept

  // The same lines of a full load are taken.
  seen = true;
  for (const auto& line : lines) read_display_config_key(line[0], line[1], &seen, false);
  EXPECT_EQ(current_display_text_record().manual_backlight_intensity, 90);
}

TEST_F(DisplayConfigTextTest, MetricUnitsSwitchTheValueLimitsAtOnce) {
  struct Case {
    const char* value;
    int system;
  };
  const Case cases[] = {{"metric", 0}, {"Metric", 1}, {"Imperial", 1}, {"English", 0}};
  bool seen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    read_display_config_key("display_units", c.value, &seen, false);
    EXPECT_EQ(metric_units_shown.load(), c.system);
    EXPECT_EQ(current_display_text_record().display_units, c.system);
  }
  // A record of its own leaves the process-wide unit system alone.
  DisplayConfig record;
  apply_display_config_key(&record, "display_units", "Metric");
  EXPECT_EQ(metric_units_shown.load(), 0);
}

TEST_F(DisplayConfigTextTest, TheSectionHoldsItsKeysInTableOrder) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write_display_config_section(file);
  std::fclose(file);
  const std::string text(buffer, size);
  std::free(buffer);

  ASSERT_EQ(text.rfind("[Display Configuration]\n", 0), 0u);
  std::vector<std::string> expected;
  for (const DisplayConfigKey& row : display_config_keys()) {
    if (row.in_file) expected.emplace_back(row.key);
  }
  EXPECT_EQ(display_text_keys(text), expected);
  EXPECT_EQ(expected.size(), 52u);
  EXPECT_EQ(text.find("show_row_details"), std::string::npos);
  EXPECT_NE(text.find("dashboard_layout_4x2x2=Population, Singulation, DownForce, GoodSpacing, Blank, Blank, "
                      "SkipsMults, Blank, Vacuum, Blank, RideQuality, Blank, EconomicLoss, Blank, Velocity, Blank, "
                      "Blank\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nautoscroll_pages=Population, Singulation, SRI, Down Force, Economic Loss, Good Ride, Good "
                      "Spacing, Vacuum, Nimbrel, Live Seeds, kDose Product 1, kDose Product 2\n"),
            std::string::npos);
  EXPECT_NE(text.find("\ntime_zone=America/Chicago\n"), std::string::npos);
  EXPECT_NE(text.find("\nplanting_lbp_display=Planting\n"), std::string::npos);
  EXPECT_NE(text.find("\ncultora_username=\n"), std::string::npos);
  EXPECT_NE(text.find("\nnetwork_interfaces_folder=./etc/network\nmonitor_config_folder=./etc/monitor2\n"),
            std::string::npos);
}

TEST_F(DisplayConfigTextTest, TheDataLogLinesAreTheTwentyMarkedKeys) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write_display_config_data_log(file);
  std::fclose(file);
  const std::string text(buffer, size);
  std::free(buffer);

  EXPECT_EQ(text.find('['), std::string::npos);
  const std::vector<std::string> expected = {"end_of_pass_summary_mode",
                                             "row_failure_details_mode",
                                             "acres_display_mode",
                                             "down_force_display_mode",
                                             "autoscroll_delay",
                                             "autoscroll_pages",
                                             "dashboard_autoscroll_mode",
                                             "saved_system_mode",
                                             "display_units",
                                             "time_zone",
                                             "population_chart_zoom_level",
                                             "quad_map_zoom_level",
                                             "kdose_meridox_chart_zoom_level",
                                             "backlight_mode",
                                             "manual_backlight_intensity",
                                             "automatic_backlight_adjustment",
                                             "use_new_pivot_modeling",
                                             "cultora_username",
                                             "rx_poly_processing_mode",
                                             "boundary_poly_processing_mode"};
  EXPECT_EQ(display_text_keys(text), expected);
}

TEST(DisplayConfigKeys, UnnamedValuesPrintAsTheTableSays) {
  DisplayConfig record;
  record.end_of_pass_summary_mode = 7;
  record.quad_non_map_button = 85;
  record.dashboard_layouts[0][0] = 84;
  record.autoscroll_pages.fill(0);
  record.tank_swap_interval = 65535;
  const std::string text = display_text_written(record, TextBlock::kConfigText);
  EXPECT_NE(text.find("end_of_pass_summary_mode=\n"), std::string::npos);
  EXPECT_NE(text.find("quad_non_map_button=\n"), std::string::npos);
  EXPECT_NE(text.find("dashboard_layout_4x2x2=Blank, Singulation,"), std::string::npos);
  EXPECT_NE(text.find("autoscroll_pages=\n"), std::string::npos);
  EXPECT_NE(text.find("tank_swap_interval=65535\n"), std::string::npos);
}

TEST_F(DisplayConfigTextTest, AWrittenSectionReadsBackIntoTheSameRecord) {
  DisplayConfig changed;
  changed.end_of_pass_summary_mode = 2;
  changed.row_failure_details_mode = 1;
  changed.acres_display_mode = 3;
  changed.down_force_display_mode = 1;
  changed.autoscroll_delay = 17;
  changed.autoscroll_pages = {1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  changed.dashboard_autoscroll_mode = 0;
  changed.warranty_shown = 1;
  changed.saved_system_mode = 3;
  changed.display_units = 1;
  changed.streaming_coverage_mode = 1;
  changed.time_zone = "America/Indiana/Indianapolis";
  changed.population_chart_zoom_level = 4;
  changed.quad_map_zoom_level = 3;
  changed.kdose_meridox_chart_zoom_level = 30;
  changed.backlight_mode = 1;
  changed.manual_backlight_intensity = 55;
  changed.automatic_backlight_adjustment = -12;
  changed.dashboard_layout = kLayoutMediumMap;
  changed.dashboard_layout_without_map = 6;
  changed.population_adjustment = 1250;
  changed.sidedress_lbp_display = 2;
  changed.planting_lbp_display = 1;
  changed.capture_core_files = 1;
  changed.default_config_diag_tables = 1;
  changed.log_memory_stats = 1;
  changed.use_new_pivot_modeling = 0;
  changed.rx_poly_processing_mode = 1;
  changed.boundary_poly_processing_mode = 1;
  changed.quad_non_map_button = 16;
  changed.cultora_username = "grower@example.com";
  changed.tank_swap_interval = 40000;
  changed.kdose_multiple_products = 1;
  changed.dashboard_layouts[0] = {2, 3, 4, 16, 1, 1, 6, 1, 12, 1, 8, 1, 11, 1, 48, 1, 35};
  changed.dashboard_layouts[5][9] = 42;
  changed.dashboard_layouts[kLayoutMediumMap][7] = 26;

  const std::string text = display_text_written(changed, TextBlock::kConfigText);
  bool seen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    read_display_config_key(line.substr(0, equals), line.substr(equals + 1), &seen, false);
    start = end + 1;
  }
  const DisplayConfig read = current_display_text_record();
  EXPECT_TRUE(read.equals(changed));
  EXPECT_EQ(read.quad_non_map_button, changed.quad_non_map_button);
  EXPECT_EQ(display_text_written(read, TextBlock::kConfigText), text);
}

}  // namespace
