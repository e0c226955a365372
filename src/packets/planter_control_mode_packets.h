// Packets of the planter control inbox that carry operator modes, manual
// rates, module presence and calibration row tables. Plain records, little-
// endian; nothing to release but their memory. Where a sender stamps the
// packet, seconds and microseconds follow the type.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kPlanterControlPacketRows = 54;

// The send time of the stamped packets: the program clock in seconds and microseconds.
struct PlanterControlStamp {
  int32_t seconds;
  int32_t microseconds;
};

inline PlanterControlStamp planter_control_stamp(int64_t now_us) {
  return {static_cast<int32_t>(now_us / 1'000'000), static_cast<int32_t>(now_us % 1'000'000)};
}
inline constexpr int kPlanterControlSerialDrives = 4;

// One int32: PLANTER_CONTROL_IN_SYSTEM_MODE (mode), _PLANTER_FLIP (command),
// _RADAR_CALIBRATION (command), _CAL_HOLD (flag), _LIQUID_SWITCH (flag) and
// _DEMO_MODE (flag).
struct PlanterControlValuePacket {
  int32_t type;
  int32_t value;
};
static_assert(sizeof(PlanterControlValuePacket) == 8);

// PLANTER_CONTROL_IN_SWATH_CONTROL_MODE: the requested mode and the auto-load
// flag the sender saw.
struct PlanterControlSwathModePacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  int32_t mode;
  int32_t autoload_flag;
};
static_assert(offsetof(PlanterControlSwathModePacket, mode) == 12);
static_assert(sizeof(PlanterControlSwathModePacket) == 20);

// PLANTER_CONTROL_IN_SEEDING_VR_MODE (912 bytes): the mode (-1 unchanged),
// per row the manual rates of tanks 0 and 1, then those of the four serial
// drives.
struct PlanterControlSeedingVrModePacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  int32_t mode;
  double manual_rates[kPlanterControlPacketRows][2];
  double serial_rates[kPlanterControlSerialDrives];
};
static_assert(offsetof(PlanterControlSeedingVrModePacket, manual_rates) == 16);
static_assert(offsetof(PlanterControlSeedingVrModePacket, serial_rates) == 880);
static_assert(sizeof(PlanterControlSeedingVrModePacket) == 912);

// PLANTER_CONTROL_IN_LIQUID_VR_MODE: the mode (-1 unchanged) and the one
// manual rate.
struct PlanterControlLiquidVrModePacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  int32_t mode;
  double manual_rate;
};
static_assert(offsetof(PlanterControlLiquidVrModePacket, manual_rate) == 16);
static_assert(sizeof(PlanterControlLiquidVrModePacket) == 24);

// PLANTER_CONTROL_IN_KDOSE_VR_MODE: product 0 or 1, its mode (-1 unchanged)
// and its 54 row rates.
struct PlanterControlKdoseVrModePacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  int32_t product;
  int32_t mode;
  float rates[kPlanterControlPacketRows];
};
static_assert(offsetof(PlanterControlKdoseVrModePacket, rates) == 20);
static_assert(sizeof(PlanterControlKdoseVrModePacket) == 236);

// PLANTER_CONTROL_IN_INSECTICIDE_VR_MODE and _HYBRID_CONTROL_MODE: a mode.
struct PlanterControlTimedModePacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  int32_t mode;
};
static_assert(sizeof(PlanterControlTimedModePacket) == 16);

// PLANTER_CONTROL_IN_ROW_PLANTING (per-row planting flags) and _ROW_MASK
// (per-row section states): one byte per row.
struct PlanterControlRowBytesPacket {
  int32_t type;
  uint8_t rows[kPlanterControlPacketRows];
};
static_assert(offsetof(PlanterControlRowBytesPacket, rows) == 4);
static_assert(sizeof(PlanterControlRowBytesPacket) == 60);

// PLANTER_CONTROL_IN_LNM_PRESENCE: the Lintrel module 1 is active, any
// Lintrel module is active or expected (the in-cab module), the Nimbrel
// module is active.
struct PlanterControlLnmPresencePacket {
  int32_t type;
  int32_t lnm1_active;
  int32_t lnm_any;
  int32_t nbm_active;
};
static_assert(sizeof(PlanterControlLnmPresencePacket) == 16);

// PLANTER_CONTROL_IN_ROW_TABLE: the calibration enables of the 54 drive
// records and the 4 serial drives, then the 54 row values of the SV command.
struct PlanterControlRowTablePacket {
  int32_t type;
  uint8_t drive_records[kPlanterControlPacketRows];
  uint8_t serial_drives[kPlanterControlSerialDrives];
  int8_t row_values[kPlanterControlPacketRows];
};
static_assert(offsetof(PlanterControlRowTablePacket, serial_drives) == 58);
static_assert(offsetof(PlanterControlRowTablePacket, row_values) == 62);
static_assert(sizeof(PlanterControlRowTablePacket) == 116);

// PLANTER_CONTROL_IN_CAL_ROWS: a leading int32 that receivers test only for
// non-zero, then the 54 row bytes, all of which are always handed on.
struct PlanterControlCalRowsPacket {
  int32_t type;
  int32_t count;
  uint8_t rows[kPlanterControlPacketRows];
};
static_assert(offsetof(PlanterControlCalRowsPacket, rows) == 8);
static_assert(sizeof(PlanterControlCalRowsPacket) == 64);

// PLANTER_CONTROL_IN_POPULATION_SET_POINT: seeds per acre.
struct PlanterControlSetPointPacket {
  int32_t type;
  double set_point;
};
static_assert(offsetof(PlanterControlSetPointPacket, set_point) == 8);
static_assert(sizeof(PlanterControlSetPointPacket) == 16);
