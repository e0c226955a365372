// ProtocolDevice: one companion connection's machinery. A reader thread
// ("<name>-in") runs the TLS handshake, then receives and decodes; a writer
// thread ("<name>-out") writes what send() encoded. The derived client
// takes the decoded packets and the end of the handshake.
//
// States: handshaking -> open -> closed, or handshaking -> closed. Only an
// open connection takes frames to send; before, they are dropped. Closed is
// final: the handshake failed, timed out or gave way to a newer connection,
// the peer closed, a record or frame was bad, a frame took too long, a write
// was not taken in time, or stop() was called. The owner then destroys the
// connection.
//
// The writer never holds the codec's mutex while it writes: send() from any
// thread only waits for an encode, however slowly the peer reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "companion/link/condition_runnable.h"
#include "companion/link/event_protocol.h"
#include "companion/link/psk_session.h"
#include "event/runnable.h"
#include "io/socket_device.h"
#include "logging/loggable.h"
#include "logging/logger.h"
#include "platform/clock_source.h"
#include "util/byte_buffer.h"

namespace veltrin::mfi {

// The time limits of a connection, in milliseconds.
struct LinkTimeouts {
  // From the accept to the end of the handshake: a few round trips of a
  // poor Wi-Fi link, so that a connection that sends nothing soon gives
  // its place back.
  int handshake_ms = 3000;
  // From the first byte of a frame to its last.
  int frame_ms = 30000;
  // For the socket to take a record.
  int write_ms = 5000;
};

// What a connection needs from its server.
struct ConnectionSetup {
  std::shared_ptr<const PskCredentials> credentials;
  LinkTimeouts timeouts;
  ClockSource* clock = nullptr;
  // Program clock at the accept.
  int64_t accepted_us = 0;
  // Called on the connection's threads when it closes.
  std::function<void()> on_closed;
};

template <typename Codec, typename Device>
class ProtocolDevice : public virtual logging::Loggable {
 public:
  enum class State { kHandshaking, kOpen, kClosed };

  static constexpr int kReadSize = 8192;
  static constexpr int kReadWaitMs = 1000;

  ProtocolDevice(const std::string& name, std::shared_ptr<Device> socket, ConnectionSetup setup,
                 const std::string& loggerName);
  // Derived classes call stop() in their own destructors.
  virtual ~ProtocolDevice();
  ProtocolDevice(const ProtocolDevice&) = delete;
  ProtocolDevice& operator=(const ProtocolDevice&) = delete;

  // Starts both threads; false (and closed) when they cannot be started.
  bool start();
  // Queues one frame for the writer; 0, or -1 when the connection is not
  // open or cannot take it (nothing is kept).
  int send(uint32_t type, const uint8_t* data, uint32_t length);
  // Closes the connection and joins both threads. Not on those threads.
  void stop();
  // Closes the connection for the reason (logged) if it is still in its
  // handshake; false when it is open or closed already. Any thread.
  bool closeHandshake(const std::string& reason);

  State state() const { return state_.load(); }
  bool isClosed() const { return state() == State::kClosed; }
  bool isHandshaking() const { return state() == State::kHandshaking; }
  const std::string& name() const { return name_; }

 protected:
  // On the reader thread, once the handshake has succeeded.
  virtual void onOpened() = 0;
  // On the reader thread, for each packet received; the payload is a view
  // valid during the call.
  virtual void onPacket(uint32_t type, ByteBuffer& payload) = 0;

  const logging::Logger& logger() const { return logger_; }

 private:
  void readLoop();
  bool handshake();
  void receiveFrames();
  // Decodes; false when the connection must close.
  bool take(const uint8_t* bytes, int count, int64_t& frame_started_us);
  void writeWork();
  // Closes the connection for the reason, logged at the level when given.
  void close(const std::string& reason, unsigned level);
  // What every close does once the state is closed.
  void closed(const std::string& reason, unsigned level);

  std::string name_;
  std::shared_ptr<Device> socket_;
  ConnectionSetup setup_;
  logging::Logger logger_;
  Codec codec_;
  PskSession session_;
  std::atomic<State> state_{State::kHandshaking};
  // The writer thread's copy of the bytes it is writing.
  ByteBuffer in_flight_;
  veltrin::event::Runnable reader_;
  veltrin::event::ConditionRunnable writer_;
};

extern template class ProtocolDevice<protocol::EventProtocolTCP, io::SocketDevice>;

}  // namespace veltrin::mfi
