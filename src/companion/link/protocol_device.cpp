// One connection's threads: handshake, receiving and decoding on the
// reader; writing on the writer, outside the codec's mutex.
#include "companion/link/protocol_device.h"

#include <algorithm>
#include <utility>

#include "companion/link/event_protocol.h"
#include "companion/link/link_log_levels.h"
#include "io/socket_device.h"
#include "logging/log_macros.h"

namespace veltrin::mfi {

// Runs a companion connection on two threads that meet in an atomic state, the codec and the TLS
// session. The reader finishes the handshake, moves the state to open, calls onOpened() and then
// feeds received bytes to the codec, which hands packets to onPacket(). send() encodes into the
// codec and signals the writer, which copies the output under the lock and sends it outside.
// Whichever thread first moves the state to closed wakes the session's waits and calls on_closed,
// so that happens once however many closes compete.
template <typename Codec, typename Device>
ProtocolDevice<Codec, Device>::ProtocolDevice(const std::string& name, std::shared_ptr<Device> socket,
                                              ConnectionSetup setup, const std::string& loggerName)
    : Loggable(loggerName),
      name_(name),
      socket_(std::move(socket)),
      setup_(std::move(setup)),
      logger_(loggerName),
      session_(setup_.credentials, socket_ ? socket_->descriptor() : -1),
      reader_(name + "-in"),
      writer_(name + "-out") {
  if (setup_.clock == nullptr) setup_.clock = &system_clock_source();
}

template <typename Codec, typename Device>
ProtocolDevice<Codec, Device>::~ProtocolDevice() {
  // After a derived destructor's stop() the state is already closed, so this call sends no second
  // closure alert and does not repeat on_closed.
  stop();
}

template <typename Codec, typename Device>
bool ProtocolDevice<Codec, Device>::start() {
  if (!socket_ || !socket_->setNonBlocking()) {
    close("socket not usable", kLinkWarningLevel);
    return false;
  }
  const bool reading = reader_.start([this] { readLoop(); });
  // The writer starts only if the reader did. If it fails, close() wakes the reader out of its
  // waits, and joining it is left to stop().
  const bool writing = reading && writer_.start([this] { writeWork(); });
  if (!writing) {
    close("threads not started", kLinkWarningLevel);
    return false;
  }
  return true;
}

template <typename Codec, typename Device>
int ProtocolDevice<Codec, Device>::send(uint32_t type, const uint8_t* data, uint32_t length) {
  int result = -1;
  writer_.signal([&] {
    // The state is checked in the same step as the encode, so a frame offered before the handshake
    // ends or after a close is refused with -1.
    if (state() == State::kOpen && codec_.encode(type, data, length)) result = 0;
  });
  return result;
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::stop() {
  writer_.stop();
  // The writer is gone: this thread is the session's only sender now.
  if (state() == State::kOpen) session_.bye();
  close("", 0);
  reader_.stop();
}

template <typename Codec, typename Device>
bool ProtocolDevice<Codec, Device>::closeHandshake(const std::string& reason) {
  State expected = State::kHandshaking;
  // The exchange succeeds only from handshaking, so a connection that becomes open at the same
  // moment is either closed here or left alone, never both.
  if (!state_.compare_exchange_strong(expected, State::kClosed)) return false;
  closed(reason, kLinkWarningLevel);
  return true;
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::close(const std::string& reason, unsigned level) {
  if (state_.exchange(State::kClosed) == State::kClosed) return;
  closed(reason, level);
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::closed(const std::string& reason, unsigned level) {
  // Wakes the other thread first, if it is waiting on the socket. The rest runs on whichever
  // thread won the close, which can be a caller of stop() or closeHandshake().
  session_.close();
  if (!reason.empty()) VLOG(logger_, level, "Companion link: " << name_ << " closed: " << reason);
  if (setup_.on_closed) setup_.on_closed();
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::readLoop() {
  if (!handshake()) return;
  // Comes before any frame is decoded, so the derived class sees onOpened() ahead of its first
  // onPacket(); the state is already open, so it may send from there.
  onOpened();
  receiveFrames();
}

template <typename Codec, typename Device>
bool ProtocolDevice<Codec, Device>::handshake() {
  // Counted from the accept, not from the thread's start: accepted at 10,000,000 us with 3000 ms
  // gives a deadline of 13,000,000 us.
  const int64_t deadline_us = setup_.accepted_us + int64_t{setup_.timeouts.handshake_ms} * 1000;
  const PskSession::HandshakeResult result = session_.handshake(deadline_us, *setup_.clock);
  switch (result.outcome) {
    case PskSession::Outcome::kDone: {
      State expected = State::kHandshaking;
      // Fails when closeHandshake() or stop() closed the connection meanwhile. That closer has
      // done the closing work, so the reader just leaves.
      if (!state_.compare_exchange_strong(expected, State::kOpen)) return false;
      VLOG(logger_, kLinkInfoLevel, "Companion link: " << name_ << " paired: " << result.description);
      return true;
    }
    case PskSession::Outcome::kTimedOut:
      close("handshake not finished within " + std::to_string(setup_.timeouts.handshake_ms) + " ms", kLinkWarningLevel);
      return false;
    case PskSession::Outcome::kFailed:
      close("handshake failed: " + result.description, kLinkWarningLevel);
      return false;
    case PskSession::Outcome::kClosed:
      close("", 0);
      return false;
  }
  return false;
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::receiveFrames() {
  uint8_t buffer[kReadSize];
  int64_t frame_started_us = 0;
  while (!reader_.isStopped() && state() == State::kOpen) {
    int wait_ms = kReadWaitMs;
    if (codec_.holdsPartialFrame()) {
      const int64_t left_us =
          frame_started_us + int64_t{setup_.timeouts.frame_ms} * 1000 - setup_.clock->monotonic_us();
      if (left_us <= 0) {
        close("frame not complete within " + std::to_string(setup_.timeouts.frame_ms) + " ms", kLinkWarningLevel);
        return;
      }
      // Rounded up so that a remainder under a millisecond does not become a zero wait: 250,400 us
      // left waits 251 ms. Without a partial frame the wait is kReadWaitMs, after which the stop
      // flag is read again.
      wait_ms = static_cast<int>(std::min<int64_t>(wait_ms, (left_us + 999) / 1000));
    }
    const int got = session_.receive(buffer, kReadSize, wait_ms);
    if (got < 0) {
      close(session_.receiveError(), kLinkInfoLevel);
      return;
    }
    if (got > 0 && !take(buffer, got, frame_started_us)) return;
  }
}

template <typename Codec, typename Device>
bool ProtocolDevice<Codec, Device>::take(const uint8_t* bytes, int count, int64_t& frame_started_us) {
  uint32_t frames = 0;
  const bool decoded =
      codec_.decode(bytes, static_cast<uint32_t>(count), [this, &frames](uint32_t type, ByteBuffer& payload) {
        ++frames;
        onPacket(type, payload);
      });
  if (!decoded) {
    close("frame length " + std::to_string(codec_.refusedLength()) + " above the bound of " +
              std::to_string(Codec::kMaxFrameLength),
          kLinkWarningLevel);
    return false;
  }
  // A frame's time runs from its first byte: from now when the bytes held
  // begin a new frame.
  if (!codec_.holdsPartialFrame()) {
    // Zero stands for no frame in progress. More bytes of the same frame leave the start time
    // alone, so a peer that trickles bytes cannot extend the limit.
    frame_started_us = 0;
  } else if (frame_started_us == 0 || frames > 0) {
    frame_started_us = setup_.clock->monotonic_us();
  }
  return true;
}

template <typename Codec, typename Device>
void ProtocolDevice<Codec, Device>::writeWork() {
  for (;;) {
    // Each round starts from an empty copy and takes what send() queued during the previous write;
    // the work ends when a round finds nothing.
    in_flight_.clear();
    writer_.locked([this] {
      codec_.flush([this](const uint8_t* bytes, uint32_t count) {
        return in_flight_.append(bytes, count) == count ? static_cast<int>(count) : -1;
      });
    });
    if (in_flight_.remaining() == 0 || state() != State::kOpen) return;
    if (!session_.send(in_flight_.readPointer(), in_flight_.remaining(), setup_.timeouts.write_ms, *setup_.clock)) {
      close("write failed: " + session_.sendError(), kLinkWarningLevel);
      return;
    }
  }
}

// The member bodies live in this .cpp, so another Codec and Device pair needs its own
// instantiation here to link.
template class ProtocolDevice<protocol::EventProtocolTCP, io::SocketDevice>;

}  // namespace veltrin::mfi
