// The system events of load-cell changes: which rows, which codes, which
// details, and that the first change after a load raises none.
#include "config/manager/load_row_events.h"

#include <gtest/gtest.h>

#include "config/manager/config_loading.h"
#include "config/manager/system_event_outbox.h"
#include "manager_test_support.h"

namespace config_test {
namespace {

using ThreadComm::LoadRowEvent;
using veltrin::config::PlanterConfig;

// The number of load rows and the planter's row count are set apart, so a list can run past the
// planter: 24 load rows on a 16-row planter leave rows 16 to 23 outside it.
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

// Flattens the events to one string so that code, row, details and order are all compared at once.
// No space is added before the details because they bring their own, as in "404@0 to 85.0;".
std::string describe(const std::vector<LoadRowEvent>& events) {
  std::string text;
  for (const LoadRowEvent& event : events) {
    text += std::to_string(event.code) + "@" + std::to_string(event.row) + event.details + ";";
  }
  return text;
}

// Two rows changed to one shared gain are reported once, as code 404 on row 0. Changed gains that
// differ are reported row by row as 402, and a cell switched off gives 418 without details.
TEST(LoadRowEventsTest, EachChangeOfTheLoadRowsRaisesItsEvents) {
  struct Case {
    const char* name;
    std::function<void(PlanterConfig&)> edit;
    const char* expected;
  };
  // Details show the gain times 1000, so 0.085 reads 85.0. In the case "one row" the new gain
  // equals the old 0.065, so nothing is raised. Row 20 exists among the 24 load rows but lies
  // beyond the 16 planter rows, so switching it off is not reported.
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
      {"one row", [](PlanterConfig& c) { c.mutable_sensors()->mutable_load()->mutable_row(0)->set_gain(0.065f); },
       ""},
      {"one row to a new gain", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(15)->set_gain(0.2f);
       }, "402@15 to 200.0;"},
      {"a load cell switched off", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(2)->set_enabled(false);
       }, "418@2;"},
      {"a row beyond the planter switched off", [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->mutable_row(20)->set_enabled(false);
       }, ""},
  };
  const PlanterConfig old_config = rows_with(24, 0.065f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits a fresh copy, so no edit carries over into the next comparison.
    PlanterConfig new_config = old_config;
    c.edit(new_config);
    EXPECT_EQ(describe(ThreadComm::load_row_events(old_config, new_config)), c.expected);
  }
}

// The planter has 60 rows here, so its row count cannot be what hides the change. Only indexes 54
// to 59 are edited, and each edit would raise an event on a lower row.
TEST(LoadRowEventsTest, RowsPastThe54thAreNeverCompared) {
  const PlanterConfig old_config = rows_with(60, 0.065f, 60);
  PlanterConfig new_config = old_config;
  for (int i = 54; i < 60; ++i) {
    new_config.mutable_sensors()->mutable_load()->mutable_row(i)->set_enabled(false);
    new_config.mutable_sensors()->mutable_load()->mutable_row(i)->set_gain(1.0f);
  }
  EXPECT_TRUE(ThreadComm::load_row_events(old_config, new_config).empty());
}

using LoadRowManagerTest = ManagerTest;

TEST_F(LoadRowManagerTest, TheConfigurationOfALoadRaisesNoEventsTheNextChangeDoes) {
  load_factory_defaults();
  commit([](PlanterConfig& overlay) {
    for (int i = 0; i < 4; ++i) overlay.mutable_sensors()->mutable_load()->add_row()->set_gain(0.065f);
  });
  // Empties the outbox, so that whatever the commit above raised cannot be mistaken for an event
  // of the load.
  ThreadComm::take_system_events();
  // A load with other gains: its apply raises nothing.
  PlanterConfig loaded = saved_planter_config();
  // Between two ordinary configurations this single new gain would raise a 402. Here it arrives
  // with a load, so it must stay silent.
  loaded.mutable_sensors()->mutable_load()->mutable_row(1)->set_gain(0.1f);
  // The file has to be in place before load_startup_config runs, as this is how the changed gain
  // gets in.
  write_file_text("config/planter_config.dat", loaded.SerializeAsString());
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
  EXPECT_TRUE(ThreadComm::take_system_events().empty());
  // The next change does.
  commit([](PlanterConfig& overlay) {
    // The first added row is left blank, so it changes nothing and only moves the second one to
    // index 1. Row 1 thus goes from the loaded 0.1 to 0.2, which gives the single event on
    // component 1 with 200.0 in its details.
    overlay.mutable_sensors()->mutable_load()->add_row();
    overlay.mutable_sensors()->mutable_load()->add_row()->set_gain(0.2f);
  });
  const std::vector<ThreadComm::SystemEventRecord> events = ThreadComm::take_system_events();
  // Fatal on a mismatch, because the lines below index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, ThreadComm::kEventPinCalFactorSet);
  EXPECT_EQ(events[0].component, 1);
  EXPECT_EQ(events[0].details, " to 200.0");
}

}  // namespace
}  // namespace config_test
