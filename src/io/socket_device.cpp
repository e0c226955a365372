// TCP connections over POSIX sockets.
#include "io/socket_device.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace veltrin::io {
namespace {

const char kLoggerName[] = "com.veltrin.io.SocketDevice";

struct NumericPeer {
  std::string host;
  std::string service;
  bool ipv6 = false;
};

// The connected peer of socket in numeric form; none when it is closed or unknown.
std::optional<NumericPeer> numeric_peer(int socket) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (socket < 0 || ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return std::nullopt;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&peer), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return std::nullopt;
  }
  return NumericPeer{host, service, peer.ss_family == AF_INET6};
}

// Connects socket to address within timeout_ms; the socket is left blocking.
bool connect_within(int socket, const addrinfo& address, int timeout_ms) {
  const int flags = ::fcntl(socket, F_GETFL);
  if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  bool connected = ::connect(socket, address.ai_addr, address.ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd watched{socket, POLLOUT, 0};
    if (::poll(&watched, 1, timeout_ms < 0 ? -1 : timeout_ms) == 1) {
      int pending = -1;
      socklen_t length = sizeof pending;
      connected = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending == 0;
    }
  }
  return ::fcntl(socket, F_SETFL, flags) == 0 && connected;
}

}  // namespace

SocketDevice::SocketDevice(int socket) : FileDevice(socket), accepted_(socket >= 0) { setLoggerName(kLoggerName); }

SocketDevice::SocketDevice(const std::string& host, int port, int timeout_ms)
    : FileDevice(-1), host_(host), port_(port), timeout_ms_(timeout_ms) {
  setLoggerName(kLoggerName);
}

void SocketDevice::openDescriptor(int& descriptor) {
  if (accepted_ || host_.empty()) return;
  const std::string service = std::to_string(port_);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;  // TCP only: never fall through to a datagram socket
  addrinfo* found = nullptr;
  if (::getaddrinfo(host_.c_str(), service.c_str(), &hints, &found) != 0) return;
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (socket < 0) continue;
    if (connect_within(socket, *address, timeout_ms_)) {
      descriptor = socket;
      break;
    }
    ::close(socket);
  }
  ::freeaddrinfo(found);
}

bool SocketDevice::setNonBlocking() {
  const int flags = descriptor() < 0 ? -1 : ::fcntl(descriptor(), F_GETFL);
  return flags >= 0 && ::fcntl(descriptor(), F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string SocketDevice::peerAddress() const {
  const std::optional<NumericPeer> peer = numeric_peer(descriptor());
  if (!peer) return "";
  return (peer->ipv6 ? "[" + peer->host + "]" : peer->host) + ":" + peer->service;
}

std::string SocketDevice::peerHost() const {
  const std::optional<NumericPeer> peer = numeric_peer(descriptor());
  return peer ? peer->host : "";
}

int SocketDevice::read(void* buffer, int count) {
  if (count < 0 || (buffer == nullptr && count > 0)) {
    errno = EINVAL;
    return -1;
  }
  // A read of nothing must not look like the peer closing.
  if (count == 0) return 0;
  const int received = static_cast<int>(::recv(descriptor(), buffer, static_cast<size_t>(count), 0));
  if (received <= 0) closeKeepingErrno();
  return received;
}

int SocketDevice::write(const void* bytes, int count) {
  if (count < 0 || (bytes == nullptr && count > 0)) {
    errno = EINVAL;
    return -1;
  }
  // A peer that has gone away gives an error, not SIGPIPE.
  const int sent = static_cast<int>(::send(descriptor(), bytes, static_cast<size_t>(count), MSG_NOSIGNAL));
  if (sent < 0) closeKeepingErrno();
  return sent;
}

}  // namespace veltrin::io
