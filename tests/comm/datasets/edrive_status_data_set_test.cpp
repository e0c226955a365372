// The electric drive status set: refused and damaged messages, change-driven
// and periodic logs with their packets and lines, silent modules, the
// performance counters, the kRotor event and the reset.
#include "comm/datasets/edrive_status_data_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "config_manager/companion_comm.h"
#include "options/options.h"
#include "packets/dc_krotor_packets.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "posted_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Planter = veltrin::config::PlanterConfig::Planter;
using ThreadComm::DcKrotorDiagnosticsPacket;
using ThreadComm::DcKrotorPerformancePacket;
using ThreadComm::DcKrotorStatusPacket;
using ThreadComm::PlanterControlEdriveStatusPacket;

std::vector<uint8_t> edrive_status_message(int sequence, int group, uint8_t state, uint16_t actual,
                                           uint16_t commanded) {
  return {static_cast<uint8_t>(sequence | (group << 6)),
          state,
          static_cast<uint8_t>(actual),
          static_cast<uint8_t>(actual >> 8),
          static_cast<uint8_t>(commanded),
          static_cast<uint8_t>(commanded >> 8)};
}

std::vector<uint8_t> edrive_diagnostics_message(int sequence, int group, uint32_t stability, uint32_t current,
                                                uint8_t volts, uint8_t duty, uint8_t event0, uint8_t event1) {
  const uint32_t word = static_cast<uint32_t>(sequence | (group << 6)) | (stability << 12) | (current << 22);
  return {static_cast<uint8_t>(word),
          static_cast<uint8_t>(word >> 8),
          static_cast<uint8_t>(word >> 16),
          static_cast<uint8_t>(word >> 24),
          volts,
          duty,
          event0,
          event1};
}

std::vector<uint8_t> edrive_performance_message(int sequence, int group, uint32_t p1, uint32_t p2, uint32_t p3,
                                                uint32_t p4, uint32_t p5) {
  const uint32_t word0 = static_cast<uint32_t>(sequence | (group << 6)) | (p1 << 12) | (p2 << 14);
  const uint32_t word1 = p4 | (p5 << 12) | (p3 << 24);
  return {static_cast<uint8_t>(word0),      static_cast<uint8_t>(word0 >> 8),  static_cast<uint8_t>(word1),
          static_cast<uint8_t>(word1 >> 8), static_cast<uint8_t>(word1 >> 16), static_cast<uint8_t>(word1 >> 24)};
}

class EDriveStatusTest : public BusTest {
 protected:
  EDriveStatusTest() {
    take_log_lines();
    configure(8, Planter::DRIVE_SYSTEM_KROTOR);
  }
  ~EDriveStatusTest() override { take_log_lines(); }

  void configure(int rows, Planter::DriveSystem drives) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    config.mutable_planter()->set_drive_system(drives);
    ThreadComm::row_module_map_update(row_map_, config);
    processor_.configure(config);
  }

  // The sequence the next messages carry.
  int sequence() const { return registry_.seq() % 60; }
  // Moves the window past everything stored, processing it.
  void flush() {
    for (int i = 0; i < 10; ++i) registry_.advance_data_sets();
  }
  Comm::EDriveStatusDataSet& set() { return processor_.set(); }

  Comm::DataSetRegistry registry_;
  ManualClock clock_{5'000'000};
  PostedPackets posted_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::SrmEDriveStatusProcessor processor_{registry_, clock_, posted_.poster(), row_map_};
};

struct EdriveRefusedCase {
  const char* name;
  void (Comm::EDriveStatusDataSet::*entry)(int64_t, int, std::span<const uint8_t>);
  int module;
  std::vector<uint8_t> message;
};

TEST_F(EDriveStatusTest, RefusedGroupsAndDamagedMessagesChangeNothing) {
  using Set = Comm::EDriveStatusDataSet;
  const std::vector<EdriveRefusedCase> cases = {
      {"status of group 3", &Set::on_status, 4, edrive_status_message(0, 3, 6, 500, 500)},
      {"diagnostics of group 3", &Set::on_diagnostics, 4, edrive_diagnostics_message(0, 3, 1, 1, 1, 1, 1, 1)},
      {"performance of group 2", &Set::on_performance, 4, edrive_performance_message(0, 2, 1, 1, 1, 1, 1)},
      {"performance of group 3", &Set::on_performance, 4, edrive_performance_message(0, 3, 1, 1, 1, 1, 1)},
      {"cut status", &Set::on_status, 4, {0, 6, 0xF4, 1, 0xF4}},
      {"cut diagnostics", &Set::on_diagnostics, 4, {0, 0, 0, 0, 1, 1, 1}},
      {"empty performance", &Set::on_performance, 4, {}},
      {"module past 54", &Set::on_status, 55, edrive_status_message(0, 0, 6, 500, 500)},
      {"negative module", &Set::on_status, -1, edrive_status_message(0, 0, 6, 500, 500)},
  };
  for (const EdriveRefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    (set().*c.entry)(1000, c.module, c.message);
    EXPECT_EQ(set().max_module(), -1);
    EXPECT_EQ(set().pending(), 0u);
    flush();
    EXPECT_TRUE(posted_.take_dc().empty());
  }
}

TEST_F(EDriveStatusTest, StatusChangesWriteTheStatusPacketsAndRepeatsDoNot) {
  set().on_status(1000, 2, edrive_status_message(sequence(), 0, 6, 500, 520));
  set().on_status(1000, 2, edrive_status_message(sequence(), 2, 0x31, 0, 40));
  flush();
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(types_of(bodies), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS});
  const auto packet = packet_of<DcKrotorStatusPacket>(bodies[0]);
  EXPECT_EQ(packet.header.time, 5'000'000);
  EXPECT_EQ(packet.entries[2][0].state, 6);
  EXPECT_EQ(packet.entries[2][0].commanded_rps_x100, 520);
  EXPECT_EQ(packet.entries[2][0].actual_rps_x100, 500);
  EXPECT_EQ(packet.entries[2][2].state, 1);  // the state is 4 bits
  EXPECT_EQ(packet.entries[2][1].state, 15);
  EXPECT_EQ(packet.entries[54][2].state, 15);

  const auto control = posted_.take_planter_control<PlanterControlEdriveStatusPacket>();
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].type, PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS);
  EXPECT_EQ(control[0].seconds, 5u);
  EXPECT_EQ(control[0].microseconds, 0u);
  EXPECT_EQ(control[0].entries[1][0].state, 6);  // module 2 serves row 1
  EXPECT_EQ(control[0].entries[1][0].actual_rps_x100, 500);
  EXPECT_EQ(control[0].entries[0][0].state, 15);
  EXPECT_EQ(control[0].entries[8][0].state, 15);  // beyond the planter's rows

  set().on_status(2000, 2, edrive_status_message(sequence(), 0, 6, 500, 520));
  flush();
  EXPECT_TRUE(posted_.take_dc().empty());
  set().on_status(3000, 2, edrive_status_message(sequence(), 0, 6, 501, 520));
  flush();
  EXPECT_EQ(posted_.take_dc().size(), 1u);
}

TEST_F(EDriveStatusTest, DiagnosticsAndPerformanceChangesWriteTheirOwnPackets) {
  set().on_diagnostics(1000, 3, edrive_diagnostics_message(sequence(), 1, 999, 77, 121, 1, 0x0A, 0x0B));
  set().on_performance(1000, 3, edrive_performance_message(sequence(), 1, 3, 2, 1, 4095, 7));
  flush();
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(types_of(bodies), (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS,
                                                    ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE}));
  const auto diagnostics = packet_of<DcKrotorDiagnosticsPacket>(bodies[0]);
  const auto& entry = diagnostics.entries[3][1];
  EXPECT_EQ(entry.present, 1);
  EXPECT_EQ(entry.stability_x1000, 999);
  EXPECT_EQ(entry.current_x100, 77);
  EXPECT_EQ(entry.voltage_x10, 121);
  EXPECT_EQ(entry.duty_halves, 1);
  EXPECT_EQ(entry.events[0], 0x0A);
  EXPECT_EQ(entry.events[1], 0x0B);
  EXPECT_EQ(diagnostics.entries[3][0].present, 0);

  const auto performance = packet_of<DcKrotorPerformancePacket>(bodies[1]);
  const auto& counters = performance.entries[2][1];  // module 3 serves row 2
  EXPECT_EQ(counters.perf1_perf2, 0x23);
  EXPECT_EQ(counters.perf3, 1);
  EXPECT_EQ(counters.perf4, 4095);
  EXPECT_EQ(counters.perf5, 7);
}

TEST_F(EDriveStatusTest, DebugLinesFollowTheirFormats) {
  const ScopedOption srm(opt::d_srm, 1);
  set().on_status(1000, 1, edrive_status_message(sequence(), 0, 6, 500, 520));
  set().on_diagnostics(1000, 1, edrive_diagnostics_message(sequence(), 0, 999, 77, 121, 1, 0x0A, 0xB0));
  set().on_performance(1000, 1, edrive_performance_message(sequence(), 0, 3, 2, 1, 4095, 7));
  flush();
  const std::vector<std::string> expected = {
      "SRM EDrive Status:  15,0,0  15,0,0  6,520,500  15,0,0\n",
      "SRM EDrive Diagnostics srm,motor,stab,volt,curr,duty,events: 1,0,99.9,12.1V,0.77A,50.0%,0ah,b0h\n",
      "SRM EDrive Performance:  3,2,1,4095,7  0,0,0,0,0  0,0,0,0,0  0,0,0,0,0  0,0,0,0,0  0,0,0,0,0  0,0,0,0,0"
      "  0,0,0,0,0\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

TEST_F(EDriveStatusTest, StatusLineShowsTheSecondSeedDriveOnlyWhenFitted) {
  const ScopedOption srm(opt::d_srm, 1);
  struct Case {
    Planter::DriveSystem drives;
    const char* line;
  };
  const Case cases[] = {
      {Planter::DRIVE_SYSTEM_KROTOR, "SRM EDrive Status:  6,0,1  0,0,3\n"},
      {Planter::DRIVE_SYSTEM_KSORT, "SRM EDrive Status:  6,0,2  5,0,2  0,0,3\n"},
      {Planter::DRIVE_SYSTEM_WPRISM, "SRM EDrive Status:  6,0,3  5,0,3  0,0,3\n"},
  };
  uint16_t speed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    configure(8, c.drives);
    set().on_status(1000, 0, edrive_status_message(sequence(), 0, 6, speed, 0));
    set().on_status(1000, 0, edrive_status_message(sequence(), 1, 5, speed, 0));
    set().on_status(1000, 0, edrive_status_message(sequence(), 2, 0, 3, 0));
    flush();
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
    const auto bodies = posted_.take_dc();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(packet_of<DcKrotorStatusPacket>(bodies[0]).entries[0][1].state, 5);
    ++speed;
  }
}

TEST_F(EDriveStatusTest, ASilentModuleIsClearedOnceAndAllLogsAreWritten) {
  set().on_status(clock_.monotonic_us(), 2, edrive_status_message(sequence(), 0, 6, 500, 520));
  set().on_diagnostics(clock_.monotonic_us(), 2, edrive_diagnostics_message(sequence(), 0, 900, 50, 120, 60, 1, 2));
  flush();
  posted_.take_dc();
  posted_.take_planter_control<PlanterControlEdriveStatusPacket>();
  const int64_t heard = clock_.monotonic_us();

  processor_.tick(heard + 1'999'999, false);
  EXPECT_TRUE(posted_.take_dc().empty());

  processor_.tick(heard + 2'000'000, false);
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(types_of(bodies), (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS,
                                                    ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS,
                                                    ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE}));
  const auto status = packet_of<DcKrotorStatusPacket>(bodies[0]);
  EXPECT_EQ(status.entries[2][0].state, 14);
  EXPECT_EQ(status.entries[2][0].actual_rps_x100, 0);
  EXPECT_EQ(status.entries[2][0].commanded_rps_x100, 0);
  EXPECT_EQ(status.entries[2][1].state, 15);  // never heard
  const auto diagnostics = packet_of<DcKrotorDiagnosticsPacket>(bodies[1]);
  EXPECT_EQ(diagnostics.entries[2][0].present, 1);
  EXPECT_EQ(diagnostics.entries[2][0].stability_x1000, 0);
  EXPECT_EQ(diagnostics.entries[2][0].current_x100, 0);
  EXPECT_EQ(diagnostics.entries[2][0].voltage_x10, 0);
  EXPECT_EQ(diagnostics.entries[2][0].duty_halves, 0);
  const auto control = posted_.take_planter_control<PlanterControlEdriveStatusPacket>();
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].entries[1][0].state, 14);

  processor_.tick(heard + 2'500'000, false);
  EXPECT_TRUE(posted_.take_dc().empty());
}

TEST_F(EDriveStatusTest, PeriodicLogsKeepTheirPeriods) {
  struct Step {
    int64_t at_usec;
    bool periodic;
    std::vector<int32_t> types;
  };
  constexpr int32_t kStatus = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS;
  constexpr int32_t kDiagnostics = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS;
  constexpr int32_t kPerformance = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE;
  const Step steps[] = {
      {10'000'000, false, {}},
      {10'000'000, true, {kStatus, kDiagnostics, kPerformance}},
      {10'900'000, true, {}},
      {10'900'001, true, {kStatus, kDiagnostics}},
      {15'000'000, true, {kStatus, kDiagnostics}},
      {15'000'001, true, {kPerformance}},
      {20'000'000, false, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at_usec);
    processor_.tick(step.at_usec, step.periodic);
    EXPECT_EQ(types_of(posted_.take_dc()), step.types);
  }
}

TEST_F(EDriveStatusTest, APerformanceLogClearsTheCounters) {
  set().on_performance(clock_.monotonic_us(), 1, edrive_performance_message(sequence(), 0, 1, 2, 1, 30, 40));
  flush();
  const auto changed = posted_.take_dc();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(packet_of<DcKrotorPerformancePacket>(changed[0]).entries[0][0].perf4, 30);
  const int64_t logged = clock_.monotonic_us();

  // A status message keeps the module heard until the next performance log.
  clock_.advance_us(4'500'000);
  set().on_status(clock_.monotonic_us(), 1, edrive_status_message(sequence(), 0, 6, 500, 0));
  flush();
  posted_.take_dc();
  processor_.tick(logged + 5'000'001, true);
  const auto bodies = posted_.take_dc();
  // The diagnostics log, never written yet, is due as well.
  ASSERT_EQ(types_of(bodies), (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS,
                                                    ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE}));
  const auto performance = packet_of<DcKrotorPerformancePacket>(bodies[1]);
  EXPECT_EQ(performance.entries[0][0].perf1_perf2, 0);
  EXPECT_EQ(performance.entries[0][0].perf3, 0);
  EXPECT_EQ(performance.entries[0][0].perf4, 0);
  EXPECT_EQ(performance.entries[0][0].perf5, 0);
}

TEST_F(EDriveStatusTest, TheEventListsOneEntryPerRowUpTo54) {
  PublishedEvents<veltrin::event::kRotorDataEvent> events("edrive-test");
  const ScopedOption force(opt::force_protobuf_field_map, 1);
  struct Case {
    int rows;
    int entries;
  };
  for (const Case c : {Case{24, 24}, Case{60, 54}}) {
    SCOPED_TRACE(c.rows);
    configure(c.rows, Planter::DRIVE_SYSTEM_KSORT);
    const int sent = sequence();
    set().on_diagnostics(700, 0, edrive_diagnostics_message(sent, 2, 0, 0, 0, 0, 0, 0));  // dates the event
    set().on_status(800, 1, edrive_status_message(sent, 0, 6, 500, 0));
    set().on_diagnostics(900, 1, edrive_diagnostics_message(sent, 1, 0, 20, 120, 2, 0, 0));
    flush();
    const auto published = events.take();
    ASSERT_EQ(published.size(), 1u);
    const veltrin::protobuf::kRotorData& data = published[0];
    EXPECT_EQ(data.monotonic_time_usec(), 700u);
    EXPECT_EQ(data.sequence_number(), static_cast<uint32_t>(registry_.seq() - 10));
    EXPECT_EQ(data.row_size(), c.entries);
    EXPECT_EQ(data.ksort_row_size(), c.entries);
    EXPECT_EQ(data.insecticide_row_size(), c.entries);
    EXPECT_EQ(data.row(0).krotor_state(), 6u);
    EXPECT_EQ(data.row(0).motor_actual_rps_x100(), 500u);
    EXPECT_EQ(data.ksort_row(0).voltage_supply_x40(), 480u);
    EXPECT_EQ(data.ksort_row(0).duty_cycle_x1024(), 1024u);
    EXPECT_EQ(data.row(1).ByteSizeLong(), 0u);
  }
}

TEST_F(EDriveStatusTest, NoEventWhileEventsAreOff) {
  PublishedEvents<veltrin::event::kRotorDataEvent> events("edrive-test");
  const ScopedOption force(opt::force_protobuf_field_map, 0);
  const bool was_active = ThreadComm::companion_comm_active();
  ThreadComm::set_companion_comm_active(false);
  set().on_status(800, 1, edrive_status_message(sequence(), 0, 6, 500, 0));
  flush();
  ThreadComm::set_companion_comm_active(was_active);
  EXPECT_TRUE(events.take().empty());
  EXPECT_EQ(posted_.take_dc().size(), 1u);  // the status log still follows the change
}

TEST_F(EDriveStatusTest, ResetClearsMeasurementsButKeepsSilentStates) {
  set().on_status(1000, 1, edrive_status_message(sequence(), 0, 6, 500, 520));
  set().on_status(1000, 2, edrive_status_message(sequence(), 0, 14, 500, 520));
  flush();
  posted_.take_dc();
  processor_.reset();
  EXPECT_EQ(set().max_module(), -1);
  processor_.tick(clock_.monotonic_us() + 1'000'000, true);
  const auto bodies = posted_.take_dc();
  ASSERT_FALSE(bodies.empty());
  const auto status = packet_of<DcKrotorStatusPacket>(bodies[0]);
  EXPECT_EQ(status.entries[1][0].state, 0);
  EXPECT_EQ(status.entries[1][0].actual_rps_x100, 0);
  EXPECT_EQ(status.entries[2][0].state, 14);
  EXPECT_EQ(status.entries[3][0].state, 15);
}

}  // namespace
