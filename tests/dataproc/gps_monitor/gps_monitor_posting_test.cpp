// What the GPS monitor's real outputs and its logging command put into the
// threads' inboxes.
#include <gtest/gtest.h>

#include <cstring>

#include "dataproc/gps_monitor/gps_logging_command.h"
#include "dataproc/gps_monitor/gps_monitor_fixture.h"
#include "dataproc/gps_monitor/gps_monitor_outputs.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The inboxes are shared by the whole process. Draining them before and after each test keeps a
// leftover packet from being popped as the one under test, and leaves none for the next test.
class GpsPostingTest : public ::testing::Test {
 protected:
  GpsPostingTest() { drain_gps_monitor_inboxes(); }
  ~GpsPostingTest() override { drain_gps_monitor_inboxes(); }
};

TEST_F(GpsPostingTest, TheStatusPacketIsItsTypeThenTheWhole128ByteBlock) {
  gps_status block;
  block.indicator = kGpsIndicatorAcceptable;
  block.state = kGpsStateGood;
  block.current_speed = 5.25f;
  block.latitude = 41.5;
  block.radar_missing = 1;
  default_gps_monitor_outputs().post_status(block);
  void* packet = ThreadComm::gui_in_pop();
  // Stops the test on an empty inbox, since the copy below would otherwise read through a null
  // pointer.
  ASSERT_NE(packet, nullptr);
  int32_t type = 0;
  std::memcpy(&type, packet, sizeof type);
  EXPECT_EQ(type, GUI_DATA_IN_GPS_STATE);
  // The block starts right after the four-byte type, so bytes 4 to 131 of the packet are compared.
  // The comparison is of raw memory and so covers any byte of the block, including fields the test
  // did not set.
  EXPECT_EQ(std::memcmp(static_cast<const unsigned char*>(packet) + sizeof type, &block, 128), 0);
  release_packet(packet);
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
}

TEST_F(GpsPostingTest, TheLoggingCommandReachesTheCommunicationPlanterControlAndOwnInboxes) {
  struct Case {
    int on;
    int32_t comm;
    int32_t control;
    int32_t own;
  };
  // The value 2 shows that the command is not a plain test for non-zero: 1 enables logging, while
  // 2 disables it just as 0 does.
  const Case cases[] = {
      {1, ThreadComm::COMM_IN_ENABLE_GPS_LOGGING, PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING,
       ThreadComm::DC_PACKET_TYPE_ENABLE_GPS_LOGGING},
      {0, ThreadComm::COMM_IN_DISABLE_GPS_LOGGING, PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING,
       ThreadComm::DC_PACKET_TYPE_DISABLE_GPS_LOGGING},
      {2, ThreadComm::COMM_IN_DISABLE_GPS_LOGGING, PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING,
       ThreadComm::DC_PACKET_TYPE_DISABLE_GPS_LOGGING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    comm_in_enable_gps_logging_send(c.on);
    // The three inboxes hold different things: an object freed with delete here, a packet starting
    // with a plain int32 type for planter control, and one starting with a DcBodyHeader for data
    // communication.
    ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->type(), c.comm);
    delete command;
    void* control = ThreadComm::planter_control_in_try_pop();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(*static_cast<const int32_t*>(control), c.control);
    release_packet(control);
    void* own = ThreadComm::data_comm_packet_pop();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(static_cast<const ThreadComm::DcBodyHeader*>(own)->type, c.own);
    release_packet(own);
    // Empty inboxes after one pop from each prove that a command sends exactly one packet to each
    // thread.
    EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
    EXPECT_EQ(ThreadComm::planter_control_in_try_pop(), nullptr);
    EXPECT_EQ(ThreadComm::data_comm_packet_pop(), nullptr);
  }
}

}  // namespace
