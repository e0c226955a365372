// The module network's readiness and resets: ready reports with and without
// reset, the test-stand path, connector resets and the smaller readiness
// packets.
#include <gtest/gtest.h>

#include <cstring>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/module_events/readiness_handlers.h"
#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_packets.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DcReadyPacket;

// With the packet time of 20'000'000 used below, this leaves a difference of exactly 30'000'000,
// the clock offset that the remote viewer test expects.
constexpr int64_t kReadinessNowUs = 50'000'000;

// The packet is zeroed first, so rows 1 to 52 carry code 0 and only the two ends of the 54 codes
// stand out. A negative last code shows that the bytes are read as signed: 0xFE has to come out as
// -2, not 254.
DcReadyPacket readiness_packet(uint8_t flags, uint8_t source) {
  DcReadyPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_READY;
  packet.header.time = 20'000'000;
  packet.flags = flags;
  packet.source = source;
  packet.record[0] = 3;
  packet.record[53] = 0xFE;  // -2
  return packet;
}

// Starts in the ready state (status 2) with both pending flags raised, so a test can see whether a
// handler clears them. Tests that need other conditions overwrite these values before the call.
class ReadinessTest : public ModuleEventTest {
 protected:
  ReadinessTest() {
    system_info().system_status = 2;
    members_.comm_reset_pending = 1;
    members_.field_changed = 1;
  }
};

// The expected line is built from the packet: 3, then 52 zeros, then -2, which makes 54 codes.
// Looking at lines[0] also pins the trace as the first line the handler logs.
TEST_F(ReadinessTest, ReadyReportIsTracedWithEveryRowCode) {
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagReset, 1), kReadinessNowUs);
  std::string trace = "data_proc received DC_PACKET_TYPE_READY reset=1 source=1 row_status 3";
  for (int row = 1; row < 53; ++row) trace += " 0";
  trace += " -2";
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], trace);
}

// The call list is compared whole, so a missing, extra or swapped step fails. The 3 in the last
// call is the first row code, handed on to the seed sensor check, and "3..-2" in the first call is
// the first and last code.
TEST_F(ReadinessTest, ReadyWithResetRunsTheResetStepsInOrder) {
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagReset, 1), kReadinessNowUs);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"row status 1 3..-2", "down force config 1",
                                                       "clear row statistics", "population set point 1",
                                                       "population send 1", "live seed reset", "seed sensor check 3"}));
  EXPECT_EQ(members_.last_ready_time_us, kReadinessNowUs);
  EXPECT_EQ(members_.comm_reset_pending, 0);
  EXPECT_EQ(members_.field_changed, 0);
  ASSERT_EQ(outputs_.gui_blocks.size(), 1u);
  GuiScheduleScreenshotsPacket schedule{};
  // The size is asserted before the copy because memcpy would otherwise read past the end of a
  // shorter block.
  ASSERT_EQ(outputs_.gui_blocks[0].size(), sizeof schedule);
  std::memcpy(&schedule, outputs_.gui_blocks[0].data(), sizeof schedule);
  EXPECT_EQ(schedule.type, GUI_DATA_IN_SCHEDULE_SCREENSHOTS);
  EXPECT_EQ(schedule.delay_us, 5'000'000);
  EXPECT_EQ(outputs_.calls.back(), "gui 87 size 16");
}

// The first case meets all the conditions, and each later one breaks a single condition:
// monitoring off, status 1, seed source 1, no reset flag. A failure therefore points at the
// condition that is no longer checked.
TEST_F(ReadinessTest, UnexpectedConnectorResetNeedsReadyMonitoringAndConnectorSeedSource) {
  struct Case {
    int32_t status;
    bool monitoring;
    int32_t seed_source;
    uint8_t flags;
    bool event;
  };
  const Case cases[] = {
      {2, true, 0, ThreadComm::kReadyFlagReset, true},
      {2, false, 0, ThreadComm::kReadyFlagReset, false},
      {1, true, 0, ThreadComm::kReadyFlagReset, false},
      {2, true, 1, ThreadComm::kReadyFlagReset, false},
      {2, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Without a fresh set of members, the reset_all_pending raised by the first case would still
    // be 1 in the cases that expect 0.
    members_ = ModuleEventMembers{};
    outputs_.calls.clear();
    system_info().system_status = c.status;
    // The seed source sits above bit 0 of the flags, so source 1 gives 0x02 and the demo bit stays
    // clear.
    system_info().flags = static_cast<uint8_t>(c.seed_source << 1);
    services_.monitoring = c.monitoring;
    handle_ready(context(), readiness_packet(c.flags, 0), kReadinessNowUs);
    // Only the first output is compared, after a check that there is one. The event must therefore
    // come before anything else the handler sends.
    const bool posted =
        !outputs_.calls.empty() && outputs_.calls[0] == "event 308 component 0 active 1 popup 1 details ''";
    EXPECT_EQ(posted, c.event) << "status " << c.status << " monitoring " << c.monitoring << " source "
                               << c.seed_source;
    EXPECT_EQ(members_.reset_all_pending, c.event ? 1 : 0);
  }
}

// Source 0 without the configuration flag skips the sensor check and logs why; the same report
// with the flag runs it as the last step. Source 1 needs no such flag, as the ordered reset test
// above shows.
TEST_F(ReadinessTest, ConnectorSourceWithoutConfigurationSkipsTheSensorCheck) {
  ScopedOption reset_log{opt::d_reset, 1};
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagReset, 0), kReadinessNowUs);
  EXPECT_EQ(count_lines_containing(take_log_lines(),
                                   "RESET: skipping notify_user_of_wrong_rows because tessik_conn no config yet"),
            1);
  EXPECT_EQ(std::count(services_.calls.begin(), services_.calls.end(), "seed sensor check 3"), 0);

  services_.calls.clear();
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagReset | ThreadComm::kReadyFlagConfiguration, 0),
               kReadinessNowUs);
  EXPECT_EQ(services_.calls.back(), "seed sensor check 3");
}

// The packet's flag lands in bit 3 of the record, so 0x01 becomes 0x09. The second report, without
// the flag, brings back 0x01: the bit is copied both ways, not just set, and bit 0 is left alone.
TEST_F(ReadinessTest, ReadyBitIsCopiedIntoTheRecordFlags) {
  system_info().flags = 0x01;
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagLegacyDemo, 0), kReadinessNowUs);
  EXPECT_EQ(system_info().flags, 0x09);
  handle_ready(context(), readiness_packet(0, 0), kReadinessNowUs);
  EXPECT_EQ(system_info().flags, 0x01);
}

// In mode 4 a ready report takes a separate path: the mode goes back to 0, both resets are
// requested and the status drops from 2 to 0. The usual work is skipped, which the empty call list
// and the untouched ready time show.
TEST_F(ReadinessTest, ReadyInTestStandModeReturnsToPlantingModeOnly) {
  // The mode is kept twice, in the thread's members and in the system info record, so a test stand
  // has to be set up in both.
  members_.system_mode = 4;
  system_info().system_mode = 4;
  handle_ready(context(), readiness_packet(ThreadComm::kReadyFlagReset, 0), kReadinessNowUs);
  EXPECT_EQ(system_info().system_mode, 0);
  EXPECT_EQ(effects_.modes, std::vector<int>{0});
  EXPECT_EQ(members_.tk_reset_pending, 1);
  EXPECT_EQ(members_.reset_all_pending, 1);
  EXPECT_EQ(system_info().system_status, 0);
  EXPECT_TRUE(services_.calls.empty());  // row codes not applied
  EXPECT_EQ(members_.last_ready_time_us, 0);
}

// In mode 3 the offset is the local time minus the packet's time: 50'000'000 - 20'000'000 =
// 30'000'000.
TEST_F(ReadinessTest, RemoteViewerKeepsTheMasterTimeOffset) {
  ScopedOption remote_log{opt::d_remote_comm, 1};
  members_.system_mode = 3;
  handle_ready(context(), readiness_packet(0, 0), kReadinessNowUs);
  EXPECT_EQ(members_.master_time_offset_us, 30'000'000);
  EXPECT_EQ(count_lines_containing(take_log_lines(),
                                   "Master time of 20000000 is being adjusted to 50000000 by adding 30000000."),
            1);
  members_.system_mode = 0;
  // Zeroed by hand, since the value from the first half would otherwise hide whether mode 0 writes
  // an offset.
  members_.master_time_offset_us = 0;
  handle_ready(context(), readiness_packet(0, 0), kReadinessNowUs);
  EXPECT_EQ(members_.master_time_offset_us, 0);
}

// With status 2 and source 0 the reset requests a full reset and a stop and drops the status to 0;
// the demo bit adds the tk reset. Source 1 keeps the full reset but neither stops nor changes the
// status. Status 1 stops and drops the status without a full reset, even with the demo bit set.
// With monitoring off nothing changes.
TEST_F(ReadinessTest, ConnectorResetTable) {
  struct Case {
    int32_t status;
    bool monitoring;
    bool demo;
    int32_t seed_source;
    int32_t reset_all;
    int32_t tk_reset;
    int32_t stop;
    int32_t status_after;
  };
  const Case cases[] = {
      {2, true, false, 0, 1, 0, 1, 0}, {2, true, true, 0, 1, 1, 1, 0}, {2, false, true, 0, 0, 0, 0, 2},
      {2, true, false, 1, 1, 0, 0, 2}, {1, true, true, 0, 0, 0, 1, 0}, {1, false, false, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    members_ = ModuleEventMembers{};
    system_info().system_status = c.status;
    system_info().flags = static_cast<uint8_t>((c.demo ? 1 : 0) | (c.seed_source << 1));
    services_.monitoring = c.monitoring;
    handle_tk_reset(context());
    const std::string label = "status " + std::to_string(c.status) + " monitoring " + std::to_string(c.monitoring) +
                              " demo " + std::to_string(c.demo) + " source " + std::to_string(c.seed_source);
    EXPECT_EQ(members_.reset_all_pending, c.reset_all) << label;
    EXPECT_EQ(members_.tk_reset_pending, c.tk_reset) << label;
    EXPECT_EQ(members_.field_map_stop_request, c.stop) << label;
    EXPECT_EQ(system_info().system_status, c.status_after) << label;
  }
}

// Entering the mode resets the peripheral info before the ready step. When the thread is already
// in mode 4, a repeated report runs only the ready step, so the peripheral info is not reset
// again.
TEST_F(ReadinessTest, TestStandReadyEntersTestStandMode) {
  system_info().system_status = 0;
  handle_cx_ready(context());
  EXPECT_EQ(system_info().system_mode, 4);
  EXPECT_EQ(system_info().system_status, 2);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"reset peripheral info", "test stand ready"}));

  services_.calls.clear();
  members_.system_mode = 4;
  handle_cx_ready(context());
  EXPECT_EQ(services_.calls, std::vector<std::string>{"test stand ready"});
}

// The refused modes run first, while the call list is empty and the ready time is 0, so a trace
// left by one of them would show. Mode 2 then has to change everything that the others left alone.
TEST_F(ReadinessTest, LintrelReadyCountsOnlyInSidedressMode) {
  for (const int32_t mode : {0, 1, 3, 4}) {
    members_.system_mode = mode;
    handle_lnm_ready(context(), kReadinessNowUs);
  }
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_EQ(members_.last_ready_time_us, 0);

  members_.system_mode = 2;
  // Lowered from the fixture's 2, as the handler's change to 2 could not be seen otherwise.
  system_info().system_status = 1;
  handle_lnm_ready(context(), kReadinessNowUs);
  EXPECT_EQ(system_info().system_status, 2);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"reset peripheral info"});
  EXPECT_EQ(members_.last_ready_time_us, kReadinessNowUs);
  EXPECT_EQ(members_.comm_reset_pending, 0);
  EXPECT_EQ(members_.field_changed, 0);
}

// The GUI message and the peripheral reset do not depend on the down force system; the tile is
// added after the GUI message only when the service reports it.
TEST_F(ReadinessTest, ModulesResetTellsTheGuiAndAddsTheTileOnlyWithKalvorn) {
  handle_modules_reset(context());
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"gui 67 size 4"});
  EXPECT_EQ(services_.calls, std::vector<std::string>{"reset peripheral info"});

  outputs_.calls.clear();
  services_.kalvorn = true;
  handle_modules_reset(context());
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"gui 67 size 4", "down force tile"}));
}

// The member works as a latch: 7 is stored as 1, not as 7, and a later 0 does not clear it.
TEST_F(ReadinessTest, PlanterControlStatusIsSetByNonZeroAndKept) {
  ThreadComm::DcPlanterControlStatusPacket packet{};
  handle_planter_control_status(context(), packet);
  EXPECT_EQ(members_.planter_control_status, 0);
  packet.status = 7;
  handle_planter_control_status(context(), packet);
  EXPECT_EQ(members_.planter_control_status, 1);
  packet.status = 0;
  handle_planter_control_status(context(), packet);
  EXPECT_EQ(members_.planter_control_status, 1);
}

}  // namespace
