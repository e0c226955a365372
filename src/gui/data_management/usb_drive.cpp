/*
 * Keeps a mutex-guarded mount count that each release lowers by one but never below zero,
 * returning 1 either way.
 */
#include "gui/data_management/usb_drive.h"

#include <mutex>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

std::mutex usb_mutex;
int usb_mount_count = 0;

}  // namespace

int unmount_usb() {
  std::lock_guard<std::mutex> lock(usb_mutex);
  debug_printf(DLOG_TS "Unmounting USB drive (%d)\n", get_current_time_us(), usb_mount_count);
  if (usb_mount_count > 0) --usb_mount_count;
  return 1;
}
