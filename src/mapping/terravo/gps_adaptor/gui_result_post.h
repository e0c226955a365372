// Hands a background job's result to the GUI thread through its inbox.
#pragma once

#include <cstdint>
#include <memory>

#include "packets/gui_result_packets.h"

namespace terravo::gps_adaptor {

// Posts a result packet of type with the result, which belongs to the GUI
// from then on; dropped when the inbox has no room.
void post_gui_result(int32_t type, std::unique_ptr<GuiResult> result);

}  // namespace terravo::gps_adaptor
