#include "dataproc/down_force/control/cpm_commands.h"

#include <gtest/gtest.h>

#include "packets/comm_in_cpm_packets.h"
#include "thread_comm/queue_packet.h"

namespace cpm_commands_test {
namespace {

class CpmCommandsTest : public testing::Test {
 protected:
  CpmCommandsTest() { drain_cpm_commands(); }
  ~CpmCommandsTest() override { drain_cpm_commands(); }
  static void drain_cpm_commands() {
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }
};

TEST_F(CpmCommandsTest, KalvornSetupGoesToTheCommunicationThreadWithEveryField) {
  ThreadComm::CpmAdfSetup setup{};
  setup.setup_flag = 1;
  setup.mode = 3;
  setup.a = 1.5f;
  setup.b = -2.0f;
  setup.c = 3.25f;
  setup.d = 4.0f;
  setup.e = -2500.0f;
  setup.f = 60.0f;
  setup.g = 7;
  setup.h = 8;
  setup.i = 9;
  send_cpm_adf_setup(setup);

  ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->type(), ThreadComm::COMM_IN_SUB_CPM);
  EXPECT_EQ(ThreadComm::comm_in_word0(*command), ThreadComm::COMM_IN_CPM_ADF_SETUP);
  const auto* posted = dynamic_cast<const ThreadComm::comm_in_cpm_adf_setup*>(command);
  ASSERT_NE(posted, nullptr);
  const ThreadComm::CpmAdfSetup& got = posted->setup;
  EXPECT_EQ(got.setup_flag, 1);
  EXPECT_EQ(got.mode, 3);
  EXPECT_EQ(got.a, 1.5f);
  EXPECT_EQ(got.b, -2.0f);
  EXPECT_EQ(got.c, 3.25f);
  EXPECT_EQ(got.d, 4.0f);
  EXPECT_EQ(got.e, -2500.0f);
  EXPECT_EQ(got.f, 60.0f);
  EXPECT_EQ(got.g, 7);
  EXPECT_EQ(got.h, 8);
  EXPECT_EQ(got.i, 9);
  delete command;
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

}  // namespace
}  // namespace cpm_commands_test
