// What the row planting state makes of a fix's swath control: the per-row
// command words and commanded units, the sections' commanded states, the
// rows that should drive, and when the swath state packet goes out.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dataproc/control_model/row_planting_state.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/dc_status_packets.h"

namespace {

bool row_commands_bit(uint64_t mask, int unit) { return ((mask >> unit) & 1u) != 0; }

// Rows 0-5 in two-row sections 0-2; rows 6 and 7 have no section.
RowPlantingLayout row_commands_layout() {
  RowPlantingLayout layout;
  layout.row_count = 8;
  layout.configured_rows = 8;
  layout.section_count = 3;
  layout.swath_output_count = 3;
  layout.row_section.fill(-1);
  for (int row = 0; row < 6; ++row) layout.row_section[static_cast<std::size_t>(row)] = static_cast<int8_t>(row / 2);
  return layout;
}

class RowPlantingCommandsTest : public testing::Test {
 protected:
  RowPlantingCommandsTest() {
    state_.set_layout(row_commands_layout());
    record_.section_count = 3;
  }

  void set_unit(int s, int plt, float dte, float adte, int processed = 0) {
    SwathSectionLocation& unit = record_.sections[static_cast<std::size_t>(s)];
    unit.plt = plt;
    unit.dte = dte;
    unit.adte = adte;
    unit.processed = processed;
  }

  RowPlantingState state_;
  PlanterLocationRecord record_;
  ThreadComm::comm_in_sv_events sv_;
};

TEST_F(RowPlantingCommandsTest, CommandWordsCarryStateAndDistance) {
  struct Case {
    const char* name;
    int plt;
    float adte;
    bool hydraulic;
    uint16_t word;
    bool commanded;
  };
  const Case cases[] = {
      {"on, 150 ft", 1, 150.0f, false, 1500, true},
      {"on, 204.6 ft", 1, 204.6f, false, 2046, true},
      {"on, 204.7 ft", 1, 204.7f, false, 2047, true},
      {"on, far", 1, 5000.0f, false, 2047, true},
      {"off", 0, 150.0f, false, 0x8000 | 1500, false},
      {"on, change passed", 1, -1.0f, false, 0, false},
      {"off, change passed", 0, -1.0f, false, 0x8000, true},
      {"off, change now", 0, 0.0f, false, 0x8000, true},
      {"on, change within a tenth", 1, 0.04f, false, 0, true},
      {"hydraulic on", 1, 150.0f, true, 0x07FF, true},
      {"hydraulic off, change passed", 0, -1.0f, true, 0x07FF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowPlantingLayout layout = row_commands_layout();
    layout.hydraulic_drive = c.hydraulic;
    state_.set_layout(layout);
    set_unit(1, c.plt, 999.0f, c.adte);
    state_.update_commanded_rows(record_, &sv_);
    EXPECT_EQ(sv_.rows[2], c.word);
    EXPECT_EQ(sv_.rows[3], c.word);
    EXPECT_EQ(row_commands_bit(state_.commanded_mask, 2), c.commanded);
    EXPECT_EQ(row_commands_bit(state_.commanded_mask, 3), c.commanded);
  }
}

TEST_F(RowPlantingCommandsTest, RowsWithoutASectionAreOnAtTheLookAhead) {
  sv_.rows.fill(0x1234);
  set_unit(0, 0, 10.0f, 10.0f);
  set_unit(1, 0, 10.0f, 10.0f);
  set_unit(2, 0, 10.0f, 10.0f);
  state_.update_commanded_rows(record_, &sv_);
  EXPECT_EQ(sv_.rows[6], 2040);
  EXPECT_EQ(sv_.rows[7], 2040);
  EXPECT_EQ(sv_.rows[8], 0x1234);  // not a planter row
  EXPECT_EQ(state_.commanded_mask, 0b11000000u);
  EXPECT_EQ(sv_.row_count, 3);

  // Without a command only the masks change.
  set_unit(0, 1, 10.0f, 10.0f);
  state_.update_commanded_rows(record_, nullptr);
  EXPECT_EQ(state_.commanded_mask, 0b11000011u);
}

TEST_F(RowPlantingCommandsTest, SectionsTakeTheirUnitsCommandedState) {
  struct Case {
    const char* name;
    int plt;
    float adte;
    int processed;
    uint8_t before;
    uint8_t commanded;
  };
  const Case cases[] = {
      {"ahead, on", 1, 10.0f, 0, 0, 1},
      {"ahead, off", 0, 10.0f, 0, 1, 0},
      {"ahead, swath module keeps it on", 0, 10.0f, 1, 1, 1},
      {"ahead, swath module keeps it off", 1, 10.0f, 1, 0, 0},
      {"due, off turns on", 0, 0.0f, 1, 0, 1},
      {"passed, on turns off", 1, -2.0f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.sections[1].commanded = c.before;
    set_unit(1, c.plt, 12.5f, c.adte, c.processed);
    state_.update_commanded_rows(record_, nullptr);
    EXPECT_EQ(state_.sections[1].commanded, c.commanded);
    EXPECT_EQ(state_.sections[1].look_ahead_ft, (std::array<float, 2>{12.5f, c.adte}));
  }
  // Units beyond the record's count leave their sections alone.
  record_.section_count = 1;
  state_.sections[2].commanded = 7;
  state_.update_commanded_rows(record_, nullptr);
  EXPECT_EQ(state_.sections[2].commanded, 7);
}

TEST_F(RowPlantingCommandsTest, PerRowUnitsCommandEachRowAndTheirSections) {
  record_.per_row_units = 1;
  record_.section_count = 8;
  for (int row = 0; row < 8; ++row) set_unit(row, 1, -5.0f, -5.0f);  // distances unused
  set_unit(3, 0, -5.0f, -5.0f);
  state_.sections[1].look_ahead_ft = {1.0f, 1.0f};
  state_.update_commanded_rows(record_, &sv_);
  EXPECT_EQ(sv_.rows[0], 2040);
  EXPECT_EQ(sv_.rows[3], 0x8000 | 2040);
  EXPECT_EQ(state_.commanded_mask, 0b11110111u);
  EXPECT_EQ(state_.sections[0].commanded, 1);
  EXPECT_EQ(state_.sections[1].commanded, 0);  // row 3 is off
  EXPECT_EQ(state_.sections[2].commanded, 1);
  EXPECT_EQ(state_.sections[1].look_ahead_ft, (std::array<float, 2>{204.0f, 204.0f}));
}

TEST_F(RowPlantingCommandsTest, PlantingRowsNeedASpeedAndAPlantingSection) {
  std::array<float, kMaxPlanterRows> speed_a{};
  std::array<float, kMaxPlanterRows> speed_b{};
  speed_a[0] = 1.0f;   // section 0 planting
  speed_b[1] = 0.5f;   // section 0 planting, tank B
  speed_a[2] = 3.0f;   // section 1 not planting
  speed_a[4] = -1.0f;  // no speed
  speed_a[6] = 2.0f;   // no section
  speed_a[9] = 2.0f;   // not a planter row
  state_.sections[0].planting = 1;
  state_.sections[1].planting = 0;
  state_.sections[2].planting = 1;
  EXPECT_EQ(state_.planting_rows_mask(speed_a, speed_b), 0b1000011u);
}

TEST_F(RowPlantingCommandsTest, SwathStateGoesOutOnChangeOrEverySecond) {
  ThreadComm::DcSwathStatePacket packet{};
  struct Step {
    const char* name;
    int64_t time_us;
    int mode;
    uint64_t controlled;
    bool sent;
  };
  const Step steps[] = {
      {"first", 10'000'000, 0, 0, true},
      {"same within a second", 10'500'000, 0, 0, false},
      {"same a second later", 11'000'000, 0, 0, true},
      {"mode change", 11'100'000, 2, 0, true},
      {"mask change", 11'200'000, 2, 5, true},
      {"time back, unchanged", 9'000'000, 2, 5, false},
      {"time back, changed", 9'000'000, 2, 4, true},
      {"a second after that", 10'000'000, 2, 4, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    state_.controlled_mask = s.controlled;
    packet = {};
    EXPECT_EQ(state_.send_swath_state(s.time_us, s.mode, packet), s.sent);
    if (!s.sent) continue;
    EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_SWATH_STATE);
    EXPECT_EQ(packet.header.reserved, 0);
    EXPECT_EQ(packet.header.time, 0);
    EXPECT_EQ(packet.swath_mode, s.mode);
    EXPECT_EQ(packet.controlled_mask, s.controlled);
  }
}

TEST_F(RowPlantingCommandsTest, SwathStateCarriesTheExtentMasksAndFraction) {
  state_.active_extent = 6;
  state_.commanded_mask = 0x3F;
  state_.planting_mask = 0x0F;
  state_.sections[0] = {.planting = 1, .width_ft = 10.0f};
  state_.sections[1] = {.planting = 0, .width_ft = 20.0f};
  state_.sections[2] = {.planting = 1, .width_ft = 30.0f};
  state_.sections[3] = {.planting = 0, .width_ft = 40.0f};  // not a section in use
  ThreadComm::DcSwathStatePacket packet{};
  ASSERT_TRUE(state_.send_swath_state(1, 1, packet));
  EXPECT_EQ(packet.active_extent, 6);
  EXPECT_EQ(packet.commanded_mask, 0x3Fu);
  EXPECT_EQ(packet.planting_mask, 0x0Fu);
  EXPECT_EQ(packet.planted_fraction, 1.0f);  // liquid swath control off

  RowPlantingLayout layout = row_commands_layout();
  layout.liquid_swath_control = true;
  state_.set_layout(layout);
  ASSERT_TRUE(state_.send_swath_state(2'000'000, 1, packet));
  EXPECT_FLOAT_EQ(packet.planted_fraction, 40.0f / 60.0f);

  for (SwathSectionState& section : state_.sections) section.width_ft = 0.0f;
  ASSERT_TRUE(state_.send_swath_state(4'000'000, 1, packet));
  EXPECT_EQ(packet.planted_fraction, 1.0f);  // no width at all
}

}  // namespace
