// The variable-rate drive state from the controllers' packets: the
// planter control thread's state and control-mode reports, the Lintrel
// modules' serial controller data and the row modules' electric drive
// status, diagnostics and status table.
#include <cmath>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/module_record.h"
#include "dataproc/monitors/vr_drives/vr_drive_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_vr_report_packet.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_PDM;

constexpr int kSerialModules = 2;
// A raw motor speed of exactly this value makes take_drive_block raise kVrMotorLockout in the
// record.
constexpr uint16_t kLockoutMarker = 55555;
constexpr uint8_t kEdriveNone = 15;
constexpr uint8_t kEdriveIdle = 14;
constexpr float kGyroHundredths = 100.0f;
// A raw speed of 250 is 2.5 revolutions per second, and 250 * 0.6 gives 150 rpm.
constexpr float kRpsToRpm = 60.0f / 100.0f;  // the speeds come in hundredths of revolutions per second
// The state report's flag-byte bits copied into report_flags, by destination bit.
constexpr struct {
  // Mask tested in the packet's flags; a bit without an entry, such as 0x02 or 0x10, is dropped.
  // Packet flags of 0x60 set 0x08 and 0x10 in the record.
  uint8_t from;
  uint8_t to;
} kReportFlagBits[] = {
    {0x01, kVrAutoloadActive}, {0x20, 0x08}, {0x40, 0x10}, {0x04, kVrQuickStartCountdown}, {0x08, kVrQuickStartActive}};

// A rate that moved from one value above 0 to another.
bool rate_moved(double before, double after) { return before != 0.0 && after != 0.0 && before != after; }

// Unlike rate_moved, this also reports a step from or to 0, so starts and stops show in the log.
void log_rate(int slot, int tank, double before, double after) {
  if (!vr_log_on() || before == after) return;
  debug_printf(DLOG_TS "Manual VR (%d,%d) current %.0lf -> %.0lf\n", get_current_time_us(), slot, tank, before, after);
}

// The serving module of a slot's row (slots are rows with electric
// drives), or none for an index of 55 or more.
int slot_module(const system_info_data& info, int slot) {
  const int module = info.row_srm[static_cast<std::size_t>(slot)];
  // The -1 keeps callers from indexing a packet's module array for a row without a serving module;
  // they write neutral values for the slot instead.
  return module < ThreadComm::kKrotorModules ? module : -1;
}

// One 16-byte drive block of a Lintrel module: the slot's controller
// readings and its first tank's.
void take_drive_block(vr_drive_state_t& record, int slot, const ModuleRecord& block, std::size_t at) {
  using namespace Comm::lnm_drive;
  // The field offsets count from at, so one decoder serves the single block in the 50 Hz data and
  // both blocks in the control data. Tanks other than 0 are left untouched.
  vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
  vr_drive_tank_t& tank = drive.tank[0];
  const uint8_t status = block.byte(at + kFlags);
  // Bits 1 to 3 hold the state: a status byte of 0x0A gives 5.
  drive.controller_state = static_cast<uint8_t>((status >> 1) & 0x07);
  // This assignment replaces the whole status, so a mark from the previous block does not survive
  // unless this byte sets it again.
  tank.status = static_cast<uint8_t>((status & kFound) != 0 ? kVrTankDetected : 0);
  if ((status & kPresent) != 0) tank.status |= kVrTankFresh;
  const uint16_t speed = block.word16(at + kActualMotorSpeed);
  if (speed == kLockoutMarker) record.report_flags |= kVrMotorLockout;
  tank.drive_value_1 = speed / 10.0f;
  tank.drive_value_2 = block.word16(at + kSetMotorSpeed) / 10.0f;
  tank.drive_value_3 = block.word16(at + kOilPressure) / 10.0f;
  tank.drive_value_4 = block.byte(at + kMotorStability) / 100.0f;
  // The byte carries a signed value offset by 127: 127 reads as 0, 130 as 3 and 0 as -127.
  drive.controller_value_1 = static_cast<float>(block.byte(at + kAvgFollowError)) - 127.0f;
  drive.controller_value_2 = block.byte(at + kAbsFollowError) * 10.0f;
  drive.controller_value_3 = block.word16(at + kPwmControlPercent) / 10.0f;
  // Hundredths with an offset of 50, so a raw 5000 reads as 0 and 5125 as 1.25.
  drive.controller_value_4 = block.word16(at + kRpsError) / 100.0f - 50.0f;
}

}  // namespace

// Returns true when at least one drive or serial rate went from one nonzero value to a different
// one. Manual rates are not touched; vr_state_process_control_mode takes those.
bool vr_state_process_report(VrDriveState& state, const ThreadComm::DcVrReportPacket& packet,
                             const PlanterConfig& config) {
  vr_state_refresh_config(state, config);
  vr_drive_state_t& record = state.record;
  // vr_state_init reads this later: while it is kVrModeNoReport, a rebuild loads the manual rates
  // from the configuration instead of keeping the earlier ones.
  record.vr_mode = packet.seeding_vmode;
  record.report_a = packet.seeding_hmode;
  record.report_b = packet.seeding_amode;
  // The flags are built anew, so a bit missing from this packet falls to 0. The lockout bit is
  // carried over because it comes from the motor speeds in the Lintrel blocks, not from this
  // report.
  uint8_t flags = static_cast<uint8_t>((record.report_flags & kVrMotorLockout) | kVrReportReceived);
  for (const auto& bit : kReportFlagBits) {
    if ((packet.flags & bit.from) != 0) flags |= bit.to;
  }
  record.report_flags = flags;
  record.report_values = {static_cast<uint32_t>(packet.load_mode), static_cast<uint32_t>(packet.seed_interval_ms)};
  bool moved = false;
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    const ThreadComm::VrReportDrive& in = packet.drives[static_cast<std::size_t>(slot)];
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    for (int tank = 0; tank < kVrTanks; ++tank) {
      vr_drive_tank_t& out = drive.tank[static_cast<std::size_t>(tank)];
      const ThreadComm::VrReportTank& reported = in.tanks[static_cast<std::size_t>(tank)];
      // The log and the comparison need the previous rate, so both must stay ahead of the
      // assignment.
      log_rate(slot, tank, out.rate, reported.rate);
      moved = moved || rate_moved(out.rate, reported.rate);
      out.rate = reported.rate;
      out.reported_target = reported.next_rate;
      out.status_value_1 = static_cast<int16_t>(reported.command);
      out.status_value_2 = static_cast<int16_t>(reported.next_command);
    }
    drive.report_value = static_cast<float>(in.distance_ft_x100) / 100.0f;
    drive.scale = in.rate_ratio;
  }
  for (int k = 0; k < kVrSerialDrives; ++k) {
    const ThreadComm::VrReportSerialDrive& in = packet.serials[static_cast<std::size_t>(k)];
    vr_serial_drive_t& serial = record.serial[static_cast<std::size_t>(k)];
    moved = moved || rate_moved(serial.rate, in.rate);
    serial.rate = in.rate;
    serial.reported_target = in.next_rate;
    serial.status_value_1 = in.step;
    serial.status_value_2 = in.next_step;
    serial.report_value = static_cast<float>(in.distance_ft_x100) / 100.0f;
    serial.scale = in.rate_ratio;
  }
  const bool above_bar = config.pdm().pdm_mounting_location() == PlanterConfig_PDM::PDM_MOUNT_ABOVE_BAR;
  const float gyro = static_cast<float>(packet.gyro_rate) / kGyroHundredths;
  // The sign is turned for a module mounted above the bar: a raw 150 is stored as -1.5 there and
  // as 1.5 elsewhere.
  record.gyro = above_bar ? -gyro : gyro;
  // Two four-bit values share one field: 0x2A splits into 10 here and 2 in state_high.
  record.state_low = static_cast<uint8_t>(packet.gyro & 0x0F);
  record.state_high = static_cast<uint8_t>(packet.gyro >> 4);
  if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "DP gyro %.2f %d %d\n", get_current_time_us(), static_cast<double>(record.gyro),
                 static_cast<int>(record.state_low), static_cast<int>(record.state_high));
  }
  // Nothing is posted here; the mark makes vr_state_periodic send the record to the GUI once its
  // send period has passed.
  state.marked = true;
  return moved;
}

// Replaces every manual rate in the record with the packet's, zeros included. It sends nothing
// back to the planter control thread, so no exchange of the same rates starts.
void vr_state_process_control_mode(VrDriveState& state, const ThreadComm::DcVrControlModePacket& packet,
                                   const PlanterConfig& config) {
  vr_state_refresh_config(state, config);
  vr_drive_state_t& record = state.record;
  bool changed = false;
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    for (int tank = 0; tank < kVrTanks; ++tank) {
      double& rate = record.drive[static_cast<std::size_t>(slot)].tank[static_cast<std::size_t>(tank)].manual_rate;
      const double reported = packet.manual_rates[slot][tank];
      changed = changed || rate != reported;
      rate = reported;
    }
  }
  for (int k = 0; k < kVrSerialDrives; ++k) {
    double& rate = record.serial[static_cast<std::size_t>(k)].manual_rate;
    changed = changed || rate != packet.serial_rates[k];
    rate = packet.serial_rates[k];
  }
  if (changed && vr_log_on()) {
    const vr_drive_slot_t& first = record.drive[0];
    debug_printf(DLOG_TS "Manual VR recv %.0lf %.0lf %.0lf %.0lf\n", get_current_time_us(), first.tank[0].manual_rate,
                 first.tank[1].manual_rate, first.tank[0].rate, first.tank[1].rate);
  }
  state.marked = true;
}

// One packet covers one module, whose drives fill consecutive slots: the 50 Hz data brings the
// first, the control data the second and third. A part not flagged fresh leaves its slots with
// their earlier readings.
void vr_state_process_sv_data(VrDriveState& state, const ThreadComm::DcSvDataPacket& packet,
                              const PlanterConfig& config, const system_info_data& info, int64_t now_us) {
  vr_state_refresh_config(state, config);
  vr_drive_state_t& record = state.record;
  const int module = packet.module_index;
  // The integer division admits only modules whose whole group of slots fits in the record. A
  // rejected packet changes no reading and does not mark the record.
  if (module < 0 || module >= kVrDriveSlots / kVrDrivesPerLintrel) return;
  const int first = module * kVrDrivesPerLintrel;
  record.report_flags = static_cast<uint8_t>(record.report_flags & ~kVrMotorLockout);
  if ((packet.flags & ThreadComm::kSvData50HzFresh) != 0) {
    take_drive_block(record, first, ModuleRecord(std::span<const uint8_t>(packet.hz50)), Comm::lnm_hz50::kDrive);
  }
  if ((packet.flags & ThreadComm::kSvDataControlFresh) != 0) {
    const ModuleRecord control{std::span<const uint8_t>(packet.control)};
    take_drive_block(record, first + 1, control, Comm::lnm_control::kDrive1);
    take_drive_block(record, first + 2, control, Comm::lnm_control::kDrive2);
    if (module < kSerialModules) {
      const uint8_t serials = control.byte(Comm::lnm_control::kStatus);
      for (int i = 0; i < kVrSerialsPerLintrel; ++i) {
        vr_serial_drive_t& serial = record.serial[static_cast<std::size_t>(module * kVrSerialsPerLintrel + i)];
        // One bit per serial drive, lowest first: in module 1, bit 0 belongs to serial drive
        // kVrSerialsPerLintrel.
        serial.detected = static_cast<uint8_t>((serials >> i) & 1);
        serial.fresh = serial.detected;
      }
    }
  }
  // Both stamps restart the timeouts after which vr_state_periodic takes the fresh marks away.
  state.last_drive_report_us = now_us;
  state.last_serial_report_us = now_us;
  vr_state_count(state, info.demo_mode());
  state.marked = true;
}

// One packet serves all slots: the slot's row picks the module through slot_module, and the tank
// picks the entry within it.
void vr_state_process_krotor_status(VrDriveState& state, const ThreadComm::DcKrotorStatusPacket& packet,
                                    const PlanterConfig& config, const system_info_data& info, int64_t now_us) {
  vr_state_refresh_config(state, config);
  vr_drive_state_t& record = state.record;
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    const int module = slot_module(info, slot);
    for (int tank = 0; tank < kVrTanks; ++tank) {
      vr_drive_tank_t& out = drive.tank[static_cast<std::size_t>(tank)];
      if (module < 0) {
        out.status = 0;
        out.drive_state = kEdriveNone;
        out.drive_value_1 = out.drive_value_2 = 0.0f;
        continue;
      }
      const ThreadComm::DcKrotorStatusEntry& entry = packet.entries[module][tank];
      out.status = 0;
      // State 15 leaves the status at 0, 14 sets detected alone, and another value such as 3 sets
      // detected and fresh.
      if (entry.state != kEdriveNone) out.status |= kVrTankDetected;
      if (entry.state != kEdriveNone && entry.state != kEdriveIdle) out.status |= kVrTankFresh;
      out.drive_state = entry.state;
      out.drive_value_1 = entry.actual_rps_x100 * kRpsToRpm;
      out.drive_value_2 = entry.commanded_rps_x100 * kRpsToRpm;
    }
    // These fields are filled by take_drive_block; the zeros remove what it left from a Lintrel
    // module.
    drive.controller_state = 0;
    drive.controller_value_1 = drive.controller_value_2 = drive.controller_value_3 = drive.controller_value_4 = 0.0f;
  }
  record.report_flags = static_cast<uint8_t>(record.report_flags & ~kVrMotorLockout);
  state.last_drive_report_us = now_us;
  vr_state_count(state, info.demo_mode());
  state.marked = true;
}

void vr_state_process_krotor_diagnostics(VrDriveState& state, const ThreadComm::DcKrotorDiagnosticsPacket& packet,
                                         const PlanterConfig& config, const system_info_data& info, int64_t now_us) {
  vr_state_refresh_config(state, config);
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    const int module = slot_module(info, slot);
    for (int tank = 0; tank < kVrTanks; ++tank) {
      vr_drive_tank_t& out = state.record.drive[static_cast<std::size_t>(slot)].tank[static_cast<std::size_t>(tank)];
      // The duty arrives in half steps: a raw 85 becomes 42.5.
      out.drive_value_3 = module < 0 ? 0.0f : packet.entries[module][tank].duty_halves * 0.5f;
      out.drive_value_4 = module < 0 ? 0.0f : packet.entries[module][tank].stability_x1000 / 1000.0f;
    }
  }
  state.last_drive_report_us = now_us;
  vr_state_count(state, info.demo_mode());
  state.marked = true;
}

// No stamp or recount is needed, because module_status feeds neither the fresh marks nor
// vr_state_count.
void vr_state_process_srm_status(VrDriveState& state, const ThreadComm::DcSrmStatusPacket& packet,
                                 const PlanterConfig& config, const system_info_data& info) {
  vr_state_refresh_config(state, config);
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    const int module = slot_module(info, slot);
    // Only the low four bits are kept: 0x93 is stored as 3.
    state.record.drive[static_cast<std::size_t>(slot)].module_status =
        module < 0 ? 0 : static_cast<uint8_t>(packet.modules[module].source_and_stale & 0x0F);
  }
  state.marked = true;
}
