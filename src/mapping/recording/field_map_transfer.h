// The field-map transfers (exports, uploads, backups, restores, deletions)
// as the writer runs them: a command starts one, and the writer's pump
// advances it step by step between events. The driver that knows the
// commands is installed by the code that provides it; without one a
// command fails and there is nothing to step.
#pragma once

#include <cstdint>
#include <string>

class FieldFileMonitor;

namespace veltrin::event {
class FieldMapTransferCommandEvent;
}

// Transfer states: idle, failed, finished; the driver's running states lie
// between and above.
inline constexpr int32_t kFieldMapTransferIdle = 0;
inline constexpr int32_t kFieldMapTransferFailed = 18;
inline constexpr int32_t kFieldMapTransferFinished = 19;

class FieldMapTransferDriver {
 public:
  virtual ~FieldMapTransferDriver() = default;
  // Starts command 0 to 17; returns the new state.
  virtual int32_t start(const veltrin::event::FieldMapTransferCommandEvent& command, FieldFileMonitor& monitor) = 0;
  // One step of the running transfer; the field being recorded is skipped.
  virtual int32_t step(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
                       FieldFileMonitor& monitor) = 0;
};

// The driver the writer's thread uses from now on (null: none). The caller
// keeps it alive while installed.
void install_field_map_transfer_driver(FieldMapTransferDriver* driver);

// Without a driver: logs the command and answers kFieldMapTransferFailed.
int32_t start_field_map_transfer(const veltrin::event::FieldMapTransferCommandEvent& command,
                                 FieldFileMonitor& monitor);
// Without a driver: kFieldMapTransferIdle.
int32_t stepTransfer(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
                     FieldFileMonitor& monitor);
