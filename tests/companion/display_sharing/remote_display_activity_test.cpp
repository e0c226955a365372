// The display-sharing activity record: the link's send and receive calls
// write their times into the registered record, and into none once it is
// withdrawn.
#include "companion/display_sharing/remote_display_activity.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "companion/display_sharing/socket_io.h"
#include "platform/clock.h"

namespace {

class RemoteDisplayActivityTest : public ::testing::Test {
 protected:
  RemoteDisplayActivityTest() {
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_.data()), 0);
    remote_display_set_activity_record(&activity_);
  }
  ~RemoteDisplayActivityTest() override {
    remote_display_set_activity_record(nullptr);
    for (const int socket : sockets_) close(socket);
  }

  // Sends a few bytes from one end to the other as the sharer does.
  void send_chunk() {
    RemoteClients clients;
    clients.slots[0] = sockets_[0];
    clients.count = 1;
    const std::array<uint8_t, 5> bytes{1, 2, 3, 4, 5};
    remote_display_send_chunk(clients, bytes.data(), bytes.size());
  }

  // Receives them at the other end as the viewer does.
  int receive_chunk() {
    std::array<uint8_t, kRemoteDisplayChunkSize> buffer{};
    return remote_display_recv_chunk(sockets_[1], buffer.data());
  }

  std::array<int, 2> sockets_{-1, -1};
  RemoteDisplayActivity activity_;
};

TEST_F(RemoteDisplayActivityTest, ASendWritesTheSendTimeAndAReceiveTheReceiveTime) {
  ASSERT_EQ(remote_display_activity(), &activity_);
  const int64_t before_send = get_monotonic_time_us();
  send_chunk();
  const int64_t after_send = get_monotonic_time_us();
  EXPECT_GE(activity_.last_send_us.load(), before_send);
  EXPECT_LE(activity_.last_send_us.load(), after_send);
  EXPECT_EQ(activity_.last_receive_us.load(), 0);

  ASSERT_EQ(receive_chunk(), 5);
  const int64_t after_receive = get_monotonic_time_us();
  EXPECT_GE(activity_.last_receive_us.load(), after_send);
  EXPECT_LE(activity_.last_receive_us.load(), after_receive);
  EXPECT_LE(activity_.last_send_us.load(), after_send) << "a receive leaves the send time";
}

TEST_F(RemoteDisplayActivityTest, AWithdrawnRecordIsNoLongerWritten) {
  remote_display_set_activity_record(nullptr);
  EXPECT_EQ(remote_display_activity(), nullptr);
  send_chunk();
  ASSERT_EQ(receive_chunk(), 5);
  EXPECT_EQ(activity_.last_send_us.load(), 0);
  EXPECT_EQ(activity_.last_receive_us.load(), 0);
}

}  // namespace
