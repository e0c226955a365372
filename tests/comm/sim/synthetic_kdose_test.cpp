// The simulation file writer's kDose HD product as the simulated modules
// report it, read back by the liquid data set's decoder: steady flow and
// pressure on the pump and every section, each section's ball valve open
// while it reports a flow and closed otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/liquid_messages.h"
#include "comm/sim/sim_srm_chain.h"
#include "fieldmap/field_map_record.h"
#include "sim_packets.h"
#include "support/synthetic_field.h"

namespace {

constexpr int kKDoseRows = 4;
constexpr int kKDoseFailedRow = 2;
constexpr uint32_t kKDosePumpStatusKey = 0x98;
constexpr uint32_t kKDosePumpDiagnosticsKey = 0x9A;
constexpr uint32_t kKDoseSectionStatusKey = 0x9F;
constexpr uint32_t kKDoseSectionDiagnosticsKey = 0x76;

veltrin::protobuf::kDoseData synthetic_kdose_record(const SyntheticFieldPlan& plan) {
  const std::string bytes = synthetic_field_records(plan);
  FieldMapRecordReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  veltrin::protobuf::FieldMapDataSet set;
  while (reader.next(set) == FieldMapRecordReader::Status::kRecord) {
    if (set.kdose_size() > 0) return set.kdose(0);
    set.Clear();
  }
  ADD_FAILURE() << "the recording holds no kDose record";
  return {};
}

std::vector<uint8_t> kdose_pump_override(double percent) {
  const auto value = static_cast<uint32_t>(percent * 10000);
  return sim_test::display_message(151, 32,
                                   {5, 0, 0, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

std::vector<uint8_t> kdose_override_end() { return sim_test::display_message(151, 32, {0, 0, 0, 0, 0, 0, 0, 0}); }

std::vector<uint8_t> kdose_pump_command(uint8_t address, uint32_t flow) {
  const uint32_t word0 = 3 | flow << 14;
  return sim_test::display_message(129, address,
                                   {static_cast<uint8_t>(word0), static_cast<uint8_t>(word0 >> 8),
                                    static_cast<uint8_t>(word0 >> 16), static_cast<uint8_t>(word0 >> 24), 0, 0, 0, 0});
}

// What one section reads as once decoded.
struct KDoseSectionReading {
  uint32_t flow;
  int32_t ball_commanded;  // tenths of a degree
  int32_t ball_actual;
  uint32_t flow_stability;
  uint32_t pressure_stability;
  bool operator==(const KDoseSectionReading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KDoseSectionReading& r) {
  return out << "{flow " << r.flow << ", ball " << r.ball_actual << "/" << r.ball_commanded << ", stability "
             << r.flow_stability << "/" << r.pressure_stability << "}";
}

// The writer's pump module (index 0) and one section module per row behind it.
class SyntheticKDoseTest : public testing::Test {
 protected:
  SyntheticKDoseTest() {
    SyntheticFieldPlan plan;
    plan.rows = kKDoseRows;
    plan.drive_system = veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
    plan.duration_s = 5;
    plan.kdose_hd = true;
    plan.kdose_failed_row = kKDoseFailedRow;
    record_ = synthetic_kdose_record(plan);
    chain_.add(0, Comm::FirmwareVersion{});
    for (int row = 0; row < kKDoseRows; ++row)
      chain_.add(static_cast<uint64_t>(row + 1), Comm::FirmwareVersion{}).set_liquid_flags(true, false);
    // 5 ft/s from the display.
    chain_.receive(sim_test::display_message(0xF2A7, 0xFF, {0xF4, 0x01}));
  }

  // The modules' messages for the record queued at now, decoded.
  veltrin::protobuf::kDoseData decoded(uint64_t now) {
    const auto& product = record_.product(0);
    chain_.module(0).queue_liquid_module(now, 1, 0, product.module());
    for (int row = 0; row < product.section_size(); ++row)
      chain_.module(static_cast<std::size_t>(row + 1)).queue_liquid_section(now, 1, 0, product.section(row));
    std::vector<std::vector<uint8_t>> kept;
    kept.reserve(4 * chain_.size());
    std::vector<LiquidModuleRecords> modules(chain_.size());
    for (std::size_t m = 0; m < chain_.size(); ++m) {
      while (const auto packet = sim_test::next_of(chain_.module(m), now)) {
        const std::span<const uint8_t> bytes = kept.emplace_back(sim_test::data_of(*packet));
        const StampedRecord entry{ModuleRecord(bytes), static_cast<int64_t>(now)};
        switch (Comm::can_key(Comm::incab_id(*packet))) {
          case kKDosePumpStatusKey:
            modules[m].status[0] = entry;
            break;
          case kKDosePumpDiagnosticsKey:
            modules[m].diagnostics[0] = entry;
            break;
          case kKDoseSectionStatusKey:
            modules[m].hd_status[0] = entry;
            break;
          case kKDoseSectionDiagnosticsKey:
            modules[m].hd_diagnostics[0] = entry;
            break;
          default:
            break;
        }
      }
    }
    const std::array<int, kKDoseRows + 1> module_section{-1, 0, 1, 2, 3};
    LiquidSequenceInput in;
    in.sequence = 1;
    in.num_rows = kKDoseRows;
    in.highest_module = kKDoseRows;
    in.modules = modules;
    in.pump_module = true;
    in.products[0].module_section = module_section;
    in.products[0].section_count = kKDoseRows;
    veltrin::protobuf::kDoseData out;
    EXPECT_TRUE(build_kdose_data(in, out));
    return out;
  }

  std::vector<KDoseSectionReading> sections(uint64_t now) {
    const veltrin::protobuf::kDoseData data = decoded(now);
    std::vector<KDoseSectionReading> readings;
    if (data.product_size() == 0) return readings;
    for (const auto& s : data.product(0).section()) {
      readings.push_back({s.flow_rate_gpf_x1000000(), s.ball_position_commanded(), s.ball_position_actual(),
                          s.flow_stability(), s.pressure_stability()});
    }
    return readings;
  }

  veltrin::protobuf::kDoseData record_;
  Comm::SimSrmChain chain_;
};

TEST_F(SyntheticKDoseTest, ThePumpReportsASteadyFlowAndPressure) {
  const veltrin::protobuf::kDoseData data = decoded(1'000);
  ASSERT_EQ(data.product_size(), 1);
  ASSERT_TRUE(data.product(0).has_module());
  const auto& pump = data.product(0).module();
  EXPECT_EQ(pump.status(), veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
  EXPECT_EQ(pump.flow_stability(), 98u);
  EXPECT_EQ(pump.pressure_stability(), 99u);
}

// Each step's commands, then what every section reads as. At 5 ft/s an
// overridden pump's 4 gal/min (50 %) is 3333 millionths of a gallon a
// foot for each of its four sections; the failed row's section reports none.
TEST_F(SyntheticKDoseTest, EachSectionsBallValveStandsOpenWhileItFlowsAndItsFlowAndPressureStaySteady) {
  const auto reading = [](uint32_t flow) {
    const int32_t ball = flow != 0 ? 450 : 0;
    return KDoseSectionReading{flow, ball, ball, 98, 99};
  };
  const KDoseSectionReading closed = reading(0);
  struct KDoseStep {
    const char* name;
    std::vector<std::vector<uint8_t>> commands;
    std::vector<KDoseSectionReading> expected;
  };
  const KDoseStep steps[] = {
      {"before any command: nothing flows", {}, {closed, closed, closed, closed}},
      {"the pump overridden at 50 %", {kdose_pump_override(50)}, {reading(3333), reading(3333), closed, reading(3333)}},
      {"below the pump's start", {kdose_pump_override(5)}, {closed, closed, closed, closed}},
      {"the override ended", {kdose_override_end()}, {closed, closed, closed, closed}},
      {"each section commanded its flow",
       {kdose_pump_command(33, 287), kdose_pump_command(34, 287), kdose_pump_command(35, 287),
        kdose_pump_command(36, 287)},
       {reading(287), reading(287), closed, reading(287)}},
      {"the commands stopped",
       {kdose_pump_command(33, 0), kdose_pump_command(34, 0), kdose_pump_command(35, 0), kdose_pump_command(36, 0)},
       {closed, closed, closed, closed}},
  };
  uint64_t now = 1'000;
  for (const KDoseStep& step : steps) {
    SCOPED_TRACE(step.name);
    for (const auto& command : step.commands) chain_.receive(command);
    EXPECT_EQ(sections(now += 1'000), step.expected);
  }
}

}  // namespace
