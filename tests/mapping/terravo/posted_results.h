// Stands in for the GUI's drain of its inbox in the soil-map tests: takes
// every packet off the GUI inbox and keeps the job results it carried.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "packets/gui_config_packets.h"
#include "packets/gui_result_packets.h"
#include "thread_comm/thread_inboxes.h"

struct PostedResult {
  int32_t type;
  std::unique_ptr<GuiResult> result;
};

// Packets that carry no result are released and left out.
inline std::vector<PostedResult> take_posted_results() {
  std::vector<PostedResult> results;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == GUI_DATA_IN_SOIL_SURVEY_RESULT || type == GUI_DATA_IN_NEW_FIELD_RESULT ||
        type == GUI_DATA_IN_MULTI_PART_RESULT) {
      results.push_back({type, std::move(static_cast<GuiResultPacket*>(packet)->result)});
    }
    release_gui_packet(packet);
  }
  return results;
}
