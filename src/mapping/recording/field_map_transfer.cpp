/*
 * Passes transfer commands and steps on to the one installed driver, held in a process-wide atomic
 * pointer, and gives fixed answers while that pointer is null.
 */
#include "mapping/recording/field_map_transfer.h"

#include <atomic>

#include "debuglog/debug_log.h"
#include "fieldmap/field_map_events.h"
#include "platform/clock.h"

namespace {

std::atomic<FieldMapTransferDriver*> installed_driver{nullptr};

}  // namespace

void install_field_map_transfer_driver(FieldMapTransferDriver* driver) { installed_driver.store(driver); }

int32_t start_field_map_transfer(const veltrin::event::FieldMapTransferCommandEvent& command,
                                 FieldFileMonitor& monitor) {
  // Loaded once into a local, so a store from another thread cannot turn the pointer null between
  // the test and the call.
  if (FieldMapTransferDriver* driver = installed_driver.load()) return driver->start(command, monitor);
  debug_printf(DLOG_TS "FieldMap transfer command %d: no transfer driver\n", get_current_time_us(),
               static_cast<int>(command.command()));
  return kFieldMapTransferFailed;
}

int32_t stepTransfer(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
                     FieldFileMonitor& monitor) {
  if (FieldMapTransferDriver* driver = installed_driver.load()) {
    return driver->step(display_serial, crop_year, recorded_field, monitor);
  }
  return kFieldMapTransferIdle;
}
