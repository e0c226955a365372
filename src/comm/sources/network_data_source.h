// A TCP client connection as a closeable data source: the network GPS input.
// It connects on demand (every read or write while closed tries again), then
// never waits: reads return what has arrived, a peer's orderly shutdown
// reads as nothing with the connection kept, a broken connection closes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "comm/sources/data_source.h"

namespace Comm {

// A server's host and TCP port, as getaddrinfo takes them.
struct ServerAddress {
  std::string host;
  std::string port;

  bool operator==(const ServerAddress&) const = default;
};

// The GPS server of a comm_connect text "HOST" or "HOST:PORT": PORT when it
// is a number from 1 to 65535, else the GPS port with the whole text as the host.
ServerAddress gps_server_address(std::string_view text);

class NetworkDataSource final : public CloseableDataSource {
 public:
  static constexpr char kGpsPort[] = "59004";

  // The GPS server of option comm_connect (no host when absent).
  NetworkDataSource();
  explicit NetworkDataSource(ServerAddress server);
  NetworkDataSource(std::string host, std::string port);
  ~NetworkDataSource() override;
  NetworkDataSource(const NetworkDataSource&) = delete;
  NetworkDataSource& operator=(const NetworkDataSource&) = delete;

  // Connects to the first IPv4 address of the host that answers; true at
  // once when connected, false when no address connected.
  bool open() override;
  void close() override;

  // Bytes received; 0 when nothing waits or the peer shut down its side;
  // -1 when no connection could be made or the connection broke (closed).
  int read(std::span<uint8_t> buffer) override;
  // Bytes sent; 0 when no connection could be made or nothing was taken;
  // -1 when the connection broke (closed).
  int write(std::span<const uint8_t> bytes) override;
  bool get_handle(int& handle) override;

  const std::string& host() const { return host_; }
  const std::string& port() const { return port_; }

 private:
  int socket_ = -1;
  std::string host_;
  std::string port_;
};

}  // namespace Comm
