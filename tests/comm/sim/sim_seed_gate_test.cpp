// The simulated rows' seeds behind their clutches and drives: a simulated
// Lintrel module takes the display's swath and variable-rate commands, a
// simulated connector reports the rows' seeds, read back through the
// connector driver's new-seed decoder, and both report their transitions.
#include "comm/sim/sim_seed_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/drivers/tk_records.h"
#include "comm/record_writer.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr uint32_t kGateVrKey = 0x11;
constexpr uint32_t kGateSwathKey = 0x10;
constexpr uint16_t kGateNewSeed = 0x8A;
constexpr uint16_t kGateSeedTransitions = 0x9A;
constexpr uint16_t kGateLnmTransitions = 0xF002;
constexpr uint8_t kGateLnmAddress = 4;
constexpr int kGateRows = 4;
constexpr uint32_t kRecordedSeeds = 3;
constexpr uint64_t kMessagePeriodUs = 100'000;
// Drive 0 at 5 ft/s over 2.5 ft a turn: 2 revolutions a second of 30 seeds.
constexpr uint16_t kGateSpeed = 500;
constexpr uint16_t kGateMotorDistance = 250;
constexpr uint32_t kGateSeedsPerRevolution = 30;

// Four rows, each on its own electric row clutch (output = row); rows 0, 1
// and 3 on seeding drive 0, row 2 on no drive.
veltrin::config::PlanterConfig gate_planter() {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kGateRows);
  config.mutable_swath_control()->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
  config.mutable_swath_control()->set_clutch_type(Swath::CLUTCH_TYPE_ELECTRIC);
  auto& drive = *config.mutable_variable_rate()->add_planting_drive_section();
  drive.set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive.set_seeds_per_revolution(kGateSeedsPerRevolution);
  for (const int section : {0, 0, -1, 0}) config.mutable_variable_rate()->add_row_section(section);
  return config;
}

std::vector<uint8_t> vr_command(bool turning) {
  std::vector<uint8_t> data(36, 0);
  RecordWriter(data).u16(2, turning ? kGateMotorDistance : 0).u16(30, kGateSpeed).u8(34, 0x08);
  return data;
}

// Rows of off_mask off, the others planting, no change within 204.7 ft.
std::vector<uint8_t> swath_command(unsigned off_mask) {
  std::vector<uint8_t> data(48, 0);
  RecordWriter writer(data);
  for (std::size_t i = 0; i < 24; ++i)
    writer.u16(2 * i, static_cast<uint16_t>(0x07FF | ((off_mask >> i & 1u) ? 0x0800 : 0)));
  return data;
}

struct GateFixture {
  GateFixture() {
    lintrel.handle_packet(display_message(0x00, kGateLnmAddress));
    next_of(lintrel, 0);
    const Comm::LnmSimState* states[] = {&lintrel.state()};
    gate.configure(gate_planter(), states);
    for (int row = 0; row < kGateRows; ++row) connector.set_channel(row, static_cast<uint8_t>(row), false);
    connector.set_seed_gate(&gate);
  }

  // The module takes the command at time_us.
  void command(uint64_t time_us, uint32_t key, const std::vector<uint8_t>& data) {
    while (next_of(lintrel, time_us)) {
    }
    lintrel.handle_packet(display_message(key, kGateLnmAddress, data));
  }
  void drive(uint64_t time_us, bool turning) { command(time_us, kGateVrKey, vr_command(turning)); }
  void clutches_off(uint64_t time_us, unsigned mask) { command(time_us, kGateSwathKey, swath_command(mask)); }

  // A location and a seed record at time_us with the recorded seeds on every
  // row but failed_row, which the record reports failed with none.
  void record(uint64_t time_us, uint32_t recorded_seeds = kRecordedSeeds, int failed_row = -1) {
    veltrin::protobuf::SystemLocationData location;
    veltrin::protobuf::RowSeedData seeds;
    for (int row = 0; row < kGateRows; ++row) {
      const uint32_t row_seeds = row == failed_row ? 0 : recorded_seeds;
      location.add_row_new_seeds(row_seeds);
      auto& detail = *seeds.add_row();
      detail.set_planter_row(row);
      detail.set_new_seeds(row_seeds);
      if (row == failed_row) detail.set_row_fail_state(1);
    }
    connector.queue_new_seeds(time_us, location);
    connector.queue_seed_data(time_us, seeds);
  }

  // The rows' new seeds of the connector's messages due by now_us (the
  // other messages are kept by key in the order they came).
  std::array<uint32_t, kGateRows> new_seeds(uint64_t now_us) {
    std::array<uint32_t, kGateRows> counts{};
    while (const auto packet = next_of(connector, now_us)) {
      if ((Comm::incab_id(*packet) & 0xFFFF) == kGateSeedTransitions) seed_reports.push_back(data_of(*packet));
      if ((Comm::incab_id(*packet) & 0xFFFF) != kGateNewSeed) continue;
      const auto decoded = decode_tk_new_seed(data_of(*packet));
      EXPECT_TRUE(decoded);
      for (int row = 0; decoded && row < kGateRows; ++row) counts[row] += decoded->counts[row];
    }
    return counts;
  }
  std::vector<std::vector<uint8_t>> output_reports(uint64_t now_us) {
    std::vector<std::vector<uint8_t>> reports;
    while (const auto packet = next_of(lintrel, now_us)) {
      if ((Comm::incab_id(*packet) & 0xFFFF) == kGateLnmTransitions) reports.push_back(data_of(*packet));
    }
    return reports;
  }

  TempDir dir;
  Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(dir.path());
  Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(dir.path());
  Comm::LnmSimPeriph lintrel{0, kGateRows, lnm_version};
  Comm::TessikConnSimPeriph connector{0, tk_version};
  Comm::SimSeedGate gate;
  std::vector<std::vector<uint8_t>> seed_reports;
};

TEST(SimSeedGateTest, ARowsRecordedSeedsCountOnlyWhileItsClutchIsEngagedAndItsDriveTurns) {
  GateFixture fixture;
  // The drive starts at 1 ms, row 1's clutch lets go at 1 s, the drive stops at 2 s.
  fixture.drive(1'000, true);
  struct Expect {
    uint64_t time_us;
    std::array<uint32_t, kGateRows> seeds;
  };
  const Expect expected[] = {
      {250'000, {0, 0, 3, 0}},    // row 2 has no drive: its recorded seeds count from the start
      {350'000, {3, 3, 3, 3}},    // the drive's rows 300 ms after it started
      {1'150'000, {3, 3, 3, 3}},  // row 1 until 200 ms after its clutch let go
      {1'250'000, {3, 0, 3, 3}}, {2'150'000, {3, 0, 3, 3}},
      {2'250'000, {0, 0, 3, 0}},  // 200 ms after the drive stopped
  };
  std::size_t next = 0;
  for (uint64_t time_us = 50'000; next < std::size(expected); time_us += kMessagePeriodUs) {
    if (time_us == 1'050'000) fixture.clutches_off(1'000'000, 0x2);
    if (time_us == 2'050'000) fixture.drive(2'000'000, false);
    fixture.record(time_us);
    const auto seen = fixture.new_seeds(time_us);
    if (time_us != expected[next].time_us) continue;
    EXPECT_EQ(seen, expected[next].seeds) << "the message of " << time_us << " us";
    ++next;
  }
}

// The delay of a seed transition after its output's, as the swath clutch
// calibration reads them: the connector's 16 ms stamp against the module's
// millisecond clock, both wrapping every 4.096 s.
int delay_ms(uint8_t seed_stamp, uint16_t output_ms) { return (seed_stamp * 16 - output_ms + 4096) % 4096; }

TEST(SimSeedGateTest, TheSeedTransitionsFollowTheModulesTransitionsByTheSimulatedDelays) {
  struct Case {
    const char* name;
    uint64_t switch_us;
    bool drive;  // the drive stops (else row 1's clutch lets go)
    uint8_t output_entry;
    uint16_t starts;
    uint16_t channels;
    uint64_t delay_us;
  };
  const Case cases[] = {
      {"the drive starts", 1'000'000, true, 25 | 0x80, 0xB, 0xB, Comm::kSimSeedStartDelayUs},
      {"a clutch lets go past the clocks' wrap", 5'000'000, false, 2 | 0x80, 0x0, 0x2, Comm::kSimSeedStopDelayUs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GateFixture fixture;
    std::vector<uint8_t> ask(Comm::kIncabHeaderLength, 0);
    Comm::set_incab_id(ask, 0x10000000u | (15u << 20) | 0x98);
    fixture.connector.handle_packet(ask);
    if (!c.drive) fixture.drive(1'000, true);
    uint64_t time_us = 50'000;
    for (; time_us < c.switch_us; time_us += kMessagePeriodUs) {
      fixture.record(time_us);
      fixture.new_seeds(time_us);
    }
    fixture.output_reports(c.switch_us);
    fixture.seed_reports.clear();
    if (c.drive) {
      fixture.drive(c.switch_us, true);
    } else {
      fixture.clutches_off(c.switch_us, 0x2);
    }
    const auto outputs = fixture.output_reports(c.switch_us + 1);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(outputs[0].size(), 60u);
    EXPECT_EQ(outputs[0][0], c.output_entry);
    const auto output_ms = static_cast<uint16_t>(outputs[0][1] | outputs[0][2] << 8);
    EXPECT_EQ(output_ms, c.switch_us / 1000 % 4096);
    EXPECT_EQ(std::vector<uint8_t>(outputs[0].begin() + 3, outputs[0].end()), std::vector<uint8_t>(57, 0));

    for (; time_us < c.switch_us + 1'000'000; time_us += kMessagePeriodUs) {
      fixture.record(time_us);
      fixture.new_seeds(time_us);
    }
    ASSERT_EQ(fixture.seed_reports.size(), 1u);
    const std::vector<uint8_t>& report = fixture.seed_reports[0];
    EXPECT_EQ(report[0] | report[1] << 8, c.starts);
    EXPECT_EQ(report[2] | report[3] << 8, c.channels);
    for (int channel = 0; channel < kGateRows; ++channel) {
      if ((c.channels >> channel & 1u) == 0) continue;
      const int delay = delay_ms(report[4 + channel], output_ms);
      EXPECT_NEAR(delay, static_cast<int>(c.delay_us / 1000), 16) << "channel " << channel;
    }
  }
}

// The lifted planter's rows meter their drive's seeds while the recording
// seeds now and then; the simulator's thread comes round every 40 ms, once
// late, and the display's command may come a while after the module was last
// asked for a packet. Row 1's clutch switches when the command is sent, and
// its seed transition carries that time plus the simulated delay.
TEST(SimSeedGateTest, ASeedTransitionKeepsItsTimeWhenTheSimulatorComesRoundLate) {
  struct Case {
    const char* name;
    uint64_t late_us;   // how late the first tick after the transition comes
    uint64_t quiet_us;  // how long before the command the module was last asked
    unsigned off_before;
    unsigned off_after;
    uint8_t output_entry;
    uint64_t delay_us;
  };
  const Case cases[] = {
      {"a start on time", 0, 0, 0x2, 0x0, 2, Comm::kSimSeedStartDelayUs},
      {"a start, the tick 150 ms late", 150'000, 0, 0x2, 0x0, 2, Comm::kSimSeedStartDelayUs},
      {"a stop, the tick 150 ms late", 150'000, 0, 0x0, 0x2, 2 | 0x80, Comm::kSimSeedStopDelayUs},
      {"a start, the tick 400 ms late", 400'000, 0, 0x2, 0x0, 2, Comm::kSimSeedStartDelayUs},
      {"a start sent 150 ms after the module was asked", 0, 150'000, 0x2, 0x0, 2, Comm::kSimSeedStartDelayUs},
      {"a stop sent 150 ms after the module was asked", 0, 150'000, 0x0, 0x2, 2 | 0x80, Comm::kSimSeedStopDelayUs},
  };
  constexpr uint64_t kTickUs = 40'000;
  constexpr uint64_t kRecordPeriodUs = 20'000;
  constexpr uint64_t kSwitchUs = 1'000'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GateFixture fixture;
    std::vector<uint8_t> ask(Comm::kIncabHeaderLength, 0);
    Comm::set_incab_id(ask, 0x10000000u | (15u << 20) | 0x98);
    fixture.connector.handle_packet(ask);
    fixture.lintrel.state().set_lifted(true);
    fixture.drive(1'000, true);
    fixture.clutches_off(1'000, c.off_before);
    // Records that seed one time in two, queued ahead as the replay does.
    for (uint64_t time_us = kRecordPeriodUs; time_us < 3'000'000; time_us += kRecordPeriodUs) {
      fixture.record(time_us, time_us / kRecordPeriodUs % 2 == 0 ? kRecordedSeeds : 0);
    }
    uint64_t time_us = kTickUs;
    for (; time_us < kSwitchUs; time_us += kTickUs) fixture.new_seeds(time_us);
    fixture.output_reports(kSwitchUs - c.quiet_us);
    fixture.lintrel.handle_packet_at(display_message(kGateSwathKey, kGateLnmAddress, swath_command(c.off_after)),
                                     kSwitchUs);
    const auto outputs = fixture.output_reports(kSwitchUs + 1);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0][0], c.output_entry);
    const auto output_ms = static_cast<uint16_t>(outputs[0][1] | outputs[0][2] << 8);
    EXPECT_EQ(output_ms, kSwitchUs / 1000) << "the clutch switches when the command is sent";

    fixture.seed_reports.clear();
    bool delayed = false;
    for (; time_us < kSwitchUs + 1'500'000; time_us += kTickUs) {
      if (!delayed && time_us >= kSwitchUs + c.delay_us) {
        delayed = true;
        time_us += c.late_us;
      }
      fixture.new_seeds(time_us);
    }
    std::vector<std::vector<uint8_t>> row_1_reports;
    for (const auto& report : fixture.seed_reports) {
      if ((report[2] >> 1 & 1u) != 0) row_1_reports.push_back(report);
    }
    ASSERT_EQ(row_1_reports.size(), 1u);
    EXPECT_EQ(row_1_reports[0][0] >> 1 & 1u, c.off_after == 0 ? 1u : 0u) << "a start, else a stop";
    EXPECT_NEAR(delay_ms(row_1_reports[0][5], output_ms), static_cast<int>(c.delay_us / 1000), 16);
  }
}

TEST(SimSeedGateTest, WhileLiftedTheDrivesRowsMeterItsSpeedTimesItsSeedsPerRevolution) {
  GateFixture fixture;
  fixture.lintrel.state().set_lifted(true);
  fixture.drive(1'000, true);
  fixture.clutches_off(1'000, 0x2);
  std::array<uint32_t, kGateRows> total{};
  for (uint64_t time_us = 50'000; time_us < 2'050'000; time_us += kMessagePeriodUs) {
    fixture.record(time_us);
    const auto seeds = fixture.new_seeds(time_us);
    if (time_us < 1'050'000) continue;
    for (int row = 0; row < kGateRows; ++row) total[row] += seeds[row];
  }
  const uint32_t metered = 2 * kGateSeedsPerRevolution;  // in the last second
  EXPECT_NEAR(total[0], metered, 1);
  EXPECT_EQ(total[1], 0u) << "its clutch let go";
  EXPECT_EQ(total[2], 10 * kRecordedSeeds) << "no drive: the recorded seeds";
  EXPECT_NEAR(total[3], metered, 1);

  fixture.drive(2'050'000, false);
  for (uint64_t time_us = 2'050'000; time_us < 3'050'000; time_us += kMessagePeriodUs) {
    fixture.record(time_us);
    const auto seeds = fixture.new_seeds(time_us);
    if (time_us > 2'300'000) {
      EXPECT_EQ(seeds[0], 0u) << time_us;
    }
  }
}

// A row its records report failed counts no seed while its drive meters the
// lifted planter's rows, and reports no start of seeding.
TEST(SimSeedGateTest, ARowRecordedFailedMetersNoSeedWhileLifted) {
  GateFixture fixture;
  std::vector<uint8_t> ask(Comm::kIncabHeaderLength, 0);
  Comm::set_incab_id(ask, 0x10000000u | (15u << 20) | 0x98);
  fixture.connector.handle_packet(ask);
  fixture.lintrel.state().set_lifted(true);
  fixture.drive(1'000, true);
  fixture.clutches_off(1'000, 0);
  std::array<uint32_t, kGateRows> total{};
  for (uint64_t time_us = 50'000; time_us < 2'050'000; time_us += kMessagePeriodUs) {
    fixture.record(time_us, kRecordedSeeds, 3);
    const auto seeds = fixture.new_seeds(time_us);
    if (time_us < 1'050'000) continue;
    for (int row = 0; row < kGateRows; ++row) total[row] += seeds[row];
  }
  EXPECT_NEAR(total[0], 2 * kGateSeedsPerRevolution, 1);
  EXPECT_EQ(total[3], 0u) << "the failed row";
  for (const auto& report : fixture.seed_reports) {
    EXPECT_EQ(report[0] >> 3 & 1u, 0u) << "a start of the failed row";
  }
}

}  // namespace
