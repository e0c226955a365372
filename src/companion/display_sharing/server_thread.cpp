// The sharer's server thread: listens, takes up to 20 viewers and runs the
// sender thread until a stop is requested or the listening socket fails.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "companion/display_sharing/client_table.h"
#include "companion/display_sharing/link_state.h"
#include "companion/display_sharing/remote_queue.h"
#include "companion/display_sharing/role_threads.h"
#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_sender.h"
#include "companion/display_sharing/viewer_access.h"
#include "companion/remote_display.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kListenBacklog = 5;

// The first IPv4 address of the machine other than loopback.
std::string local_ipv4_address() {
  std::string address = translate("<unknown>");
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return address;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (ntohl(ipv4->sin_addr.s_addr) >> 24 == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) {
      address = text;
      break;
    }
  }
  freeifaddrs(list);
  return address;
}

// The producers repeat their state for a new viewer: the connector driver
// its READY packet, the data processing thread its down-force record.
void ask_state_for_new_viewer() {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_cmd(ThreadComm::COMM_IN_TK_SEND_READY));
  auto* command = static_cast<int32_t*>(ThreadComm::data_proc_in_alloc(sizeof(int32_t)));
  *command = PROC_CMD_RESEND_DOWN_FORCE_STATE;
  ThreadComm::data_proc_in_post(command);
}

// Takes over the accepted socket, which ends either in a slot of the client table or closed here.
void take_viewer(int socket, const sockaddr_in& peer) {
  char host[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &peer.sin_addr, host, sizeof host);
  remote_display_set_nodelay(socket);
  debug_printf(DLOG_TS "Socket %d started, host = %s, port = %hu.\n", get_current_time_us(), socket, host,
               static_cast<unsigned short>(ntohs(peer.sin_port)));
  // Checked before a slot is taken, so that a refused host cannot use up one of the 20.
  if (!remote_display_viewer_allowed(host)) {
    debug_printf(DLOG_TS "Socket %d closed: host %s is not an allowed viewer\n", get_current_time_us(), socket, host);
    ::close(socket);
    return;
  }
  // Non-blocking mode has to be set before the socket enters the table, because the sender may
  // pick it up from there at once, and its retry limit works only when a full socket answers
  // EAGAIN instead of blocking.
  if (!remote_display_set_nonblocking(socket) || !remote_clients_add(socket)) {
    debug_printf(DLOG_TS "Socket %d closed: %d viewers are connected\n", get_current_time_us(), socket,
                 kRemoteDisplayMaxClients);
    ::close(socket);
    return;
  }
  // Asked only after the viewer has its slot; state repeated earlier could go out before the
  // viewer is in the table and miss it.
  ask_state_for_new_viewer();
}

// Accepts viewers until a stop is requested.
void accept_viewers(int listener) {
  while (!remote_display_stop_requested()) {
    // select() overwrites the set and may alter the timeout, so both are built again for each
    // round. The 1 s limit bounds how long a stop goes unnoticed here.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    timeval timeout{1, 0};
    if (select(listener + 1, &set, nullptr, nullptr, &timeout) <= 0) continue;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int socket = ::accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
    // The listener is non-blocking, so a connection that vanished after select() gives an error
    // here rather than holding up the loop.
    if (socket < 0) continue;
    take_viewer(socket, peer);
  }
}

// Opens the listening socket; -1 (logged) when it cannot.
int open_listener() {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) {
    debug_printf(DLOG_TS "socket failed\n", get_current_time_us());
    return -1;
  }
  const int on = 1;
  // SO_REUSEADDR lets sharing start again on the same port while connections of the last run still
  // linger in TIME_WAIT.
  if (!remote_display_set_nonblocking(listener) ||
      setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    debug_printf(DLOG_TS "setsockopt() failed\n", get_current_time_us());
    ::close(listener);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(remote_display_get_port());
  if (!remote_display_listen_address(&address.sin_addr) ||
      ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    debug_printf(DLOG_TS "bind() failed\n", get_current_time_us());
    ::close(listener);
    return -1;
  }
  remote_display_set_local_address(local_ipv4_address());
  if (::listen(listener, kListenBacklog) != 0) {
    debug_printf(DLOG_TS "listen() failed\n", get_current_time_us());
    ::close(listener);
    return -1;
  }
  return listener;
}

}  // namespace

void remote_display_server_thread() {
  // Cleared before the sender thread starts, so that it cannot see slots of an earlier run.
  remote_clients_reset();
  std::thread handler;
  try {
    handler = std::thread(&remote_display_handler_thread);
  } catch (const std::system_error&) {
    debug_printf(DLOG_TS "g_thread_create(remote_display_handler_thread) failed\n", get_current_time_us());
    remote_display_thread_closed();
    return;
  }
  const int listener = open_listener();
  if (listener >= 0) {
    accept_viewers(listener);
    ::close(listener);
  } else {
    // A sharer that cannot listen ends its role.
    debug_printf(DLOG_TS "ERROR: Display sharing cannot listen on port %hu; sharing ends\n", get_current_time_us(),
                 static_cast<unsigned short>(remote_display_get_port()));
    // The sender thread is already running and may be waiting on the queue. The flag is set first
    // and the wake follows, so that the sender finds the stop when it wakes; otherwise the join
    // below could wait on a thread that was never told to end.
    remote_display_force_stop();
    remote_queue_wake();
  }
  // The queue allows one consumer, so it is drained only once the sender has ended. The role is
  // closed last because that clears the stop flag, which the sender still needs to see.
  handler.join();
  while (uint8_t* record = remote_queue_pop()) remote_queue_release(record);
  remote_display_thread_closed();
}
