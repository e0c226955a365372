// The verdict of a change set's commit on its way to the GTK thread: it
// travels in the GUI inbox behind the configuration data the commit sent, so
// the GTK thread's configuration holds an applied commit when its handler
// runs on the next tick.
#pragma once

#include <functional>
#include <new>
#include <utility>

#include "config/change_set/commit_verdict.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

// GUI_DATA_IN_COMMIT_VERDICT. Release with release_gui_packet.
struct GuiCommitVerdictPacket {
  int32_t type;
  std::function<void(const veltrin::config::CommitVerdict&)> handler;
  veltrin::config::CommitVerdict verdict;
};

// Any thread, never waits.
inline void post_gui_commit_verdict(std::function<void(const veltrin::config::CommitVerdict&)> handler,
                                    veltrin::config::CommitVerdict verdict) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiCommitVerdictPacket));
  ThreadComm::gui_in_post(
      new (memory) GuiCommitVerdictPacket{GUI_DATA_IN_COMMIT_VERDICT, std::move(handler), std::move(verdict)});
}
