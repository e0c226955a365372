#include "gui/gui_data/planting_outside_map.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Yes: the mapping control thread deletes the coverage now (not at the
// next field).
void on_answer(int button) {
  if (button != 1) return;
  auto* packet =
      static_cast<MappingControlValuePacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
  *packet = {MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 0};
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace

void PlantingOutsideMap::handle_event(int32_t distance_ft) {
  if (opt::d_mapping != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PlantingOutsideMap::handle_event\n", get_current_time_us());
  }
  Gui::Popup popup;
  popup.set_text_printf(TextSpec{0,
                                 "You are planting %i ft outside the current swath map.  Do you want to DELETE the "
                                 "existing coverage and create a NEW map at your current location?",
                                 nullptr},
                        static_cast<int>(distance_ft));
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.callback = on_answer;
  popup.post();
}
