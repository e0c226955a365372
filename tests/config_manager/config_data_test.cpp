// The configuration data snapshot and the display settings on their way to
// the GUI, the planter control thread, the bus and the manager's saves.
#include "config_manager/config_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "config/change_set/config_events.h"
#include "config/display/display_config.h"
#include "config_manager/companion_comm.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_saver.h"
#include "config_manager/test_stand_ops.h"
#include "manager_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/planter_control_packets.h"
#include "support/published_events.h"
#include "support/scoped_companion_comm.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

// Tells PublishedEvents what to keep of each event. Returning by value gives the test a record of
// its own that does not depend on the event's lifetime.
struct ConfigDataTestDisplayPayload {
  DisplayConfig operator()(veltrin::event::DisplayConfigEvent& event) const { return event.config(); }
};
struct ConfigDataTestSnapshotPayload {
  ThreadComm::ConfigData operator()(veltrin::event::ConfigDataEvent& event) const { return event.data(); }
};

// The display settings are global to the process, so a value left by one test would show up as a
// change, or hide one, in the next.
void reset_config_data_test_state() {
  std::lock_guard lock(display_config_mutex);
  display_config = display_config_defaults;
}

// The customer names of the configuration data packets waiting for the GUI;
// other GUI packets are dropped.
std::vector<std::string> take_config_data_test_customers() {
  std::vector<std::string> customers;
  // A null packet means the queue is empty and ends the loop. Each packet starts with its 32-bit
  // type, which has to be checked before the cast to the full packet type.
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<int32_t*>(packet) == GUI_DATA_IN_CONFIG) {
      customers.emplace_back(static_cast<GuiConfigDataPacket*>(packet)->data.test_stand.customer_name.data());
    }
    // Released after the name has been copied into a string, as the packet's memory must not be
    // read from here on.
    release_gui_packet(packet);
  }
  return customers;
}

class ConfigDataTest : public ManagerTest {
 protected:
  // The settings are reset before the manager starts and, in TearDown, after it has stopped, so
  // the manager's own start and stop run between two known states.
  void SetUp() override {
    reset_config_data_test_state();
    ManagerTest::SetUp();
  }
  void TearDown() override {
    ManagerTest::TearDown();
    reset_config_data_test_state();
  }
};

TEST_F(ConfigDataTest, FillingReportsAChangedSelection) {
  store_.set_selected("North 40");
  ThreadComm::ConfigData data;
  bool changed = false;
  bool field_changed = false;
  // The flags report the difference between what the snapshot already holds and what is filled in
  // now. An empty snapshot therefore reports both, and a second fill with no change between
  // reports neither.
  ThreadComm::fill_config_data(&data, &changed, &field_changed);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(field_changed);
  EXPECT_EQ(data.selected_field.field().name(), "North 40");

  changed = false;
  field_changed = false;
  ThreadComm::fill_config_data(&data, &changed, &field_changed);
  EXPECT_FALSE(changed);
  EXPECT_FALSE(field_changed);

  store_.set_selected("South 80");
  ThreadComm::fill_config_data(&data, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(data.selected_field.field().name(), "South 80");
  // Compares the shared pointers rather than the contents: the snapshot refers to the very
  // configuration in force and not to an equal copy.
  EXPECT_EQ(data.config.shared_config(), veltrin::config::ConfigRef::current().shared_config());
}

TEST_F(ConfigDataTest, FillingCarriesTheTestStandAndReportsItsChanges) {
  load_factory_defaults();
  ThreadComm::ConfigData data;
  // Sets the baseline. Without this first fill the step that changes nothing would still report a
  // change against the empty snapshot.
  ThreadComm::fill_config_data(&data);
  struct Step {
    const char* name;
    std::function<void()> change;
    bool changed;
  };
  const Step steps[] = {
      {"nothing", [] {}, false},
      {"a customer added", [] { ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Abe", "P1"), 1); }, true},
      {"a setting", [] { ASSERT_EQ(ThreadComm::calvex_ultra_set_seeds_per_drop(3, nullptr), 1); }, true},
      {"the same setting again", [] { ASSERT_EQ(ThreadComm::calvex_ultra_set_seeds_per_drop(3, nullptr), 1); }, false},
  };
  // One snapshot runs through all steps, so each is compared with the state the step before left.
  // Setting 3 seeds per drop twice succeeds both times, but only the first counts as a change.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    bool changed = false;
    bool field_changed = false;
    ThreadComm::fill_config_data(&data, &changed, &field_changed);
    EXPECT_EQ(changed, step.changed);
    EXPECT_FALSE(field_changed);
  }
  EXPECT_STREQ(data.test_stand.customer_name.data(), "Abe");
  EXPECT_STREQ(data.test_stand.planter_name.data(), "P1");
  EXPECT_EQ(data.test_stand.seeds_per_drop, 3u);
}

// A change of the test stand alone reaches data processing as a plain
// configuration change and the GUI as a snapshot that carries it.
TEST_F(ConfigDataTest, ASaveHandsAChangedTestStandOn) {
  load_factory_defaults();
  drain_everything();
  struct Step {
    const char* name;
    std::function<void()> change;
    // The customer name in each snapshot the GUI should get; an empty list means no packet at all.
    // The memo step still expects Abe, since the packet carries the whole test stand and not just
    // what changed.
    std::vector<std::string> gui_customers;
  };
  const Step steps[] = {
      {"unchanged", [] { ThreadComm::config_request_save(); }, {}},
      {"customer added", [] { ThreadComm::calvex_ultra_add_customer("Abe", ""); }, {"Abe"}},
      {"memo set", [] { ThreadComm::calvex_ultra_set_memo("Plate 3", nullptr); }, {"Abe"}},
      {"unchanged again", [] { ThreadComm::config_request_save(); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Has to come before take_posted_packets, which empties the GUI queue as well and keeps only
    // the packet types, not the names.
    EXPECT_EQ(take_config_data_test_customers(), step.gui_customers);
    const PostedPackets posted = take_posted_packets();
    const std::vector<int32_t> expected =
        step.gui_customers.empty() ? std::vector<int32_t>{} : std::vector<int32_t>{PROC_CMD_CHANGE_CONFIG};
    EXPECT_EQ(posted.data_proc, expected);
    EXPECT_TRUE(posted.planter_control.empty());  // no module hand-over
  }
}

TEST_F(ConfigDataTest, TheDefaultSnapshotNamesTheDefaultClientAndFarm) {
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Abe", ""), 1);
  ThreadComm::ConfigData data;
  // A value that differs from the default, so the comparison below shows that the call resets the
  // test stand settings and does not merely leave them alone. The customer added above must not
  // appear either.
  data.test_stand.test_number = 12;
  ThreadComm::default_config_data(&data);
  EXPECT_TRUE(data.test_stand == veltrin::config::CalvexUltraSettings{});
  EXPECT_EQ(data.selected_field.client().name(), "Default Client");
  EXPECT_EQ(data.selected_field.farm().name(), "Default Farm");
  EXPECT_FALSE(data.selected_field.has_field());
  ASSERT_FALSE(data.config.empty());
  EXPECT_GT(data.config.config().crop_size(), 0);
  ThreadComm::ConfigData again;
  ThreadComm::default_config_data(&again);
  EXPECT_EQ(again.config.shared_config(), data.config.shared_config());  // built once
  // Puts the shared client, farm and field store back to its initial state, holding the store's
  // own lock until the test ends.
  std::lock_guard<std::mutex> lock(cff_store().lock);
  FieldConfig::init_store(cff_store());
}

TEST_F(ConfigDataTest, TheGuiGetsTheGivenOrAFilledSnapshot) {
  store_.set_selected("East 20");
  // Called without a snapshot, so the call has to fill one itself. The field selected just before
  // shows that it was filled at this moment.
  ThreadComm::post_config_data_to_gui();
  void* packet = ThreadComm::gui_in_pop();
  ASSERT_NE(packet, nullptr);
  ASSERT_EQ(*static_cast<int32_t*>(packet), GUI_DATA_IN_CONFIG);
  EXPECT_EQ(static_cast<GuiConfigDataPacket*>(packet)->data.selected_field.field().name(), "East 20");
  release_gui_packet(packet);
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
}

TEST_F(ConfigDataTest, TheDisplaySettingsGoToTheGuiAndThePlanterControlThread) {
  DisplayConfig record;
  record.display_units = 1;
  record.use_new_pivot_modeling = 0;
  // Above 32767, so the value would come out changed if it passed through a signed 16-bit field on
  // its way to the planter control thread.
  record.tank_swap_interval = 65000;
  record.autoscroll_delay = 12;
  ThreadComm::post_display_config(record);

  void* gui = ThreadComm::gui_in_pop();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(*static_cast<int32_t*>(gui), GUI_DATA_IN_DISPLAY_CONFIG);
  EXPECT_TRUE(static_cast<GuiDisplayConfigPacket*>(gui)->config.equals(record));
  release_gui_packet(gui);
  // An empty queue after one pop shows that the settings were posted once and that no other GUI
  // packet came with them.
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);

  void* control = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(control, nullptr);
  const auto* settings = static_cast<PlanterControlDisplayConfigPacket*>(control);
  EXPECT_EQ(settings->type, PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING);
  EXPECT_EQ(settings->display_units, 1);
  EXPECT_EQ(settings->use_new_pivot_modeling, 0);
  EXPECT_EQ(settings->tank_swap_interval, 65000);
  release_planter_control_packet(control);
  EXPECT_EQ(ThreadComm::planter_control_in_try_pop(), nullptr);
}

TEST_F(ConfigDataTest, EventsCarryTheirCopies) {
  // Both collectors have to exist before anything is published, since they gather events as they
  // are sent.
  PublishedEvents<veltrin::event::DisplayConfigEvent, ConfigDataTestDisplayPayload> display_events("config data test");
  PublishedEvents<veltrin::event::ConfigDataEvent, ConfigDataTestSnapshotPayload> data_events("config data test");
  {
    // The inner block gives the mutex back before the publishing call below. A publisher that
    // takes the same mutex to copy the settings would otherwise block for ever.
    std::lock_guard lock(display_config_mutex);
    display_config.quad_map_zoom_level = 3;
  }
  store_.set_selected("West 10");
  EXPECT_TRUE(ThreadComm::publish_display_config_event());
  EXPECT_TRUE(ThreadComm::publish_config_data_event());
  const auto displays = display_events.take();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(displays[0].quad_map_zoom_level, 3);
  const auto snapshots = data_events.take();
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].selected_field.field().name(), "West 10");
}

TEST_F(ConfigDataTest, TheFirstDistributionHandsTheDisplaySettingsOnEvenAtTheirDefaults) {
  // The GUI leaves its start screen only once it holds them.
  load_factory_defaults();
  const PostedPackets posted = take_posted_packets();
  // The load hands the settings on once although they equal the defaults, so a comparison with the
  // defaults alone cannot decide the first hand-over. The save that follows finds nothing new and
  // sends none.
  EXPECT_EQ(std::count(posted.gui.begin(), posted.gui.end(), GUI_DATA_IN_DISPLAY_CONFIG), 1);
  ThreadComm::config_request_save();
  const PostedPackets again = take_posted_packets();
  EXPECT_EQ(std::count(again.gui.begin(), again.gui.end(), GUI_DATA_IN_DISPLAY_CONFIG), 0);
}

TEST_F(ConfigDataTest, ASaveHandsChangedDisplaySettingsOnOnce) {
  PublishedEvents<veltrin::event::DisplayConfigEvent, ConfigDataTestDisplayPayload> display_events("config data test");
  load_factory_defaults();
  drain_everything();
  // Discards the events of the load, so that the counts of the first step start at zero.
  display_events.take();
  struct Step {
    const char* name;
    bool change;
    bool companion;
    // The mode in force after the step. It is written to the settings only in the steps that
    // change something, so the unchanged rows repeat the value before them.
    int8_t streaming_mode;
    int handed_on;
    int published;
  };
  const Step steps[] = {
      {"unchanged", false, true, 0, 0, 0},
      {"changed", true, true, 1, 1, 1},
      {"unchanged again", false, true, 1, 0, 0},
      {"changed, companion off", true, false, 0, 1, 0},
  };
  // Raised before each use, giving 21 and then 22, so every changing step differs from the last
  // settings handed on, whatever the streaming mode does.
  int8_t delay = 20;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ScopedCompanionComm companion(step.companion);
    if (step.change) {
      std::lock_guard lock(display_config_mutex);
      display_config.autoscroll_delay = ++delay;
      display_config.streaming_coverage_mode = step.streaming_mode;
    }
    ThreadComm::config_request_save();
    const PostedPackets posted = take_posted_packets();
    EXPECT_EQ(std::count(posted.gui.begin(), posted.gui.end(), GUI_DATA_IN_DISPLAY_CONFIG), step.handed_on);
    EXPECT_EQ(std::count(posted.planter_control.begin(), posted.planter_control.end(),
                         PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING),
              step.handed_on);
    EXPECT_EQ(std::count(posted.data_proc.begin(), posted.data_proc.end(), PROC_CMD_DISPLAY_CONFIG_CHANGED),
              step.handed_on);
    EXPECT_EQ(static_cast<int>(display_events.take().size()), step.published);
    // One streaming state is expected for each hand-over: mode 1 gives true, and mode 0 in the
    // last row gives false. Steps that hand nothing on must leave the mapping thread without a
    // message.
    const std::vector<bool> streaming =
        step.handed_on == 1 ? std::vector<bool>{step.streaming_mode == 1} : std::vector<bool>{};
    EXPECT_EQ(posted.streaming_states, streaming) << "the mapping I/O thread follows the streaming mode";
  }
}

// Unlike the display settings, the snapshot is published at each save even when nothing changed,
// as long as the companion is connected. The second step therefore expects West 10 again.
TEST_F(ConfigDataTest, EverySaveTellsAConnectedCompanionTheSnapshot) {
  PublishedEvents<veltrin::event::ConfigDataEvent, ConfigDataTestSnapshotPayload> data_events("config data test");
  load_factory_defaults();
  drain_everything();
  data_events.take();
  struct Step {
    const char* name;
    const char* selected;  // null: the selection is left as it is
    bool companion;
    std::vector<std::string> published;  // the selected field of each event
  };
  const Step steps[] = {
      {"a new field selected", "West 10", true, {"West 10"}},
      {"nothing changed", nullptr, true, {"West 10"}},
      {"a new field selected, companion off", "North 40", false, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ScopedCompanionComm companion(step.companion);
    if (step.selected != nullptr) store_.set_selected(step.selected);
    // The publishing is part of the save, so the events can be taken as soon as this returns. The
    // packets for the other threads are of no interest here and are drained.
    ThreadComm::config_request_save();
    drain_everything();
    std::vector<std::string> fields;
    for (const ThreadComm::ConfigData& data : data_events.take()) fields.push_back(data.selected_field.field().name());
    EXPECT_EQ(fields, step.published);
  }
}

}  // namespace
}  // namespace config_test
