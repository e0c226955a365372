/*
 * Stamps send and receive times into whichever record is registered, through one atomic pointer,
 * and does nothing while none is.
 */
#include "companion/display_sharing/remote_display_activity.h"

#include "platform/clock.h"

namespace {

std::atomic<RemoteDisplayActivity*> registered{nullptr};

}  // namespace

void remote_display_set_activity_record(RemoteDisplayActivity* record) {
  // The release store pairs with the acquire load, so a thread that sees the record also sees its
  // fields initialised.
  registered.store(record, std::memory_order_release);
}

RemoteDisplayActivity* remote_display_activity() { return registered.load(std::memory_order_acquire); }

void remote_display_note_send() {
  if (RemoteDisplayActivity* record = remote_display_activity()) {
    record->last_send_us.store(get_monotonic_time_us(), std::memory_order_relaxed);
  }
}

void remote_display_note_receive() {
  if (RemoteDisplayActivity* record = remote_display_activity()) {
    record->last_receive_us.store(get_monotonic_time_us(), std::memory_order_relaxed);
  }
}
