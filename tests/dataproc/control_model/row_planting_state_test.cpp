// The unit masks and extent that the row modules' status packets give:
// Lintrel row bits, hydraulic drive units, electric drive states, and the
// section merge with its change times.
#include "dataproc/control_model/row_planting_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "options/options.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::PlanterControlEdriveStatusPacket;
using ThreadComm::PlanterControlLnmSwathPacket;

constexpr int64_t kRowStateTimeUs = 50'000'000;

bool row_state_bit(uint64_t mask, int unit) { return ((mask >> unit) & 1u) != 0; }

PlanterControlLnmSwathPacket row_state_lnm_packet(int module, std::initializer_list<uint8_t> rows = {}) {
  PlanterControlLnmSwathPacket packet{};
  packet.module_index = static_cast<uint8_t>(module);
  packet.flags = ThreadComm::kLnmSwathAlways;
  int i = 0;
  for (const uint8_t status : rows) packet.swath[i++] = status;
  return packet;
}

// Rows 0-7 in two-row sections 0-3.
RowPlantingLayout row_state_rows_layout(int rows = 8) {
  RowPlantingLayout layout;
  layout.row_count = rows;
  layout.configured_rows = rows;
  layout.section_count = 4;
  layout.row_section.fill(-1);
  for (int row = 0; row < 8; ++row) layout.row_section[static_cast<std::size_t>(row)] = static_cast<int8_t>(row / 2);
  return layout;
}

class RowPlantingStateTest : public CleanOptionsTest {
 protected:
  RowPlantingStateTest() { state_.set_layout(row_state_rows_layout()); }

  RowPlantingState state_;
};

TEST_F(RowPlantingStateTest, StartsAndResetsWithEveryUnitCommandedAndPlanting) {
  state_.sections[2].width_ft = 5.0f;
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {0x06, 0x02}), false);
  state_.commanded_mask = 0;
  state_.reset_control_state();
  EXPECT_EQ(state_.controlled_mask, 0u);
  EXPECT_EQ(state_.commanded_mask, kAllUnits);
  EXPECT_EQ(state_.planting_mask, kAllUnits);
  EXPECT_EQ(state_.active_extent, 0);
  EXPECT_EQ(state_.sections[0].controlled, 0);
  EXPECT_EQ(state_.sections[0].change_time_us, 0);
  EXPECT_EQ(state_.sections[0].look_ahead_ft[1], 204.0f);
  EXPECT_EQ(state_.sections[2].width_ft, 5.0f);  // configuration, kept
}

TEST_F(RowPlantingStateTest, LintrelRowBitsGiveControlledAndPlanting) {
  struct Case {
    uint8_t status;
    bool controlled;
    bool planting;
  };
  const Case cases[] = {
      {0x00, false, true}, {0x01, false, true}, {0x04, false, true},
      {0x02, true, true},  {0x03, true, true},  {0x06, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    state_.reset_control_state();
    state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {0, 0, 0, c.status}), false);
    EXPECT_EQ(row_state_bit(state_.controlled_mask, 3), c.controlled);
    EXPECT_EQ(row_state_bit(state_.planting_mask, 3), c.planting);
  }
}

TEST_F(RowPlantingStateTest, OneShutOffRowStopsItsSectionAtThePacketTime) {
  state_.update_lnm_swath_state(kRowStateTimeUs - 100, row_state_lnm_packet(0, {2, 2, 2, 2, 2, 2, 2, 2}), false);
  EXPECT_EQ(state_.sections[2].planting, 1);
  // Row 4 shut off, row 5 planting: section 2 stops, the others plant.
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {2, 2, 2, 2, 6, 2, 2, 2}), false);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(state_.sections[static_cast<std::size_t>(s)].controlled, 1);
    EXPECT_EQ(state_.sections[static_cast<std::size_t>(s)].planting, s == 2 ? 0 : 1);
  }
  EXPECT_EQ(state_.sections[2].change_time_us, kRowStateTimeUs);

  // The same state later keeps the change time; planting again moves it.
  state_.update_lnm_swath_state(kRowStateTimeUs + 100, row_state_lnm_packet(0, {2, 2, 2, 2, 6, 2, 2, 2}), false);
  EXPECT_EQ(state_.sections[2].change_time_us, kRowStateTimeUs);
  state_.update_lnm_swath_state(kRowStateTimeUs + 200, row_state_lnm_packet(0, {2, 2, 2, 2, 2, 2, 2, 2}), false);
  EXPECT_EQ(state_.sections[2].planting, 1);
  EXPECT_EQ(state_.sections[2].change_time_us, kRowStateTimeUs + 200);

  // An uncontrolled row with a shut-off bit does not stop its section.
  state_.update_lnm_swath_state(kRowStateTimeUs + 300, row_state_lnm_packet(0, {2, 2, 2, 2, 4, 2, 2, 2}), false);
  EXPECT_EQ(state_.sections[2].planting, 1);
}

TEST_F(RowPlantingStateTest, LintrelModulesSetTheActiveExtent) {
  state_.set_layout(row_state_rows_layout(54));
  struct Case {
    const char* name;
    int start_extent;
    int module;
    std::vector<int> active;  // module-relative rows with bit 0 set
    int extent;
  };
  const std::vector<Case> cases = {
      {"module 0 rows", 0, 0, {0, 1, 5}, 6},
      {"module 0 at 24 stays", 24, 0, {3}, 24},
      {"module 1 without rows lowers 24 to 23", 24, 1, {}, 23},
      {"module 1 below 23 keeps it", 10, 1, {}, 10},
      {"module 1 rows", 30, 1, {0, 6}, 31},
      {"module 2 never", 5, 2, {0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.active_extent = c.start_extent;
    PlanterControlLnmSwathPacket packet = row_state_lnm_packet(c.module);
    for (const int i : c.active) packet.swath[i] = 0x01;
    state_.update_lnm_swath_state(kRowStateTimeUs, packet, false);
    EXPECT_EQ(state_.active_extent, c.extent);
  }
  // Module 2 still reports its rows 48 to 53.
  PlanterControlLnmSwathPacket packet = row_state_lnm_packet(2);
  packet.swath[5] = 0x06;
  packet.swath[6] = 0x06;  // row 54 does not exist
  state_.update_lnm_swath_state(kRowStateTimeUs, packet, false);
  EXPECT_TRUE(row_state_bit(state_.controlled_mask, 53));
  EXPECT_FALSE(row_state_bit(state_.controlled_mask, 54));
  EXPECT_TRUE(row_state_bit(state_.planting_mask, 54));
}

TEST_F(RowPlantingStateTest, LintrelRowsNeedTheirFlagAndNoElectricDrives) {
  PlanterControlLnmSwathPacket packet = row_state_lnm_packet(0, {6, 6});
  packet.flags = ThreadComm::kLnmSwathControlFresh | ThreadComm::kLnmSwath50HzFresh;
  state_.update_lnm_swath_state(kRowStateTimeUs, packet, false);
  EXPECT_EQ(state_.controlled_mask, 0u);

  RowPlantingLayout layout = row_state_rows_layout();
  layout.electric_drives = true;
  RowPlantingState electric;
  electric.set_layout(layout);
  electric.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {6, 6}), false);
  EXPECT_EQ(electric.controlled_mask, 0u);
  EXPECT_EQ(electric.planting_mask, kAllUnits);
  EXPECT_EQ(electric.sections[0].change_time_us, 0);
}

// Hydraulic drive units: sections 0, 1 and 3 enabled give units 0, 1, 2;
// serial drives 0 and 2 give units 3 and 4. Module 0 has units 0, 1 and 3.
class RowPlantingUnitsTest : public RowPlantingStateTest {
 protected:
  RowPlantingUnitsTest() {
    RowPlantingLayout layout = row_state_rows_layout();
    layout.hydraulic_drive = true;
    layout.section_unit = {0, 1, -1, 2, -1, -1};
    layout.serial_unit = {3, -1, 4, -1};
    layout.unit_count = 5;
    layout.module0_units = 3;
    state_.set_layout(layout);
  }

  // Drive 0 of a module sits in the 50 Hz block, drives 1 and 2 in the
  // control block; the drive value is the actual motor speed at +6.
  static void set_drive(PlanterControlLnmSwathPacket& packet, int drive, uint8_t flags, uint16_t value) {
    uint8_t* block = drive == 0 ? packet.hz50 + 30 : packet.control + (drive == 1 ? 12 : 28);
    block[0] = flags;
    block[6] = static_cast<uint8_t>(value & 0xFF);
    block[7] = static_cast<uint8_t>(value >> 8);
  }
};

TEST_F(RowPlantingUnitsTest, DriveStatusAndValueGiveControlledAndPlanting) {
  struct Case {
    uint8_t flags;
    uint16_t value;
    bool controlled;
    bool planting;
  };
  const Case cases[] = {
      {0x10, 100, true, true}, {0x00, 100, false, true},   {0x01, 300, false, true},
      {0x10, 0, true, false},  {0x10, 55555, true, false}, {0x11, 55554, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.flags} << " " << c.value);
    PlanterControlLnmSwathPacket packet = row_state_lnm_packet(0);
    set_drive(packet, 1, c.flags, c.value);  // section 1, unit 1
    state_.update_lnm_swath_state(kRowStateTimeUs, packet, false);
    EXPECT_EQ(row_state_bit(state_.controlled_mask, 1), c.controlled);
    EXPECT_EQ(row_state_bit(state_.planting_mask, 1), c.planting);
  }
}

TEST_F(RowPlantingUnitsTest, EachDriveReadsItsOwnBlock) {
  PlanterControlLnmSwathPacket packet = row_state_lnm_packet(1);
  set_drive(packet, 0, 0x10, 0);    // section 3: unit 2
  set_drive(packet, 1, 0x10, 900);  // section 4: no unit
  packet.control[46] = 0x01;        // serial drive 2: unit 4
  state_.commanded_mask = 0;
  state_.update_lnm_swath_state(kRowStateTimeUs, packet, false);
  EXPECT_EQ(state_.controlled_mask, 0b10100u);
  EXPECT_EQ(state_.planting_mask & 0b11111u, 0b01011u);  // a serial unit plants as commanded
  EXPECT_EQ(state_.active_extent, 5);
}

TEST_F(RowPlantingUnitsTest, DemoControlsEveryUnitBelowTheirCount) {
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0), true);
  EXPECT_EQ(state_.controlled_mask, 0b01011u);  // module 0: units 0, 1 and 3
  EXPECT_EQ(state_.active_extent, 4);
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(1), true);
  EXPECT_EQ(state_.controlled_mask, 0b11111u);
  EXPECT_EQ(state_.active_extent, 5);
  // Module 0 sets the extent only while its units reach it.
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0), true);
  EXPECT_EQ(state_.active_extent, 5);
}

TEST_F(RowPlantingUnitsTest, ModulesBeyondTheDrivesAndPlantersWithoutUnitsChangeNothing) {
  PlanterControlLnmSwathPacket packet = row_state_lnm_packet(2);
  set_drive(packet, 0, 0x11, 0);
  packet.control[46] = 0x03;
  state_.active_extent = 4;
  state_.update_lnm_swath_state(kRowStateTimeUs, packet, true);
  EXPECT_EQ(state_.controlled_mask, 0u);
  EXPECT_EQ(state_.planting_mask, kAllUnits);
  EXPECT_EQ(state_.active_extent, 4);

  RowPlantingLayout layout = state_.layout;
  layout.unit_count = 0;
  state_.set_layout(layout);
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(1), true);
  EXPECT_EQ(state_.controlled_mask, 0u);
  EXPECT_EQ(state_.active_extent, 4);
}

TEST_F(RowPlantingUnitsTest, ModuleOneCutsTheExtentToModuleZerosUnitsNeverBelowZero) {
  struct Case {
    int module0_units;
    int extent;
  };
  const Case cases[] = {{3, 3}, {0, 0}, {-1, 0}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module0_units);
    RowPlantingLayout layout = state_.layout;
    layout.module0_units = c.module0_units;
    state_.set_layout(layout);
    state_.active_extent = 4;
    state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(1), false);
    EXPECT_EQ(state_.active_extent, c.extent);
  }
}

class RowPlantingEdriveTest : public RowPlantingStateTest {
 protected:
  RowPlantingEdriveTest() {
    RowPlantingLayout layout = row_state_rows_layout();
    layout.electric_drives = true;
    layout.configured_rows = 16;
    state_.set_layout(layout);
  }
};

TEST_F(RowPlantingEdriveTest, DriveStatesGiveControlledAndPlanting) {
  struct Case {
    const char* name;
    uint16_t state_a, value_a, state_b, value_b;
    bool controlled;
    bool planting;
  };
  const Case cases[] = {
      {"no drives", 15, 0, 15, 0, false, true},
      {"state 14 and 15 absent", 14, 0, 0x00F, 500, false, true},
      {"state 8 turns", 8, 0, 15, 0, true, true},
      {"state 8 in the low bits", 0x0108, 0, 15, 0, true, true},
      {"standing", 3, 0, 15, 0, true, false},
      {"value turns", 3, 120, 15, 0, true, true},
      {"absent drive's value ignored", 15, 120, 3, 0, true, false},
      {"tank B turns", 3, 0, 2, 40, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterControlEdriveStatusPacket status{};
    for (auto& row : status.entries) row[0].state = row[1].state = 15;
    status.entries[2][0] = {c.state_a, c.value_a};
    status.entries[2][1] = {c.state_b, c.value_b};
    state_.controlled_mask = kAllUnits;
    state_.update_edrive_swath_state(kRowStateTimeUs, status);
    EXPECT_EQ(state_.controlled_mask, c.controlled ? 0b100u : 0u);
    EXPECT_EQ(row_state_bit(state_.planting_mask, 2), c.planting);
    EXPECT_EQ(state_.sections[1].planting, c.controlled && !c.planting ? 0 : 1);
    EXPECT_EQ(state_.active_extent, 16);
  }
}

TEST_F(RowPlantingEdriveTest, RowsBeyondThePlanterAndOtherDrivesAreIgnored) {
  PlanterControlEdriveStatusPacket status{};
  status.entries[20][0] = {3, 0};
  state_.update_edrive_swath_state(kRowStateTimeUs, status);
  EXPECT_EQ(state_.controlled_mask, 0xFFu);  // rows 0-7 report state 0: present
  EXPECT_FALSE(row_state_bit(state_.controlled_mask, 20));

  state_.set_layout(row_state_rows_layout());
  state_.reset_control_state();
  state_.update_edrive_swath_state(kRowStateTimeUs, status);
  EXPECT_EQ(state_.controlled_mask, 0u);
  EXPECT_EQ(state_.active_extent, 0);
}

TEST_F(RowPlantingStateTest, SwathDumpLineNeedsBothOptions) {
  ScopedOption mapping(opt::d_mapping, 1);
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {6}), false);
  EXPECT_TRUE(take_log_line_texts().empty());
  ScopedOption dump(opt::d_dump, 1);
  state_.update_lnm_swath_state(kRowStateTimeUs, row_state_lnm_packet(0, {6, 0, 2}), false);
  std::string sections = "10 11 ";
  for (int s = 2; s < 54; ++s) sections += "01 ";
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Swath:  " + sections});
}

}  // namespace
