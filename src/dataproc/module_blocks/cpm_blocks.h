// The control module's (CPM) two GUI blocks: wheel weights with applied
// forces, and the vacuum and pressure control status. Each is posted when
// its content differs from the copy last posted. The wheel weights also
// feed a short queue of samples for the legacy field-map record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "packets/gui_row_sensor_blocks.h"

struct system_info_data;
namespace veltrin::config {
class PlanterConfig;
}
namespace ThreadComm {
struct DcCpmWheelWeightPacket;
struct DcCpmAppliedForcePacket;
struct DcCpmPcsStatusPacket;
struct DcCpmVacCcsStatusPacket;
}  // namespace ThreadComm

inline constexpr std::size_t kCpmSampleRecordBytes = 4;
inline constexpr std::size_t kCpmSampleRecordsHandedOut = 3;

class CpmBlocks {
 public:
  void update_cpm_wheel_weight(const ThreadComm::DcCpmWheelWeightPacket& packet);
  void update_cpm_applied_force(const ThreadComm::DcCpmAppliedForcePacket& packet);
  // The control status from the measured vacuum against the configured target.
  void update_cpm_pcs(const ThreadComm::DcCpmPcsStatusPacket& packet, const veltrin::config::PlanterConfig& config);
  void update_cpm_vacuum(const ThreadComm::DcCpmVacCcsStatusPacket& packet);
  // The CPM status message: the vacuum control block goes out if it changed.
  void post_cpm_status_if_changed();

  // Every 200 ms.
  void cpm_cycle_step(const system_info_data& info);
  void cpm_control_step(const system_info_data& info);

  // Moves up to three queued sample records, oldest first, into samples;
  // returns how many.
  int pop_cpm_samples(std::span<uint8_t, kCpmSampleRecordBytes * kCpmSampleRecordsHandedOut> samples);
  // Tells the CPM to run its command; flag 1 calibrates the pressure sensor.
  static void send_cpm_exec_command(bool flag);

  const GuiCpmWheelWeightBlock& wheel_weight() const { return wheel_weight_; }
  const GuiCpmVacuumControlBlock& vacuum_control() const { return vacuum_; }

 private:
  using SampleRecord = std::array<uint8_t, kCpmSampleRecordBytes>;

  void post_wheel_weight_if_changed();
  void post_vacuum_if_changed();
  // Keeps the newest records only.
  void trim_samples(int keep);

  GuiCpmWheelWeightBlock wheel_weight_{};
  GuiCpmWheelWeightBlock posted_wheel_weight_{};
  GuiCpmVacuumControlBlock vacuum_{};
  GuiCpmVacuumControlBlock posted_vacuum_{};
  std::array<SampleRecord, kCpmSampleRecordsHandedOut> samples_{};  // oldest first
  int sample_count_ = 0;
  bool first_cycle_ = true;
  bool first_control_ = true;
};
