// The TLS layer of a companion connection, through GnuTLS: TLS 1.3 only,
// authenticated by the pairing key as an external pre-shared key under the
// identity "companion", always with an ephemeral ECDHE exchange; no
// certificates. PskCredentials holds what every session of one listener
// shares; PskSession is the server side of one accepted, non-blocking
// socket.
//
// One thread may receive while another sends (the handshake comes first,
// alone). close() wakes every wait of both at once and for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "companion/link/pairing_key.h"
#include "companion/link/wake_signal.h"
#include "platform/clock_source.h"

namespace veltrin::mfi {

inline constexpr char kPskIdentity[] = "companion";
inline constexpr char kServerPriority[] =
    "NORMAL:%SERVER_PRECEDENCE:-VERS-ALL:+VERS-TLS1.3:-KX-ALL:+ECDHE-PSK:-CIPHER-ALL:"
    "+AES-128-GCM:+AES-256-GCM:+CHACHA20-POLY1305";

class PskCredentials {
 public:
  // Null when the TLS library refuses the credentials or the priorities.
  static std::shared_ptr<const PskCredentials> make(const PairingKey& key);
  ~PskCredentials();
  PskCredentials(const PskCredentials&) = delete;
  PskCredentials& operator=(const PskCredentials&) = delete;

  // The library's objects, known to the session code only.
  struct Handles;
  const Handles& handles() const { return *handles_; }

 private:
  explicit PskCredentials(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

class PskSession {
 public:
  enum class Outcome { kDone, kFailed, kTimedOut, kClosed };
  struct HandshakeResult {
    Outcome outcome = Outcome::kFailed;
    // The parameters agreed, or why it failed; never the key.
    std::string description;
  };

  // Over socket, which must stay open while the session lives.
  PskSession(std::shared_ptr<const PskCredentials> credentials, int socket);
  ~PskSession();
  PskSession(const PskSession&) = delete;
  PskSession& operator=(const PskSession&) = delete;

  // Runs the handshake until it ends or the deadline (program clock,
  // microseconds) passes.
  HandshakeResult handshake(int64_t deadline_us, ClockSource& clock);
  // Received bytes (> 0); 0 when none came within wait_ms; -1 when the
  // session ended (closed by the peer, a record error, or close()).
  int receive(uint8_t* buffer, int size, int wait_ms);
  // Sends every byte. False on an error, on close(), or when the socket
  // took no record for limit_ms.
  bool send(const uint8_t* bytes, std::size_t count, int limit_ms, ClockSource& clock);
  // Ends the sending direction with a closure alert, if the socket takes it
  // at once.
  void bye();
  void close();
  // Why receive() or send() last reported the session ended: the library's
  // text, or what the link saw. Each is written only by its own thread.
  const std::string& receiveError() const { return receive_error_; }
  const std::string& sendError() const { return send_error_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::shared_ptr<const PskCredentials> credentials_;
  int socket_;
  WakeSignal closing_;
  std::string receive_error_;
  std::string send_error_;
};

}  // namespace veltrin::mfi
