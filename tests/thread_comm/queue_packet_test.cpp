/*
 * Checks that command objects created with new pass through the process-wide comm_in queue and
 * come out as the same objects. Posting hands the object over, and whoever pops it deletes it
 * through the base pointer. Both tests end with a pop that finds nothing, so no command is left
 * for the next one.
 */
#include "thread_comm/queue_packet.h"

#include <gtest/gtest.h>

#include "thread_comm/packet_header.h"

namespace {

// Counts its destructions in a variable of the test, which can still be read after the object is
// gone.
class comm_in_test_command : public ThreadComm::CommInPacket {
 public:
  comm_in_test_command(int payload, int& destroyed)
      : ThreadComm::CommInPacket(7), value(payload), destroyed_(destroyed) {}
  ~comm_in_test_command() override { ++destroyed_; }
  int value;

 private:
  int& destroyed_;
};

}  // namespace

TEST(QueuePacketTest, CommandObjectsTravelThroughThePooledInbox) {
  int destroyed = 0;
  auto* command = new comm_in_test_command(5, destroyed);
  // The object sits right behind a node header that names its pool block.
  EXPECT_NE(packet_header(static_cast<ThreadComm::QueuePacketBase*>(command))->owner_block, nullptr);
  ThreadComm::post_comm_in(command);

  // With a wait of 0 this returns at once; the command was posted on this same thread and is
  // already there.
  ThreadComm::CommInPacket* popped = ThreadComm::comm_in_wait_pop(0);
  ASSERT_EQ(popped, command);
  EXPECT_EQ(popped->type(), 7);
  EXPECT_EQ(static_cast<comm_in_test_command*>(popped)->value, 5);
  delete popped;  // through the base: runs the command's destructor and frees its memory
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(ThreadComm::comm_in_wait_pop(0), nullptr);
}

TEST(QueuePacketTest, PopWithoutWaitingTakesCommandsInOrderAndThenNothing) {
  int destroyed = 0;
  auto* first = new comm_in_test_command(1, destroyed);
  auto* second = new comm_in_test_command(2, destroyed);
  ThreadComm::post_comm_in(first);
  ThreadComm::post_comm_in(second);

  ThreadComm::CommInPacket* popped = ThreadComm::comm_in_pop();
  ASSERT_EQ(popped, first);
  delete popped;
  popped = ThreadComm::comm_in_pop();
  ASSERT_EQ(popped, second);
  delete popped;
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
  EXPECT_EQ(destroyed, 2);
}
