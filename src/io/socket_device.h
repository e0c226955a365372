// SocketDevice: one TCP connection, either accepted by a server device (it
// never reconnects once closed) or connected to a host and port on its
// first open. Reads and writes never open on demand; a receive of 0 or less
// and a failed send close the connection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/file_device.h"

namespace veltrin::io {

class SocketDevice : public FileDevice {
 public:
  // Over a connected socket; accepted unless socket is -1.
  explicit SocketDevice(int socket);
  // Connects on the first open; a connection in progress may take timeout_ms.
  SocketDevice(const std::string& host, int port, int timeout_ms);

  int read(void* buffer, int count) override;
  int write(const void* bytes, int count) override;
  bool isFile() const override { return true; }
  // A connection has no entries.
  std::vector<std::shared_ptr<Device>> children() override { return {}; }

  // Makes reads and writes return at once instead of waiting; false when
  // the connection is closed or the mode cannot be set.
  bool setNonBlocking();
  // The peer's numeric address and port ("127.0.0.1:40000", "[::1]:40000");
  // empty when the connection is closed or the peer is unknown.
  std::string peerAddress() const;
  // The peer's numeric address alone ("127.0.0.1", "::1"); empty as above.
  std::string peerHost() const;

  bool accepted() const { return accepted_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }
  int timeoutMs() const { return timeout_ms_; }

 protected:
  // Tries each TCP address of host and port in turn; -1 when none connects.
  void openDescriptor(int& descriptor) override;

 private:
  std::string host_;
  int port_ = 0;
  int timeout_ms_ = 0;
  bool accepted_ = false;
};

}  // namespace veltrin::io
