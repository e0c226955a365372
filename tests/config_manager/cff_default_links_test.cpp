// The store's default links: what reaches the thread inboxes, the save
// through the manager, the variable-rate modes of a selected field and of
// a prescription change, and the system information they read.
#include "config_manager/cff_default_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "config/cff/prescriptions/cff_prescriptions.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config_manager/config_saver.h"
#include "config_manager/manager_test_support.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/recording_config_manager.h"
#include "support/running_system_event_log.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace cff_test;

void drain() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_packet(packet);
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_wait_pop(0)) delete packet;
}

TEST(CffDefaultLinks, SelectedFieldReachesDataProcessingAndDataCommunication) {
  drain();
  DefaultCffLinks links;
  pb::ClientFarmFieldSingleConfig selected = single("A", "F", "a", "AAAA");
  links.selected_field_changed();
  links.comm_field_change(selected);

  void* command = ThreadComm::data_proc_in_pop();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(packet_type(command), PROC_CMD_CHANGE_FIELD);
  release_packet(command);

  ThreadComm::CommInPacket* packet = ThreadComm::comm_in_wait_pop(0);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->type(), ThreadComm::COMM_IN_FIELD_CHANGE);
  auto* change = dynamic_cast<ThreadComm::comm_in_field_change*>(packet);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->selected().field().uuid(), "AAAA");
  delete packet;
  drain();
}

// The links on a clean bus, with the companion packets they send.
class CffDefaultLinksCompanionTest : public BusTest {
 protected:
  config_test::SentPacketRecorder sent_packets_;
};

TEST_F(CffDefaultLinksCompanionTest, CompanionMessagesLeaveAsPacketsOnTheBus) {
  DefaultCffLinks links;
  pb::ClientFarmFieldConfig tree;
  tree.add_client()->set_name("A");
  links.send_to_companion(kCompanionCffMessageId, tree);
  const std::vector<config_test::SentPacket> packets = sent_packets_.take();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].id, 0xE0010000u);
  EXPECT_EQ(packets[0].bytes, tree.SerializeAsString());
}

TEST(CffDefaultLinks, TheSelectionReachesTheGuiMappingAndPlanterControlInboxes) {
  config_test::take_posted_packets();
  DefaultCffLinks links;
  links.current_changed(single("A", "F", "current"));
  links.mapping_field_selected(single("A", "F", "mapped"));
  links.planter_control_field(single("A", "F", "planted"));

  void* gui = ThreadComm::gui_in_pop();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(packet_type(gui), GUI_DATA_IN_CLIENT_FARM_FIELD);
  EXPECT_EQ(static_cast<GuiClientFarmFieldPacket*>(gui)->current.field().name(), "current");
  release_gui_packet(gui);

  void* mapping = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(mapping, nullptr);
  ASSERT_EQ(packet_type(mapping), MAPPING_CONTROL_IN_FIELD_CHANGED);
  EXPECT_EQ(static_cast<MappingControlFieldPacket*>(mapping)->selected_field.field().name(), "mapped");
  release_mapping_control_packet(mapping);

  void* control = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(packet_type(control), PLANTER_CONTROL_IN_FIELD_CHANGE);
  const auto* field_change = static_cast<PlanterControlFieldChangePacket*>(control);
  ASSERT_NE(field_change->field, nullptr);
  EXPECT_EQ(field_change->field->field().name(), "planted");
  release_planter_control_packet(control);
}

TEST(CffDefaultLinks, PublicationWaitsForTheSaveScope) {
  DefaultCffLinks links;
  ThreadComm::ConfigSaver::ThreadState& saver = ThreadComm::ConfigSaver::thread_state();
  saver.publish_pending = false;
  EXPECT_TRUE(links.defer_publish());
  EXPECT_TRUE(saver.publish_pending);
  saver.publish_pending = false;
}

using CffDefaultLinksSaveTest = config_test::ManagerTest;

TEST_F(CffDefaultLinksSaveTest, ASaveGoesThroughTheManagerToTheWorkingSet) {
  load_factory_defaults();
  std::filesystem::remove("config/config.txt");
  DefaultCffLinks links;
  EXPECT_EQ(links.save(), 1);
  EXPECT_TRUE(std::filesystem::exists("config/config.txt"));
}

ThreadComm::SystemInfo cff_links_test_info;

ThreadComm::SystemInfo read_cff_links_test_info() { return cff_links_test_info; }

// The system information source returns a record with that application mode.
void set_cff_links_info_mode(int32_t application_mode) {
  cff_links_test_info = ThreadComm::SystemInfo{};
  cff_links_test_info.application_mode = application_mode;
  ThreadComm::set_system_info_source(&read_cff_links_test_info);
}

TEST(CffDefaultLinks, DemoModeAndLintrelLiquidCoverageComeFromTheSystemInformation) {
  DefaultCffLinks links;
  const struct {
    bool demo;
    int32_t application_mode;
    bool lintrel_liquid;
  } cases[] = {{true, 0, false}, {false, ThreadComm::kLintrelLiquidApplicationMode, true}, {false, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.application_mode);
    set_cff_links_info_mode(c.application_mode);
    cff_links_test_info.demo = c.demo;
    EXPECT_EQ(links.demo_mode(), c.demo);
    EXPECT_EQ(links.lintrel_liquid_coverage(), c.lintrel_liquid);
  }
  ThreadComm::set_system_info_source(nullptr);
  EXPECT_FALSE(links.demo_mode());
  EXPECT_FALSE(links.lintrel_liquid_coverage());
}

TEST(CffDefaultLinks, SystemEventsReachTheSystemEventLogWithTheirText) {
  RunningSystemEventLog log;
  DefaultCffLinks links;
  links.post_system_event(veltrin::protobuf::SystemLog::EVENT_CODE_FENDRIX_CHECK_STRIP_COMPLETED,
                          "7;Strip;AAAA;41.1234568;-93.5");
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, veltrin::protobuf::SystemLog::EVENT_CODE_FENDRIX_CHECK_STRIP_COMPLETED);
  EXPECT_EQ(events[0].text, "7;Strip;AAAA;41.1234568;-93.5");
}

// A variable-rate command as "type:mode" or "type:rate=R".
std::string cff_links_rate_text(const veltrin::protobuf::VariableRateCommand& command) {
  std::string text = std::to_string(command.vr_type()) + ":";
  if (command.has_new_vr_mode()) text += std::to_string(command.new_vr_mode());
  for (const auto& section : command.section()) text += "rate=" + std::to_string(section.new_manual_rate());
  return text;
}

// The variable-rate commands data processing received; everything else
// the links posted is dropped.
std::vector<std::string> take_cff_links_rate_commands() {
  std::vector<std::string> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    if (packet_type(packet) == PROC_CMD_VARIABLE_RATE_COMMAND) {
      commands.push_back(cff_links_rate_text(static_cast<VariableRateCommandPacket*>(packet)->command));
    }
    release_data_proc_packet(packet);
  }
  config_test::take_posted_packets();
  return commands;
}

// The saved modes the change sets carried, in order.
std::vector<std::string> cff_links_saved_modes(const std::vector<veltrin::config::PlanterConfig>& changes) {
  std::vector<std::string> saved;
  for (const veltrin::config::PlanterConfig& change : changes) {
    if (change.variable_rate().has_saved_seeding_mode()) {
      saved.push_back("seeding " + std::to_string(change.variable_rate().saved_seeding_mode()));
    }
    if (change.variable_rate().has_saved_liquid_mode()) {
      saved.push_back("liquid " + std::to_string(change.variable_rate().saved_liquid_mode()));
    }
    for (int p = 0; p < change.fertility().product_size(); ++p) {
      if (change.fertility().product(p).has_saved_vr_mode()) {
        saved.push_back("product " + std::to_string(p) + " " +
                        std::to_string(change.fertility().product(p).saved_vr_mode()));
      }
    }
    if (change.insecticide().has_saved_vr_mode()) {
      saved.push_back("insecticide " + std::to_string(change.insecticide().saved_vr_mode()));
    }
    if (change.down_force().has_log_kv_only()) saved.push_back("log_kv_only off");
  }
  return saved;
}

// The default links installed over a store with two fields, North
// selected and South with a seeding prescription, and a configuration with
// one fertility product and one insecticide section.
class CffDefaultLinksRatesTest : public BusTest {
 protected:
  void SetUp() override {
    BusTest::SetUp();
    reset_store();
    put(cff_store(), "A", "F", "North", "AAAA", "", 5);
    put(cff_store(), "A", "F", "South", "BBBB", "", 5)->set_prescription_name("Rx1");
    FieldConfig::initialize();
    set_cff_links(&links_);
    take_cff_links_rate_commands();
  }
  void TearDown() override {
    set_cff_links(nullptr);
    ThreadComm::set_system_info_source(nullptr);
    take_cff_links_rate_commands();
    reset_store();
    BusTest::TearDown();
  }

  static void reset_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  static veltrin::config::PlanterConfig product_config() {
    veltrin::config::PlanterConfig config;
    config.mutable_fertility()->add_product()->set_blend_name("P");
    config.mutable_insecticide()->add_section();
    return config;
  }

  static const pb::FieldConfig& field(int index) { return cff_store().config.client(0).farm(0).field(index); }

  DefaultCffLinks links_;
};

TEST_F(CffDefaultLinksRatesTest, ANewlySelectedFieldsRatesFollowItsSettingsAndTheCoverageMode) {
  const struct {
    const char* name;
    int32_t application_mode;
    std::vector<std::string> commands;
    bool field_mode_stored;
  } cases[] = {
      {"seeding coverage", 0, {"5:3", "0:rate=32000.500000", "4:2", "4:rate=12.500000", "6:3"}, true},
      {"Lintrel liquid coverage",
       ThreadComm::kLintrelLiquidApplicationMode,
       {"5:2", "4:2", "4:rate=12.500000", "6:3"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(product_config());
    set_cff_links_info_mode(c.application_mode);
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(1)->mutable_planter()->clear_seeding_vr_mode();
    FieldRateSettings settings;
    settings.uuid = "BBBB";
    settings.has_seeding_prescription = true;
    settings.seeding_mode = 3;
    settings.manual_population = 32000.5;
    settings.has_kdose_prescription = true;
    settings.kdose_manual_rate = 12.5;
    links_.apply_rate_settings(settings);
    EXPECT_EQ(take_cff_links_rate_commands(), c.commands);
    const std::string mode = c.field_mode_stored ? "3" : "2";
    EXPECT_EQ(cff_links_saved_modes(manager->take_queued()),
              (std::vector<std::string>{"seeding " + mode, "liquid " + mode, "product 0 2", "insecticide 3"}));
    EXPECT_EQ(field(1).planter().has_seeding_vr_mode(), c.field_mode_stored);
  }
}

TEST_F(CffDefaultLinksRatesTest, SelectingAFieldSwitchesToItsPrescription) {
  ScopedConfigManager manager(product_config());
  ASSERT_EQ(FieldConfig::select_field_by_uuid("BBBB"), 0);  // no manager to save it
  EXPECT_EQ(take_cff_links_rate_commands(), (std::vector<std::string>{"5:2", "4:3", "6:3"}));
  EXPECT_EQ(cff_links_saved_modes(manager->take_queued()),
            (std::vector<std::string>{"seeding 2", "liquid 2", "product 0 3", "insecticide 3", "log_kv_only off"}));
  EXPECT_EQ(field(1).planter().seeding_vr_mode(), 2);
}

TEST_F(CffDefaultLinksRatesTest, APrescriptionChangeSwitchesTheModesItNames) {
  ScopedConfigManager manager(product_config());
  links_.prescription_modes_changed(FieldConfig::PrescriptionModeChange{2, 3, -1, 3});
  EXPECT_EQ(take_cff_links_rate_commands(), (std::vector<std::string>{"5:2", "2:3", "6:3"}));
  EXPECT_EQ(cff_links_saved_modes(manager->take_queued()),
            (std::vector<std::string>{"seeding 2", "liquid 2", "seeding 3", "liquid 3", "insecticide 3"}));
}

TEST(CffDefaultLinks, DemoSavingDefersPublicationToTheSaveScope) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  RecordingLinks links;
  links.defer = true;
  set_cff_links(&links);
  const int saved_option = opt::save_demo_config;
  opt::save_demo_config = 1;
  FieldConfig::initialize();
  pb::ClientFarmFieldConfig tree;
  auto* farm = tree.add_client()->add_farm();
  tree.mutable_client(0)->set_name("A");
  farm->set_name("F");
  farm->add_field()->set_name("b");
  FieldConfig::load_cff(tree, nullptr, false, false);
  std::string uuid;
  ASSERT_TRUE(FieldConfig::uuid_by_unique_name("b", &uuid));
  links.calls.clear();
  EXPECT_EQ(FieldConfig::select_field_by_uuid(uuid), 1);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"rates", "save"}));
  FieldConfig::publish_selected_field_locked(false);
  EXPECT_EQ(links.calls.back(), "comm");
  opt::save_demo_config = saved_option;
  set_cff_links(nullptr);
  std::lock_guard<std::mutex> lock(cff_store().lock);
  FieldConfig::init_store(cff_store());
}

}  // namespace
