// DC_PACKET_TYPE_VARIABLE_RATE_STATE: the planter control thread's
// variable-rate report to the data processing thread. A header with the
// products' modes and the auto-load state, then this fix's rates: one entry
// per drive record (rows with electric drives, drive sections without),
// per serial drive and per kDose product and section.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kVrReportDrives = 54;
inline constexpr int kVrReportSerialDrives = 4;
inline constexpr int kVrReportKdoseProducts = 2;
inline constexpr int kVrReportKdoseSections = 54;

// Bits of DcVrReportPacket::flags.
inline constexpr uint8_t kVrReportAutoloadActive = 0x01;
inline constexpr uint8_t kVrReportLoadComplete = 0x02;
inline constexpr uint8_t kVrReportLoadIncomplete = 0x04;
inline constexpr uint8_t kVrReportLoadTimedOut = 0x08;
inline constexpr uint8_t kVrReportSpeedLimited = 0x10;
inline constexpr uint8_t kVrReportSeedingPrescription = 0x40;

#pragma pack(push, 1)

struct VrReportTank {
  double rate;
  double next_rate;
  uint16_t command;  // 0: not running
  uint16_t next_command;
};

struct VrReportDrive {
  std::array<VrReportTank, 2> tanks;
  float insecticide_rate;
  float next_insecticide_rate;
  uint32_t zone;
  uint32_t next_zone;
  uint32_t distance_ft_x100;
  float rate_ratio;
};

struct VrReportSerialDrive {
  uint8_t step;  // bit 7: off
  uint8_t next_step;
  uint16_t spare;
  uint32_t distance_ft_x100;
  double rate;
  double next_rate;
  float rate_ratio;
  uint32_t spare_end;
};

struct VrReportKdoseSection {
  float rate;
  float next_rate;
  uint32_t distance_ft_x100;
  uint32_t off;
};

struct DcVrReportPacket {
  DcBodyHeader header;  // type 36, time: the program clock
  uint8_t seeding_vmode;
  uint8_t liquid_vmode;
  uint8_t seeding_hmode;
  uint8_t flags;
  uint8_t seeding_amode;
  uint8_t liquid_amode;
  std::array<std::array<uint8_t, 2>, kVrReportKdoseProducts> kdose_modes;  // vmode, amode
  uint8_t gyro;                                                            // low nibble valid, high nibble flags
  uint8_t cal_id;
  int8_t cal_product;  // -1 none
  uint8_t insecticide_vmode;
  uint8_t insecticide_amode;
  uint8_t spare;
  int16_t gyro_rate;
  uint16_t spare_gyro;
  float autoload_speed_mph;
  int32_t load_mode;
  int32_t seed_interval_ms;
  int32_t cal_motor_distance;
  uint32_t spare_header;
  std::array<VrReportDrive, kVrReportDrives> drives;
  std::array<VrReportSerialDrive, kVrReportSerialDrives> serials;
  std::array<std::array<VrReportKdoseSection, kVrReportKdoseSections>, kVrReportKdoseProducts> kdose;
};

// DC_PACKET_TYPE_VARIABLE_RATE_CONTROL_MODE: the manual rates the drives
// run, laid out as the planter control thread's seeding mode packet (the
// record a sharing display hands on): per drive record the rates of tanks 0
// and 1, then those of the four serial drives.
struct DcVrControlModePacket {
  DcBodyHeader header;
  double manual_rates[kVrReportDrives][2];
  double serial_rates[kVrReportSerialDrives];
};

#pragma pack(pop)

static_assert(offsetof(DcVrControlModePacket, manual_rates) == 16);
static_assert(offsetof(DcVrControlModePacket, serial_rates) == 880);
static_assert(sizeof(DcVrControlModePacket) == 912);
static_assert(sizeof(VrReportTank) == 20);
static_assert(sizeof(VrReportDrive) == 64);
static_assert(offsetof(VrReportDrive, tanks) + offsetof(VrReportTank, command) == 16);
static_assert(sizeof(VrReportSerialDrive) == 32);
static_assert(sizeof(VrReportKdoseSection) == 16);
static_assert(offsetof(DcVrReportPacket, flags) == 19);
static_assert(offsetof(DcVrReportPacket, gyro_rate) == 32);
static_assert(offsetof(DcVrReportPacket, autoload_speed_mph) == 36);
static_assert(offsetof(DcVrReportPacket, seed_interval_ms) == 44);
static_assert(offsetof(DcVrReportPacket, drives) == 56);
static_assert(offsetof(DcVrReportPacket, serials) == 3512);
static_assert(offsetof(DcVrReportPacket, kdose) == 3640);
static_assert(sizeof(DcVrReportPacket) == 5368);

}  // namespace ThreadComm
