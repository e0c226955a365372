// The simulation file writer's heavy row: one row records far more seeds
// than a connector's new-seed message holds, and the simulated connectors
// report every one of them, in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/periph/tk_messages.h"
#include "fieldmap/field_map_record.h"
#include "sim_population_fixture.h"
#include "support/synthetic_field.h"

namespace sim_population_test {
namespace {

constexpr int kHeavyRow = 3;
constexpr uint32_t kHeavySeeds = 3'000;

std::vector<veltrin::protobuf::SystemLocationData> heavy_row_locations(const SyntheticFieldPlan& plan) {
  const std::string bytes = synthetic_field_records(plan);
  FieldMapRecordReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  std::vector<veltrin::protobuf::SystemLocationData> locations;
  veltrin::protobuf::FieldMapDataSet set;
  while (reader.next(set) == FieldMapRecordReader::Status::kRecord) {
    locations.push_back(set.location(0));
    set.Clear();
  }
  return locations;
}

SyntheticFieldPlan heavy_row_plan() {
  SyntheticFieldPlan plan;
  plan.duration_s = 90;  // the first pass, its headland turn and the next pass
  plan.heavy_row = kHeavyRow;
  plan.heavy_row_seeds = kHeavySeeds;
  return plan;
}

TEST(SyntheticHeavyRowTest, TheRowRecordsItsSeedsInEveryPlantingRecordAndTheOtherRowsKeepTheirs) {
  SyntheticFieldPlan plain = heavy_row_plan();
  plain.heavy_row = -1;
  const auto heavy = heavy_row_locations(heavy_row_plan());
  const auto ordinary = heavy_row_locations(plain);
  ASSERT_EQ(heavy.size(), ordinary.size());
  int planting = 0;
  for (std::size_t i = 0; i < heavy.size(); ++i) {
    SCOPED_TRACE(i);
    const bool plants = heavy[i].status().system_planting();
    planting += plants ? 1 : 0;
    ASSERT_EQ(heavy[i].row_new_seeds_size(), 16);
    EXPECT_EQ(heavy[i].row_new_seeds(kHeavyRow), plants ? kHeavySeeds : 0u);
    veltrin::protobuf::SystemLocationData expected = ordinary[i];
    expected.set_row_new_seeds(kHeavyRow, heavy[i].row_new_seeds(kHeavyRow));
    EXPECT_EQ(heavy[i].SerializeAsString(), expected.SerializeAsString());
  }
  EXPECT_GT(planting, 0);
  EXPECT_LT(planting, static_cast<int>(heavy.size())) << "the recording has a headland turn";
}

TEST(SyntheticHeavyRowTest, TheConnectorsReportEveryRecordedSeedInTheSameNumberOfMessages) {
  SimPopulationFixture fixture;
  PlanterConfig planter = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  sim_population_seed_mode(planter, SimPopulationSeed::SEED_MODE_TESSIK_CONN);
  fixture.build(planter);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.connector_count(), 2);

  const auto locations = heavy_row_locations(heavy_row_plan());
  std::array<uint64_t, 16> recorded{};
  std::array<uint64_t, 16> reported{};
  std::array<std::vector<int>, 2> messages;  // per connector, per location
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const auto& location = locations[i];
    for (int row = 0; row < 16; ++row) recorded[static_cast<std::size_t>(row)] += location.row_new_seeds(row);
    const uint64_t at = location.monotonic_time_usec();
    const uint64_t next = i + 1 < locations.size() ? locations[i + 1].monotonic_time_usec() : at + 200'000;
    for (int c = 0; c < 2; ++c) population.connector(c)->queue_new_seeds(at, location);
    for (int c = 0; c < 2; ++c) {
      int sent = 0;
      Comm::TessikConnSimPeriph& connector = *population.connector(c);
      Comm::SimPacket packet{};
      while (connector.next_packet(next - 1, packet)) {
        if ((Comm::incab_id(packet) & 0xFFFF) != Comm::INCAB_PGN_485_TK_GET_NEW_SEED) continue;
        ++sent;
        std::array<uint8_t, 16> counts{};
        Comm::unpack_5bit_values(std::span<const uint8_t, 10>(data_of(packet).data(), 10), counts);
        for (int row = 0; row < 16; ++row) {
          const Comm::SimConnectorOutput output = population.connector_output_of_row(row);
          if (output.connector == c)
            reported[static_cast<std::size_t>(row)] += counts[static_cast<std::size_t>(output.output)];
        }
      }
      messages[static_cast<std::size_t>(c)].push_back(sent);
    }
  }
  EXPECT_EQ(reported, recorded);
  EXPECT_EQ(messages[0], messages[1]) << "the connectors stay in step";
  EXPECT_EQ(*std::max_element(messages[0].begin(), messages[0].end()), 97) << "3,000 seeds in 31s";
}

}  // namespace
}  // namespace sim_population_test
