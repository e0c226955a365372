// A planter for the diagnostic information model: a configuration, a
// system information record with detection complete and the cab module
// active, and the role records, each switched on by its test.
#pragma once

#include <memory>
#include <ostream>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_inputs.h"
#include "packets/gui_lintrel_block.h"
#include "packets/vr_drive_state.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {
// The fixture holds every record a diagnostic model update reads, so a test changes plain fields
// and then calls update(), which gathers pointers to those records into one DiagnosticInputs and
// runs the model on them. The constructor leaves 16 active rows with no module placed on them.
// Optional records reach the model only while their use_ switch is set. Results stay in model, and
// cell() looks them up by row. PrintTo makes a failed comparison of two states print their names.
inline void PrintTo(DiagState state, std::ostream* out) { *out << diag_state_name(state); }
}  // namespace Gui

namespace Gui::test {

inline constexpr uint8_t kFlagsReady = kDetectExpected | kDetectDetected | kDetectComplete;
// An unsigned 8-bit field cannot hold -1, so 0xFF marks a slot without a row.
inline constexpr uint8_t kNoRow = 0xFF;

class DiagnosticModelFixture {
 public:
  using Planter = veltrin::config::PlanterConfig_Planter;

  DiagnosticModelFixture() {
    // Filling comes first because a zero here would mean row 0, not the absence of a row.
    info->srm_row.fill(kNoRow);
    info->system_status = 2;
    info->incab.entry.periph_state = kPeriphStateActive;
    config.mutable_planter()->set_num_rows(16);
    for (int r = 0; r < 16; ++r) config.mutable_planter()->add_row_active(true);
  }

  // Slot reports, READY, on row (kNoRow: none).
  void add_module(int slot, int row) {
    info->srm[static_cast<std::size_t>(slot)].periph_state = kPeriphStateActive;
    info->srm_features[static_cast<std::size_t>(slot)][0] = kFlagsReady;
    info->srm_row[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(row);
  }

  // Sets the module's event (tank or product 0) in the row event flags.
  void set_event(int32_t code, int module) {
    struct Block {
      int32_t first, last, first_byte, bytes_per_module;
    };
    // Each entry gives the first and last code, the first byte and the stride from one module to
    // the next. Code 1036 of module 1 falls in 1032 to 1047 and sets byte 3850 + 32 + 4 = 3886.
    constexpr Block kBlocks[] = {{900, 937, 0, 38},      {1000, 1031, 2090, 32}, {1032, 1047, 3850, 32},
                                 {1064, 1099, 6490, 36}, {1200, 1253, 8470, 54}, {1300, 1363, 11605, 128}};
    for (const Block& block : kBlocks) {
      // A code outside all the blocks matches nothing and leaves the flags unchanged, without any
      // failure.
      if (code < block.first || code > block.last) continue;
      events->bytes[static_cast<std::size_t>(block.first_byte + module * block.bytes_per_module + code - block.first)] =
          1;
    }
  }

  const ConfigDiagnosticInfo& update() {
    // The inputs are built afresh on each call, so a switch or a record changed between two
    // updates takes effect at the next one.
    DiagnosticInputs inputs;
    inputs.config = &config;
    inputs.info = info.get();
    inputs.row_events = events.get();
    inputs.lintrel = lintrel.get();
    if (use_words) inputs.module_words = &words;
    if (use_down_force) inputs.down_force = &down_force;
    if (use_maps) inputs.connector_maps = &maps;
    if (use_row_aux) inputs.row_aux = &row_aux;
    if (use_lintrel_records) inputs.lintrel_records = &lintrel_records;
    inputs.drives = drives.get();
    if (use_vellox_components) inputs.vellox_components = &vellox_components;
    return model.update_diagnostic_info(inputs);
  }

  DiagState cell(DiagSystemType type, int row) const {
    const int location = model.row_locations[static_cast<std::size_t>(row)];
    // A row without a location reads as NONE, so a test can ask for rows the model left out.
    return location < 0 ? DiagState::NONE : model.cell(type, location);
  }

  veltrin::config::PlanterConfig config;
  std::unique_ptr<system_info_data> info = std::make_unique<system_info_data>();
  std::unique_ptr<RowEventFlags> events = std::make_unique<RowEventFlags>();
  std::unique_ptr<GuiLintrelBlock> lintrel = std::make_unique<GuiLintrelBlock>();
  DiagModuleWords words;
  DiagDownForceRecords down_force;
  DiagConnectorMaps maps;
  DiagRowAuxRecords row_aux;
  DiagLintrelRecords lintrel_records;
  std::unique_ptr<vr_drive_state_t> drives = std::make_unique<vr_drive_state_t>();
  std::array<std::array<uint8_t, 4>, kDiagModuleSlots> vellox_components{};
  bool use_words = false;
  bool use_down_force = false;
  bool use_maps = false;
  bool use_row_aux = false;
  bool use_lintrel_records = false;
  bool use_vellox_components = false;
  ConfigDiagnosticInfo model;
};

}  // namespace Gui::test
