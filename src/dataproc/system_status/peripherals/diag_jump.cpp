/*
 * Opens the system status window when an update begins, without reopening it on every call while
 * the update goes on.
 */
#include "dataproc/system_status/peripherals/diag_jump.h"

#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr int64_t kJumpAgainAfterUs = 10'000'000;

}  // namespace

void DiagJump::jump_to_diag_page_if_needed(bool updating, int64_t now_us) {
  if (!updating) return;
  if (last_jump_us_ == 0 || now_us - last_jump_us_ > kJumpAgainAfterUs) {
    if (opt::d_window != 0) {
      debug_printf(DLOG_TS "system_info_data::jump_to_diag_page_if_needed calling Gui::show_system_status_window\n",
                   get_current_time_us());
    }
    outputs_.show_system_status_window();
  }
  // Each updating call restarts the interval, so the window returns only after more than ten
  // seconds without one.
  last_jump_us_ = now_us;
}
