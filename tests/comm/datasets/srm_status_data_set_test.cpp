// The module status set: the table and speed-source packets after each
// processed sequence, the SrmData event, the 4 s expiry and damaged input.
#include "comm/datasets/srm_status_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "support/published_events.h"
#include "support/scoped_companion_comm.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_srm_status_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using link_test::KeptDcPackets;

struct SrmStatusSample {
  int module;
  uint8_t volts;
  uint8_t p;
  uint8_t c;
  uint8_t source;
  uint16_t speed;
};

std::vector<uint8_t> srm_status_message(int sequence, const SrmStatusSample& status) {
  const uint16_t word = static_cast<uint16_t>((status.source << 12) | status.speed);
  return {static_cast<uint8_t>(sequence),  status.volts, 0,       0, static_cast<uint8_t>(word & 0xFF),
          static_cast<uint8_t>(word >> 8), status.p,     status.c};
}

void drain_srm_status_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// The speed-source packets waiting in the planter control inbox.
std::vector<ThreadComm::PlanterControlSrmStatusPacket> take_speed_source_packets() {
  std::vector<ThreadComm::PlanterControlSrmStatusPacket> packets;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    ThreadComm::PlanterControlSrmStatusPacket copy{};
    std::memcpy(&copy, packet, sizeof copy);
    packets.push_back(copy);
    release_planter_control_packet(packet);
  }
  return packets;
}

std::vector<ThreadComm::DcSrmStatusPacket> srm_status_tables() {
  std::vector<ThreadComm::DcSrmStatusPacket> tables;
  for (const auto& body : KeptDcPackets::posted) {
    EXPECT_EQ(body.size(), sizeof(ThreadComm::DcSrmStatusPacket));
    ThreadComm::DcSrmStatusPacket table{};
    std::memcpy(&table, body.data(), std::min(body.size(), sizeof table));
    tables.push_back(table);
  }
  return tables;
}

class SrmStatusDataSetTest : public BusTest {
 protected:
  SrmStatusDataSetTest() {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(16);
    ThreadComm::row_module_map_update(row_map_, config);
    KeptDcPackets::clear();
    drain_srm_status_planter_control();
    take_log_lines();
  }
  ~SrmStatusDataSetTest() override {
    KeptDcPackets::clear();
    drain_srm_status_planter_control();
  }

  void offer(int64_t time, int sequence, const SrmStatusSample& status) {
    const std::vector<uint8_t> message = srm_status_message(sequence, status);
    processor_.set().on_srm_status(time, status.module, message);
  }
  // Processes the sequences before `sequence` by offering module's sample of
  // a sequence ten further on.
  void push_past(int sequence, int module) { offer(clock_.monotonic_us(), sequence + 10, {module, 0, 0, 0, 0, 0}); }
  void clear_outputs() {
    KeptDcPackets::clear();
    drain_srm_status_planter_control();
  }

  ScopedOption events_{opt::force_protobuf_field_map, 1};
  PublishedEvents<veltrin::event::SrmDataEvent> srm_events_{"srm-status-test"};
  Comm::DataSetRegistry registry_;
  ManualClock clock_{50'250'000};
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  ThreadComm::ModuleRowMap row_map_;
  Comm::SrmStatusProcessor processor_{registry_, clock_, poster_, row_map_};
};

TEST_F(SrmStatusDataSetTest, ProcessedSequencePostsTheTableTheSpeedSourcesAndTheEvent) {
  ScopedOption log(opt::d_srm, 1);
  offer(7'000, 4, {0, 12, 1, 2, 5, 0});
  offer(7'100, 4, {3, 13, 3, 4, 9, 1234});
  push_past(4, 3);

  const auto tables = srm_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& table = tables[0];
  EXPECT_EQ(table.header.type, ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA);
  EXPECT_EQ(table.header.time, 50'250'000);
  EXPECT_EQ(table.modules[0].supply_volts, 12);
  EXPECT_EQ(table.modules[0].p_percent, 1);
  EXPECT_EQ(table.modules[0].c_percent, 2);
  EXPECT_EQ(table.modules[0].source_and_stale, 5);
  EXPECT_EQ(table.modules[1].source_and_stale, 0x10);
  EXPECT_EQ(table.modules[1].supply_volts, 0);
  EXPECT_EQ(table.modules[3].source_and_stale, 9);
  EXPECT_EQ(table.modules[3].ground_speed_fps_x100, 1234);
  EXPECT_EQ(table.modules[54].source_and_stale, 0x10);

  const auto speeds = take_speed_source_packets();
  ASSERT_EQ(speeds.size(), 1u);
  EXPECT_EQ(speeds[0].type, PLANTER_CONTROL_IN_SRM_STATUS);
  EXPECT_EQ(speeds[0].seconds, 50u);
  EXPECT_EQ(speeds[0].microseconds, 250'000u);
  for (int row = 0; row < ThreadComm::kSrmStatusPlanterRows; ++row) {
    EXPECT_EQ(speeds[0].speed_source[row], row == 2 ? 9 : 0) << row;  // module 3 serves row 2
  }

  const auto srm = srm_events_.take();
  ASSERT_EQ(srm.size(), 1u);
  const auto& event = srm[0];
  EXPECT_EQ(event.monotonic_time_usec(), 7'000u);
  EXPECT_EQ(event.sequence_number(), 4u);
  ASSERT_EQ(event.srm_size(), 4);
  EXPECT_EQ(event.srm(0).speed_source(), 5u);
  EXPECT_FALSE(event.srm(0).has_ground_speed_x100());
  EXPECT_EQ(event.srm(1).ByteSizeLong(), 0u);
  EXPECT_EQ(event.srm(3).ground_speed_x100(), 1234u);

  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SRM Status:  12V p1% c2%  0V p0% c0%  0V p0% c0%  13V p3% c4%\n"});
}

TEST_F(SrmStatusDataSetTest, WithoutFreshModulesBothPacketsGoButNoLine) {
  ScopedOption log(opt::d_srm, 1);
  processor_.report(1'000'000);
  const auto tables = srm_status_tables();
  ASSERT_EQ(tables.size(), 1u);
  for (const auto& entry : tables[0].modules) EXPECT_EQ(entry.source_and_stale, 0x10);
  EXPECT_EQ(take_speed_source_packets().size(), 1u);
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(SrmStatusDataSetTest, ModuleExpiresFourSecondsAfterItsMessage) {
  offer(10'000'000, 4, {2, 12, 0, 0, 3, 100});
  push_past(4, 2);
  ASSERT_TRUE(processor_.kept(2).has_value());
  struct Step {
    int64_t now;
    bool kept;
    std::size_t reports;
  };
  for (const Step& step : {Step{13'999'999, true, 0}, Step{14'000'000, false, 1}, Step{20'000'000, false, 0}}) {
    SCOPED_TRACE(step.now);
    clear_outputs();
    processor_.tick(step.now);
    EXPECT_EQ(processor_.kept(2).has_value(), step.kept);
    EXPECT_EQ(KeptDcPackets::posted.size(), step.reports);
    const auto speeds = take_speed_source_packets();
    EXPECT_EQ(speeds.size(), step.reports);
    if (step.reports == 1) {
      EXPECT_EQ(srm_status_tables()[0].modules[2].source_and_stale, 0x10);
      EXPECT_EQ(speeds[0].speed_source[1], 0);
    }
  }
}

TEST_F(SrmStatusDataSetTest, DamagedOrMisaddressedMessagesAreDropped) {
  const std::vector<uint8_t> good = srm_status_message(4, {0, 12, 0, 0, 1, 10});
  const std::vector<uint8_t> short_message(good.begin(), good.end() - 1);
  struct Case {
    const char* name;
    int module;
    std::vector<uint8_t> message;
  };
  for (const Case& c : {Case{"short", 3, short_message}, Case{"empty", 3, {}}, Case{"negative module", -1, good},
                        Case{"module 55", 55, good}}) {
    SCOPED_TRACE(c.name);
    processor_.set().on_srm_status(5, c.module, c.message);
    EXPECT_EQ(processor_.set().max_module(), -1);
    EXPECT_EQ(processor_.set().pending(), 0u);
  }
  processor_.set().on_srm_status(5, 54, good);
  EXPECT_EQ(processor_.set().max_module(), 54);
}

TEST_F(SrmStatusDataSetTest, NoEventWhileDataEventsAreOff) {
  {
    ScopedOption off(opt::force_protobuf_field_map, 0);
    ScopedCompanionComm companion_off(false);
    offer(7'000, 4, {0, 12, 1, 2, 5, 0});
    push_past(4, 0);
  }
  EXPECT_EQ(srm_status_tables().size(), 1u);
  EXPECT_TRUE(srm_events_.take().empty());
}

}  // namespace
