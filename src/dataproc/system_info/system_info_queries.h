// Read-only questions about a system information record. Each is a pure
// read, so other threads ask them of their copies (the shared copy, the
// GUI's copy) as the data processing thread asks them of its record.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dataproc/system_info/system_info_data.h"

// Feature status bytes by the report's field order, and their bits.
inline constexpr int kFeatureKalvornDownForce = 1;
inline constexpr int kFeatureKrotorDrives = 2;
inline constexpr int kFeatureVellox = 4;
inline constexpr uint8_t kFeatureConfigured = 0x01;
inline constexpr uint8_t kFeatureDetected = 0x02;

// flags bit 3: the ready report's demo switch; bits 4-5: the display
// gateway reported its versions.
inline constexpr uint8_t kInfoFlagSecondDemoSwitch = 0x08;
inline constexpr uint8_t kInfoFlagGatewayVersions = 0x30;

// The Kalvorn controller's serial numbers.
inline constexpr uint32_t kKvSerialFirst = 9800000;
inline constexpr uint32_t kKvSerialLast = 9899999;
// The display unit's serial numbers; on the OMAP display the first is higher.
inline constexpr uint32_t kDisplaySerialFirst = 8200000;
inline constexpr uint32_t kDisplaySerialFirstOmap = 8220000;
inline constexpr uint32_t kDisplaySerialLast = 8299999;

// The first display unit serial number, for the option omap's value.
inline constexpr uint32_t first_display_serial(bool omap) {
  return omap ? kDisplaySerialFirstOmap : kDisplaySerialFirst;
}

bool is_ready(const system_info_data& info);
bool is_updating(const system_info_data& info);
// Modes 1 and 2 use the second planter configuration.
bool is_second_config_mode(const system_info_data& info);
bool is_sidedress_mode(const system_info_data& info);
// Demo mode and the ready report's demo switch (flags bit 3).
bool demo_with_second_switch(const system_info_data& info);

// State 1 or 2 / state 2.
bool periph_present(const PeriphEntry& entry);
bool periph_updating(const PeriphEntry& entry);
bool any_updating(std::span<const PeriphEntry> entries);

// The Kalvorn controller's serial number when in its range, else 0.
uint32_t kv_serial_valid(const system_info_data& info);

// Configured or detected; false for an index outside the feature bytes.
bool feature_in_use(const system_info_data& info, int index);
bool any_feature_detected(const system_info_data& info);
bool any_feature_configured(const system_info_data& info);
bool any_feature_in_use(const system_info_data& info);

bool incab_present_or_expected(const system_info_data& info);
// The in-cab module is active; with srm_slot 0..54 that SRM must be active
// too (a slot above 54 answers false).
bool incab_active(const system_info_data& info, int srm_slot = -1);
// The overrides' second bit when either is set, else the first Lintrel
// module is active.
bool lintrel_present(const system_info_data& info);
bool down_force_hardware_present(const system_info_data& info);
bool down_force_in_use(const system_info_data& info);
bool any_tk_seen(const system_info_data& info);
bool gateway_versions_known(const system_info_data& info);
bool test_stand_srm_check(const system_info_data& info);

// Over the SRM states below 6: 0 all inactive, 2 any updating, 1 any
// active, 3 any lost, else 5.
int32_t srm_summary(const system_info_data& info);
// The kRotor drive feature's detected bit while the feature is configured
// or detected; else 1 while LNM1 is active.
int32_t krotor_drive_state(const system_info_data& info);
bool krotor_feature_or_lnm_liquid(const system_info_data& info);

// 1 for each row that plants: with any feature reported, rows an active SRM
// maps to; otherwise rows whose row unit module has a state.
std::array<uint8_t, kSystemInfoRows> active_rows(const system_info_data& info);

// While Kalvorn down force is configured: SRMs expected by their first
// feature byte, by their second or third, and the first and last row such
// an SRM maps to (-1: none). Otherwise zeros and -1.
struct SrmExpectedCounts {
  int32_t first_byte_count = 0;
  int32_t other_byte_count = 0;
  int32_t first_row = -1;
  int32_t last_row = -1;
};
SrmExpectedCounts srm_expected_counts(const system_info_data& info);

// The row modules whose peripheral record has byte 0 bit 0 or byte 1 bit 0
// set (the records stay 0 until the modules report them).
int system_info_srm_count(const system_info_data& info);

// The row's current sensor code or one of its three recent codes is code.
bool row_sensor_code_seen(const system_info_data& info, int row, int code);
