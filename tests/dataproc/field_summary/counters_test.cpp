/*
 * Drives a Counters object through counting, resets, tank levels, row counts, reading and writing,
 * and checks what leaves it as file-write events, GUI records, popups and log lines.
 * RecordingSummaryOutputs keeps what was published and supplies the clock and the demo flag. A
 * test that reads back a published write first puts its content on disk with write_file_text.
 * Tests that read a file work inside a temporary directory, because the file path is relative.
 */
#include "dataproc/field_summary/counters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/field_summary/files/counters_file.h"
#include "dataproc/location/area_result.h"
#include "packets/gui_packets.h"
#include "recording_summary_outputs.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using veltrin::event::FieldMapFileGenericWriteEvent;

class CountersTest : public ::testing::Test {
 protected:
  std::vector<std::shared_ptr<FieldMapFileGenericWriteEvent>> writes() const {
    return outputs.published<FieldMapFileGenericWriteEvent>();
  }
  // Parses the text of the latest write. Without a write it gives default values, which can pass
  // for counters at zero, so check the number of writes as well.
  CounterFileValues last_written() const {
    const auto events = writes();
    return events.empty() ? CounterFileValues{} : parse_counters_file(events.back()->content().str());
  }

  // Declared before counters, which is constructed from it, so that it is destroyed after them.
  RecordingSummaryOutputs outputs;
  Counters counters{outputs};
};

TEST_F(CountersTest, WritesOnlyAfterMoreThanHalfAnAcreSinceTheLastWrite) {
  struct Case {
    double acres;
    std::size_t writes;
  };
  const Case cases[] = {{0.4, 0}, {0.51, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acres);
    RecordingSummaryOutputs fresh;
    Counters fresh_counters(fresh);
    // The arguments are seeds, seeds per unit (-1 while unknown), acres and units.
    fresh_counters.add(100, -1, c.acres, 0.0);
    ASSERT_EQ(fresh.published<FieldMapFileGenericWriteEvent>().size(), c.writes);
    // The unary plus hands the macro a temporary value, so its reference parameters do not bind to
    // the field itself.
    EXPECT_DOUBLE_EQ(+fresh_counters.counter_b().acres, c.acres);
  }
}

TEST_F(CountersTest, WrittenEventNamesTheFileAndReplacesIt) {
  counters.add(10, -1, 0.6, 1.0);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_EQ(writes()[0]->fileName(), "./data/counters.txt");
  EXPECT_FALSE(writes()[0]->append());
  EXPECT_DOUBLE_EQ(+last_written().a.acres, 0.6);
  EXPECT_EQ(+last_written().b.seeds, 10);
}

TEST_F(CountersTest, ResetPostsItsPopupWritesAtOnceAndRestartsTheHalfAcreStep) {
  // 0.3 acres is below the half acre step, so the single write found below comes from the reset.
  counters.add(50, -1, 0.3, 0.0);
  ASSERT_TRUE(counters.reset(0));
  EXPECT_EQ(outputs.popups, std::vector<std::string>{"Counter A was reset."});
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_EQ(+last_written().a.acres, 0.0);
  EXPECT_EQ(+last_written().a.date_reset, outputs.now_s);
  EXPECT_DOUBLE_EQ(+last_written().b.acres, 0.3);
  // Index 0 of the record is counter A and index 1 is counter B, whose 50 seeds outlive the reset
  // of A.
  const auto posted = outputs.last<GuiFieldCountersRecord>(GUI_DATA_IN_FIELD_COUNTERS);
  EXPECT_EQ(+posted.counters[0].seeds, 0);
  EXPECT_EQ(+posted.counters[1].seeds, 50);

  counters.add(0, -1, 0.4, 0.0);  // A: 0.4 since the reset, B: 0.7 since the first write
  // B holds 0.7 acres in total, but the reset's write took 0.3 as its new reference, leaving a
  // step of 0.4 and no second write.
  EXPECT_EQ(writes().size(), 1u);
}

TEST_F(CountersTest, UnknownResetIndexResetsNothingButStillWrites) {
  counters.add(5, -1, 0.2, 0.0);
  // Only indexes 0 and 1 name a counter. The false result does not mean that nothing was
  // published.
  EXPECT_FALSE(counters.reset(2));
  EXPECT_TRUE(outputs.popups.empty());
  EXPECT_EQ(writes().size(), 1u);
  EXPECT_EQ(+counters.counter_a().seeds, 5);
}

TEST_F(CountersTest, DemoModeCountsAAndBButNotTheUnarchivedCounter) {
  outputs.demo_mode = true;
  counters.add(100, 25, 0.1, 4.0);
  EXPECT_EQ(+counters.counter_a().seeds, 100);
  EXPECT_EQ(+counters.unarchived().seeds, 0);
  outputs.demo_mode = false;
  counters.add(100, 25, 0.1, 4.0);
  EXPECT_EQ(+counters.unarchived().seeds, 100);
}

TEST_F(CountersTest, SeedsWithoutUnitsTurnIntoUnitsOnceTheSeedsPerUnitIsKnown) {
  counters.add(90, -1, 0.0, 0.0);  // sidedress-like: never converted
  EXPECT_EQ(+counters.counter_a().units, 0.0);
  counters.add(10, 40, 0.0, 0.25);
  // The 90 seeds kept from the first call become 90 / 40 = 2.25 units. The 10 new seeds came with
  // their own 0.25 units and are not converted again.
  EXPECT_DOUBLE_EQ(+counters.counter_a().units, 90.0 / 40 + 0.25);
  EXPECT_DOUBLE_EQ(+counters.unarchived().units, 2.0 + 0.25);  // whole units
}

TEST_F(CountersTest, PlantingStepLowersTankLevelsAndCountsOnlyWithThePlantingCheck) {
  counters.set_tank_level(0, 100.0);
  counters.set_tank_level(1, 50.0);
  AreaResult increment;
  increment.seeds = 30;
  increment.acres = 0.01;
  // The second product keeps zero gallons, so tank 1 has to stay at 50.
  increment.liquid_products.resize(2);
  increment.liquid_products[0].gallons = 1.5;
  counters.update_planting(false, increment);
  EXPECT_EQ(counters.tank_levels(), (std::array<double, 2>{98.5, 50.0}));
  EXPECT_EQ(outputs.last<GuiTankLevelsRecord>(GUI_DATA_IN_TANK_LEVELS).remaining_gallons[0], 98.5);
  EXPECT_EQ(+counters.counter_a().seeds, 0);
  counters.update_planting(true, increment);
  EXPECT_EQ(+counters.counter_a().seeds, 30);
}

TEST_F(CountersTest, SidedressTakesTheFirstTotalAsReferenceAndCountsNoDecrease) {
  struct Step {
    float total;
    double units;
  };
  // From 500 to 502.5 gives 2.5 units. The fall to 1 adds nothing but becomes the new reference,
  // so 3 adds 2 more.
  const Step steps[] = {{500.0f, 0.0}, {502.5f, 2.5}, {1.0f, 2.5}, {3.0f, 4.5}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.total);
    // 40 ft by 1089 ft is 43560 square feet, one acre per call. The first call counts its acre
    // too, although its total is only a reference.
    counters.update_sidedress(40.0, step.total, 1089.0f);
    EXPECT_DOUBLE_EQ(+counters.counter_a().units, step.units);
  }
  EXPECT_DOUBLE_EQ(+counters.counter_a().acres, 4.0);
  EXPECT_EQ(+counters.counter_a().seeds, 0);
}

TEST_F(CountersTest, RowSeedCountsStopAt999999AndGrowTheRowCount) {
  std::array<uint8_t, 54> counts{};
  counts[3] = 200;
  counters.add_row_seeds(2, counts);
  EXPECT_EQ(counters.seed_counters().row_count, 4);
  // Together with the call above this offers 5101 * 200 = 1020200 seeds, past the limit. The row
  // count is 4 because row index 3 was the last one with seeds.
  for (int i = 0; i < 5100; ++i) counters.add_row_seeds(2, counts);
  EXPECT_EQ(counters.seed_counters().first[3], 999'999);
  counters.add_row_counts(8, counts);
  EXPECT_EQ(counters.seed_counters().second[3], 200);
  EXPECT_EQ(outputs.last<SeedCounters>(GUI_DATA_IN_SEED_COUNTERS).second[3], 200);
  counters.clear_seed_counters();
  EXPECT_EQ(outputs.last<SeedCounters>(GUI_DATA_IN_SEED_COUNTERS).first[3], 0);
}

TEST_F(CountersTest, ReadStartsFromTheFileOrFromZero) {
  TempDir dir;
  ScopedWorkingDir inside(dir.path());
  counters.read();
  EXPECT_EQ(+counters.counter_a().acres, 0.0);
  ASSERT_EQ(::mkdir("data", 0700), 0);
  // Keys missing from the file are accepted. Product 2 in the file is index 1 in the GUI record.
  write_file_text("data/counters.txt", "acres_b=3.5\nliquid_product_2_tank_level=12.5\n");
  counters.read();
  EXPECT_EQ(+counters.counter_b().acres, 3.5);
  EXPECT_EQ(outputs.last<GuiTankLevelsRecord>(GUI_DATA_IN_TANK_LEVELS).remaining_gallons[1], 12.5);
  counters.add(0, -1, 0.4, 0.0);  // 3.9 against the 3.5 read: no write
  EXPECT_TRUE(writes().empty());
}

TEST_F(CountersTest, ReadingDamagedFiguresLogsTheirKeysInOneLineAndWritesZeros) {
  TempDir dir;
  ScopedWorkingDir inside(dir.path());
  ASSERT_EQ(::mkdir("data", 0700), 0);
  // 1e400 is beyond the range of a double and a seed count cannot be negative. The figures of
  // counter B in the same file must survive.
  write_file_text("data/counters.txt", "acres_a=1e400\nseeds_a=-5\nacres_b=1.5\nseeds_b=40\n");
  // Taking the lines also removes them, so the next check sees just what read() logs.
  take_log_lines();
  counters.read();
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"Counters: ./data/counters.txt: damaged values read as 0: acres_a, seeds_a"});
  counters.add(10, -1, 0.0, 0.0);
  EXPECT_EQ(+counters.counter_a().seeds, 10);
  EXPECT_EQ(+counters.counter_b().seeds, 50);
  ASSERT_TRUE(counters.write(false));
  // The 26 characters cover two full lines and the start of the third, which pins the order of the
  // keys as well.
  EXPECT_EQ(writes().back()->content().str().substr(0, 26), "acres_a=0\nseeds_a=10\nunits");
  write_file_text("data/counters.txt", writes().back()->content().str());
  counters.read();
  EXPECT_TRUE(take_log_lines().empty());
  EXPECT_EQ(+counters.counter_b().seeds, 50);
}

// The figures of the issue: a wrapped count would be written negative and
// read back as damaged, losing the counter.
TEST_F(CountersTest, SeedCountsNearTheirMaximumStayThereOverAPlantingStepAndARestart) {
  TempDir dir;
  ScopedWorkingDir inside(dir.path());
  ASSERT_EQ(::mkdir("data", 0700), 0);
  // Both large counts have room for 3647 more seeds, less than the 12000 of one planting step.
  write_file_text("data/counters.txt", "seeds_a=2147480000\nseeds_b=100\nunarchived_seeds=2147480000\n");
  counters.read();
  take_log_lines();
  AreaResult increment;
  increment.seeds = 12000;
  // Above half an acre, so that planting publishes a write to restart from.
  increment.acres = 0.6;
  counters.update_planting(true, increment);
  counters.update_planting(true, increment);
  constexpr int32_t kMax = 2147483647;
  EXPECT_EQ(+counters.counter_a().seeds, kMax);
  EXPECT_EQ(+counters.counter_b().seeds, 24100);
  EXPECT_EQ(+counters.unarchived().seeds, kMax);
  // Two counters hit the limit and the step is repeated, yet one line is logged.
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"Counters: a seed count reached 2147483647 and is held there"});
  ASSERT_FALSE(writes().empty());
  write_file_text("data/counters.txt", writes().back()->content().str());
  Counters restarted(outputs);
  restarted.read();
  EXPECT_TRUE(take_log_lines().empty()) << "nothing read as damaged";
  EXPECT_EQ(+restarted.counter_a().seeds, kMax);
  EXPECT_EQ(+restarted.unarchived().seeds, kMax);
  restarted.update_planting(true, increment);
  EXPECT_EQ(+restarted.counter_a().seeds, kMax);
}

TEST_F(CountersTest, WaitingWriteReturnsOnceTheWriterCompletes) {
  // Nothing was counted before, so an explicit write does not depend on the half acre step.
  EXPECT_TRUE(counters.write(true));
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_TRUE(writes()[0]->completion());
}

}  // namespace
