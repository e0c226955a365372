// The simulation file writer's load sensors on a planter whose row modules
// report the row-unit data: the simulated row module sends each recorded
// reading as its load pin does, and the display's row-unit data set reads
// the planned load from it, before and after the load's step; a broken
// row's pin reads its full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/link/link_test_support.h"
#include "comm/sim/srm_sim_periph.h"
#include "fieldmap/field_map_record.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/planter_control_packets.h"
#include "sim_packets.h"
#include "support/clean_bus.h"
#include "support/synthetic_field.h"
#include "thread_comm/thread_inboxes.h"

namespace synthetic_row_module_load {
namespace {

using link_test::KeptDcPackets;
using veltrin::protobuf::RowUnitData_RowUnitDataDetails;

constexpr int kLoadRow = 0;
constexpr int kBrokenRow = 2;
constexpr int kStepS = 3;
constexpr uint32_t kMonitorKey = 0xF2A0;
constexpr uint32_t kMonitor2Key = 0xF2A1;

void drain_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

SyntheticFieldPlan row_module_plan() {
  SyntheticFieldPlan plan;
  plan.drive_system = veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
  plan.duration_s = 2 * kStepS;
  plan.load_step_s = kStepS;
  plan.load_rows = {kLoadRow};
  plan.broken_load_row = kBrokenRow;
  return plan;
}

// Each row's first recorded row-unit entry before the step and after it.
std::map<int, std::vector<RowUnitData_RowUnitDataDetails>> recorded_rows(const SyntheticFieldPlan& plan) {
  const std::string bytes = synthetic_field_records(plan);
  FieldMapRecordReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  std::map<int, std::vector<RowUnitData_RowUnitDataDetails>> rows;
  veltrin::protobuf::FieldMapDataSet set;
  for (int index = 0; reader.next(set) == FieldMapRecordReader::Status::kRecord; ++index, set.Clear()) {
    if (index != 0 && index != kStepS * plan.locations_per_s) continue;
    for (const auto& units : set.row_units()) {
      for (const auto& row : units.row()) rows[row.planter_row()].push_back(row);
    }
  }
  return rows;
}

class SyntheticRowModuleLoadTest : public BusTest {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    drain_planter_control();
  }
  void TearDown() override {
    KeptDcPackets::clear();
    drain_planter_control();
  }

  // The row-unit packet of a block in which the simulated module sends the
  // recorded entry at each of a few sequences, read by a display of config.
  static ThreadComm::DcRowUnitPacket block_of(const veltrin::config::PlanterConfig& config, int row,
                                              const RowUnitData_RowUnitDataDetails& entry) {
    Comm::DataSetRegistry registry;
    Comm::DcPoster poster{KeptDcPackets::inbox()};
    Comm::SrmRowUnitDataProcessor processor{registry, poster};
    processor.configure(config);
    Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
    for (uint32_t seq = 3; seq < 8; ++seq) {
      module.queue_row_unit_data(0, seq, entry);
      while (const auto packet = sim_test::next_of(module, 0)) {
        const std::vector<uint8_t> data = sim_test::data_of(*packet);
        const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
        if (key == kMonitorKey) processor.set().on_kv_monitor(1'000, row, data);
        if (key == kMonitor2Key) processor.set().on_kv_monitor2(1'000, row, data);
      }
    }
    for (int i = 0; i < 10; ++i) registry.advance_data_sets();
    processor.tick(100'000'000);
    ThreadComm::DcRowUnitPacket packet{};
    EXPECT_EQ(KeptDcPackets::posted.size(), 1u);
    if (!KeptDcPackets::posted.empty()) {
      const auto& body = KeptDcPackets::posted.back();
      std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
    }
    KeptDcPackets::clear();
    return packet;
  }
};

TEST_F(SyntheticRowModuleLoadTest, TheDisplayReadsThePlannedLoadFromTheSimulatedRowModulesPin) {
  const SyntheticFieldPlan plan = row_module_plan();
  ASSERT_TRUE(synthetic_field_has_row_modules(plan));
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(plan.rows));
  for (int row = 0; row <= kBrokenRow; ++row) {
    auto* sensor = config.mutable_sensors()->mutable_load()->add_row();
    sensor->set_gain(plan.load_gain);
    sensor->set_zero_offset(plan.load_zero_offset);
  }
  const auto rows = recorded_rows(plan);
  ASSERT_EQ(rows.count(kLoadRow), 1u);
  ASSERT_EQ(rows.at(kLoadRow).size(), 2u);
  ASSERT_EQ(rows.count(kBrokenRow), 1u);

  struct Case {
    const char* name;
    int row;
    const RowUnitData_RowUnitDataDetails& entry;
    double load_lb;
  };
  const Case cases[] = {{"before the step", kLoadRow, rows.at(kLoadRow)[0], plan.load_before_lb},
                        {"after the step", kLoadRow, rows.at(kLoadRow)[1], plan.load_after_lb}};
  // One bit of the module's pin is about 0.39 lb at the factory gain.
  constexpr double kBitLb = 0.4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ThreadComm::DcRowUnitPacket packet = block_of(config, c.row, c.entry);
    EXPECT_NEAR(packet.average_lbs[c.row], c.load_lb, kBitLb);
  }
  const ThreadComm::DcRowUnitPacket broken = block_of(config, kBrokenRow, rows.at(kBrokenRow)[0]);
  EXPECT_EQ(+broken.entries[kBrokenRow].average_bits, 0xFFF);
}

}  // namespace
}  // namespace synthetic_row_module_load
