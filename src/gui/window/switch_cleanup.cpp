/*
 * Stops activity that must not outlast the window being left: one window needs a command posted,
 * while the other stops run on every switch.
 */
#include "gui/window/switch_cleanup.h"

#include "gui/live_seed/live_seed_view.h"
#include "gui/widgets/widget_helpers.h"
#include "gui/window/window_manager.h"
#include "gui/window/window_screens.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

// The kind of PROC_CMD_CANCEL_CALIBRATION that ends the kDose HD control.
constexpr int32_t kKDoseHdControlEnd = 23;

}  // namespace

void clean_up_after_window(int window_left, GtkWidget* base_screen) {
  if (window_left == kKDoseHdControlWindow) {
    // The packet is allocated from the inbox, filled, then handed over by the post; nothing here
    // uses or frees it afterwards.
    auto* command = static_cast<DataProcCalibrationPacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket)));
    *command = {PROC_CMD_CANCEL_CALIBRATION, kKDoseHdControlEnd, 0};
    ThreadComm::data_proc_in_post(command);
  }
  stop_live_seed_view();
  window_screens().clean_up_after_switch();
  stop_arrow_repeat(base_screen);
  stop_scroll_repeat(base_screen);
}

}  // namespace Gui
