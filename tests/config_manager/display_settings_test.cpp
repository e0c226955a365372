// The display setting operations: ranges, saves, the unit switch, the
// polygon modes' announcements and the companion switch.
#include "config_manager/display_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "config/change_set/config_events.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "config_manager/companion_comm.h"
#include "config_manager/config_saver.h"
#include "manager_test_support.h"
#include "support/debug_log_lines.h"
#include "support/published_events.h"

namespace config_test {
namespace {

using veltrin::config::metric_units_shown;

// The stand-in store, counting the announcements of the selected field.
class DisplaySettingsStore : public FakeCffStore {
 public:
  void publish_selected_field(bool force) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (force) ++forced_;
  }
  int take_forced() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(forced_, 0);
  }

 private:
  std::mutex mutex_;
  int forced_ = 0;
};

struct DisplaySettingsConfigPayload {
  ThreadComm::ConfigData operator()(veltrin::event::ConfigDataEvent& event) const { return event.data(); }
};
struct DisplaySettingsDisplayPayload {
  DisplayConfig operator()(veltrin::event::DisplayConfigEvent& event) const { return event.config(); }
};

void reset_display_settings_state() {
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  metric_units_shown.store(0);
  ThreadComm::set_companion_comm_active(true);
}

DisplayConfig display_settings_now() {
  DisplayConfig copy;
  get_display_config(&copy);
  return copy;
}

class DisplaySettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    reset_display_settings_state();
    ManagerTest::SetUp();
    ThreadComm::set_client_farm_field_files(&counting_store_);
    load_factory_defaults();
    drain_everything();
    take_log_lines();
    counting_store_.take_forced();
  }
  void TearDown() override {
    ManagerTest::TearDown();
    reset_display_settings_state();
  }

  // Every save ends with one screenshot-delay packet to the GUI.
  static int saves() { return static_cast<int>(take_posted_packets().screenshot_delays.size()); }

  DisplaySettingsStore counting_store_;
};

TEST_F(DisplaySettingsTest, EachSetterTakesItsRangeAndSavesWhatItTakes) {
  using Setter = std::function<bool(int)>;
  using Getter = std::function<int(const DisplayConfig&)>;
  struct Case {
    const char* name;
    Setter set;
    Getter get;
    int minimum;
    int maximum;
  };
  const Case cases[] = {
      {"end of pass", [](int v) { return ThreadComm::set_end_of_pass_summary_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.end_of_pass_summary_mode; }, 0, 2},
      {"row failure", [](int v) { return ThreadComm::set_row_failure_details_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.row_failure_details_mode; }, 0, 2},
      {"acres", [](int v) { return ThreadComm::set_acres_display_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.acres_display_mode; }, 0, 3},
      {"down force", [](int v) { return ThreadComm::set_down_force_display_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.down_force_display_mode; }, 0, 1},
      {"autoscroll delay", [](int v) { return ThreadComm::set_autoscroll_delay(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.autoscroll_delay; }, 1, 90},
      {"autoscroll mode", [](int v) { return ThreadComm::set_dashboard_autoscroll_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.dashboard_autoscroll_mode; }, 0, 1},
      {"system mode", [](int v) { return ThreadComm::set_saved_system_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.saved_system_mode; }, 0, 4},
      {"units", [](int v) { return ThreadComm::set_display_units(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.display_units; }, 0, 1},
      {"quad map zoom", [](int v) { return ThreadComm::set_quad_map_zoom_level(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.quad_map_zoom_level; }, 1, 4},
      {"sidedress LBP", [](int v) { return ThreadComm::set_sidedress_lbp_display(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.sidedress_lbp_display; }, 0, 2},
      {"planting LBP", [](int v) { return ThreadComm::set_planting_lbp_display(static_cast<int8_t>(v), nullptr); },
       [](const DisplayConfig& c) { return c.planting_lbp_display; }, 0, 1},
      {"multiple products", [](int v) { return ThreadComm::set_kdose_multiple_products(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.kdose_multiple_products; }, 0, 1},
      {"population adjustment", [](int v) { return ThreadComm::set_population_adjustment(v, true); },
       [](const DisplayConfig& c) { return c.population_adjustment; }, 1, 20000},
      {"streaming coverage", [](int v) { return ThreadComm::set_streaming_coverage_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.streaming_coverage_mode; }, 0, 1},
      {"prescription polygons", [](int v) { return ThreadComm::set_rx_poly_processing_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.rx_poly_processing_mode; }, 0, 1},
      {"boundary polygons", [](int v) { return ThreadComm::set_boundary_poly_processing_mode(static_cast<int8_t>(v)); },
       [](const DisplayConfig& c) { return c.boundary_poly_processing_mode; }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = c.get(display_settings_now());
    EXPECT_FALSE(c.set(c.minimum - 1));
    EXPECT_FALSE(c.set(c.maximum + 1));
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(c.get(display_settings_now()), before);
    for (int value : {c.maximum, c.minimum, c.minimum}) {  // the same value again saves too
      EXPECT_TRUE(c.set(value));
      EXPECT_EQ(saves(), 1);
      EXPECT_EQ(c.get(display_settings_now()), value);
    }
  }
}

TEST_F(DisplaySettingsTest, PopulationAdjustmentSavesOnlyWhenAsked) {
  EXPECT_TRUE(ThreadComm::set_population_adjustment(750, false));
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(display_settings_now().population_adjustment, 750);
  EXPECT_FALSE(ThreadComm::set_population_adjustment(0, false));
  EXPECT_EQ(display_settings_now().population_adjustment, 750);
}

TEST_F(DisplaySettingsTest, ZoomLevelsCycleThroughTheirSteps) {
  struct Case {
    const char* name;
    std::function<bool()> cycle;
    int8_t DisplayConfig::*field;
    int8_t from;
    int8_t to;
  };
  const Case cases[] = {
      {"population 1", ThreadComm::cycle_population_chart_zoom, &DisplayConfig::population_chart_zoom_level, 1, 2},
      {"population 4", ThreadComm::cycle_population_chart_zoom, &DisplayConfig::population_chart_zoom_level, 4, 8},
      {"population 8", ThreadComm::cycle_population_chart_zoom, &DisplayConfig::population_chart_zoom_level, 8, 1},
      {"population 3 from a file", ThreadComm::cycle_population_chart_zoom, &DisplayConfig::population_chart_zoom_level,
       3, 4},
      {"liquid 1", ThreadComm::cycle_kdose_meridox_chart_zoom, &DisplayConfig::kdose_meridox_chart_zoom_level, 1, 3},
      {"liquid 10", ThreadComm::cycle_kdose_meridox_chart_zoom, &DisplayConfig::kdose_meridox_chart_zoom_level, 10, 30},
      {"liquid 30", ThreadComm::cycle_kdose_meridox_chart_zoom, &DisplayConfig::kdose_meridox_chart_zoom_level, 30, 1},
      {"liquid 40 from a file", ThreadComm::cycle_kdose_meridox_chart_zoom,
       &DisplayConfig::kdose_meridox_chart_zoom_level, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(display_config_mutex);
      display_config.*c.field = c.from;
    }
    EXPECT_TRUE(c.cycle());
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(display_settings_now().*c.field, c.to);
  }
  EXPECT_EQ(ThreadComm::get_kdose_meridox_chart_zoom_level(), 1);
  EXPECT_EQ(ThreadComm::get_population_chart_zoom_level(), 4);

  // Restoring the liquid zoom saves only when it changes it.
  EXPECT_TRUE(ThreadComm::restore_kdose_meridox_chart_zoom());
  EXPECT_EQ(saves(), 0);
  ThreadComm::cycle_kdose_meridox_chart_zoom();
  saves();
  EXPECT_TRUE(ThreadComm::restore_kdose_meridox_chart_zoom());
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(ThreadComm::get_kdose_meridox_chart_zoom_level(), 1);
}

TEST_F(DisplaySettingsTest, AUnitChangeSwitchesTheLimitsAndAnnouncesTheFieldOnce) {
  EXPECT_TRUE(ThreadComm::set_display_units(1));
  EXPECT_EQ(metric_units_shown.load(), 1);
  EXPECT_EQ(counting_store_.take_forced(), 1);
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(ThreadComm::get_display_units(), 1);

  // The stored value again: saved, but neither switched nor announced.
  metric_units_shown.store(0);
  EXPECT_TRUE(ThreadComm::set_display_units(1));
  EXPECT_EQ(metric_units_shown.load(), 0);
  EXPECT_EQ(counting_store_.take_forced(), 0);
  EXPECT_EQ(saves(), 1);
}

TEST_F(DisplaySettingsTest, PolygonModesAnnounceTheFieldAfterAChange) {
  EXPECT_FALSE(ThreadComm::set_rx_poly_processing_mode(2));
  EXPECT_FALSE(ThreadComm::set_boundary_poly_processing_mode(-1));
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(counting_store_.take_forced(), 0);

  EXPECT_TRUE(ThreadComm::set_rx_poly_processing_mode(1));
  EXPECT_EQ(counting_store_.take_forced(), 1);
  EXPECT_TRUE(ThreadComm::set_rx_poly_processing_mode(1));
  EXPECT_EQ(counting_store_.take_forced(), 0);
  EXPECT_TRUE(ThreadComm::set_boundary_poly_processing_mode(1));
  EXPECT_EQ(counting_store_.take_forced(), 1);
  EXPECT_TRUE(ThreadComm::set_streaming_coverage_mode(1));
  EXPECT_EQ(counting_store_.take_forced(), 0);
  EXPECT_EQ(saves(), 4);
}

TEST_F(DisplaySettingsTest, ThePlantingLbpDisplayExplainsARefusal) {
  std::string error = "untouched";
  EXPECT_FALSE(ThreadComm::set_planting_lbp_display(2, &error));
  EXPECT_EQ(error, "Invalid planting LBP mode.");
  error = "untouched";
  EXPECT_TRUE(ThreadComm::set_planting_lbp_display(1, &error));
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(display_settings_now().planting_lbp_display, 1);
}

TEST_F(DisplaySettingsTest, FlagsSaveAlwaysOrOnlyWhenChanged) {
  struct Case {
    const char* name;
    std::function<bool(int)> set;
    uint8_t DisplayConfig::*field;
    bool saves_unchanged;
  };
  const Case cases[] = {
      {"core files", ThreadComm::set_capture_core_files, &DisplayConfig::capture_core_files, false},
      {"diagnostic tables", ThreadComm::set_default_config_diag_tables, &DisplayConfig::default_config_diag_tables,
       false},
      {"memory statistics", ThreadComm::set_log_memory_stats, &DisplayConfig::log_memory_stats, true},
      {"pivot model", ThreadComm::set_use_new_pivot_modeling, &DisplayConfig::use_new_pivot_modeling, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t before = display_settings_now().*c.field;
    EXPECT_TRUE(c.set(before));
    EXPECT_EQ(saves(), c.saves_unchanged ? 1 : 0);
    EXPECT_TRUE(c.set(before == 0 ? 7 : 0));  // any non-zero value is on
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(display_settings_now().*c.field, before == 0 ? 1 : 0);
  }
  EXPECT_TRUE(ThreadComm::mark_warranty_shown());
  EXPECT_TRUE(ThreadComm::mark_warranty_shown());
  EXPECT_EQ(saves(), 2);
  EXPECT_EQ(display_settings_now().warranty_shown, 1);
}

TEST_F(DisplaySettingsTest, PagesIntervalAndUserNameAreStoredAsTheTextReadsThem) {
  std::array<uint8_t, kAutoscrollPageCount> pages{};
  pages[1] = 7;
  pages[11] = 1;
  EXPECT_TRUE(ThreadComm::set_autoscroll_pages(pages));
  EXPECT_TRUE(ThreadComm::set_tank_swap_interval(65535));
  EXPECT_TRUE(ThreadComm::set_cultora_username("  \"grower\nsecond=line\"  "));
  EXPECT_EQ(saves(), 3);
  const DisplayConfig after = display_settings_now();
  const std::array<uint8_t, kAutoscrollPageCount> expected = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(after.autoscroll_pages, expected);
  EXPECT_EQ(after.tank_swap_interval, 65535);
  EXPECT_EQ(after.cultora_username, "grower");
  EXPECT_TRUE(ThreadComm::set_cultora_username(std::string(600, 'n')));
  EXPECT_EQ(display_settings_now().cultora_username, std::string(kCultoraUsernameMaxLength, 'n'));
}

TEST_F(DisplaySettingsTest, SettersInOneOuterScopeSaveOnce) {
  {
    ThreadComm::ConfigSaver outer;
    EXPECT_TRUE(ThreadComm::set_autoscroll_delay(30));
    EXPECT_TRUE(ThreadComm::set_acres_display_mode(2));
    EXPECT_EQ(saves(), 0);
    EXPECT_TRUE(outer.save());
  }
  EXPECT_EQ(saves(), 1);
  {
    ThreadComm::ConfigSaver outer;
    EXPECT_TRUE(ThreadComm::set_autoscroll_delay(31));
    EXPECT_TRUE(ThreadComm::set_quad_map_zoom_level(2));
  }
  EXPECT_EQ(saves(), 1);  // saved as the outer scope ended
}

TEST_F(DisplaySettingsTest, TheCompanionSwitchLogsSavesAndPublishes) {
  PublishedEvents<veltrin::event::ConfigDataEvent, DisplaySettingsConfigPayload> data_events("display settings test");
  PublishedEvents<veltrin::event::DisplayConfigEvent, DisplaySettingsDisplayPayload> display_events(
      "display settings test");

  // On while on and active: nothing happens.
  EXPECT_TRUE(ThreadComm::set_companion_comm_enabled(1));
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "companion app"), 0);

  EXPECT_TRUE(ThreadComm::set_companion_comm_enabled(0));
  EXPECT_EQ(saves(), 1);
  EXPECT_FALSE(ThreadComm::companion_comm_active());
  std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Disabling companion app communication"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Enabling"), 0);
  // Only the save's own: it comes before the switch goes off.
  EXPECT_EQ(data_events.take().size(), 1u);
  EXPECT_TRUE(display_events.take().empty());

  {
    std::lock_guard lock(display_config_mutex);
    display_config.autoscroll_delay = 44;
  }
  EXPECT_TRUE(ThreadComm::set_companion_comm_enabled(5));
  EXPECT_EQ(saves(), 1);
  EXPECT_TRUE(ThreadComm::companion_comm_active());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Enabling companion app communication"), 1);
  EXPECT_EQ(data_events.take().size(), 1u);
  const std::vector<DisplayConfig> published = display_events.take();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].autoscroll_delay, 44);
  EXPECT_EQ(published[0].companion_comm_enabled, 1);

  // Enabled but not active (switched off elsewhere): switching on acts.
  ThreadComm::set_companion_comm_active(false);
  EXPECT_TRUE(ThreadComm::set_companion_comm_enabled(1));
  EXPECT_EQ(saves(), 1);
  EXPECT_TRUE(ThreadComm::companion_comm_active());
  EXPECT_EQ(data_events.take().size(), 1u);
}

}  // namespace
}  // namespace config_test
