// The system events of load-cell changes: which rows, which codes, which
// details, as the system event log stores them, and that the first change
// after a load raises none.
#include "config_manager/load_row_events.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config_manager/config_loading.h"
#include "manager_test_support.h"
#include "support/running_system_event_log.h"

namespace config_test {
namespace {

using veltrin::config::PlanterConfig;

PlanterConfig rows_with(int count, float gain, uint32_t planter_rows = 16) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(planter_rows);
  for (int i = 0; i < count; ++i) {
    auto* row = config.mutable_sensors()->mutable_load()->add_row();
    row->set_enabled(true);
    row->set_gain(gain);
  }
  return config;
}

// The stored events from the first'th on, as code@component index and details.
std::string describe_stored(std::size_t first = 0) {
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  std::string text;
  for (std::size_t i = first; i < events.size(); ++i) {
    text += std::to_string(events[i].event_code) + "@" + std::to_string(events[i].component_index) +
            events[i].details + ";";
  }
  return text;
}

// What the change from old_config to new_config posts to a fresh log.
std::string posted(const PlanterConfig& old_config, const PlanterConfig& new_config) {
  RunningSystemEventLog log;
  ThreadComm::post_load_row_events(ThreadComm::load_row_events(old_config, new_config));
  return describe_stored();
}

TEST(LoadRowEventsTest, EachChangeOfTheLoadRowsPostsItsEvents) {
  struct Case {
    const char* name;
    std::function<void(PlanterConfig&)> edit;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing changed", [](PlanterConfig&) {}, ""},
      {"two rows to one gain", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(3)->set_gain(0.085f);
         c.mutable_sensors()->mutable_load()->mutable_row(9)->set_gain(0.085f);
       }, "404@0 to 85.0;"},
      {"two rows to two gains", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(3)->set_gain(0.085f);
         c.mutable_sensors()->mutable_load()->mutable_row(9)->set_gain(0.035f);
       }, "402@3 to 85.0;402@9 to 35.0;"},
      {"one row to its own gain", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(0)->set_gain(0.05f);
       }, ""},
      {"one row to 0.065", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(15)->set_gain(0.065f);
       }, "402@15 to 65.0;"},
      {"a load cell switched off", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(2)->set_enabled(false);
       }, "418@2;"},
      {"a load cell switched off and a gain changed", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(2)->set_enabled(false);
         c.mutable_sensors()->mutable_load()->mutable_row(4)->set_gain(0.2f);
       }, "418@2;402@4 to 200.0;"},
      {"a row beyond the planter switched off", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(20)->set_enabled(false);
       }, ""},
  };
  const PlanterConfig old_config = rows_with(24, 0.05f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig new_config = old_config;
    c.edit(new_config);
    EXPECT_EQ(posted(old_config, new_config), c.expected);
  }
}

TEST(LoadRowEventsTest, RowsPastThe54thAreNeverCompared) {
  const PlanterConfig old_config = rows_with(60, 0.065f, 60);
  PlanterConfig new_config = old_config;
  for (int i = 54; i < 60; ++i) {
    new_config.mutable_sensors()->mutable_load()->mutable_row(i)->set_enabled(false);
    new_config.mutable_sensors()->mutable_load()->mutable_row(i)->set_gain(1.0f);
  }
  EXPECT_EQ(posted(old_config, new_config), "");
}

TEST(LoadRowEventsTest, EventsAreStoredAsInstantaneousEventsOfTheLoadPinWithoutText) {
  RunningSystemEventLog log;
  const PlanterConfig old_config = rows_with(4, 0.05f);
  PlanterConfig new_config = old_config;
  new_config.mutable_sensors()->mutable_load()->mutable_row(1)->set_enabled(false);
  ThreadComm::post_load_row_events(ThreadComm::load_row_events(old_config, new_config));

  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, ThreadComm::kEventLoadCellDisabled);
  EXPECT_EQ(events[0].system_id, 4);
  EXPECT_EQ(events[0].component_id, 2);
  EXPECT_EQ(events[0].component_index, 1);
  EXPECT_FALSE(events[0].active);
  EXPECT_EQ(events[0].start_time_since_startup, events[0].end_time_since_startup);
  EXPECT_EQ(events[0].text, "");
  EXPECT_EQ(events[0].details, "");
}

// The log runs for the whole test, the manager inside it.
class LoadRowManagerTest : public ManagerTest {
 protected:
  RunningSystemEventLog log_;
};

TEST_F(LoadRowManagerTest, TheConfigurationOfALoadRaisesNoEventsTheNextChangeDoes) {
  load_factory_defaults();
  commit([](PlanterConfig& overlay) {
    for (int i = 0; i < 4; ++i) overlay.mutable_sensors()->mutable_load()->add_row()->set_gain(0.065f);
  });
  const std::size_t before_load = RunningSystemEventLog::events().size();
  // A load with other gains: its apply raises nothing.
  PlanterConfig loaded = saved_planter_config();
  loaded.mutable_sensors()->mutable_load()->mutable_row(1)->set_gain(0.1f);
  write_file_text("config/planter_config.dat", loaded.SerializeAsString());
  std::filesystem::remove("config/config.manifest");  // edited by hand
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
  EXPECT_EQ(describe_stored(before_load), "");
  // The next change does.
  commit([](PlanterConfig& overlay) {
    overlay.mutable_sensors()->mutable_load()->add_row();
    overlay.mutable_sensors()->mutable_load()->add_row()->set_gain(0.2f);
  });
  EXPECT_EQ(describe_stored(before_load), "402@1 to 200.0;");
}

}  // namespace
}  // namespace config_test
