/*
 * Runs the swath import or export to its end on the calling thread, then posts the outcome to the
 * GUI.
 */
#include "mapping/import/swath_runnables.h"

#include "packets/gui_result_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Mapping {
namespace {

void post_swath_result(int32_t type, bool result) {
  // The packet comes from the GUI inbox and must be filled before gui_in_post() hands it over.
  auto* packet = static_cast<GuiValuePacket*>(ThreadComm::gui_in_alloc(sizeof(GuiValuePacket)));
  packet->type = type;
  packet->value = result ? 1 : 0;
  ThreadComm::gui_in_post(packet);
}

}  // namespace

void SwathImportRunnable::run() { post_swath_result(GUI_DATA_IN_SWATH_IMPORT_DONE, import_.import_swath_coverage()); }

void SwathExportRunnable::run() { post_swath_result(GUI_DATA_IN_SWATH_EXPORT_DONE, export_.export_swath_coverage()); }

}  // namespace Mapping
