// A companion tablet for the link's tests and benchmark: a blocking TCP
// connection to a loopback port with a TLS client session of GnuTLS over it,
// given an identity, a key and priorities, so that it can be paired or
// hostile. Frames are built here byte by byte, apart from the link's codec.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace link_test {

using Bytes = std::vector<uint8_t>;

// The bytes of a plain frame: length, type (both little end first), payload.
Bytes frame_bytes(uint32_t type, std::span<const uint8_t> payload);

struct Frame {
  uint32_t type = 0;
  Bytes payload;
  bool operator==(const Frame&) const = default;
};

// A connected TCP socket to 127.0.0.1:port, with the receive buffer size
// given (0: the system's), from the source address given (another of
// 127.0.0.0/8; empty: the system's choice); -1 when it does not connect.
int connect_loopback(int port, int receive_buffer = 0, const std::string& source = "");

// A port on the loopback address that nothing listened on a moment ago,
// below the system's ephemeral range.
int free_loopback_port();

class PskTestClient {
 public:
  struct Options {
    std::string identity = "companion";
    Bytes key;
    // What a paired tablet offers: the ephemeral exchange and plain PSK.
    std::string priority = "NORMAL:-KX-ALL:+ECDHE-PSK:+PSK";
    // The socket's receive buffer (0: the system's), set before it connects.
    int receive_buffer = 0;
  };

  PskTestClient(int port, Options options);
  ~PskTestClient();
  PskTestClient(const PskTestClient&) = delete;
  PskTestClient& operator=(const PskTestClient&) = delete;

  // Opens the TCP connection only; false with error() set.
  bool connect();
  // Connects unless connected, and runs the handshake; false with error() set.
  bool handshake(int timeout_ms = 5000);
  bool send(std::span<const uint8_t> bytes);
  bool sendFrame(uint32_t type, std::span<const uint8_t> payload) { return send(frame_bytes(type, payload)); }
  // The next frame, when one arrives whole within timeout_ms.
  std::optional<Frame> readFrame(int timeout_ms = 5000);
  // Whether the server ends the session (closure alert, error or the
  // connection closing) within timeout_ms; bytes arriving meanwhile are
  // read and dropped.
  bool endedByServer(int timeout_ms);
  // Sends the closure alert and closes the connection.
  void close();

  int socket() const { return socket_; }
  const std::string& error() const { return error_; }

 private:
  // Reads exactly count bytes into the buffer; false on time-out or end.
  bool receive(uint8_t* buffer, std::size_t count, int timeout_ms);

  struct Handles;
  std::unique_ptr<Handles> handles_;
  int port_;
  Options options_;
  int socket_ = -1;
  std::string error_;
};

}  // namespace link_test
