/*
 * Puts the raw wrapper into a unique_ptr before posting, so that it is freed even when the inbox
 * has no room.
 */
#include "mapping/terravo/gps_adaptor/multipart_poly_handler.h"

#include <memory>

#include "mapping/terravo/gps_adaptor/gui_result_post.h"
#include "packets/gui_packets.h"

namespace terravo::gps_adaptor {

void ThreadedMultiPartHandler::handle_wrapper(MultiPartPolyWrapper* wrapper) {
  post_gui_result(GUI_DATA_IN_MULTI_PART_RESULT, std::unique_ptr<GuiResult>(wrapper));
}

}  // namespace terravo::gps_adaptor
