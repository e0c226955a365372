// GUI_DATA_IN_DIAGNOSTIC_DATA: the latest reading of many module signals
// for the diagnostics and down-force screens, posted whole after each update.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kDiagTkConnectors = 4;
inline constexpr int kDiagRows = 54;
inline constexpr int kDiagDriveGroups = 55;   // one per SRM slot
inline constexpr int kDiagGroupReadings = 5;  // three kRotor drives, two kDose products
inline constexpr int kDiagKrotorReadings = 3;
inline constexpr int kDiagAuxChannels = 3;

// Connector status values of a reading's present word.
inline constexpr int32_t kDiagTkNone = 0;
inline constexpr int32_t kDiagTkNormal = 1;
inline constexpr int32_t kDiagTkLowVoltage = 4;

struct DiagnosticReading {
  int32_t present;  // connectors: the status above
  float a;
  float b;
  float c;
  float d;
  int32_t time_s;  // whole seconds of the monotonic clock
};

struct GuiDiagnosticsBlock {
  int32_t reserved;
  DiagnosticReading tk[kDiagTkConnectors];
  // a the ride-quality percentage / 10, b the aux value / 10, c the module's
  // supply voltage and d its deviation (both 0 until the row reports them).
  DiagnosticReading row_unit[kDiagRows];
  DiagnosticReading drive_groups[kDiagDriveGroups][kDiagGroupReadings];
  DiagnosticReading vellox[kDiagRows];
  DiagnosticReading tessikfirmer_volts[kDiagRows];
  DiagnosticReading wprism[kDiagRows];
  DiagnosticReading flow_reducer;
  DiagnosticReading blower;
  // Per row the module's auxiliary channels as its last row-unit report
  // gave them: type code (0 unused) and raw reading (12-bit scale).
  uint16_t aux_types[kDiagRows][kDiagAuxChannels];
  uint16_t aux_raw[kDiagRows][kDiagAuxChannels];
};
static_assert(sizeof(DiagnosticReading) == 24);
static_assert(offsetof(GuiDiagnosticsBlock, tk) == 4);
static_assert(offsetof(GuiDiagnosticsBlock, row_unit) == 100);
static_assert(offsetof(GuiDiagnosticsBlock, drive_groups) == 1396);
static_assert(offsetof(GuiDiagnosticsBlock, vellox) == 7996);
static_assert(offsetof(GuiDiagnosticsBlock, flow_reducer) == 11884);
static_assert(offsetof(GuiDiagnosticsBlock, aux_types) == 11932);
static_assert(offsetof(GuiDiagnosticsBlock, aux_raw) == 12256);
static_assert(sizeof(GuiDiagnosticsBlock) == 12580);
