// What downforce asks of the rest of the program: GUI packets, module
// commands, popups, system events, configuration commits, display sharing,
// window jumps and the Nimbrel data event. One object implements it over the
// real functions; tests record the calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "packets/down_force_blocks.h"
#include "thread_comm/queue_packet.h"

namespace veltrin::protobuf {
class NimbrelData;
}  // namespace veltrin::protobuf

using LoadSensorOffsets = std::array<int32_t, kDownForceBlockRows>;

class DownForceOutputs {
 public:
  virtual ~DownForceOutputs() = default;

  // GUI data packet `type` carrying a copy of the bytes.
  virtual void post_gui(int32_t type, const void* bytes, std::size_t size) = 0;
  // A command for the data communication thread, which owns it from now on.
  virtual void send_command(std::unique_ptr<ThreadComm::CommInPacket> command) = 0;
  // A popup with the plain text (already translated and formatted).
  virtual void show_popup(const std::string& text) = 0;
  // A system event for a component or row, without popup.
  virtual void post_event(int32_t code, int32_t component, bool active, const std::string& text) = 0;
  // A Nimbrel module event the event tracker raised or ended, which may raise its popup.
  virtual void post_tracked_event(int32_t code, bool active) = 0;
  // Commits of one change set each; false when the change was refused.
  virtual bool commit_system_enabled(bool enabled) = 0;
  virtual bool commit_control_mode(int32_t mode) = 0;
  // The offsets of load rows 0 to 53, the rows the configuration lacks added.
  virtual bool commit_zero_offsets(const LoadSensorOffsets& offsets) = 0;
  virtual bool commit_nimbrel_timestamp(uint32_t seconds) = 0;
  // The display-sharing packet {41, enabled} when a display is connected.
  virtual void share_enabled(int32_t enabled) = 0;
  virtual void jump_to_window(int32_t window) = 0;
  virtual void publish_nimbrel_data(const veltrin::protobuf::NimbrelData& data) = 0;
};

// The real functions.
DownForceOutputs& default_down_force_outputs();
