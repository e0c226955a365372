// The display-sharing link with its real threads on loopback: the role the
// endpoint gives, starting and stopping, the sharer's viewers and the
// viewer's reconnection after a record it cannot size.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "companion/display_sharing/remote_queue.h"
#include "companion/display_sharing/stream_bytes.h"
#include "companion/display_sharing/stream_reader.h"
#include "companion/remote_display.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_proc_packets.h"
#include "support/debug_log_lines.h"
#include "support/loopback_listener.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace sharing_test;

// The limit for a wait that fails; a wait that succeeds ends within about one polling step of the
// condition coming true.
constexpr auto kPatience = std::chrono::seconds(10);

// Tests the condition before the deadline, so it runs at least once, and then about every 10 ms.
// The condition may run many times, so any side effect in it, such as connecting or draining the
// log, must bear repeating.
bool eventually(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A port nothing listens on: one that was free a moment ago.
int free_port() {
  // The listener reports the port it got through the pointer. Closing it frees the port without
  // reserving it, so another process may take it before the caller does.
  int port = 0;
  close(loopback_listener(0, &port));
  return port;
}

// Whether a socket of this process or another listens on the TCP port.
bool listening_on(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const std::size_t colon = local.find(':');
    if (state == "0A" && colon != std::string::npos && std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
      return true;
    }
  }
  return false;
}

// The bytes that arrive within the wait; empty with closed set when the peer closed.
Bytes receive_some(int socket, bool* closed, int wait_ms = 5000) {
  // A timeout and a closed connection both return no bytes; closed is what tells them apart.
  pollfd ready{socket, POLLIN, 0};
  *closed = false;
  if (poll(&ready, 1, wait_ms) <= 0) return {};
  Bytes buffer(65536);
  // A single recv, so the result is whatever has arrived so far, at most 65536 bytes. A connection
  // error counts as closed, like an orderly end.
  const ssize_t n = recv(socket, buffer.data(), buffer.size(), 0);
  if (n <= 0) {
    *closed = true;
    return {};
  }
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

// rfind with position 0 can match only at the beginning of the line, so this is a prefix test;
// text further inside a line is not found.
bool has_line(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// The queues outlive a single test, so leftovers would be counted by the next one. Whoever pops an
// entry has to free it, and each kind has its own way: delete, release_packet or
// remote_queue_release.
void drain_inboxes() {
  while (auto* command = ThreadComm::comm_in_pop()) delete command;
  while (void* packet = ThreadComm::data_proc_in_pop()) release_packet(packet);
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
  while (uint8_t* record = remote_queue_pop()) remote_queue_release(record);
}

class RemoteDisplayLinkTest : public testing::Test {
 protected:
  // The role is stopped before the queues and the log are emptied, because a running link could
  // still add to them.
  RemoteDisplayLinkTest() {
    stop_and_wait();
    drain_inboxes();
    lines_.clear();
    take_log_lines();
  }
  // The option members are destroyed after this body, so the link has stopped before the options
  // get their old values back.
  ~RemoteDisplayLinkTest() override {
    stop_and_wait();
    drain_inboxes();
    take_log_lines();
  }

  // The request returns before the role has ended on its own thread, so the wait is needed before
  // a new start or a drain.
  static void stop_and_wait() {
    remote_display_request_stop();
    EXPECT_TRUE(eventually([] { return !remote_display_is_active(); }));
  }

  // Starts the sharer on a free port and answers the port once it listens.
  // A port another test took in the meantime ends the role: another is tried.
  static int start_sharer() {
    // A start that is refused outright gives up with -1. A role that starts and then ends is
    // retried on another port, up to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
      const int port = free_port();
      if (start_remote_display(port, nullptr) != 1) return -1;
      // The wait ends on either outcome, listening or role over, so a lost port does not cost the
      // full ten seconds. The second check tells which of the two it was.
      if (eventually([port] { return !remote_display_is_active() || listening_on(port); }) &&
          remote_display_is_active()) {
        return port;
      }
      stop_and_wait();
    }
    return -1;
  }

  // Every log line so far, kept across calls.
  const std::vector<std::string>& lines() {
    // Reading the log also takes the lines out of it, so they are added to lines_; a line seen
    // while waiting for one text can still be matched by a later check.
    const std::vector<std::string> more = take_log_lines();
    lines_.insert(lines_.end(), more.begin(), more.end());
    return lines_;
  }

  // Polls because the lines come from the link's threads and may be written after the call that
  // caused them.
  bool logged(const std::string& start) {
    return eventually([&] { return has_line(lines(), start); });
  }

  // Both endpoint options are unset for the whole test, so a role comes only from the arguments of
  // the start or from an option the test sets itself.
  ScopedOption no_port_{opt::rdp, -1};
  ScopedTextOption no_host_{opt::rdh, nullptr};
  std::vector<std::string> lines_;
};

TEST_F(RemoteDisplayLinkTest, TheEndpointGivesTheRoleAndASecondStartChangesNothing) {
  const int port = free_port();
  enum class Role { kNone, kSharer, kViewer };
  struct Case {
    const char* name;
    int port;
    const char* host;
    int rdp;
    const char* rdh;
    Role role;
  };
  // A port argument of 0 or 70000 falls back on rdp, and with rdp at -1 no role starts, whatever
  // the host. A dotted host makes a viewer, while planter.local is not taken as an address and
  // leaves a sharer with an empty server host.
  const Case cases[] = {
      {"no rdp starts nothing", 0, nullptr, -1, nullptr, Role::kNone},
      {"a port outside the range takes rdp", 70000, nullptr, -1, "127.0.0.1", Role::kNone},
      {"rdp alone shares", 0, nullptr, port, nullptr, Role::kSharer},
      {"rdp and a dotted rdh view", 0, nullptr, port, "127.0.0.1", Role::kViewer},
      {"an rdh that is no address shares", 0, nullptr, port, "planter.local", Role::kSharer},
      {"the screen's port alone shares", port, nullptr, -1, nullptr, Role::kSharer},
      {"the screen's port and host view", port, "127.0.0.1", -1, nullptr, Role::kViewer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These end with each pass of the loop and restore the fixture's unset values, so no case
    // inherits the endpoint of the one before.
    ScopedOption rdp(opt::rdp, c.rdp);
    ScopedTextOption rdh(opt::rdh, c.rdh);
    EXPECT_EQ(start_remote_display(c.port, c.host), c.role == Role::kNone ? 0 : 1);
    EXPECT_EQ(display_sharing_is_enabled(), c.role == Role::kSharer);
    EXPECT_EQ(remote_display_is_enabled(), c.role == Role::kViewer);
    EXPECT_EQ(remote_display_is_active(), c.role != Role::kNone);
    if (c.role == Role::kNone) continue;
    EXPECT_EQ(remote_display_get_port(), port);
    EXPECT_EQ(remote_display_get_server_host(), c.role == Role::kViewer ? "127.0.0.1" : "");
    // Both kinds of endpoint are tried while a role runs, so one of the two calls always asks for
    // the other role. Each must return 0.
    EXPECT_EQ(start_remote_display(port, "127.0.0.1"), 0);
    EXPECT_EQ(start_remote_display(port, nullptr), 0);
    EXPECT_EQ(display_sharing_is_enabled(), c.role == Role::kSharer) << "a second start changes nothing";
    // Forgets the lines gathered in earlier cases, so the closing line found below is the one for
    // this stop.
    lines_.clear();
    remote_display_request_stop();
    EXPECT_TRUE(eventually([] { return !remote_display_is_active(); }));
    EXPECT_TRUE(logged("Remote display thread closed"));
  }
  EXPECT_EQ(start_remote_display(port, nullptr), 1) << "a new start succeeds after a stop";
}

TEST_F(RemoteDisplayLinkTest, TheSharerTakesTwentyViewersClosesTheNextAndSendsAllTheSameStream) {
  const int port = start_sharer();
  ASSERT_GT(port, 0);
  ASSERT_TRUE(logged("Started remote display server thread"));
  std::vector<int> viewers;
  for (int i = 0; i < 20; ++i) {
    int viewer = -1;
    // A refused connection is tried again until the limit. The assignment inside the condition
    // leaves the accepted socket in viewer.
    ASSERT_TRUE(eventually([&] { return (viewer = connect_to_loopback(port)) >= 0; }));
    viewers.push_back(viewer);
    // Waits until the log shows i + 1 started viewers before connecting the next. This makes
    // certain that all twenty places are taken when the extra viewer calls.
    ASSERT_TRUE(eventually([&] {
      const auto& all = lines();
      return std::count_if(all.begin(), all.end(), [](const std::string& line) {
               return line.find(" started, host = 127.0.0.1, port = ") != std::string::npos;
             }) == i + 1;
    }));
  }
  EXPECT_FALSE(remote_display_get_local_address().empty()) << "an address, or <unknown>";
  // The connection itself succeeds; the refusal shows only when the sharer closes it, which
  // receive_some reports through closed.
  const int extra = connect_to_loopback(port);
  ASSERT_GE(extra, 0);
  bool closed = false;
  receive_some(extra, &closed);
  EXPECT_TRUE(closed) << "the 21st viewer is closed at once";
  close(extra);

  // Each viewer asked the producers to repeat their state.
  int ready_requests = 0;
  while (auto* command = ThreadComm::comm_in_pop()) {
    // The comparison adds 1 or 0. Commands of another kind are removed and freed without being
    // counted, so the total is one for each viewer.
    ready_requests += command->type() == ThreadComm::COMM_IN_SUB_TK && ThreadComm::comm_in_word0(*command) == 8;
    delete command;
  }
  int refreshes = 0;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    refreshes += *static_cast<int32_t*>(packet) == PROC_CMD_RESEND_DOWN_FORCE_STATE;
    release_packet(packet);
  }
  EXPECT_EQ(ready_requests, 20);
  EXPECT_EQ(refreshes, 20);

  const Bytes record = record_of(12, 16);
  ASSERT_EQ(remote_display_send(record), 1);
  const Bytes first = receive_some(viewers.front(), &closed);
  const Bytes last = receive_some(viewers.back(), &closed);
  // Both viewers joined before the first record was sent, so each gets the compressed stream from
  // its beginning. The bytes 0x78 0x01 are a zlib header.
  EXPECT_EQ(first, last);
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 2), (Bytes{0x78, 0x01}));
  for (const int viewer : viewers) close(viewer);
}

TEST_F(RemoteDisplayLinkTest, AViewerOutsideTheAllowedListIsClosed) {
  ScopedTextOption allowed(opt::rdp_allowed_viewers, "10.1.2.3, 10.1.2.4");
  const int port = start_sharer();
  ASSERT_GT(port, 0);
  ASSERT_TRUE(logged("Started remote display server thread"));
  int viewer = -1;
  ASSERT_TRUE(eventually([&] { return (viewer = connect_to_loopback(port)) >= 0; }));
  bool closed = false;
  receive_some(viewer, &closed);
  EXPECT_TRUE(closed);
  close(viewer);
  EXPECT_TRUE(logged("Socket ")) << "the peer is logged";
  EXPECT_TRUE(std::any_of(lines().begin(), lines().end(), [](const std::string& line) {
    return line.find("host 127.0.0.1 is not an allowed viewer") != std::string::npos;
  }));
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr) << "a refused viewer asks nothing of the producers";
}

TEST_F(RemoteDisplayLinkTest, ASharerThatCannotListenEndsItsRole) {
  // This is no address to listen on. The start still returns 1, because listening is tried later
  // on the link's thread; the failure shows in the role ending and in the log.
  ScopedTextOption listen(opt::rdp_listen_address, "nowhere");
  ASSERT_EQ(start_remote_display(free_port(), nullptr), 1);
  EXPECT_TRUE(eventually([] { return !remote_display_is_active(); }));
  EXPECT_TRUE(logged("bind() failed"));
  EXPECT_TRUE(has_line(lines(), "ERROR: Display sharing cannot listen on port "));
  EXPECT_TRUE(has_line(lines(), "Remote display thread closed"));
}

// A sharer that sends a type no viewer can size: the viewer closes, logs
// why, and calls again.
TEST_F(RemoteDisplayLinkTest, TheViewerClosesOnARecordItCannotSizeAndCallsAgain) {
  int port = 0;
  // Here the test plays the sharer: it listens, and the viewer under test connects to it.
  const int listener = loopback_listener(5, &port);
  ASSERT_EQ(start_remote_display(port, "127.0.0.1"), 1);
  const int first = accept(listener, nullptr, nullptr);
  ASSERT_GE(first, 0);
  const Bytes good = record_of(31, 72);
  // Both records go into one compressed stream, type 31 with 72 bytes and then type 94 with 28.
  // The good one comes first to show that a record ahead of the bad one is still delivered.
  const Bytes wire = deflated(joined({framed(good), framed(record_of(94, 28))}), false);
  // MSG_NOSIGNAL turns a closed connection into an error result; without it SIGPIPE could end the
  // whole test program.
  ASSERT_EQ(send(first, wire.data(), wire.size(), MSG_NOSIGNAL), static_cast<ssize_t>(wire.size()));
  // The 28 is the length the second record was built with, and the 0 is the size the viewer finds
  // for type 94.
  EXPECT_TRUE(logged("Closing socket: size (0) != tx_size (28), state = DC_RECV_HEADER, type=94."));
  EXPECT_TRUE(has_line(lines(), "recv packet DEFAULT, type = 94"));
  // The first connection has already been accepted, so this call can succeed only with a new one
  // from the viewer.
  const int second = accept(listener, nullptr, nullptr);
  EXPECT_GE(second, 0) << "the viewer calls the server again";
  EXPECT_TRUE(remote_display_is_enabled()) << "the viewer stays in its role while it reconnects";

  void* posted = ThreadComm::data_comm_packet_pop();
  ASSERT_NE(posted, nullptr) << "the good record reached the data processing thread";
  // The posted bytes equal the record itself, without the framing that was put around it for the
  // wire.
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(posted), static_cast<uint8_t*>(posted) + good.size()), good);
  release_packet(posted);
  close(first);
  if (second >= 0) close(second);
  close(listener);
}

}  // namespace
