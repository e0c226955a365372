// The program's effects of a publication: the GUI's copy of the record and
// the season packet of the mapping control thread, as their inboxes get them.
#include "dataproc/system_info/system_info_effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "config_manager/client_farm_field_files.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "event/event_dispatcher_registry.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/published_events.h"
#include "support/recording_config_manager.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Records the announcements of the selected field: "forced" or "changed only".
class EffectsFieldAnnouncements final : public ThreadComm::ClientFarmFieldFiles {
 public:
  // Registers this object by its address, which is why copying is deleted: a copy going out of
  // scope would clear the registration while the first object is still in use. A test declares the
  // recorder before it changes the record, so that no announcement is missed.
  EffectsFieldAnnouncements() { ThreadComm::set_client_farm_field_files(this); }
  ~EffectsFieldAnnouncements() override { ThreadComm::set_client_farm_field_files(nullptr); }
  EffectsFieldAnnouncements(const EffectsFieldAnnouncements&) = delete;
  EffectsFieldAnnouncements& operator=(const EffectsFieldAnnouncements&) = delete;

  // The empty overrides only satisfy the interface. The two with a result report plain success,
  // and none of them leaves a trace in announcements.
  void initialize() override {}
  void begin_load() override {}
  void load_binary(const veltrin::protobuf::ClientFarmFieldConfig&) override {}
  void begin_text_section(ThreadComm::CffTextSection) override {}
  void read_text_line(ThreadComm::CffTextSection, const std::string&) override {}
  int finish_load(const ThreadComm::FileVersion&) override { return 0; }
  void write_text_sections(std::FILE*) override {}
  bool save_binary(int) override { return true; }
  void selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig*) override {}
  void send_selected_to_planter_control() override {}
  void publish_selected_field(bool force) override { announcements.push_back(force ? "forced" : "changed only"); }

  std::vector<std::string> announcements;
};

// The record, the inboxes and the display configuration outlive a single test, so the fixture
// resets the record on both sides of each test and empties what a test left behind. A leftover
// packet would otherwise be popped by the next test as if it were its own.
class SystemInfoEffectsTest : public ::testing::Test {
 protected:
  SystemInfoEffectsTest() {
    reset_system_info();
    // Publishing an unchanged record does nothing, so the publication state is reset together with
    // the record. Otherwise a record equal to one from an earlier test could count as already
    // published.
    reset_system_info_publication();
  }
  // Each pop hands the packet over to the caller, so every loop frees what it takes, with the
  // release that belongs to that inbox. Data communication commands are C++ objects and are
  // deleted instead.
  ~SystemInfoEffectsTest() override {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
    {
      // A mode change writes saved_system_mode into the display configuration, so the defaults are
      // put back here. The block ends the lock before the next inbox is drained.
      std::lock_guard lock(display_config_mutex);
      display_config = display_config_defaults;
    }
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    reset_system_info();
    reset_system_info_publication();
  }

  // The type and value of the next planter control packet; -1 -1 for none.
  static std::pair<int32_t, int32_t> effects_planter_control_value() {
    void* packet = ThreadComm::planter_control_in_try_pop();
    if (packet == nullptr) return {-1, -1};
    const auto* words = static_cast<const int32_t*>(packet);
    // Both words are copied before the packet is released, because the pointer must not be read
    // after that.
    const std::pair<int32_t, int32_t> value{words[0], words[1]};
    release_planter_control_packet(packet);
    return value;
  }
  // The type and first word of the next data communication command.
  static std::pair<int32_t, int32_t> effects_comm_in_command() {
    ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
    if (command == nullptr) return {-1, -1};
    const std::pair<int32_t, int32_t> value{command->type(), ThreadComm::comm_in_word0(*command)};
    delete command;
    return value;
  }

  // As a member, the option is set before the constructor body runs and restored after the
  // destructor body, so it also covers the resets and the draining.
  ScopedOption no_log_{opt::disable_system_log, 1};
};

// One mode change has five effects: a queued configuration, one data communication command, one
// planter control packet, the saved mode and a forced field announcement. Each pass checks all of
// them for its mode.
TEST_F(SystemInfoEffectsTest, ANewModeSetsTheRateConfigurationModeAndTellsTheOtherThreads) {
  using veltrin::config::PlanterConfig_VariableRate;
  const ScopedConfigManager config;
  EffectsFieldAnnouncements fields;
  struct ModeCase {
    int mode;
    PlanterConfig_VariableRate::ConfigMode config_mode;
  };
  // Each mode differs from the one before it, so each call is a real change. Only mode 2 leads to
  // the sidedress setting; going from 2 to 0 shows that planting is set again, and mode 4 gives
  // planting too.
  const ModeCase cases[] = {{2, PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS},
                            {0, PlanterConfig_VariableRate::VR_CONFIG_PLANTING},
                            {4, PlanterConfig_VariableRate::VR_CONFIG_PLANTING}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(system_info().set_system_mode(c.mode));
    // One entry on every pass means that taking the queue also empties it, and that a mode change
    // queues a single configuration.
    const auto queued = (*config).take_queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].variable_rate().config_mode(), c.config_mode);
    EXPECT_EQ(effects_comm_in_command(), std::make_pair(int32_t{ThreadComm::COMM_IN_SYSTEM_MODE}, c.mode));
    // A second read that finds nothing proves that the change sent one command and not several.
    EXPECT_EQ(effects_comm_in_command().first, -1);
    EXPECT_EQ(effects_planter_control_value(), std::make_pair(1, c.mode));
    EXPECT_EQ(effects_planter_control_value().first, -1);
    DisplayConfig saved;
    get_display_config(&saved);
    EXPECT_EQ(saved.saved_system_mode, c.mode);
    EXPECT_EQ(fields.announcements, std::vector<std::string>{"forced"});
    // The list grows with each announcement, so it is cleared to let the next pass expect a single
    // entry again.
    fields.announcements.clear();
  }
}

// Switching demo on and off sends the new value to both threads each time. Unlike a mode change,
// it announces the field with force off, and the announcements of both switches are compared
// together at the end.
TEST_F(SystemInfoEffectsTest, DemoModeTellsTheDataCommunicationAndPlanterControlThreads) {
  EffectsFieldAnnouncements fields;
  ASSERT_TRUE(system_info().set_demo_mode(1));
  EXPECT_EQ(effects_comm_in_command(), std::make_pair(int32_t{ThreadComm::COMM_IN_SIM_MODE}, 1));
  EXPECT_EQ(effects_planter_control_value(), std::make_pair(40, 1));
  ASSERT_TRUE(system_info().set_demo_mode(0));
  EXPECT_EQ(effects_comm_in_command(), std::make_pair(int32_t{ThreadComm::COMM_IN_SIM_MODE}, 0));
  EXPECT_EQ(effects_planter_control_value(), std::make_pair(40, 0));
  EXPECT_EQ(effects_planter_control_value().first, -1);
  EXPECT_EQ(fields.announcements, (std::vector<std::string>{"changed only", "changed only"}));
}

TEST_F(SystemInfoEffectsTest, APublicationPostsTheWholeRecordAndTheSeasonOnce) {
  system_info().planting = 1;
  system_info().planting_season = 2017;
  system_info().srm_packet_stats[kSystemInfoSrms - 1][1] = 5;  // the last word
  ASSERT_TRUE(system_info().publish());

  void* gui = ThreadComm::gui_in_pop();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(gui), GUI_DATA_IN_SYSTEM_INFO);
  // This is a reference into the packet, so all checks on the copy come before its release.
  const system_info_data& copy = static_cast<const GuiSystemInfoPacket*>(gui)->record;
  EXPECT_EQ(copy.planting, 1);
  EXPECT_EQ(copy.planting_season, 2017);
  EXPECT_EQ(copy.srm_packet_stats[kSystemInfoSrms - 1][1], 5);
  // Compares every byte, so members that the test does not name are covered as well.
  EXPECT_EQ(std::memcmp(&copy, &system_info(), sizeof(system_info_data)), 0);
  release_packet(gui);

  void* season = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(season, nullptr);
  const auto* value = static_cast<const MappingControlValuePacket*>(season);
  EXPECT_EQ(value->type, MAPPING_CONTROL_IN_CURRENT_SEASON);
  EXPECT_EQ(value->value, 2017);
  release_mapping_control_packet(season);

  // Nothing changed since the first publication, so the call returns false and neither inbox
  // receives a second packet.
  EXPECT_FALSE(system_info().publish());
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
}

TEST_F(SystemInfoEffectsTest, AKalvornSerialNumberGoesToTheDataCommunicationThread) {
  // This is the lowest number that kv_serial_valid() accepts.
  ASSERT_TRUE(system_info().set_kv_serial_number(9800000));
  ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
  ASSERT_NE(command, nullptr);
  // The cast checks the concrete command class, not just its type number. The result points into
  // the same object, so the value is read before the single delete.
  const auto* serial = dynamic_cast<const ThreadComm::comm_in_kv_set_serial_number_cmd*>(command);
  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(serial->value[0], 9800000);
  delete command;
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

// Reduces an event to a pair of plain values, hardware version first, so the recorded entries can
// be compared with ==.
struct EffectsIdentityPayload {
  std::pair<uint32_t, uint32_t> operator()(veltrin::event::SystemInfoDataEvent& event) const {
    return {event.hardwareVersion(), event.serialNumber()};
  }
};

// This fixture is built on the event bus instead of the inboxes, so its test resets the record
// itself, before and after.
class SystemInfoEventTest : public BusTest {};

TEST_F(SystemInfoEventTest, TheEventCarriesTheDisplayIdentity) {
  reset_system_info();
  // The recorder has to exist before publish_event() is called, or it would miss the event.
  PublishedEvents<veltrin::event::SystemInfoDataEvent, EffectsIdentityPayload> events(
      veltrin::event::kDefaultEventDispatcher);
  system_info().hardware_version = 3;
  system_info().serial_number = 4567;
  system_info().publish_event();
  EXPECT_EQ(events.take(), (std::vector<std::pair<uint32_t, uint32_t>>{{3, 4567}}));
  reset_system_info();
}

}  // namespace
