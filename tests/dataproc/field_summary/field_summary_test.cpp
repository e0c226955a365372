#include "dataproc/field_summary/field_summary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/field_summary/summary_file.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "packets/gui_packets.h"
#include "packets/population_status.h"
#include "recording_summary_outputs.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::event::FieldMapSummaryDataEvent;
using veltrin::protobuf::SummaryData;

constexpr char kField[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kOtherField[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr int kRows = 4;

ThreadComm::ConfigData snapshot_of(const std::string& uuid, const PlanterConfig& planter) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(planter),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  data.selected_field.mutable_field()->set_uuid(uuid);
  return data;
}

// Four 30-inch rows, all active, two hybrids by tank.
PlanterConfig four_row_planter() {
  PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_num_rows(kRows);
  planter->set_effective_row_spacing(30.0f);
  planter->set_effective_planter_width(10.0f);
  for (int r = 0; r < kRows; ++r) planter->add_row_active(true);
  auto* crop = config.add_crop();
  for (int h = 0; h < 2; ++h) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name("P1197");
    hybrid->set_lot_number(h == 0 ? "L1" : "L2");
    hybrid->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
    hybrid->set_active_tank(static_cast<uint32_t>(h));
    hybrid->set_seeds_per_unit(80000);
    hybrid->set_seeds_per_pound(2000.0);
    for (int r = 0; r < kRows; ++r) hybrid->add_row_active(true);
    crop->add_seed_active_index(h);
  }
  return config;
}

class FieldSummaryTest : public ::testing::Test {
 protected:
  FieldSummaryTest() {
    population.state = 1;
    population.planter_interval_ms = 100;
    population.average_population = 34000.0;
    for (int r = 0; r < kRows; ++r) {
      population.row[static_cast<std::size_t>(r)].state = 1;
      population.row[static_cast<std::size_t>(r)].flags = kRowPlanting;
      population.row[static_cast<std::size_t>(r)].population = 34000.0;
    }
    record.valid = 1;
    record.planting = 1;
    record.distance_ft = 100.0f;
    for (int r = 0; r < kRows; ++r) record.row_seed_counts[static_cast<std::size_t>(r)] = 80;
    record.row_bytes[3] = 1 << 2;  // row 3 on tank 1
  }

  void load(const ThreadComm::ConfigData& snapshot) { summary.load(snapshot, {2016, false, false}); }
  AreaResult plant() {
    AreaResult increment;
    summary.update_planting(record, false, config, population, 5.0f, increment);
    return increment;
  }
  std::vector<std::shared_ptr<FieldMapSummaryDataEvent>> writes() const {
    return outputs.published<FieldMapSummaryDataEvent>();
  }
  SummaryData last_written() const {
    SummaryData written;
    if (!writes().empty()) written.ParseFromString(writes().back()->bytes());
    return written;
  }

  TempDir dir;
  ScopedWorkingDir inside{dir.path()};
  RecordingSummaryOutputs outputs;
  FieldSummary summary{outputs};
  ThreadComm::ConfigData config = snapshot_of(kField, four_row_planter());
  population_status_t population{};
  LocationRecord record;
};

TEST_F(FieldSummaryTest, RefusesEveryUpdateUntilTheFieldIsLoaded) {
  const AreaResult increment = plant();
  EXPECT_EQ(increment.seeds, 0);
  EXPECT_EQ(summary.update_sidedress(config, 5.0f, 100.0f, 5.0f), 0.0);
  summary.save(config, true, false, false);
  EXPECT_EQ(summary.pass_count(), 0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(FieldSummaryTest, PlantingStepFillsTheIncrementAndTheHybridsByNameAndLot) {
  load(config);
  const AreaResult increment = plant();
  EXPECT_EQ(increment.seeds, 320);
  EXPECT_DOUBLE_EQ(increment.acres, 100.0 * 10.0 / 43560.0);
  EXPECT_EQ(increment.seeds_per_unit, 80000);
  EXPECT_DOUBLE_EQ(increment.units, 320.0 / 80000);
  ASSERT_EQ(increment.row_acres.size(), 1u);
  EXPECT_EQ(increment.row_acres[0].rows, 0xFu);
  summary.save(config, false, true, false);
  const SummaryData written = last_written();
  const auto& field = written.field();
  ASSERT_EQ(field.seed_hybrid_size(), 2);
  EXPECT_EQ(field.seed_hybrid(0).lot_number(), "L1");
  EXPECT_EQ(field.seed_hybrid(0).seeds(), 240.0);
  EXPECT_EQ(field.seed_hybrid(1).lot_number(), "L2");
  EXPECT_EQ(field.seed_hybrid(1).seeds(), 80.0);
  EXPECT_DOUBLE_EQ(field.seed_hybrid(1).acres(), 2.5 * 100.0 / 43560.0);
  EXPECT_DOUBLE_EQ(field.pounds(), 320.0 / 2000.0);
  EXPECT_DOUBLE_EQ(field.speed().value(), 500.0);
  EXPECT_EQ(field.row_size(), kRows);
}

TEST_F(FieldSummaryTest, WhatCountsForSeedsAndAcres) {
  struct Case {
    const char* name;
    void (*change)(population_status_t&, LocationRecord&);
    int32_t seeds;
    bool acres;
  };
  const Case cases[] = {
      {"slow speed period still counts seeds but no acres",
       [](population_status_t& p, LocationRecord&) { p.planter_interval_ms = 1000; }, 320, false},
      {"a muted row does not count",
       [](population_status_t& p, LocationRecord&) { p.row[1].flags = kRowPlanting | kRowMuted; }, 240, true},
      {"rows beyond the configured count are never touched",
       [](population_status_t&, LocationRecord& r) { r.row_seed_counts[kRows] = 500; }, 320, true},
      {"no planting check", [](population_status_t&, LocationRecord& r) { r.planting = 0; }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    population.planter_interval_ms = 100;
    population.row[1].flags = kRowPlanting;
    record.planting = 1;
    record.row_seed_counts[kRows] = 0;
    load(config);
    c.change(population, record);
    const AreaResult increment = plant();
    EXPECT_EQ(increment.seeds, c.seeds);
    EXPECT_EQ(increment.acres > 0.0, c.acres);
  }
}

TEST_F(FieldSummaryTest, TwoUpdatesInOneSecondPostTheTotalsOnce) {
  load(config);
  outputs.gui.clear();
  plant();
  plant();
  EXPECT_EQ(outputs.gui[GUI_DATA_IN_SUMMARY_FIGURES].size(), 1u);
  ++outputs.now_s;
  plant();
  EXPECT_EQ(outputs.gui[GUI_DATA_IN_SUMMARY_FIGURES].size(), 2u);
  EXPECT_EQ(outputs.gui[GUI_DATA_IN_SUMMARY_FIGURES].back().size(), 1912u);
}

TEST_F(FieldSummaryTest, EndOfPassStoresTheLastPassAndPublishesTheSummary) {
  load(config);
  plant();
  summary.save(config, true, false, false);
  EXPECT_EQ(summary.pass_count(), 1);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_EQ(writes()[0]->number(), 2016);
  ASSERT_TRUE(writes()[0]->header().field_config);
  EXPECT_EQ(writes()[0]->header().field_config->uuid(), kField);
  EXPECT_EQ(last_written().pass_count(), 1u);
  EXPECT_EQ(last_written().last_pass().seeds(), 320.0);
  EXPECT_EQ(last_written().field().seeds(), 320.0);

  plant();
  summary.save(config, true, true, false);  // a lift without a switch: only after 500 ft
  EXPECT_EQ(summary.pass_count(), 1);
  EXPECT_EQ(last_written().field().seeds(), 640.0);
}

TEST_F(FieldSummaryTest, AutoSavePublishesTheRunningPassAddedAndChangesNothing) {
  load(config);
  plant();
  summary.save(config, true, false, false);
  plant();
  summary.auto_save(config);
  EXPECT_EQ(last_written().field().seeds(), 640.0);
  EXPECT_EQ(last_written().pass_count(), 1u);
  summary.auto_save(snapshot_of(kOtherField, four_row_planter()));  // refused
  EXPECT_EQ(writes().size(), 2u);
  summary.save(config, false, true, false);
  EXPECT_EQ(last_written().field().seeds(), 640.0);
  EXPECT_EQ(summary.pass_count(), 1);
}

TEST_F(FieldSummaryTest, PassCountStopsAt65535) {
  load(config);
  for (int i = 0; i < 70000; ++i) summary.save(config, true, false, false);
  EXPECT_EQ(summary.pass_count(), 65535);
}

TEST_F(FieldSummaryTest, ChangingFieldCommitsTheOldOneAndReadsTheNewOnesFile) {
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir((std::string("data/") + kOtherField).c_str(), 0700), 0);
  SummaryData stored;
  stored.mutable_field()->set_acres(7.5);
  stored.mutable_field()->set_start_time(5);
  write_file_text(std::string("data/") + kOtherField + "/field_summary_2016.dat",
                  "[Field Summary]\nfile_format=10\nfile_revision=0\n[Data]\n" + stored.SerializeAsString());
  load(config);
  plant();
  const ThreadComm::ConfigData other = snapshot_of(kOtherField, four_row_planter());
  load(other);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_TRUE(writes()[0]->completion());  // the commit of the old field waited
  EXPECT_EQ(writes()[0]->header().field_config->uuid(), kField);
  EXPECT_DOUBLE_EQ(summary.acres(), 7.5);
  EXPECT_EQ(summary.field_uuid(), kOtherField);

  float acres = 0.0f;
  EXPECT_TRUE(summary.field_acres(kOtherField, 0, &acres));
  EXPECT_EQ(acres, 7.5f);
  EXPECT_FALSE(summary.field_acres(kField, 2015, &acres));  // no file for that year
  EXPECT_FALSE(summary.field_acres("../../etc", 2016, &acres));
}

TEST_F(FieldSummaryTest, SidedressTakesTheFirstTotalAsReference) {
  load(config);
  struct Step {
    float total;
    double units;
  };
  const Step steps[] = {{40.0f, 0.0}, {42.0f, 2.0}, {1.0f, 2.0}, {2.0f, 3.0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.total);
    EXPECT_DOUBLE_EQ(summary.update_sidedress(config, step.total, 1089.0f, 5.0f), 1.0);
    summary.save(config, false, true, false);
    EXPECT_DOUBLE_EQ(last_written().field().units(), step.units);
  }
}

}  // namespace
