// What the diagnostic information model reads, by role: the planter
// configuration, the system information and the GUI data blocks that carry
// the module reports. A null pointer is a block the GUI data does not hold
// (yet); the rules that read it then contribute nothing, except where a
// rule says otherwise. Plain records; no GTK.
#pragma once

#include <array>
#include <cstdint>

struct system_info_data;
struct RowEventFlags;
struct GuiLintrelBlock;
struct vr_drive_state_t;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

inline constexpr int kDiagLocations = 55;
inline constexpr int kDiagRows = 54;
inline constexpr int kDiagModuleSlots = 55;
inline constexpr int kDiagConnectorHalves = 4;
inline constexpr int kDiagConnectorChannels = 16;
inline constexpr int kDiagNimbrelComponents = 16;  // ids 1..15
inline constexpr int kDiagLintrelComponents = 12;  // ids 1..11
inline constexpr int kDiagLintrelOutputs = 48;     // 24 per module

// Information and reference words of the seed row modules: bit 16 of the
// high half valid, 17 continue, 18 marker, 23-24 hardware kind, 25-28 seed
// sensor assignment.
struct DiagModuleWords {
  std::array<uint64_t, kDiagModuleSlots> info{};
  std::array<uint64_t, kDiagModuleSlots> reference{};
};

// A row's down-force record: presence nibble, fault bits 0..2, absence.
struct DiagDownForceRow {
  uint8_t presence = 0;
  uint8_t faults = 0;
  uint8_t absent = 0;
};

struct DiagDownForceRecords {
  std::array<uint8_t, kDiagNimbrelComponents> nimbrel_components{};  // by component id
  std::array<std::array<uint8_t, 2>, kDiagModuleSlots> kalvorn_components{};
  std::array<DiagDownForceRow, kDiagRows> rows{};
  uint8_t general_absent = 0;  // for a module without a row
};

// The harness connectors' row maps: a planter row, or -2 unexpected seed,
// -3 unassigned, -4.
struct DiagConnectorMaps {
  std::array<std::array<int8_t, kDiagConnectorChannels>, kDiagConnectorHalves> rows{};
};

// Per planter row: the AUX count and reference (from the GUI data: the
// auxiliary sensor code the row reports now and the first one it
// reported) and the connector link byte.
struct DiagRowAuxRecords {
  std::array<uint8_t, kDiagRows> aux_count{};
  std::array<uint8_t, kDiagRows> aux_reference{};
  std::array<uint8_t, kDiagRows> link{};
};

// The Lintrel modules' records beside the GUI data's Lintrel block.
struct DiagLintrelRecords {
  std::array<std::array<uint8_t, kDiagLintrelComponents>, 2> components{};  // by component id
  // Non-zero while the module finds its GPS, respectively its radar, speed stable.
  std::array<uint32_t, 2> gps_counter{};
  std::array<uint32_t, 2> radar_counter{};
  // The swath outputs the modules report, and per planter row whether its
  // output is under a module's control.
  int32_t output_count = 0;
  std::array<uint8_t, kDiagRows> row_reports{};
  // For each module's serial outputs 1 and 2: configured and device present.
  std::array<std::array<uint8_t, 2>, 2> serial_configured{};
  std::array<std::array<uint8_t, 2>, 2> serial_present{};
  // The GPS state, whether a radar is in use and whether it is missing.
  uint8_t speed_source_status = 0;
  uint8_t radar_in_use = 0;
  uint8_t speed_source_fault = 0;
  // The swath control's row of each output (above 53: none), its mode
  // (3: no row control), each row's Lintrel output (negative: none) and
  // variable-rate motor (3k + n; negative: none).
  std::array<int8_t, kDiagLintrelOutputs> output_rows{};
  int32_t swath_mode = 0;
  std::array<int8_t, kDiagRows> row_output{};
  std::array<int8_t, kDiagRows> row_motor{};
};

// The AUX power of the power distribution module: present and state bytes.
struct DiagAuxPowerRecord {
  uint8_t present = 0;
  uint8_t state = 0;
};

// The companion link's level byte (the status word is the system
// information's companion flags).
struct DiagCompanionRecord {
  uint8_t link_level = 0;
};

struct DiagnosticInputs {
  const veltrin::config::PlanterConfig* config = nullptr;  // null: schema defaults
  const system_info_data* info = nullptr;                  // null: no GUI data yet
  const RowEventFlags* row_events = nullptr;
  const GuiLintrelBlock* lintrel = nullptr;
  const DiagModuleWords* module_words = nullptr;
  const DiagDownForceRecords* down_force = nullptr;
  const DiagConnectorMaps* connector_maps = nullptr;
  const DiagRowAuxRecords* row_aux = nullptr;
  const DiagLintrelRecords* lintrel_records = nullptr;
  const DiagAuxPowerRecord* aux_power = nullptr;  // null: not reported
  // The variable-rate drive state: the Lintrel modules' motors are its slots 3k + n.
  const vr_drive_state_t* drives = nullptr;
  const DiagCompanionRecord* companion = nullptr;
  // Per module slot the two supply fault bytes; null: none reported.
  const std::array<std::array<uint8_t, 2>, kDiagModuleSlots>* supply_faults = nullptr;
  // Per module slot the four Vellox component status bytes.
  const std::array<std::array<uint8_t, 4>, kDiagModuleSlots>* vellox_components = nullptr;
  // Per planter row the insecticide block's blocked-field byte.
  const std::array<uint8_t, kDiagRows>* blocked_field = nullptr;
};

}  // namespace Gui
