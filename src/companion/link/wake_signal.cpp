// Waking socket waits through an event descriptor.
#include "companion/link/wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace veltrin::mfi {

WakeSignal::WakeSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void WakeSignal::notify() {
  const uint64_t one = 1;
  // A full counter is still notified; nothing else can fail here.
  if (descriptor_ >= 0) static_cast<void>(::write(descriptor_, &one, sizeof one));
}

void WakeSignal::drain() {
  uint64_t count = 0;
  if (descriptor_ >= 0) static_cast<void>(::read(descriptor_, &count, sizeof count));
}

void WakeSignal::wait(int timeout_ms) const {
  pollfd watched{descriptor_, POLLIN, 0};
  while (::poll(&watched, 1, timeout_ms) < 0 && errno == EINTR) {
  }
}

SocketWait wait_for_socket(int socket, short events, const WakeSignal& wake, int timeout_ms) {
  pollfd watched[2] = {{wake.descriptor(), POLLIN, 0}, {socket, events, 0}};
  int ready = 0;
  do {
    ready = ::poll(watched, 2, timeout_ms < 0 ? 0 : timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return SocketWait::kTimedOut;
  if ((watched[0].revents & POLLIN) != 0) return SocketWait::kWoken;
  return watched[1].revents != 0 ? SocketWait::kReady : SocketWait::kTimedOut;
}

}  // namespace veltrin::mfi
