// The module reset request: the system command always, the selected field
// for the data communication thread only on simulated GPS data.
#include "config_manager/module_reset_request.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "packets/data_proc_packets.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace cff_test;

constexpr const char* kResetFieldUuid = "5e1ec7ed-0000-4000-8000-000000000001";

struct ModuleResetCase {
  int sim_gps;
  bool skip_field_change;
  bool field_change_posted;
};

class ModuleResetRequestTest : public ::testing::TestWithParam<ModuleResetCase> {
 protected:
  void SetUp() override {
    drain();
    reset_store();
    set_cff_links(&links_);
    FieldConfig::initialize();
    pb::ClientFarmFieldConfig tree;
    pb::FarmConfig* farm = tree.add_client()->add_farm();
    tree.mutable_client(0)->set_name("Reset client");
    farm->set_name("Reset farm");
    pb::FieldConfig* field = farm->add_field();
    field->set_name("reset field");
    field->set_uuid(kResetFieldUuid);
    FieldConfig::load_cff(tree, nullptr, false, false);
    ASSERT_EQ(FieldConfig::select_field_by_uuid(kResetFieldUuid), 1);
  }
  void TearDown() override {
    drain();
    set_cff_links(nullptr);
    reset_store();
  }
  static void reset_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  static void drain() {
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_wait_pop(0)) delete packet;
  }

  RecordingLinks links_;
};

TEST_P(ModuleResetRequestTest, PostsTheSystemCommandFirstAndTheFieldOnlyOnSimulatedGps) {
  const ModuleResetCase& c = GetParam();
  ScopedOption sim_gps(opt::sim_gps, c.sim_gps);

  request_module_reset(c.skip_field_change);

  void* posted = ThreadComm::data_proc_in_pop();
  ASSERT_NE(posted, nullptr);
  auto* command = static_cast<SystemCommandPacket*>(posted);
  EXPECT_EQ(command->type, PROC_CMD_SYSTEM_COMMAND);
  veltrin::protobuf::SystemCommand expected;
  expected.set_reset_modules(true);
  EXPECT_EQ(command->command.SerializeAsString(), expected.SerializeAsString());
  release_data_proc_packet(posted);
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);

  ThreadComm::CommInPacket* packet = ThreadComm::comm_in_wait_pop(0);
  if (!c.field_change_posted) {
    EXPECT_EQ(packet, nullptr);
    delete packet;
    return;
  }
  ASSERT_NE(packet, nullptr);
  auto* change = dynamic_cast<ThreadComm::comm_in_field_change*>(packet);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->selected().field().uuid(), kResetFieldUuid);
  EXPECT_EQ(change->selected().field().name(), "reset field");
  delete packet;
  EXPECT_EQ(ThreadComm::comm_in_wait_pop(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SimGpsAndFlag, ModuleResetRequestTest,
                         ::testing::Values(ModuleResetCase{0, false, false}, ModuleResetCase{0, true, false},
                                           ModuleResetCase{1, false, true}, ModuleResetCase{1, true, false}));

}  // namespace
