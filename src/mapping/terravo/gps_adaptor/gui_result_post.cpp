/*
 * Builds the packet in place in memory taken from the GUI inbox, then posts it.
 */
#include "mapping/terravo/gps_adaptor/gui_result_post.h"

#include <new>
#include <utility>

#include "thread_comm/thread_inboxes.h"

namespace terravo::gps_adaptor {

void post_gui_result(int32_t type, std::unique_ptr<GuiResult> result) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiResultPacket));
  // The result has not been moved yet, so returning here destroys it.
  if (memory == nullptr) return;
  ThreadComm::gui_in_post(new (memory) GuiResultPacket{type, std::move(result)});
}

}  // namespace terravo::gps_adaptor
