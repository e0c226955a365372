// The posting lift outputs: the lift data reaches the data processing
// thread whole and the planter height command the data communication thread.
#include "dataproc/lift/lift_outputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Posts through the real lift outputs and reads the result back from the receiving queue. Both
// queues are shared by the whole process, so leftovers are removed first, and whoever takes a
// packet out has to release it.
TEST(LiftOutputsTest, LiftDataReachesTheDataProcessingThread) {
  ThreadComm::DcPlanterLiftPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA;
  // Different bytes make a shifted or shortened copy show in the comparison.
  for (int i = 0; i < 24; ++i) packet.inputs[i] = static_cast<uint8_t>(i + 1);
  posting_lift_outputs().post_lift_data(packet);

  // Packets another test left behind go first.
  void* posted = ThreadComm::wait_data_comm_packet();
  // A packet starts with its type as a 32-bit number, so it can be read before the packet's kind
  // is known.
  while (posted != nullptr && *static_cast<const int32_t*>(posted) != ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA) {
    release_packet(posted);
    posted = ThreadComm::wait_data_comm_packet();
  }
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(std::memcmp(posted, &packet, sizeof packet), 0);
  release_packet(posted);
}

TEST(LiftOutputsTest, PlanterHeightIsAnSrmCommand) {
  // The temporary owner deletes each old command; the loop ends when the queue is empty.
  while (std::unique_ptr<ThreadComm::CommInPacket>(ThreadComm::comm_in_pop()) != nullptr) {
  }
  posting_lift_outputs().post_planter_height(0x0D);
  const std::unique_ptr<ThreadComm::CommInPacket> command(ThreadComm::comm_in_pop());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->type(), ThreadComm::COMM_IN_SUB_SRM);
  EXPECT_EQ(ThreadComm::comm_in_word0(*command), ThreadComm::COMM_IN_SRM_LNM_PLANTER_HEIGHT);
  const auto* height = dynamic_cast<const ThreadComm::comm_in_srm_lnm_planter_height*>(command.get());
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->flags, 0x0D);
  // Exactly one command was posted.
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

}  // namespace
