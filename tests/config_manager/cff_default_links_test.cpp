// The store's default links: what reaches the thread inboxes, the save
// through the manager, and the one stand-in left.
#include "config_manager/cff_default_links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SystemLog.pb.h"
#include "config/cff/cff_store_lock.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/client_farm_field_store.h"
#include "config_manager/config_saver.h"
#include "config_manager/manager_test_support.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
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

  void* control = ThreadComm::planter_control_in_pop();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(packet_type(control), PLANTER_CONTROL_IN_FIELD_CHANGE);
  const auto* field_change = static_cast<PlanterControlFieldChangePacket*>(control);
  ASSERT_NE(field_change->field, nullptr);
  EXPECT_EQ(field_change->field->field().name(), "planted");
  release_planter_control_packet(control);
}

TEST(CffDefaultLinks, OnlyTheRateSettingsAreRecordedAndPublicationWaitsForTheSaveScope) {
  DefaultCffLinks links;
  FieldRateSettings rates;
  rates.uuid = "AAAA";
  links.apply_rate_settings(rates);
  EXPECT_FALSE(links.demo_mode());
  const CffStandInRecord record = links.record();
  EXPECT_EQ(record.rate_settings, 1);
  EXPECT_EQ(record.last_rate_settings.uuid, "AAAA");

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

ThreadComm::SystemInfo cff_links_demo_info() {
  ThreadComm::SystemInfo info;
  info.demo = true;
  return info;
}

TEST(CffDefaultLinks, DemoModeIsTheSystemInformationsDemoFlag) {
  DefaultCffLinks links;
  ThreadComm::set_system_info_source(&cff_links_demo_info);
  EXPECT_TRUE(links.demo_mode());
  ThreadComm::set_system_info_source(nullptr);
  EXPECT_FALSE(links.demo_mode());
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
  EXPECT_FALSE(links.lintrel_liquid_coverage());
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
