/*
 * Reports how a swath coverage export or import ended and then lets the mapping control thread
 * have its maps back. Any nonzero success selects the good message. The maps-ready packet goes out
 * after a failure as well, so that the maps do not stay held.
 */
#include "gui/data_management/swath_transfer_done.h"

#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

void report(const char* message) {
  Gui::Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

// The mapping control thread takes up the field's maps again and reloads them.
void reopen_maps() {
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = MAPPING_CONTROL_IN_SWATH_MAPS_READY;
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace

void swath_export_done(int32_t success) {
  report(success != 0 ? "Swath Coverage Map exported successfully." : "Failed to export Swath Coverage Map");
  reopen_maps();
}

void swath_import_done(int32_t success) {
  report(success != 0 ? "Swath Coverage Map imported successfully." : "Failed to import Swath Coverage Map");
  reopen_maps();
}
