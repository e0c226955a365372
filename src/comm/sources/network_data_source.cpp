// The network source over POSIX sockets.
#include "comm/sources/network_data_source.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {
namespace {

// The longest a connection attempt to one address may hold the caller.
constexpr suseconds_t kConnectTimeoutUs = 250'000;

std::string ipv4_address_text(const addrinfo& address) {
  char text[INET_ADDRSTRLEN] = "";
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address.ai_addr);
  ::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text);
  return text;
}

// A blocking connect bounded by kConnectTimeoutUs.
bool connect_bounded(int socket, const addrinfo& address) {
  const timeval timeout{0, kConnectTimeoutUs};
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  return ::connect(socket, address.ai_addr, address.ai_addrlen) == 0;
}

bool make_socket_non_blocking(int socket) {
  const int flags = ::fcntl(socket, F_GETFL);
  return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool socket_would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

bool tcp_port(std::string_view text) {
  constexpr unsigned kHighestPort = 65535;
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= kHighestPort;
}

}  // namespace

ServerAddress gps_server_address(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && tcp_port(text.substr(colon + 1))) {
    return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
  }
  return {std::string(text), NetworkDataSource::kGpsPort};
}

NetworkDataSource::NetworkDataSource()
    : NetworkDataSource(gps_server_address(opt::comm_connect != nullptr ? opt::comm_connect : "")) {}

NetworkDataSource::NetworkDataSource(ServerAddress server)
    : host_(std::move(server.host)), port_(std::move(server.port)) {}

NetworkDataSource::NetworkDataSource(std::string host, std::string port)
    : NetworkDataSource(ServerAddress{std::move(host), std::move(port)}) {}

NetworkDataSource::~NetworkDataSource() { close(); }

bool NetworkDataSource::open() {
  if (socket_ >= 0) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int resolved = ::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found);
  if (resolved != 0) {
    debug_printf(DLOG_TS "NetworkDataSource: getaddrinfo: %s\n\n", get_current_time_us(), ::gai_strerror(resolved));
    return false;
  }
  bool connected = false;
  for (const addrinfo* address = found; address != nullptr && !connected; address = address->ai_next) {
    const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (socket < 0) {
      debug_printf(DLOG_TS "NetworkDataSource: socket: %s\n", get_current_time_us(), std::strerror(errno));
      continue;
    }
    const std::string text = ipv4_address_text(*address);
    if (!connect_bounded(socket, *address)) {
      debug_printf(DLOG_TS "NetworkDataSource: Failed to connect to %s:%s because: %s\n", get_current_time_us(),
                   text.c_str(), port_.c_str(), std::strerror(errno));
      ::close(socket);
      continue;
    }
    if (!make_socket_non_blocking(socket)) {
      debug_printf(DLOG_TS "NetworkDataSource: ioctlsocket failed\n", get_current_time_us());
      ::close(socket);
      break;
    }
    const int on = 1;
    if (::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
      debug_printf(DLOG_TS "NetworkDataSource: TCP_NODELAY setsockopt: %s\n", get_current_time_us(),
                   std::strerror(errno));
      ::close(socket);
      break;
    }
    socket_ = socket;
    connected = true;
    debug_printf(DLOG_TS "NetworkDataSource: (%u) Connected to %s\n", get_current_time_us(),
                 static_cast<unsigned>(socket_), text.c_str());
  }
  ::freeaddrinfo(found);
  return connected;
}

void NetworkDataSource::close() {
  if (socket_ < 0) return;
  ::close(socket_);
  debug_printf(DLOG_TS "NetworkDataSource: (%u) Connection closed\n", get_current_time_us(),
               static_cast<unsigned>(socket_));
  socket_ = -1;
}

int NetworkDataSource::read(std::span<uint8_t> buffer) {
  if (socket_ < 0 && !open()) return -1;
  if (buffer.empty()) return 0;
  const ssize_t received = ::recv(socket_, buffer.data(), buffer.size(), 0);
  if (received < 0) {
    if (socket_would_block(errno)) return 0;
    close();
    return -1;
  }
  if (received > 0 && opt::d_dump) {
    const std::string bytes = hex_dump_block(buffer.first(static_cast<std::size_t>(received)));
    debug_printf(DLOG_TS "NetworkDataSource: Received from network: %s\n", get_current_time_us(), bytes.c_str());
  }
  return static_cast<int>(received);
}

int NetworkDataSource::write(std::span<const uint8_t> bytes) {
  if (socket_ < 0 && !open()) return 0;
  if (bytes.empty()) return 0;
  if (opt::d_dump) {
    const std::string text = hex_dump_block(bytes);
    debug_printf(DLOG_TS "NetworkDataSource: Sending to network: %s\n", get_current_time_us(), text.c_str());
  }
  // A peer that has gone away gives an error, not SIGPIPE.
  const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (sent < 0) {
    if (socket_would_block(errno)) return 0;
    close();
    return -1;
  }
  return static_cast<int>(sent);
}

bool NetworkDataSource::get_handle(int& handle) {
  if (socket_ < 0) return false;
  handle = socket_;
  return true;
}

}  // namespace Comm
