// Leaves no live-seed player and none of its commands behind a test that
// drew the live-seed view.
#pragma once

#include "gui/live_seed/live_seed_view.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

inline void drop_live_seed_player() {
  reset_live_seed_player();
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

}  // namespace Gui::test
