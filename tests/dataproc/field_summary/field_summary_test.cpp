/*
 * Feeds a FieldSummary with planting, row calculation and sidedress steps and checks the
 * increments it returns and the summaries it publishes. The fixture holds the inputs of a step,
 * which a test alters before it calls plant(). A field has to be loaded first; steps then add to a
 * running pass, which save() and auto_save() include in the published bytes. Those bytes are
 * parsed back into SummaryData, while posted GUI records, popups and log lines are checked
 * directly. Stored summaries live under data/, in a folder named by the field uuid, relative to a
 * temporary working directory.
 */
#include "dataproc/field_summary/field_summary.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/field_summary/row_calc_results.h"
#include "dataproc/field_summary/files/summary_file.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "packets/population_status.h"
#include "recording_summary_outputs.h"
#include "support/debug_log_lines.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::event::FieldMapSummaryDataEvent;
using veltrin::protobuf::SummaryData;

constexpr char kField[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kOtherField[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr int kRows = 4;

// Copies the planter into a new shared configuration, so changing the argument afterwards has no
// effect on the snapshot. A test that changes the planter has to build a new snapshot and hand it
// over through load() or update_config().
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
  // Four rows of 30 inches make 120 inches, so this width has to follow when the row count or
  // spacing changes.
  planter->set_effective_planter_width(10.0f);
  for (int r = 0; r < kRows; ++r) planter->add_row_active(true);
  auto* crop = config.add_crop();
  for (int h = 0; h < 2; ++h) {
    auto* hybrid = crop->add_seed_hybrid();
    // Both hybrids share one name, so the lot number alone keeps their entries apart.
    hybrid->mutable_ryzel()->set_name("P1197");
    hybrid->set_lot_number(h == 0 ? "L1" : "L2");
    hybrid->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
    // Both hybrids are assigned to all rows; which of them a row plants is decided by the tank the
    // row is on.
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
    // A short period means a fast planter. From the cases tested below, 100 counts acres and 1000
    // does not.
    population.planter_interval_ms = 100;
    population.average_population = 34000.0;
    for (int r = 0; r < kRows; ++r) {
      population.row[static_cast<std::size_t>(r)].state = 1;
      population.row[static_cast<std::size_t>(r)].flags = kRowPlanting;
      population.row[static_cast<std::size_t>(r)].population = 34000.0;
    }
    record.valid = 1;
    record.planting = 1;
    // With the 10 ft width a step covers 1000 square feet, about 0.023 acres, and with 80 seeds
    // from each of four rows it plants 320 seeds. The expected totals in the tests are multiples
    // of these.
    record.distance_ft = 100.0f;
    for (int r = 0; r < kRows; ++r) record.row_seed_counts[static_cast<std::size_t>(r)] = 80;
    record.row_bytes[3] = 1 << 2;  // row 3 on tank 1
  }

  // 2016 is the year, which appears in the name of the summary file and as the number of the
  // published event.
  void load(const ThreadComm::ConfigData& snapshot) { summary.load(snapshot, {2016, false, false}); }
  // Runs one planting step with the fixture's current inputs at speed 5 and returns a new
  // increment, so nothing from an earlier step can show up in it.
  AreaResult plant(bool no_planting = false) {
    AreaResult increment;
    summary.update_planting(record, no_planting, config, population, products, 5.0f, increment);
    return increment;
  }
  std::vector<std::shared_ptr<FieldMapSummaryDataEvent>> writes() const {
    return outputs.published<FieldMapSummaryDataEvent>();
  }
  // Gives an empty SummaryData when nothing was published, so a check for zero proves little
  // unless the number of writes is known too.
  SummaryData last_written() const {
    SummaryData written;
    if (!writes().empty()) written.ParseFromString(writes().back()->bytes());
    return written;
  }
  // Commits, then gives the seeds of each name/lot entry written.
  std::map<std::string, double> committed_hybrid_seeds() {
    summary.save(config, false, true, false);
    const SummaryData written = last_written();
    std::map<std::string, double> seeds;
    for (const auto& hybrid : written.field().seed_hybrid()) {
      // Assigns rather than adds: if two entries had the same name and lot, the later one would
      // hide the earlier one.
      seeds[hybrid.seed_name() + "/" + hybrid.lot_number()] = hybrid.seeds();
    }
    return seeds;
  }

  // The order of the members matters, as they are destroyed from last to first: the summary goes
  // before the outputs it was built from, and the working directory guard goes before the
  // directory it points into.
  TempDir dir;
  ScopedWorkingDir inside{dir.path()};
  RecordingSummaryOutputs outputs;
  FieldSummary summary{outputs};
  ThreadComm::ConfigData config = snapshot_of(kField, four_row_planter());
  population_status_t population{};
  AppliedProducts products;
  LocationRecord record;
};

TEST_F(FieldSummaryTest, RefusesEveryUpdateUntilTheFieldIsLoaded) {
  // No load() has run, so the increment has to come back untouched although the record holds 320
  // seeds.
  const AreaResult increment = plant();
  EXPECT_EQ(increment.seeds, 0);
  RowCalcResults results;
  results.planter.singulation_valid = true;
  summary.update_pass(config, 100, results, DownForceStatus{}, 5.0f);
  EXPECT_EQ(summary.update_sidedress(config, 5.0f, 100.0f, 5.0f), 0.0);
  // Even an end of pass is refused here: it neither raises the pass count nor publishes an event.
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
  // 320 seeds at 80000 to the unit are 0.004 units.
  EXPECT_DOUBLE_EQ(increment.units, 320.0 / 80000);
  ASSERT_EQ(increment.row_acres.size(), 1u);
  // The rows share one area, so they form a single group, whose mask 0xF has the bits of rows 0 to
  // 3 set.
  EXPECT_EQ(increment.row_acres[0].rows, 0xFu);
  summary.save(config, false, true, false);
  const SummaryData written = last_written();
  const auto& field = written.field();
  ASSERT_EQ(field.seed_hybrid_size(), 2);
  EXPECT_EQ(field.seed_hybrid(0).lot_number(), "L1");
  // Rows 0 to 2 draw from tank 0, giving 3 * 80 = 240 seeds of L1. Row 3 alone gives the 80 seeds
  // of L2.
  EXPECT_EQ(field.seed_hybrid(0).seeds(), 240.0);
  EXPECT_EQ(field.seed_hybrid(1).lot_number(), "L2");
  EXPECT_EQ(field.seed_hybrid(1).seeds(), 80.0);
  EXPECT_DOUBLE_EQ(field.seed_hybrid(1).acres(), 2.5 * 100.0 / 43560.0);
  EXPECT_DOUBLE_EQ(field.pounds(), 320.0 / 2000.0);
  // Averages are stored as a sum weighted by distance: speed 5 over 100 ft gives 500.
  EXPECT_DOUBLE_EQ(field.speed().value(), 500.0);
  EXPECT_EQ(field.row_size(), kRows);
}

TEST_F(FieldSummaryTest, WhatCountsForSeedsAndAcres) {
  struct Case {
    const char* name;
    // Adjusts the inputs for one case. A plain function pointer is enough, since the lambdas below
    // capture nothing.
    void (*change)(population_status_t&, LocationRecord&);
    int32_t seeds;
    bool acres;
  };
  // Seeds and acres are decided separately: a period of 1000 keeps the 320 seeds but drops the
  // area, and muting row 1 takes away its 80 seeds while the step still has an area. The 500 seeds
  // at index kRows belong to a fifth row, which is not configured.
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
    // Puts back each input that a case may have changed, so that the cases do not depend on their
    // order.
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
  // Drops whatever the load posted, so that the counts below start from zero.
  outputs.gui.clear();
  plant();
  plant();
  EXPECT_EQ(outputs.gui[GUI_DATA_IN_SUMMARY_FIGURES].size(), 1u);
  // The limit goes by the clock of the outputs, so moving it one second on lets the next update
  // post again.
  ++outputs.now_s;
  plant();
  EXPECT_EQ(outputs.gui[GUI_DATA_IN_SUMMARY_FIGURES].size(), 2u);
  // Pins the size in bytes of the posted record, so a change to its layout fails here.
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

  // Just 100 ft were planted since the first pass ended, too little for this kind of lift to end
  // another. The seeds are published all the same: 320 + 320 = 640.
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
  // The 320 seeds of the ended pass plus 320 of the running one. The pass count and the last pass
  // still describe the ended pass alone.
  EXPECT_EQ(last_written().field().seeds(), 640.0);
  EXPECT_EQ(last_written().pass_count(), 1u);
  EXPECT_EQ(last_written().last_pass().seeds(), 320.0);
  EXPECT_EQ(last_written().field().row(0).population().distance(), 200.0);
  summary.auto_save(snapshot_of(kOtherField, four_row_planter()));  // refused
  // One write came from the save and one from the accepted auto-save; the refused one added none.
  EXPECT_EQ(writes().size(), 2u);
  summary.save(config, false, true, false);
  // Still 640: had the auto-save added the running pass to the stored totals, its 320 seeds would
  // now be counted twice.
  EXPECT_EQ(last_written().field().seeds(), 640.0);
  EXPECT_EQ(last_written().field().row(0).population().distance(), 200.0);  // once per step
  EXPECT_EQ(summary.pass_count(), 1);
}

// Power may fail before the field's first commit: its first pass is
// auto-saved too, and nothing is while nothing has been planted.
TEST_F(FieldSummaryTest, AutoSaveWritesTheFirstPassOfANewFieldOncePlanted) {
  load(config);
  // Loading alone leaves nothing worth writing, so no event may come from this call.
  summary.auto_save(config);
  EXPECT_TRUE(writes().empty());
  plant();
  summary.auto_save(config);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_EQ(last_written().field().seeds(), 320.0);
  EXPECT_GT(last_written().field().acres(), 0.0);
  // The start time is already set in an auto-save, before any pass was ended, as the pass count of
  // 0 shows.
  EXPECT_EQ(last_written().field().start_time(), static_cast<int32_t>(outputs.now_s));
  EXPECT_EQ(last_written().pass_count(), 0u);
  plant();
  summary.auto_save(config);
  EXPECT_EQ(last_written().field().seeds(), 640.0);
}

// A save without end of pass publishes the summary merged with the running
// pass and serialised whole; an auto-save just before must give its bytes,
// with no pass committed yet and after each commit changes the last pass.
TEST_F(FieldSummaryTest, AutoSaveBytesEqualTheMergedSummarySerialised) {
  PlanterConfig planter = four_row_planter();
  planter.mutable_fertility()->add_product()->set_blend_name("10-34-0");
  config = snapshot_of(kField, planter);
  products.liquids[0].present = true;
  products.liquids[0].rows = kRows;
  products.liquids[0].row_applying = {1.0f, 1.0f, 0.0f, 1.0f};
  RowCalcResults results;
  results.rows[1].singulation_valid = true;
  results.rows[1].singulation = 97.0f;
  results.planter.loss_per_acre = {true, 12.0f};
  // Raises the liquid totals before each planting step, because a step counts the increase of a
  // total and not its value. The row calculation step adds the weighted averages, so the compared
  // bytes cover more than seeds and acres.
  const auto two_steps = [&] {
    for (int step = 0; step < 2; ++step) {
      products.liquids[0].volume += 0.25;
      products.liquids[0].row_volume[0] += 0.25;
      plant();
      summary.update_pass(config, 100, results, DownForceStatus{}, 4.5f);
    }
  };
  const auto last_bytes = [this] { return writes().back()->bytes(); };
  load(config);
  two_steps();
  summary.save(config, false, false, false);  // the field starts: a summary to publish
  for (int commits = 0; commits < 3; ++commits) {
    SCOPED_TRACE(commits);
    two_steps();
    const std::size_t published = writes().size();
    summary.auto_save(config);
    ASSERT_EQ(writes().size(), published + 1);
    // Keeps a copy, since the save that follows publishes an event of its own and last_bytes()
    // then returns that one.
    const std::string auto_saved = last_bytes();
    summary.save(config, false, false, false);
    // Compares bytes and not parsed values, so the order and the presence of fields have to agree
    // as well as the figures.
    EXPECT_EQ(auto_saved, last_bytes());
    EXPECT_EQ(last_written().pass_count(), static_cast<uint32_t>(commits));
    // Before the first end of pass the message has no last pass at all, rather than one filled
    // with zeros.
    EXPECT_EQ(last_written().has_last_pass(), commits > 0);
    // Goes on with the same running pass after both saves, then ends it, so the next round starts
    // with one more pass committed and another last pass.
    two_steps();
    summary.save(config, true, false, false);
  }
}

std::string area_text(const AreaResult& area) {
  std::ostringstream text;
  // 17 significant digits tell any two different doubles apart, so equal texts mean equal figures.
  text.precision(17);
  // Closes each list with a semicolon, so that an empty list is visible and groups cannot slide
  // from one list into the next.
  const auto groups = [&text](const std::vector<RowGroupArea>& list) {
    for (const RowGroupArea& group : list) text << " (" << group.acres << " " << group.rows << ")";
    text << ";";
  };
  text << area.seeds << " " << area.seeds_per_unit << " " << area.units << " " << area.acres << ";";
  groups(area.row_acres);
  text << " insecticide " << area.insecticide_acres << " " << area.insecticide_pounds << ":";
  for (const float pounds : area.insecticide_row_pounds) text << " " << pounds;
  groups(area.insecticide_row_acres);
  // Writes out each listed product with its rows, so one left over from an earlier step would make
  // the text longer.
  for (const LiquidProductArea& product : area.liquid_products) {
    text << " liquid " << product.gallons << " " << product.acres << ":";
    for (const float gallons : product.row_gallons) text << " " << gallons;
    groups(product.row_acres);
  }
  return text.str();
}

// An increment kept from step to step reads as a fresh one, also when fewer
// liquid products are present, planting is held off or the step is refused.
TEST_F(FieldSummaryTest, AKeptIncrementReadsAsAFreshOne) {
  PlanterConfig planter = four_row_planter();
  planter.mutable_fertility()->add_product()->set_blend_name("10-34-0");
  planter.mutable_fertility()->add_product()->set_blend_name("UAN");
  planter.mutable_insecticide()->set_enabled(true);
  config = snapshot_of(kField, planter);
  const ThreadComm::ConfigData other_field = snapshot_of(kOtherField, planter);
  products.insecticide[1] = {3.0f, 1.0f};
  for (LiquidProductStatus& liquid : products.liquids) {
    liquid.rows = kRows;
    liquid.row_applying = {1.0f, 1.0f, 0.0f, 1.0f};
  }
  // The summary remembers totals and liquid readings between steps, so the same step cannot be run
  // on it twice for comparison. The twin gets the same inputs but a new increment each time, and
  // has its own outputs so that the two do not mix.
  RecordingSummaryOutputs twin_outputs;
  FieldSummary twin{twin_outputs};
  load(config);
  twin.load(config, {2016, false, false});
  struct Step {
    const char* what;
    bool first_liquid;
    bool second_liquid;
    bool no_planting;
    bool refused;
    std::size_t liquids_listed;
  };
  // The list of liquids goes by product position: with just the second present it still has two
  // entries, with just the first it has one. The refused step lists none, which demands that a
  // kept increment is emptied even when nothing is counted. The last step then has to fill it
  // again from nothing.
  const Step steps[] = {
      {"both liquids", true, true, false, false, 2},           {"both again", true, true, false, false, 2},
      {"the second only", false, true, false, false, 2},       {"the first only", true, false, false, false, 1},
      {"held off planting", true, true, true, false, 2},       {"another field's step", true, true, false, true, 0},
      {"both after the refusal", true, true, false, false, 2},
  };
  AreaResult kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    products.liquids[0].present = step.first_liquid;
    products.liquids[1].present = step.second_liquid;
    for (LiquidProductStatus& liquid : products.liquids) {
      // The totals rise for absent products too, and on the refused step, so a product that comes
      // back shows a larger jump than one step.
      liquid.volume += 0.5;
      liquid.row_volume[0] += 0.5;
    }
    const ThreadComm::ConfigData& snapshot = step.refused ? other_field : config;
    summary.update_planting(record, step.no_planting, snapshot, population, products, 5.0f, kept);
    AreaResult fresh;
    twin.update_planting(record, step.no_planting, snapshot, population, products, 5.0f, fresh);
    EXPECT_EQ(area_text(kept), area_text(fresh));
    // The size is checked on the fresh increment; the text comparison above carries it over to the
    // kept one.
    EXPECT_EQ(fresh.liquid_products.size(), step.liquids_listed);
  }
}

TEST_F(FieldSummaryTest, AChangedConfigurationChangesWhichRowsCount) {
  load(config);
  EXPECT_EQ(plant().seeds, 320);
  PlanterConfig changed = four_row_planter();
  // Row 0 becomes the one row on exit 2 and is then made inactive. Its 80 seeds are still in the
  // record, but they no longer count, leaving 240.
  for (int r = 0; r < kRows; ++r) changed.mutable_planter()->add_row_exit_location(r == 0 ? 2 : 0);
  changed.mutable_planter()->set_row_active(0, false);  // no active row on exit 2
  config = snapshot_of(kField, changed);
  // The new snapshot has to be announced here before the next step is counted with it.
  summary.update_config(config);
  EXPECT_EQ(plant().seeds, 240);
}

// Rows 0-2 are on tank 0 (slot 0), row 3 on tank 1 (slot 1), 80 seeds each.
TEST_F(FieldSummaryTest, HybridSlotsFollowTheirEntriesThroughNewConfigurationsAndFields) {
  load(config);
  plant();
  // The same pass goes on with the slots' lots swapped.
  PlanterConfig swapped = four_row_planter();
  swapped.mutable_crop(0)->mutable_seed_hybrid(0)->set_lot_number("L2");
  swapped.mutable_crop(0)->mutable_seed_hybrid(1)->set_lot_number("L1");
  config = snapshot_of(kField, swapped);
  summary.update_config(config);
  plant();
  // Before the swap slot 0 gave L1 240 seeds and slot 1 gave L2 80. After it slot 0 adds 240 to L2
  // and slot 1 adds 80 to L1, so both reach 320. Seeds follow name and lot, not the slot number.
  EXPECT_EQ(committed_hybrid_seeds(), (std::map<std::string, double>{{"P1197/L1", 320.0}, {"P1197/L2", 320.0}}));

  PlanterConfig renamed = four_row_planter();
  renamed.mutable_crop(0)->mutable_seed_hybrid(0)->mutable_ryzel()->set_name("DKC62");
  config = snapshot_of(kField, renamed);
  summary.update_config(config);
  plant();
  // Slot 0 now has a new name and so starts an entry of its own with 240 seeds. Slot 1 is L2 again
  // and rises from 320 to 400, while P1197/L1 has no slot left and keeps its 320.
  EXPECT_EQ(committed_hybrid_seeds(),
            (std::map<std::string, double>{{"DKC62/L1", 240.0}, {"P1197/L1", 320.0}, {"P1197/L2", 400.0}}));

  // An uncommitted step, then a field, on the same configuration, whose file
  // lists its hybrids in another order.
  plant();
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir((std::string("data/") + kOtherField).c_str(), 0700), 0);
  SummaryData stored;
  stored.mutable_field()->set_start_time(5);
  for (const char* lot : {"L2", "L1"}) {
    auto* hybrid = stored.mutable_field()->add_seed_hybrid();
    hybrid->set_seed_name("P1197");
    hybrid->set_lot_number(lot);
  }
  // The file is a short text header up to the [Data] line, followed directly by the serialised
  // message.
  write_file_text(std::string("data/") + kOtherField + "/field_summary_2016.dat",
                  "[Field Summary]\nfile_format=10\nfile_revision=0\n[Data]\n" + stored.SerializeAsString());
  // Changes the uuid alone and keeps the same configuration object. The link from slot to entry
  // must still be made anew, since the stored entries have L2 first; an old link would credit the
  // seeds to the wrong lot.
  config.selected_field.mutable_field()->set_uuid(kOtherField);
  load(config);
  plant();
  const auto totals = outputs.last<GuiSummaryFiguresRecord>(GUI_DATA_IN_SUMMARY_FIGURES);
  std::vector<std::string> listed;
  for (const GuiSummarySeedHybrid& hybrid : totals.seed_hybrids) {
    // Unused places in the fixed list have an empty name and are skipped.
    if (hybrid.seed_name[0] != '\0')
      listed.push_back(std::string(hybrid.seed_name.data()) + "/" + hybrid.lot_number.data());
  }
  // The stored entries keep the order of the file, and the hybrid it did not know is added at the
  // end.
  EXPECT_EQ(listed, (std::vector<std::string>{"P1197/L2", "P1197/L1", "DKC62/L1"}));
  // One step in the new field gives 240 seeds for slot 0 and 80 for slot 1. None of the old
  // field's seeds, not even those of its last uncommitted step, may appear here.
  EXPECT_EQ(committed_hybrid_seeds(),
            (std::map<std::string, double>{{"DKC62/L1", 240.0}, {"P1197/L1", 0.0}, {"P1197/L2", 80.0}}));
}

TEST_F(FieldSummaryTest, RowCalcStepWeighsTheValidFiguresByGroundSpeed) {
  RowCalcResults results;
  results.rows[0].singulation_valid = true;
  results.rows[0].singulation = 98.0f;
  results.rows[0].skips = 1.5f;
  results.rows[0].ride_quality = {true, 90.0f};
  results.rows[1].vacuum = {true, 15.0f};
  // Marked as not valid, so the 70 must leave no trace, neither in the value nor in the weight.
  results.rows[1].good_spacing = {false, 70.0f};
  results.rows[kRows].singulation_valid = true;  // beyond the configured rows
  results.planter.loss_per_acre = {true, 12.0f};
  results.hex_shaft_valid = true;
  results.hex_shaft_error = {2.0f, 3.0f, 4.0f};
  load(config);
  plant();  // a summary is written once planting started
  struct Step {
    int32_t speed_period;
    float speed_mph;
  };
  // Periods 0 and 1500 are no speed and add nothing.
  for (const Step step : {Step{100, 5.0f}, Step{0, 9.0f}, Step{1500, 9.0f}, Step{1200, 3.0f}}) {
    // The weights come from speeds 5 and 3 alone, which makes 8. The two steps at speed 9 would
    // raise the sum to 26 if their periods counted.
    summary.update_pass(config, step.speed_period, results, DownForceStatus{}, step.speed_mph);
  }
  summary.save(config, false, true, false);
  const SummaryData stored = last_written();
  const auto& written = stored.field();
  ASSERT_EQ(written.row_size(), kRows);
  // The value is the weighted sum and the distance is the sum of the weights, so dividing them,
  // 784 / 8, gives back the average of 98.
  EXPECT_DOUBLE_EQ(written.row(0).singulation().value(), 98.0 * 8.0);
  EXPECT_DOUBLE_EQ(written.row(0).singulation().distance(), 8.0);
  EXPECT_DOUBLE_EQ(written.row(0).skips().value(), 1.5 * 8.0);
  EXPECT_DOUBLE_EQ(written.row(0).ride_quality().value(), 90.0 * 8.0);
  EXPECT_EQ(written.row(0).vacuum().distance(), 0.0);
  EXPECT_EQ(written.row(1).singulation().distance(), 0.0);
  EXPECT_DOUBLE_EQ(written.row(1).vacuum().value(), 15.0 * 8.0);
  EXPECT_EQ(written.row(1).good_spacing().distance(), 0.0);
  EXPECT_DOUBLE_EQ(written.average().loss_per_acre().value(), 12.0 * 8.0);
  // Row 0 had a valid singulation but the planter's own figure was not valid, so the average is
  // not derived from the rows.
  EXPECT_EQ(written.average().singulation().distance(), 0.0);
  ASSERT_EQ(written.hex_shaft_error_size(), 3);
  EXPECT_DOUBLE_EQ(written.hex_shaft_error(2).value(), 4.0 * 8.0);
  EXPECT_DOUBLE_EQ(written.hex_shaft_error(2).distance(), 8.0);
}

TEST_F(FieldSummaryTest, DownForceEntersFromTheEleventhSteadyStepBelowPeriod1000) {
  // Starts with zeros, so the other rows have status 0 and must not enter the averages.
  DownForceStatus down_force{};
  down_force.overall_status = 1;
  down_force.average_load = 200.0f;
  down_force.rows[0].row_status = 1;
  down_force.rows[0].average_load = 150.0f;
  down_force.rows[0].low_margin = 40.0f;
  down_force.rows[0].average_ground_contact = 99.0f;
  load(config);
  plant();
  struct Run {
    const char* what;
    int32_t speed_period;
    int steps;
    double down_force_weight;  // the row's downforce distance after the run
  };
  // At speed 1 the weight simply counts the accepted steps. Ten steady steps are needed before the
  // first one enters. A period of 1000 is not entered but does not break the streak either, as the
  // next step at 999 counts at once. A period of 1500 does break it, and ten more steps pass
  // before the total moves from 2 to 3.
  const Run runs[] = {
      {"the first ten steady steps", 100, 10, 0.0}, {"the eleventh", 100, 1, 1.0},
      {"steady but period 1000", 1000, 1, 1.0},     {"steady again below 1000", 999, 1, 2.0},
      {"no speed ends the streak", 1500, 1, 2.0},   {"ten more steady steps", 100, 10, 2.0},
      {"the eleventh of them", 100, 1, 3.0},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    // The empty results keep row figures out, so the down force alone is being added.
    for (int i = 0; i < run.steps; ++i) summary.update_pass(config, run.speed_period, {}, down_force, 1.0f);
    // Publishing after each run must neither end the streak nor clear the weights, which keep
    // growing from run to run.
    summary.save(config, false, true, false);
    const SummaryData stored = last_written();
    const auto& written = stored.field();
    EXPECT_DOUBLE_EQ(written.row(0).down_force().distance(), run.down_force_weight);
    EXPECT_DOUBLE_EQ(written.row(0).down_force_margin().value(), 40.0 * run.down_force_weight);
    EXPECT_DOUBLE_EQ(written.row(0).ground_contact().value(), 99.0 * run.down_force_weight);
    EXPECT_EQ(written.row(1).down_force().distance(), 0.0);  // no load sensor
    EXPECT_DOUBLE_EQ(written.average().down_force().value(), 200.0 * run.down_force_weight);
  }
}

// The area of one 30-inch row over the fixture's 100 ft.
constexpr double kRowStepAcres = 2.5 * 100.0 / 43560.0;

TEST_F(FieldSummaryTest, LiquidProductsCountEndRowAreasAndVolumesFromTheFirstReading) {
  PlanterConfig planter = four_row_planter();
  auto* first = planter.mutable_fertility()->add_product();
  first->set_blend_name("10-34-0");
  first->set_end_row_rate_adjustment(veltrin::config::PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_HALF);
  auto* second = planter.mutable_fertility()->add_product();
  second->set_blend_name("UAN");
  second->set_end_row_rate_adjustment(veltrin::config::PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_1_5X);
  config = snapshot_of(kField, planter);
  LiquidProductStatus& starter = products.liquids[0];
  starter.present = true;
  starter.rows = kRows;
  starter.row_applying = {1.0f, 1.0f, 1.0f, 1.0f};
  LiquidProductStatus& uan = products.liquids[1];
  uan.present = true;
  uan.rows = 3;  // its last row is row 2
  // Row 1 does not apply, so both applying rows are end rows and get the factor of 1.5.
  uan.row_applying = {1.0f, 0.0f, 1.0f};
  load(config);
  struct Step {
    const char* what;
    double volume;
    double row_1_volume;
    bool no_planting;
    double step_gallons;
    float step_row_1_gallons;
    double pass_gallons;  // of the first product, as committed
  };
  // Totals are running figures: 50 is a reference, 52 adds 2, the fall to 40 adds nothing, and 41
  // adds 1 to it. In the last step the increment reports 43 - 41 = 2 gallons although planting is
  // held off, but the field total stays at 3.
  const Step steps[] = {
      {"the first reading is the reference", 50.0, 10.0, false, 0.0, 0.0f, 0.0},
      {"then the increase counts", 52.0, 10.5, false, 2.0, 0.5f, 2.0},
      {"a falling total counts nothing", 40.0, 3.0, false, 0.0, 0.0f, 2.0},
      {"and becomes the reference", 41.0, 3.25, false, 1.0, 0.25f, 3.0},
      {"held off planting the step still measures", 43.0, 4.0, true, 2.0, 0.75f, 3.0},
  };
  // Sums the expected area over the steps that plant, to compare with the stored total after each
  // step.
  double starter_acres = 0.0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    starter.volume = step.volume;
    starter.row_volume[1] = step.row_1_volume;
    const AreaResult increment = plant(step.no_planting);
    ASSERT_EQ(increment.liquid_products.size(), 2u);
    const LiquidProductArea& area = increment.liquid_products[0];
    EXPECT_DOUBLE_EQ(area.gallons, step.step_gallons);
    // Gallons per row are looked at only where the total rose, so the test makes no demand on the
    // list in the other steps.
    if (step.step_gallons > 0.0) {
      ASSERT_EQ(area.row_gallons.size(), static_cast<std::size_t>(kRows));
      EXPECT_FLOAT_EQ(area.row_gallons[1], step.step_row_1_gallons);
    }
    if (step.no_planting) {
      EXPECT_EQ(area.acres, 0.0);
      EXPECT_TRUE(area.row_acres.empty());
    } else {
      // The two inner rows count in full and the two end rows by half: 1 + 1 + 0.5 + 0.5 = 3 row
      // areas.
      EXPECT_DOUBLE_EQ(area.acres, 3.0 * kRowStepAcres);  // halves at both ends
      ASSERT_EQ(area.row_acres.size(), 2u);
      // Rows with equal area share a group: 0x9 is rows 0 and 3, the halved ends, and 0x6 is rows
      // 1 and 2.
      EXPECT_EQ(area.row_acres[0].rows, 0x9u);
      EXPECT_EQ(area.row_acres[1].rows, 0x6u);
      EXPECT_DOUBLE_EQ(increment.liquid_products[1].acres, 3.0 * kRowStepAcres);  // 1.5 at rows 0 and 2
      starter_acres += area.acres;
    }
    summary.save(config, false, true, false);
    const SummaryData stored = last_written();
    ASSERT_EQ(stored.field().liquid_product_size(), 2);
    EXPECT_EQ(stored.field().liquid_product(0).name(), "10-34-0");
    EXPECT_EQ(stored.field().liquid_product(1).name(), "UAN");
    EXPECT_DOUBLE_EQ(stored.field().liquid_product(0).gallons(), step.pass_gallons);
    EXPECT_DOUBLE_EQ(stored.field().liquid_product(0).acres(), starter_acres);
  }
}

TEST_F(FieldSummaryTest, InsecticideWeighsEachApplyingRowsRate) {
  // The first figure is the rate per acre and the second tells whether the row applies. Row 3 has
  // the highest rate, so counting it by mistake would show clearly in the pounds.
  products.insecticide[0] = {3.0f, 1.0f};
  products.insecticide[2] = {5.0f, 1.0f};
  products.insecticide[3] = {7.0f, 0.0f};  // not applying
  struct Case {
    const char* what;
    bool enabled;
    bool no_planting;
    bool applied;
  };
  const Case cases[] = {
      {"enabled", true, false, true},
      {"disabled", false, false, false},
      {"held off planting", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig planter = four_row_planter();
    planter.mutable_insecticide()->set_enabled(c.enabled);
    config = snapshot_of(kField, planter);
    load(config);
    const AreaResult increment = plant(c.no_planting);
    summary.save(config, false, true, false);
    const SummaryData stored = last_written();
    if (!c.applied) {
      EXPECT_TRUE(increment.insecticide_row_pounds.empty());
      EXPECT_EQ(increment.insecticide_acres, 0.0f);
      continue;
    }
    ASSERT_EQ(increment.insecticide_row_pounds.size(), 3u);  // up to the last applying row
    EXPECT_FLOAT_EQ(increment.insecticide_row_pounds[0], static_cast<float>(3.0 * kRowStepAcres));
    // Row 1 applies nothing but keeps its place, as the list is indexed by row.
    EXPECT_EQ(increment.insecticide_row_pounds[1], 0.0f);
    EXPECT_FLOAT_EQ(increment.insecticide_row_pounds[2], static_cast<float>(5.0 * kRowStepAcres));
    ASSERT_EQ(increment.insecticide_row_acres.size(), 1u);
    // 0x5 has the bits of rows 0 and 2 set.
    EXPECT_EQ(increment.insecticide_row_acres[0].rows, 0x5u);
    EXPECT_FLOAT_EQ(increment.insecticide_acres, static_cast<float>(2.0 * kRowStepAcres));
    // Each row's rate is multiplied by its own area, so rates 3 and 5 over equal areas make 8 row
    // areas in pounds.
    EXPECT_FLOAT_EQ(increment.insecticide_pounds, static_cast<float>(8.0 * kRowStepAcres));
    EXPECT_FLOAT_EQ(static_cast<float>(stored.field().insecticide_pounds()), increment.insecticide_pounds);
  }
}

TEST_F(FieldSummaryTest, PassCountStopsAt65535) {
  load(config);
  // These are 4465 saves more than the limit, and the count has to hold there instead of starting
  // again from zero.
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
  // A load for another uuid first publishes the old field's planted step, then takes its figures
  // from the new field's file.
  load(other);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_TRUE(writes()[0]->completion());  // the commit of the old field waited
  EXPECT_EQ(writes()[0]->header().field_config->uuid(), kField);
  EXPECT_DOUBLE_EQ(summary.acres(), 7.5);
  EXPECT_EQ(summary.field_uuid(), kOtherField);

  float acres = 0.0f;
  // Year 0 is answered here with the 7.5 acres of the field that is loaded.
  EXPECT_TRUE(summary.field_acres(kOtherField, 0, &acres));
  EXPECT_EQ(acres, 7.5f);
  EXPECT_FALSE(summary.field_acres(kField, 2015, &acres));  // no file for that year
  // A relative path in place of a uuid gets false, like a year without a file.
  EXPECT_FALSE(summary.field_acres("../../etc", 2016, &acres));
}

TEST_F(FieldSummaryTest, AFileItCannotReadIsKeptAsideAndTheSummaryStartsEmpty) {
  const std::string folder = std::string("data/") + kField;
  const std::string path = folder + "/field_summary_2016.dat";
  const std::string kept = "./" + path + ".damaged-20231114_221320";  // outputs.now_s in UTC
  SummaryData stored;
  stored.mutable_field()->set_acres(7.5);
  stored.mutable_field()->set_seeds(255000);
  stored.mutable_field()->set_start_time(5);
  stored.mutable_field()->add_seed_hybrid()->set_seed_name("P1197");
  stored.set_pass_count(4);
  const std::string whole = "[Field Summary]\nfile_format=10\nfile_revision=0\n[Data]\n" + stored.SerializeAsString();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The last format number is 2^32 + 10. Cut down to 32 bits it would read as 10, the format that
  // is accepted, so the number has to be checked before it is narrowed.
  const Case cases[] = {
      {"cut to half its length", whole.substr(0, whole.size() / 2)},
      {"cut inside its data block", whole.substr(0, whole.size() - 3)},
      {"a newer format", "[Field Summary]\nfile_format=11\nfile_revision=0\n[Data]\nsome future layout"},
      {"a format beyond 32 bits", "[Field Summary]\nfile_format=4294967306\n[Data]\n" + stored.SerializeAsString()},
  };
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(path, c.bytes);
    take_log_lines();
    // A new summary for each case, so that neither figures nor a loaded field carry over.
    FieldSummary fresh(outputs);
    fresh.load(config, {2016, false, false});
    EXPECT_EQ(fresh.acres(), 0.0);
    EXPECT_EQ(fresh.pass_count(), 0);
    // The kept file must hold the same bytes, and the original path must be gone: the file is
    // moved, not copied.
    EXPECT_EQ(read_file_text(kept), c.bytes);
    EXPECT_FALSE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS));
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"Field summary: ./" + path + " could not be read: kept as " + kept +
                                       "; the summary starts empty"});
    // The clock stands still, so the next case would use the same name for its kept file.
    ASSERT_EQ(::unlink(kept.c_str()), 0);
  }
}

// In a read-only field folder a cut summary can neither be read nor moved
// aside: no commit or auto-save writes over it, and the operator hears of
// it once.
TEST_F(FieldSummaryTest, AFileItCanNeitherReadNorMoveAsideIsNeverWrittenOver) {
  const std::string folder = std::string("data/") + kField;
  const std::string path = folder + "/field_summary_2016.dat";
  SummaryData stored;
  stored.mutable_field()->set_acres(7.5);
  const std::string whole = "[Field Summary]\nfile_format=10\n[Data]\n" + stored.SerializeAsString();
  const std::string cut = whole.substr(0, whole.size() - 2);
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  write_file_text(path, cut);
  // The checks inside return a number instead of using the test macros; 0 means that they passed,
  // and the message further down prints the code of the one that failed.
  const SmallFolderResult result = run_over_read_only_folder(folder, [&] {
    take_log_lines();
    for (int load = 0; load < 2; ++load) {
      // The loop variable hides the fixture's load(), so the summary is called directly. Loading
      // twice shows that the popup appears once while the log line is repeated for each load.
      summary.load(config, {2016, false, false});
      plant();
      summary.auto_save(config);
      summary.save(config, true, false, true);
    }
    if (!writes().empty()) return 1;
    if (outputs.popups != std::vector<std::string>{"The field summary file of this field is damaged and cannot be "
                                                   "moved aside. It is kept as it is, and the field's totals are "
                                                   "not saved."}) {
      return 2;
    }
    const std::string line = "Field summary: ./" + path +
                             " could not be read nor moved aside; the summary starts empty and is not written over it";
    if (count_lines_containing(take_log_line_texts(), line) != 2) return 3;
    if (read_file_text(path) != cut) return 4;
    return 0;
  });
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a read-only folder here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
  // Checked again after the run, when the folder is no longer seen through the read-only setup.
  EXPECT_EQ(read_file_text(path), cut);
}

TEST_F(FieldSummaryTest, AnEmptyOrReadableFileStaysWhereItIs) {
  const std::string folder = std::string("data/") + kField;
  const std::string path = folder + "/field_summary_2016.dat";
  SummaryData stored;
  stored.mutable_field()->set_acres(7.5);
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // An empty file counts as having no figures and not as damaged: the acres start at 0, nothing is
  // logged and the file is not renamed. The other content shows that a header without
  // file_revision is readable.
  for (const std::string& bytes :
       {std::string(), "[Field Summary]\nfile_format=10\n[Data]\n" + stored.SerializeAsString()}) {
    SCOPED_TRACE(bytes.size());
    write_file_text(path, bytes);
    take_log_lines();
    FieldSummary fresh(outputs);
    fresh.load(config, {2016, false, false});
    EXPECT_EQ(fresh.acres(), bytes.empty() ? 0.0 : 7.5);
    EXPECT_EQ(read_file_text(path), bytes);
    EXPECT_TRUE(take_log_lines().empty());
  }
}

TEST_F(FieldSummaryTest, SidedressTakesTheFirstTotalAsReference) {
  load(config);
  struct Step {
    float total;
    double units;
  };
  // 40 is the reference and 42 adds 2. The fall to 1 adds nothing and sets a new reference, so 2
  // adds 1 more, making 3.
  const Step steps[] = {{40.0f, 0.0}, {42.0f, 2.0}, {1.0f, 2.0}, {2.0f, 3.0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.total);
    // The result is 1.0 on each step, even where the total falls, so it does not depend on the
    // total.
    EXPECT_DOUBLE_EQ(summary.update_sidedress(config, step.total, 1089.0f, 5.0f), 1.0);
    summary.save(config, false, true, false);
    EXPECT_DOUBLE_EQ(last_written().field().units(), step.units);
  }
}

}  // namespace
