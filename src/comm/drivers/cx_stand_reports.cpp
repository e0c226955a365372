// The test stand's DC packets and their log lines.
#include "comm/drivers/cx_stand_reports.h"

#include <algorithm>
#include <cstring>

#include "comm/datasets/row_records.h"
#include "comm/datasets/srm_status_data_set.h"
#include "comm/datasets/vellox_data_set.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"
#include "util/hex_bytes.h"

namespace Comm {
namespace {

constexpr uint8_t kCxFeatureExpectedPresent = 0x03;
constexpr uint8_t kCxFeatureConfirmed = 0x04;
constexpr uint8_t kCxStaleSourceBit = 1 << 4;
constexpr uint8_t kCxUnusedRowSlot = 0xFF;

bool cx_report_log_on() { return opt::d_srm != 0 || opt::d_detailed_log != 0; }
// The lines of entering RUNNING log with the state changes.
bool cx_running_log_on() { return opt::d_srm != 0 || opt::d_cxultra != 0 || opt::d_detailed_log != 0; }

uint8_t cx_feature(bool on) { return static_cast<uint8_t>((on ? kCxFeatureExpectedPresent : 0) | kCxFeatureConfirmed); }

template <typename Record>
Record cx_record(const CxStandSample& sample) {
  Record record;
  std::copy_n(sample.bytes.begin(), Record::kSize, record.bytes.begin());
  return record;
}

}  // namespace

void CxStandSample::keep(std::span<const uint8_t> data, std::size_t count, int64_t now_us) {
  bytes.fill(0);
  std::copy_n(data.begin(), std::min({count, data.size(), bytes.size()}), bytes.begin());
  stale = false;
  expiry_us = now_us + kLifetimeUs;
}

bool CxStandSample::expire(int64_t now_us) {
  if (stale || now_us <= expiry_us) return false;
  stale = true;
  return true;
}

ThreadComm::DcSrmStatusPacket cx_srm_status_packet(int64_t now_us, const CxStandSample& status) {
  ThreadComm::DcSrmStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA, 0, now_us};
  ThreadComm::DcSrmStatusEntry& entry = packet.modules[0];
  if (status.stale) {
    entry.source_and_stale = kCxStaleSourceBit;
    return packet;
  }
  const auto record = cx_record<SRM_Status>(status);
  entry.supply_volts = static_cast<uint8_t>(status_supply_volts(record));
  entry.p_percent = static_cast<uint8_t>(status_p_percent(record));
  entry.c_percent = static_cast<uint8_t>(status_c_percent(record));
  entry.source_and_stale = static_cast<uint8_t>(status_speed_source(record));
  entry.ground_speed_fps_x100 = static_cast<uint16_t>(status_ground_speed_x100(record));
  return packet;
}

ThreadComm::DcKrotorStatusPacket cx_krotor_status_packet(int64_t now_us, const CxDriveSamples& status) {
  ThreadComm::DcKrotorStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS, 0, now_us};
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    const CxStandSample& sample = status[static_cast<std::size_t>(drive)];
    if (sample.stale) continue;
    const ModuleRecord record(sample.bytes);
    ThreadComm::DcKrotorStatusEntry& entry = packet.entries[0][drive];
    entry.state = static_cast<uint8_t>(record.byte(1) & 0x0F);
    entry.commanded_rps_x100 = record.word16(4);
    entry.actual_rps_x100 = record.word16(2);
  }
  return packet;
}

ThreadComm::DcKrotorDiagnosticsPacket cx_krotor_diagnostics_packet(int64_t now_us, const CxDriveSamples& diagnostics) {
  ThreadComm::DcKrotorDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS, 0, now_us};
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    const CxStandSample& sample = diagnostics[static_cast<std::size_t>(drive)];
    if (sample.stale) continue;
    const ModuleRecord record(sample.bytes);
    const uint32_t word = record.word32(0);
    ThreadComm::DcKrotorDiagnosticsEntry& entry = packet.entries[0][drive];
    entry.stability_x1000 = static_cast<uint16_t>(bit_field(word, 12, 10));
    entry.current_x100 = static_cast<uint16_t>(bit_field(word, 22, 10));
    entry.voltage_x10 = record.byte(4);
    entry.duty_halves = record.byte(5);
  }
  return packet;
}

ThreadComm::DcVelloxStatusPacket cx_vellox_status_packet(int64_t now_us, const CxStandSample& status) {
  ThreadComm::DcVelloxStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS, 0, now_us};
  if (!status.stale) {
    const auto record = cx_record<SRM_DU_VelloxStatus>(status);
    packet.rows[0] = {vellox_actual_speed(record), vellox_commanded_speed(record)};
  }
  return packet;
}

ThreadComm::DcVelloxDiagnosticsPacket cx_vellox_diagnostics_packet(int64_t now_us, const CxStandSample& diagnostics) {
  ThreadComm::DcVelloxDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS, 0, now_us};
  if (!diagnostics.stale) {
    const auto record = cx_record<SRM_DU_VelloxDiagnostics>(diagnostics);
    packet.rows[0] = {static_cast<uint16_t>(vellox_stability(record)), static_cast<uint16_t>(vellox_voltage(record)),
                      static_cast<uint16_t>(vellox_current(record)), static_cast<uint16_t>(vellox_duty_cycle(record)),
                      static_cast<uint16_t>(vellox_flight_height(record))};
  }
  return packet;
}

ThreadComm::DcPlanterFeatureStatusPacket cx_feature_packet(int64_t now_us, const CxStandPresence& presence) {
  ThreadComm::DcPlanterFeatureStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS, 0, now_us};
  packet.srm = cx_feature(presence.module_up);
  packet.ed = cx_feature(presence.krotor[0] || presence.krotor[1]);
  packet.sb = cx_feature(presence.vellox);
  for (ThreadComm::DcPlanterFeatureRow& row : packet.rows) {
    row.drive[0] = kCxFeatureConfirmed;
    row.drive[1] = kCxFeatureConfirmed;
  }
  ThreadComm::DcPlanterFeatureRow& module = packet.rows[0];
  module.srm = cx_feature(presence.module_up);
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    if (presence.krotor[static_cast<std::size_t>(drive)]) module.drive[drive] |= kCxFeatureExpectedPresent;
  }
  return packet;
}

ThreadComm::DcSrmDeviceTablePacket cx_active_config_packet(const SrmTableEntry& module) {
  ThreadComm::DcSrmDeviceTablePacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG, 0, 0};
  SrmDeviceTable table{};
  table[0] = module;
  const auto bytes = srm_table_bytes(table);
  static_assert(sizeof packet.table == bytes.size());
  std::memcpy(packet.table, bytes.data(), bytes.size());
  return packet;
}

ThreadComm::DcSrmInfoPacket cx_row_map_packet(int64_t now_us) {
  ThreadComm::DcSrmInfoPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_INFO, 0, now_us};
  std::fill(std::begin(packet.info), std::end(packet.info), kCxUnusedRowSlot);
  packet.info[0] = 0;
  return packet;
}

void CxStandReporter::srm_status(const CxStandSample& status) {
  const auto packet = cx_srm_status_packet(clock_.monotonic_us(), status);
  poster_.post(packet_bytes(packet));
  if (!cx_report_log_on()) return;
  const ThreadComm::DcSrmStatusEntry& entry = packet.modules[0];
  debug_printf(DLOG_TS "CXUltraSrm: SRM Status: %uV p%u%% c%u%% source=%d speed=%d\n", clock_.wall_us(),
               unsigned{entry.supply_volts}, unsigned{entry.p_percent}, unsigned{entry.c_percent},
               entry.source_and_stale & 0x0F, int{entry.ground_speed_fps_x100});
}

void CxStandReporter::krotor_status(const CxDriveSamples& status) {
  const auto packet = cx_krotor_status_packet(clock_.monotonic_us(), status);
  poster_.post(packet_bytes(packet));
  if (!cx_report_log_on()) return;
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    const ThreadComm::DcKrotorStatusEntry& entry = packet.entries[0][drive];
    debug_printf(DLOG_TS "CXUltraSrm: kRotor Status[%d] State=%d Cmd=%d\n", clock_.wall_us(), drive, int{entry.state},
                 int{entry.commanded_rps_x100});
  }
}

void CxStandReporter::krotor_diagnostics(const CxDriveSamples& diagnostics) {
  const auto packet = cx_krotor_diagnostics_packet(clock_.monotonic_us(), diagnostics);
  poster_.post(packet_bytes(packet));
  if (!cx_report_log_on()) return;
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    const ThreadComm::DcKrotorDiagnosticsEntry& entry = packet.entries[0][drive];
    debug_printf(DLOG_TS "CXUltraSrm: kRotor Diag[%d] Stability=%u, Voltage=%u, Current=%u, DutyCycle=%u\n",
                 clock_.wall_us(), drive, unsigned{entry.stability_x1000}, unsigned{entry.voltage_x10},
                 unsigned{entry.current_x100}, unsigned{entry.duty_halves});
  }
}

void CxStandReporter::vellox_status(const CxStandSample& status) {
  const auto packet = cx_vellox_status_packet(clock_.monotonic_us(), status);
  poster_.post(packet_bytes(packet));
  if (!cx_report_log_on()) return;
  debug_printf(DLOG_TS "CXUltraSrm: VLX Status %u,%u\n", clock_.wall_us(), unsigned{packet.rows[0].actual_speed},
               unsigned{packet.rows[0].commanded_speed});
}

void CxStandReporter::vellox_diagnostics(const CxStandSample& diagnostics) {
  const auto packet = cx_vellox_diagnostics_packet(clock_.monotonic_us(), diagnostics);
  poster_.post(packet_bytes(packet));
  if (!cx_report_log_on()) return;
  const ThreadComm::VelloxRowDiagnostics row = packet.rows[0];
  debug_printf(DLOG_TS "CXUltraSrm: VLX Diag %u,%u,%u,%u,%u\n", clock_.wall_us(), unsigned{row.stability},
               unsigned{row.voltage}, unsigned{row.current}, unsigned{row.duty_cycle}, unsigned{row.flight_height});
}

void CxStandReporter::features(const CxStandPresence& presence) {
  poster_.post(packet_bytes(cx_feature_packet(clock_.monotonic_us(), presence)));
}

void CxStandReporter::running(const SrmTableEntry& module) {
  const auto table = cx_active_config_packet(module);
  if (cx_running_log_on()) {
    debug_printf(DLOG_TS "CXUltraSrm: sending active config %s\n", clock_.wall_us(),
                 hex_dump_block(std::span<const uint8_t>(table.table)).c_str());
  }
  poster_.post(packet_bytes(table));
  if (cx_running_log_on()) {
    debug_printf(DLOG_TS "CXUltraSrm: sending row map with SRM %d to row %d\n", clock_.wall_us(), 0, 0);
  }
  poster_.post(packet_bytes(cx_row_map_packet(clock_.monotonic_us())));
}

}  // namespace Comm
