/*
 * Reads the stored result under the display settings mutex, turns 1 or 2 into a popup, then clears
 * up alike after success and failure. The lock ends with the read, so the popup, the file removal
 * and the write of 0 run without it.
 */
#include "dataproc/software_update/last_update_result.h"

#include <cstdint>
#include <mutex>

#include "config/display/display_config.h"
#include "config_manager/display_settings.h"
#include "dataproc/software_update/software_update.h"
#include "debuglog/debug_log.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace {

constexpr int8_t kUpdateSucceeded = 1;
constexpr int8_t kUpdateFailed = 2;

int8_t last_result() {
  std::lock_guard lock(display_config_mutex);
  return display_config.last_software_update_result;
}

}  // namespace

void report_last_software_update() {
  const int8_t result = last_result();
  if (result == 0) return;
  if (result == kUpdateSucceeded || result == kUpdateFailed) {
    Gui::Popup popup;
    if (result == kUpdateSucceeded) {
      popup.set_text(TextSpec{0, "System software update completed successfully", nullptr});
    } else {
      popup.set_text(TextSpec{0, "System software update failed", nullptr});
    }
    popup.post();
  }
  // Also reached for an unexpected value such as 3, which shows no popup but is still cleared.
  remove_update_image();
  if (!ThreadComm::set_last_software_update_result(0)) {
    debug_printf(DLOG_TS "SoftwareUpdate: Could not clear the last update result\n", get_current_time_us());
  }
}
