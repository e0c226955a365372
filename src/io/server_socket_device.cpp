// Listening TCP socket over POSIX sockets.
#include "io/server_socket_device.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace veltrin::io {

ServerSocketDevice::ServerSocketDevice(int port, int backlog, uint32_t address)
    : FileDevice(-1), port_(port), backlog_(backlog), address_(address) {}

void ServerSocketDevice::openDescriptor(int& descriptor) {
  descriptor = -1;
  const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening < 0) return;
  if (port_ < 0 || port_ > 0xFFFF) {
    ::close(listening);
    return;
  }
  // The port binds again while connections accepted before are still open
  // or waiting out their close.
  const int reuse = 1;
  if (::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) {
    ::close(listening);
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(address_);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listening, backlog_) != 0) {
    ::close(listening);
    return;
  }
  descriptor = listening;
}

std::shared_ptr<SocketDevice> ServerSocketDevice::accept() {
  if (!waitReadable(kAcceptWaitMs)) return nullptr;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  const int connection = ::accept4(descriptor(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  // Descriptor 0 is a valid connection; only a negative result failed.
  if (connection < 0) return nullptr;
  return std::make_shared<SocketDevice>(connection);
}

}  // namespace veltrin::io
