// The display-sharing activity record: the monotonic times, in
// microseconds, of the viewer's last receive call and the sharer's last
// send call. A reader registers its record; the link's threads only write
// it, each time one thread.
#pragma once

#include <atomic>
#include <cstdint>

struct RemoteDisplayActivity {
  std::atomic<int64_t> last_receive_us{0};
  std::atomic<int64_t> last_send_us{0};
};

// The record written from now on; null stops the writing. The record must
// outlive its registration.
void remote_display_set_activity_record(RemoteDisplayActivity* record);
// The registered record, or null.
RemoteDisplayActivity* remote_display_activity();

// The link's threads, after each send and each receive call.
void remote_display_note_send();
void remote_display_note_receive();
