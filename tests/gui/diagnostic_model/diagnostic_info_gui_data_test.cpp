// The diagnostic model read from the GUI data model: the configuration and
// the system information as the packets left them, with the connector
// halves' channel bytes taken for their row maps, and the Nimbrel
// components' codes from the control block.
#include <gtest/gtest.h>

#include <new>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "packets/down_force_blocks.h"

namespace Gui::test {
namespace {

using T = DiagSystemType;

// The tests send packets the way the data side does and check the diagnostic model built from what
// the GUI data model made of them. A packet is allocated with gui_in_alloc, filled and handed over
// with gui_in_post; apply_waiting() then takes the waiting packets into gui_data(). Only after
// that may update_diagnostic_info() run, or it would see the state before the packets. Each check
// uses a fresh ConfigDiagnosticInfo, so nothing carries over from an earlier model.
class DiagnosticInfoGuiDataTest : public GuiDataTest {};

void post_connector_info() {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
  // Placement new constructs the packet in the queue's memory, and the braces zero the fields not
  // set below. The packet is handed over at the end and not freed here.
  auto* packet = new (memory) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  system_info_data& info = packet->record;
  info.system_status = 2;
  info.incab.entry.periph_state = PERIPH_ACTIVE;
  // A zeroed map entry would read as row 0, which is a real row, so the maps are filled with 0xFF
  // before single entries are set.
  info.srm_row.fill(0xFF);
  for (std::size_t half = 0; half < 4; ++half) info.tk_firmware[half].fill(0xFF);  // no channel rows
  for (std::size_t half = 0; half < 2; ++half) {
    info.tk_slots[half].periph_state = PERIPH_ACTIVE;
    info.tk_slots[half].comm_quality = 1;
    // Channels 0 to 7 of the first half carry rows 0 to 7. Its other channels and the whole second
    // half carry no row, although both halves report as active.
    for (std::size_t c = 0; c < 16; ++c)
      info.tk_firmware[half][c] = half == 0 && c < 8 ? static_cast<uint8_t>(c) : 0xFF;
  }
  info.tk_firmware[0][7] = 0xFE;  // an unexpected seed on the channel of row 8
  for (RowInfo& row : info.rows) row.row_presence = 1;
  ThreadComm::gui_in_post(packet);
}

TEST_F(DiagnosticInfoGuiDataTest, ConnectorRowsAndSeedSensorsComeFromTheSystemInformation) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  // num_rows does not size row_active, which is a separate repeated field, so it gets its eight
  // entries here.
  for (int r = 0; r < 8; ++r) config.mutable_planter()->add_row_active(true);
  post_config_data(config);
  post_connector_info();
  apply_waiting();
  ConfigDiagnosticInfo diagnostic;
  const ConfigDiagnosticInfo& result = diagnostic.update_diagnostic_info(gui_data());
  EXPECT_EQ(result.loc_fill, 8);
  EXPECT_EQ(result.row_connector_halves[0], 0);
  EXPECT_EQ(result.row_connector_halves[6], 0);
  EXPECT_EQ(result.cell(T::TESSIK_CONNECTOR, result.row_locations[6]), DiagState::READY);
  EXPECT_EQ(result.cell(T::SEED_DATA, result.row_locations[6]), DiagState::READY);
  // The channel of row 7 holds 0xFE and not its row number, so its seed data is UNEXPECTED
  // although the row reports presence. Row 6, with an ordinary entry, stays READY.
  EXPECT_EQ(result.cell(T::SEED_DATA, result.row_locations[7]), DiagState::UNEXPECTED);
  // One unexpected channel is enough to make the whole connector type UNEXPECTED, even with READY
  // cells on other rows.
  EXPECT_EQ(result.system_state(T::TESSIK_CONNECTOR), DiagState::UNEXPECTED);
  EXPECT_EQ(result.system_state(T::DISPLAY), DiagState::READY);
  EXPECT_EQ(result.system_state(T::CCM), DiagState::READY);
}

TEST_F(DiagnosticInfoGuiDataTest, TheNimbrelBoxTakesTheComponentCodesTheNimbrelPageColours) {
  struct Case {
    const char* name;
    int group;
    uint8_t level;
    DiagState state;
  };
  const Case cases[] = {
      {"every component good", 4, 1, DiagState::READY},
      {"the tank pressure sensor warns", 4, 3, DiagState::PROBLEM},
      {"the down-increase valve failed", 7, 6, DiagState::MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    auto* packet = new (memory) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_status = 2;
    packet->record.incab.entry.periph_state = PERIPH_ACTIVE;
    // The Nimbrel entry must be active, so that the component levels decide the state and not the
    // absence of the module.
    packet->record.nbm.entry.periph_state = PERIPH_ACTIVE;
    ThreadComm::gui_in_post(packet);
    DownForceControlState control{};
    control.module_state = 1;
    // Groups count from 1, so entry 0 is left alone. All 13 start at the good level 1 and the case
    // then overwrites one: level 3 in group 4 gives PROBLEM, level 6 in group 7 gives MISSING.
    for (int g = 1; g <= 13; ++g) control.group_levels[static_cast<std::size_t>(g)] = 1;
    control.group_levels[static_cast<std::size_t>(c.group)] = c.level;
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    apply_waiting();
    ConfigDiagnosticInfo diagnostic;
    EXPECT_EQ(diagnostic.update_diagnostic_info(gui_data()).system_state(T::NIMBREL), c.state);
  }
}

TEST_F(DiagnosticInfoGuiDataTest, BeforeAnySystemInformationOnlyTheConfigurationCounts) {
  ConfigDiagnosticInfo diagnostic;
  const ConfigDiagnosticInfo& result = diagnostic.update_diagnostic_info(gui_data());
  EXPECT_EQ(result.system_state(T::SRM), DiagState::NONE);
  EXPECT_EQ(result.system_state(T::DISPLAY), DiagState::READY);
  EXPECT_EQ(result.loc_fill, 16);  // the factory planter's rows
}

}  // namespace
}  // namespace Gui::test
