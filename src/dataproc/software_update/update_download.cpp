/*
 * Runs one transfer by polling: start it, wait a period, read the status, publish the progress,
 * and repeat until the transfer leaves its two active states or a cancel is seen. The worker
 * thread blocks here meanwhile, and the mutex is taken only briefly for each reading.
 */
#include "dataproc/software_update/update_download.h"

#include "dataproc/software_update/software_update_log.h"
#include "dataproc/software_update/software_update_shared.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "network/network_state.h"
#include "platform/clock.h"

namespace {

bool download_under_way(int state) {
  return state == NETWORK_STATE_CONNECTED_IDLE || state == NETWORK_STATE_DOWNLOADING;
}

// Copies the reading's progress into the update state; true when a cancel
// was asked.
bool note_download_progress(int progress) {
  // One lock serves both the write and the cancel check.
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  shared.state.progress = progress;
  return shared.cancel_requested;
}

}  // namespace

bool download_update_file(UpdateNetwork& network, const std::string& address, const char* destination,
                          std::string* message) {
  if (software_update_log_on()) debug_printf(DLOG_TS "SoftwareUpdate: start download\n", get_current_time_us());
  if (!network.start_download(address, destination)) {
    *message = translate("Failed to start download.");
    return false;
  }
  NetworkStatus status;
  bool cancelled = false;
  // The status is read at least once, so the tests after the loop have a real reading.
  do {
    network.wait_poll_period();
    status = network.status();
    cancelled = note_download_progress(status.progress);
    if (download_under_way(status.state) && software_update_log_on()) {
      debug_printf(DLOG_TS "SoftwareUpdate: downloading, state = %i, progress = %i\n", get_current_time_us(),
                   status.state, status.progress);
    }
  } while (download_under_way(status.state) && !cancelled);
  if (software_update_log_on()) {
    debug_printf(DLOG_TS "SoftwareUpdate: after downloading, state = %i, progress = %i\n", get_current_time_us(),
                 status.state, status.progress);
  }
  // A cancel seen together with the finished state still returns true, so the caller checks for a
  // cancel itself. One seen earlier returns false, and the worker replaces the error text with its
  // cancel message.
  if (status.state == NETWORK_STATE_DOWNLOADED) return true;
  *message = std::string(translate("Download error:  ")) + status.status_text;
  return false;
}
