// The data processing thread's picture of the variable-rate seeding drives
// (vr_drive_state_t): rebuilt from the configuration, filled from the
// controllers' packets, counted, sent to the planter control thread and the
// GUI. Data processing thread only; every time is the program clock (µs).
#pragma once

#include <cstdint>
#include <optional>

#include "packets/vr_drive_state.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace ThreadComm {
struct DcVrReportPacket;
struct DcVrControlModePacket;
struct DcSvDataPacket;
struct DcKrotorStatusPacket;
struct DcKrotorDiagnosticsPacket;
struct DcSrmStatusPacket;
}  // namespace ThreadComm

struct system_info_data;
class ManualVr;

inline constexpr int64_t kVrReportStaleUs = 5'000'000;
inline constexpr int64_t kVrGuiPeriodUs = 100'000;

struct VrDriveState {
  vr_drive_state_t record = initial_record();
  int64_t last_drive_report_us = 0;
  int64_t last_serial_report_us = 0;
  int64_t last_gui_send_us = 0;
  bool marked = false;  // to be sent to the GUI

  static vr_drive_state_t initial_record() {
    vr_drive_state_t record{};
    record.vr_mode = kVrModeNoReport;
    return record;
  }
};

// The debug lines of the drive state and the override are on.
bool vr_log_on();

// The drive section of slot: with electric drives row_section[slot] (-1
// past the list), without them slots 0 to 5 are drive sections 0 to 5.
int vr_slot_section(const veltrin::config::PlanterConfig& config, int slot);
// The first slot whose section is section, or none.
std::optional<int> vr_drive_find(const VrDriveState& state, const veltrin::config::PlanterConfig& config, int section);
// The slot is configured for seeding.
bool vr_slot_valid(const vr_drive_slot_t& slot);

// Rebuilds the state from the configuration; the mode, the two report
// bytes and the manual rates stay. Sends both records.
void vr_state_init(VrDriveState& state, ManualVr& manual, const veltrin::config::PlanterConfig& config,
                   const system_info_data& info, int64_t now_us);
// Section states, tank defaults and the serial drives' enabled flags and
// defaults from the configuration.
void vr_state_refresh_config(VrDriveState& state, const veltrin::config::PlanterConfig& config);
// enabled_drives and detected_tanks; every tank detected in demo mode.
void vr_state_count(VrDriveState& state, bool demo);

// The controllers' packets. The state report returns whether a tank or
// serial drive changed from one rate above 0 to another.
bool vr_state_process_report(VrDriveState& state, const ThreadComm::DcVrReportPacket& packet,
                             const veltrin::config::PlanterConfig& config);
void vr_state_process_control_mode(VrDriveState& state, const ThreadComm::DcVrControlModePacket& packet,
                                   const veltrin::config::PlanterConfig& config);
void vr_state_process_sv_data(VrDriveState& state, const ThreadComm::DcSvDataPacket& packet,
                              const veltrin::config::PlanterConfig& config, const system_info_data& info,
                              int64_t now_us);
void vr_state_process_krotor_status(VrDriveState& state, const ThreadComm::DcKrotorStatusPacket& packet,
                                    const veltrin::config::PlanterConfig& config, const system_info_data& info,
                                    int64_t now_us);
void vr_state_process_krotor_diagnostics(VrDriveState& state, const ThreadComm::DcKrotorDiagnosticsPacket& packet,
                                         const veltrin::config::PlanterConfig& config, const system_info_data& info,
                                         int64_t now_us);
void vr_state_process_srm_status(VrDriveState& state, const ThreadComm::DcSrmStatusPacket& packet,
                                 const veltrin::config::PlanterConfig& config, const system_info_data& info);

// Every 200 ms: ages the reports, follows the manual mode of the
// configuration and sends the GUI record when marked.
void vr_state_periodic(VrDriveState& state, ManualVr& manual, const veltrin::config::PlanterConfig& config,
                       const system_info_data& info, int64_t now_us);

// GUI data packet 20 with the whole record.
void vr_state_send_gui(VrDriveState& state, int64_t now_us);
// The manual rates to the planter control thread, with mode (-1:
// unchanged), and to a display-sharing link that serves.
void vr_state_send(const VrDriveState& state, int32_t mode, int64_t now_us);
