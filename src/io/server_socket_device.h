// ServerSocketDevice: a listening IPv4 TCP socket (SO_REUSEADDR), bound and
// listening on its first open, that hands out accepted connections as
// socket devices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "io/file_device.h"
#include "io/socket_device.h"

namespace veltrin::io {

class ServerSocketDevice : public FileDevice {
 public:
  static constexpr uint32_t kAnyAddress = 0x00000000;       // 0.0.0.0
  static constexpr uint32_t kLoopbackAddress = 0x7F000001;  // 127.0.0.1
  static constexpr int kAcceptWaitMs = 1000;

  // address: the IPv4 address to bind, in host order. Nothing is bound yet.
  ServerSocketDevice(int port, int backlog, uint32_t address = kAnyAddress);

  // Waits up to a second for a connection and accepts it; empty pointer on
  // time-out or failure.
  std::shared_ptr<SocketDevice> accept();

  // A connection has no entries.
  std::vector<std::shared_ptr<Device>> children() override { return {}; }

  int port() const { return port_; }
  int backlog() const { return backlog_; }

 protected:
  // Creates, binds and listens; on any failure descriptor stays -1.
  void openDescriptor(int& descriptor) override;

 private:
  int port_;
  int backlog_;
  uint32_t address_;
};

}  // namespace veltrin::io
