#include "mapping/terravo/gps_adaptor/multipart_poly_handler.h"

#include <memory>
#include <new>

#include "thread_comm/thread_inboxes.h"

namespace terravo::gps_adaptor {

void ThreadedMultiPartHandler::handle_wrapper(MultiPartPolyWrapper* wrapper) {
  std::unique_ptr<GuiResult> result(wrapper);
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiResultPacket));
  if (memory == nullptr) return;
  ThreadComm::gui_in_post(new (memory) GuiResultPacket{GUI_DATA_IN_MULTI_PART_RESULT, std::move(result)});
}

}  // namespace terravo::gps_adaptor
