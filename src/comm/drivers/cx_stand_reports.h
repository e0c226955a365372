// What the test stand's row-module driver reports to the data processing
// thread: the received status samples of its one module as the planter-wide
// DC packets of the SRM, drive and belt data sets (module, drives and row 0
// only; a stale sample reports zeros), the planter-feature status, the
// active module table and the module-to-row map.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/periph/srm_device_table.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/planter_feature_packets.h"

class ClockSource;

namespace Comm {

class DcPoster;

// One received status message: its data bytes, stale until received and
// again 3 s after.
struct CxStandSample {
  static constexpr int64_t kLifetimeUs = 3'000'000;

  std::array<uint8_t, 8> bytes{};
  bool stale = true;
  int64_t expiry_us = 0;

  // Keeps the first count bytes of data (the rest zero) as fresh until now + 3 s.
  void keep(std::span<const uint8_t> data, std::size_t count, int64_t now_us);
  // True when a fresh sample's expiry has passed (now after it); it is then stale.
  bool expire(int64_t now_us);
};

inline constexpr int kCxStandDrives = 2;
using CxDriveSamples = std::array<CxStandSample, kCxStandDrives>;

// The flags of the planter-feature status.
struct CxStandPresence {
  bool module_up = false;  // past the daisy chain
  std::array<bool, kCxStandDrives> krotor{};
  bool vellox = false;
};

ThreadComm::DcSrmStatusPacket cx_srm_status_packet(int64_t now_us, const CxStandSample& status);
ThreadComm::DcKrotorStatusPacket cx_krotor_status_packet(int64_t now_us, const CxDriveSamples& status);
ThreadComm::DcKrotorDiagnosticsPacket cx_krotor_diagnostics_packet(int64_t now_us, const CxDriveSamples& diagnostics);
ThreadComm::DcVelloxStatusPacket cx_vellox_status_packet(int64_t now_us, const CxStandSample& status);
ThreadComm::DcVelloxDiagnosticsPacket cx_vellox_diagnostics_packet(int64_t now_us, const CxStandSample& diagnostics);
ThreadComm::DcPlanterFeatureStatusPacket cx_feature_packet(int64_t now_us, const CxStandPresence& presence);
// The module table with only the stand's module; it carries no time.
ThreadComm::DcSrmDeviceTablePacket cx_active_config_packet(const SrmTableEntry& module);
// Module 0 on row 0, every other slot unused.
ThreadComm::DcSrmInfoPacket cx_row_map_packet(int64_t now_us);

// Posts the packets above, each status packet with its log line.
class CxStandReporter {
 public:
  CxStandReporter(ClockSource& clock, DcPoster& poster) : clock_(clock), poster_(poster) {}

  void srm_status(const CxStandSample& status);
  void krotor_status(const CxDriveSamples& status);
  void krotor_diagnostics(const CxDriveSamples& diagnostics);
  void vellox_status(const CxStandSample& status);
  void vellox_diagnostics(const CxStandSample& diagnostics);
  void features(const CxStandPresence& presence);
  // The table (with its log line), then the row map.
  void running(const SrmTableEntry& module);

 private:
  ClockSource& clock_;
  DcPoster& poster_;
};

}  // namespace Comm
