// WakeSignal: an event descriptor that a thread waiting on a socket also
// waits on, so another thread can end the wait at once: notify() wakes every
// wait until drain() takes the signal back (a latch when nobody drains).
#pragma once

namespace veltrin::mfi {

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void notify();
  void drain();
  // Waits up to timeout_ms for a notify (returns at once while notified).
  void wait(int timeout_ms) const;
  // -1 when the descriptor could not be made; waits then only time out.
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

enum class SocketWait { kReady, kWoken, kTimedOut };

// Waits up to timeout_ms until the socket has the events (or an error or
// hang-up) or the signal is notified; the signal wins when both hold.
SocketWait wait_for_socket(int socket, short events, const WakeSignal& wake, int timeout_ms);

}  // namespace veltrin::mfi
