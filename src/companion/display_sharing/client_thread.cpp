// The viewer's client thread: connects to the sharer, reads its stream and
// reconnects 2 s after every loss until a stop is requested.
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "companion/display_sharing/link_state.h"
#include "companion/display_sharing/role_threads.h"
#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_reader.h"
#include "companion/display_sharing/viewer_records.h"
#include "companion/remote_display.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

constexpr auto kReconnectDelay = std::chrono::seconds(2);
constexpr auto kStopCheckStep = std::chrono::milliseconds(100);

// Sleeps for the reconnect delay unless a stop is requested first.
void wait_before_reconnecting() {
  const auto until = std::chrono::steady_clock::now() + kReconnectDelay;
  // Sleeping in 100 ms steps lets a stop cut the wait short within about a tenth of a second
  // instead of after the full 2 s.
  while (!remote_display_stop_requested() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kStopCheckStep);
  }
}

sockaddr_in server_address() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(remote_display_get_port());
  inet_pton(AF_INET, remote_display_get_server_host().c_str(), &address.sin_addr);
  return address;
}

void read_stream(int socket) {
  // The reader and the records are built anew for each connection, so nothing half-read from a
  // lost stream is carried into the next one.
  InflatedReader reader([socket](uint8_t* buffer) { return remote_display_recv_chunk(socket, buffer); });
  if (!reader.start()) return;
  ViewerRecords records;
  remote_display_receive_records(reader, records, &remote_display_stop_requested);
}

void connect_and_read() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) {
    wait_before_reconnecting();
    return;
  }
  if (remote_display_set_nodelay(socket)) {
    const sockaddr_in address = server_address();
    debug_printf(DLOG_TS "Call server\n", get_current_time_us());
    // The socket goes non-blocking first, so that a stop can end the connect. The result is 0 once
    // connected, an errno on failure, or -1 when a stop came first, which is logged as a failed
    // connect too.
    const int error = remote_display_set_nonblocking(socket) ? remote_display_connect(socket, address) : errno;
    if (error == 0) {
      read_stream(socket);
    } else {
      debug_printf(DLOG_TS "connect failed: error = %d\n", get_current_time_us(), error);
    }
  }
  // The wait follows a lost stream as well as a failed connect, so a sharer that drops its viewers
  // at once is not called in a tight loop.
  wait_before_reconnecting();
  ::close(socket);
}

}  // namespace

void remote_display_client_thread() {
  while (!remote_display_stop_requested()) connect_and_read();
  // Must come after the loop, since it clears the stop flag that the loop tests.
  remote_display_thread_closed();
}
