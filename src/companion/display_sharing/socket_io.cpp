/*
 * Moves stream bytes over non-blocking sockets for both roles. The sharer's side writes a chunk to
 * one viewer after another and drops those that fail or stay full too long. The viewer's side
 * connects and reads, testing the stop flag between waits of at most 1 s. Callers switch a socket
 * to non-blocking before connecting or sending, since the retry and stop handling rely on calls
 * that return at once.
 */
#include "companion/display_sharing/socket_io.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "companion/display_sharing/link_state.h"
#include "companion/display_sharing/remote_display_activity.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Counts for one viewer and one chunk, and progress does not reset it: the 100th would-block
// answer gives up, after 99 sleeps of 1 ms.
constexpr int kSendRetries = 100;

// Waits up to 1 s; true when the socket became ready (readable, or writable).
bool wait_ready(int socket, bool for_write) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  timeval timeout{1, 0};
  const int ready = select(socket + 1, for_write ? nullptr : &set, for_write ? &set : nullptr, nullptr, &timeout);
  return ready > 0;
}

}  // namespace

void remote_display_send_chunk(RemoteClients& clients, const uint8_t* bytes, std::size_t length) {
  for (int slot = 0; slot < kRemoteDisplayMaxClients; ++slot) {
    const int socket = clients.slots[static_cast<std::size_t>(slot)];
    if (socket == -1) continue;
    std::size_t sent = 0;
    int retries = 0;
    int error = 0;
    while (sent < length) {
      const ssize_t result = ::send(socket, bytes + sent, length - sent, MSG_NOSIGNAL);
      // Saved at once, as the calls made by remote_display_note_send may change errno.
      const int send_error = errno;
      remote_display_note_send();
      if (result > 0) {
        sent += static_cast<std::size_t>(result);
        continue;
      }
      error = result < 0 ? send_error : 0;
      if (result < 0 && (error == EAGAIN || error == EWOULDBLOCK) && ++retries < kSendRetries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      break;
    }
    if (sent < length) {
      debug_printf(DLOG_TS "Socket %d terminated (errno = %d, length = %ld/%ld, %d retries)\n", get_current_time_us(),
                   socket, error, static_cast<long>(length - sent), static_cast<long>(length), retries);
      // Part of a chunk leaves a gap in the stream, so the viewer cannot be kept. The shared table
      // closes the socket; the caller's copy is updated too, so that later chunks skip it.
      remote_clients_drop(slot, socket);
      clients.slots[static_cast<std::size_t>(slot)] = -1;
      --clients.count;
    } else if (retries > 0) {
      debug_printf(DLOG_TS "Socket %d delays (length = %ld, %d retries)\n", get_current_time_us(), socket,
                   static_cast<long>(length), retries);
    }
  }
}

int remote_display_recv_chunk(int socket, uint8_t* buffer) {
  while (!remote_display_stop_requested()) {
    if (!wait_ready(socket, false)) continue;
    const ssize_t received = ::recv(socket, buffer, kRemoteDisplayChunkSize, 0);
    const int receive_error = errno;
    remote_display_note_receive();
    if (received < 0 && (receive_error == EAGAIN || receive_error == EWOULDBLOCK || receive_error == EINTR)) continue;
    // A closed connection, an error and a stop all come out as 0, so the reader has a single end
    // of stream.
    return received > 0 ? static_cast<int>(received) : 0;
  }
  return 0;
}

int remote_display_connect(int socket, const sockaddr_in& address) {
  // EINPROGRESS is the normal answer of a non-blocking connect; the loop below then waits for the
  // outcome.
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    const int error = errno;
    debug_printf(DLOG_TS "RemoteComm: connect failed: errno %d\n", get_current_time_us(), error);
    return error;
  }
  for (;;) {
    if (remote_display_stop_requested()) {
      if (opt::d_remote_comm != 0 || opt::d_detailed_log != 0) {
        debug_printf(DLOG_TS "RemoteComm: connect failed: thread is exiting\n", get_current_time_us());
      }
      return -1;
    }
    if (wait_ready(socket, true)) break;
  }
  int error = 0;
  socklen_t length = sizeof error;
  // A failed connect makes the socket writable too, so only SO_ERROR tells success from failure.
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) debug_printf(DLOG_TS "RemoteComm: connect failed: errno %d\n", get_current_time_us(), error);
  return error;
}

bool remote_display_set_nonblocking(int socket) {
  const int flags = fcntl(socket, F_GETFL, 0);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool remote_display_set_nodelay(int socket) {
  const int on = 1;
  return setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}
