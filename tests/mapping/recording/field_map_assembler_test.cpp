/*
 * Feeds hand-made events to a FieldMapDataAssembler and checks which of them end up in the record
 * built for a location. Events go in through add, wait in a queue per stream, and leave through
 * assemble, which returns a record or null while something holds the record back. Between two
 * locations an event belongs to the earlier one only if it is strictly nearer to it; rows, seed
 * data and GPS-timed data have rules of their own. Several tests read the reason for a wait from
 * the assembler's log lines, so they switch a debug option on and empty the captured log before
 * the call. Times are in microseconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/high_speed_aux_data_event.h"
#include "mapping/recording/field_map_data_assembler.h"
#include "mapping/recording/field_map_test_events.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace veltrin::subscriber {
namespace {

using namespace field_map_test;
using Assembler = FieldMapDataAssembler;
using protobuf::FieldMapDataSet;

// A time after which the next assemble call prints its statistics.
constexpr uint64_t kAsmStatisticsNow = 20'000'000;

// The default time of 1 is too early for the statistics to be due, so plain calls print none. The
// planting flag goes into a local variable and is dropped, as these tests look only at the record.
FieldMapDataSet* asmAssemble(Assembler& assembler, bool flush = false, uint64_t now = 1) {
  bool planting_flag = false;
  return assembler.assemble(now, flush, planting_flag);
}

// The wait-histogram line of one assemble call that also prints the
// statistics (the first call after kAsmStatisticsNow), and its result.
struct AsmWaits {
  // Null when the call held the record back; the line then names the wait.
  FieldMapDataSet* record = nullptr;
  std::string line;
};
AsmWaits asmAssembleWithWaits(Assembler& assembler, uint64_t now = kAsmStatisticsNow) {
  ScopedOption fmda(opt::d_fmda, 1);
  // Empties the captured log first, so that the lines read below come from this one call.
  take_log_lines();
  AsmWaits result;
  result.record = asmAssemble(assembler, false, now);
  for (const std::string& line : take_log_lines()) {
    // The statistics also print a line starting with "FMDA S:", which this prefix leaves out. The
    // result stays empty if no histogram was printed.
    if (line.rfind("FMDA: D: ", 0) == 0) result.line = line;
  }
  return result;
}

// The debug text of the one assemble call, when it logged one.
std::string asmDebugText(Assembler& assembler, FieldMapDataSet** record = nullptr) {
  // The option is on only until this function returns, so later calls log no debug text. Without a
  // matching line the result is an empty string.
  ScopedOption field_map(opt::d_field_map, 1);
  take_log_lines();
  FieldMapDataSet* result = asmAssemble(assembler);
  // Hands the record out as well, because a second assemble call would already work on the next
  // location.
  if (record != nullptr) *record = result;
  for (const std::string& line : take_log_lines()) {
    if (line.rfind("FieldMap asm", 0) == 0) return line;
  }
  return "";
}

// The entries and the flag are checked after intake; the seeds are counted later, in the flushed
// record. An entry can hold several parts, so the seed count may exceed the entry count.
struct AsmSeedIntakeCase {
  const char* name;
  int32_t system_mode;
  std::vector<int32_t> indices;  // parts in arrival order; index 0 and 10 at increasing times
  std::size_t entries;
  bool flag;
  int seeds_recorded;
};

// For the parts 0, 1, 3, 0, 2, 2 the first 0 opens an entry that 1 and 3 fill, giving three parts.
// The second 0 opens another entry, and the second 2 replaces the first, giving two. That makes 2
// entries and 5 recorded seeds. Dropped parts still set the seed flag, except in sidedress mode.
TEST(FieldMapAssemblerTest, SeedPartsOpenOrFillEntriesByTheirIndex) {
  const AsmSeedIntakeCase cases[] = {
      {"index 10 opens an entry like 0", 0, {10}, 1, true, 1},
      {"parts before any 0 are dropped", 0, {1, 2, 3}, 0, true, 0},
      {"index 5 and negative ones are dropped", 0, {0, 5, -1, 11}, 1, true, 1},
      {"parts fill the newest entry, a repeat replaces", 0, {0, 1, 3, 0, 2, 2}, 2, true, 5},
      {"sidedress ignores seed data", 2, {0, 1}, 0, false, 0},
  };
  for (const AsmSeedIntakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Assembler assembler;
    // The mode must be set before the events are added, since it decides at intake whether seed
    // data are queued.
    assembler.setFormat(c.system_mode, 0, 0);
    uint64_t time = 1000;
    for (int32_t index : c.indices) assembler.add(seed(time += 10, 7, index));
    EXPECT_EQ(assembler.queued(Assembler::kSeedEntries), c.entries);
    EXPECT_EQ(assembler.active(Assembler::kSeedEntries), c.flag);
    assembler.add(location(1000));
    // With a single location only a flush yields a record. It also gets past the seed flag, which
    // would otherwise hold the record back.
    FieldMapDataSet* record = asmAssemble(assembler, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->seeds_size(), c.seeds_recorded);
  }
}

// System mode 2 filters at intake: row units and nimbrel data never reach their queues, and
// lintrel data are kept only at a distance from the last kept one. Mode 1 applies neither filter.
TEST(FieldMapAssemblerTest, SidedressDropsRowUnitAndNimbrelDataAndThinsLintrelData) {
  Assembler assembler;
  assembler.setFormat(2, 0, 0);
  assembler.add(rowUnit(1000, 1));
  assembler.add(moduleData<NimbrelDataEvent>(1000));
  EXPECT_EQ(assembler.queued(Assembler::kRowUnit), 0u);
  EXPECT_EQ(assembler.queued(Assembler::kNimbrel), 0u);
  EXPECT_FALSE(assembler.active(Assembler::kNimbrel));

  struct {
    int64_t data1;
    int64_t data2;
    std::size_t queued_after;
  } const steps[] = {
      {1'000'000, -1, 1},  // 1 s after the start value 0: kept
      {1'899'999, -1, 1},  // 899,999 after the kept one: dropped
      {1'900'000, -1, 2},  // exactly 900,000 after: kept
      {-1, 1'900'001, 3},  // no first part: always kept
  };
  // The distance is measured from the last kept event, not from the last one received. 1,900,000
  // comes 1 us after a dropped event but 900,000 us after the kept one at 1,000,000, so it stays.
  // The counts add up over the steps.
  for (const auto& step : steps) {
    assembler.add(lintrel(step.data1, step.data2));
    EXPECT_EQ(assembler.queued(Assembler::kLintrel), step.queued_after) << step.data1;
  }
  EXPECT_TRUE(assembler.active(Assembler::kLintrel));

  // Changing the mode leaves the queue alone and ends the thinning: the event at 1,900,001 would
  // be too close in mode 2, yet it joins the three already queued.
  assembler.setFormat(1, 0, 0);
  assembler.add(lintrel(1'900'001));
  assembler.add(moduleData<NimbrelDataEvent>(1000));
  EXPECT_EQ(assembler.queued(Assembler::kLintrel), 4u);
  EXPECT_EQ(assembler.queued(Assembler::kNimbrel), 1u);
}

// The halfway point between the two locations is 1,500,000, so 1,100,000 falls into the first
// record and 1,900,000 into the next. The placement is seen indirectly: a null result means that
// the only lintrel event belongs to the first record, while an event of the next record lets the
// first one go.
TEST(FieldMapAssemblerTest, LintrelDataArePlacedByTheirFirstPartElseTheSecond) {
  struct {
    int64_t data1;
    int64_t data2;
    bool in_first_record;
  } const cases[] = {
      {1'100'000, 1'900'000, true},
      {0, 1'900'000, false},  // a first part at time 0 gives way to the second
      {-1, 1'900'000, false},
      {-1, -1, true},  // neither part: time 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.data1 << " " << c.data2);
    Assembler assembler;
    assembler.add(location(1'000'000));
    assembler.add(location(2'000'000));
    assembler.add(lintrel(c.data1, c.data2));
    // A live stream whose every event belongs to the record holds it back.
    EXPECT_EQ(asmAssemble(assembler) == nullptr, c.in_first_record);
  }
}

// One event of every stream at a time.
struct AsmStreamCase {
  Assembler::Stream stream;
  // Builds an event of this stream whose deciding time is the argument, so one test body can run
  // over the whole list.
  std::function<std::shared_ptr<EventObject>(int64_t)> make;
};

// Where an event carries more than one time, the other one is set to 1. A cut-off that looked at
// the wrong time would then drop the event and show up in the cut-off test.
std::vector<AsmStreamCase> asmEveryStream() {
  return {
      {Assembler::kLocation, [](int64_t t) { return location(t); }},
      {Assembler::kSeedEntries, [](int64_t t) { return seed(t, 1); }},
      {Assembler::kRowUnit, [](int64_t t) { return rowUnit(t, 1); }},
      {Assembler::kRowUnitDone, [](int64_t t) { return rowUnitDone(t); }},
      {Assembler::kLintrel, [](int64_t t) { return lintrel(t); }},
      {Assembler::kNimbrel, [](int64_t t) { return moduleData<NimbrelDataEvent>(t); }},
      {Assembler::kLiftForce, [](int64_t t) { return moduleData<LiftForceDataEvent>(t); }},
      {Assembler::kSrm, [](int64_t t) { return moduleData<SrmDataEvent>(t); }},
      {Assembler::kKRotor, [](int64_t t) { return moduleData<kRotorDataEvent>(t); }},
      {Assembler::kInsecticide, [](int64_t t) { return moduleData<InsecticideDataEvent>(t); }},
      {Assembler::kVellox, [](int64_t t) { return moduleData<VelloxDataEvent>(t); }},
      {Assembler::kKDose, [](int64_t t) { return moduleData<kDoseDataEvent>(t); }},
      {Assembler::kWPrism, [](int64_t t) { return moduleData<wPrismDataEvent>(t); }},
      {Assembler::kRowLiquid, [](int64_t t) { return moduleData<RowLiquidDataEvent>(t); }},
      // Trimmed by its time value, never by its GPS time.
      {Assembler::kPlanting, [](int64_t t) { return planting(t, 1); }},
      {Assembler::kProcessedSeed, [](int64_t t) { return timed<ProcessedSeedDataEvent>(t); }},
      {Assembler::kProcessedRowUnit, [](int64_t t) { return timed<ProcessedRowUnitDataEvent>(t); }},
      {Assembler::kDiagnostic, [](int64_t t) { return timed<DiagnosticDataEvent>(t); }},
      {Assembler::kWheelForce, [](int64_t t) { return timed<WheelForceDataEvent>(t); }},
      {Assembler::kAppliedForce, [](int64_t t) { return timed<WeightMgmtAppliedForceDataEvent>(t); }},
      {Assembler::kLiveSeed, [](int64_t t) { return moduleData<LiveSeedDataEvent>(t); }},
      {Assembler::kAccelAndGyro, [](int64_t t) { return moduleData<AccelAndGyroDataEvent>(t); }},
      {Assembler::kHighSpeedAux, [](int64_t t) { return moduleData<HighSpeedAuxDataEvent>(t); }},
      {Assembler::kFirmer, [](int64_t t) { return moduleData<FirmerDataEvent>(t); }},
      {Assembler::kRetrovel, [](int64_t t) { return moduleData<RetrovelDataEvent>(t); }},
      {Assembler::kFlowReducer, [](int64_t t) { return moduleData<FlowReducerDataEvent>(t); }},
      {Assembler::kBlowerControl, [](int64_t t) { return moduleData<BlowerControlDataEvent>(t); }},
      {Assembler::kPerformance, [](int64_t t) { return timed<PerformanceDataEvent>(t); }},
      // The start counts only without an end.
      {Assembler::kSystemLog, [](int64_t t) { return logEntry(1, t); }},
  };
}

TEST(FieldMapAssemblerTest, EveryStreamTakesItsEventsAndACutOffOfZeroEmptiesThemAll) {
  Assembler assembler;
  const std::vector<AsmStreamCase> streams = asmEveryStream();
  // Stops the test when the list and the stream count differ, so that a newly added stream has to
  // be given an entry here too.
  ASSERT_EQ(streams.size(), static_cast<std::size_t>(Assembler::kStreamCount));
  for (const AsmStreamCase& c : streams) EXPECT_TRUE(assembler.add(c.make(1000)));
  // add reports false for an event class that has no stream.
  EXPECT_FALSE(assembler.add(std::make_shared<FieldMapCompressorInitEvent>()));
  for (const AsmStreamCase& c : streams) EXPECT_EQ(assembler.queued(c.stream), 1u) << c.stream;

  // Zero is a special value: the events at 1000 are not earlier than it and still go. A caller
  // that works out a cut-off by subtraction has to keep zero away from here if it wants to keep
  // its data.
  assembler.discardBefore(0);
  for (const AsmStreamCase& c : streams) EXPECT_EQ(assembler.queued(c.stream), 0u) << c.stream;
}

// Trimming starts at the front and stops at the first event that is not earlier than the cut-off.
// Of cut - 1, cut and cut - 2 only the first goes, which leaves two. An event that arrived out of
// order can therefore outlast its time until those ahead of it are gone.
TEST(FieldMapAssemblerTest, CutOffDropsOnlyTheFrontEventsEarlierThanIt) {
  const int64_t cut = 5'000'000;
  for (const AsmStreamCase& c : asmEveryStream()) {
    SCOPED_TRACE(c.stream);
    Assembler assembler;
    assembler.add(c.make(cut - 1));
    assembler.add(c.make(cut));
    assembler.add(c.make(cut - 2));  // behind one at the cut-off: stays
    assembler.discardBefore(cut);
    EXPECT_EQ(assembler.queued(c.stream), 2u);
  }
}

// At 5,000,000 the front event stays because its second part is exactly at the cut-off, and it
// shields the one behind it, whose parts are both older. One microsecond later both parts of both
// events are older and the queue empties.
TEST(FieldMapAssemblerTest, CutOffKeepsLintrelDataWithEitherPartAtOrAfterIt) {
  Assembler assembler;
  assembler.add(lintrel(4'000'000, 5'000'000));
  assembler.add(lintrel(4'000'000, 4'999'999));
  assembler.discardBefore(5'000'000);
  EXPECT_EQ(assembler.queued(Assembler::kLintrel), 2u);
  assembler.discardBefore(5'000'001);
  EXPECT_EQ(assembler.queued(Assembler::kLintrel), 0u);
}

// The record points at the messages inside the queued events instead of copying them.
// releaseRecord must take them out again without destroying them, since the events still own them.
TEST(FieldMapAssemblerTest, RecordBorrowsTheQueuedMessagesAndGivesThemBackOnce) {
  Assembler assembler;
  auto first = location(1000);
  assembler.add(first);
  assembler.add(location(2000));
  auto live = moduleData<LiveSeedDataEvent>(1100);
  assembler.add(live);
  // One live seed event inside the record does not hold it back, unlike a lone lintrel event.
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->location_size(), 1);
  // Comparing addresses proves that the message is borrowed; equal contents would also pass for a
  // copy.
  EXPECT_EQ(&record->location(0), &first->message());
  EXPECT_EQ(&record->live_seed(0), &live->message());
  EXPECT_EQ(assembler.queued(Assembler::kLocation), 1u);

  assembler.releaseRecord();
  // The second call has nothing left to give back and must do no harm.
  assembler.releaseRecord();
  EXPECT_EQ(record->location_size(), 0);
  EXPECT_EQ(record->live_seed_size(), 0);
  // The events must still be readable after the release; a record that had deleted its borrowed
  // messages would break here.
  EXPECT_EQ(first->message().monotonic_time_usec(), 1000u);
  EXPECT_EQ(live->message().monotonic_time_usec(), 1100u);
}

// Between the locations 1000 and 2000 an event at 1400 is 400 away from the first and 600 from the
// second, so it joins the first. At 1500 the distances are equal and the event goes to the next
// record.
TEST(FieldMapAssemblerTest, EventsGoToTheRecordOfTheLocationTheyAreStrictlyNearer) {
  Assembler assembler;
  EXPECT_EQ(asmAssemble(assembler), nullptr);
  assembler.add(location(1000));
  EXPECT_EQ(asmAssemble(assembler), nullptr);  // one location, no flush

  assembler.add(location(2000));
  for (uint64_t t : {1400, 1500, 1600}) assembler.add(moduleData<LiveSeedDataEvent>(t));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->location(0).monotonic_time_usec(), 1000u);
  ASSERT_EQ(record->live_seed_size(), 1);
  EXPECT_EQ(record->live_seed(0).monotonic_time_usec(), 1400u);  // 1500 is halfway: next record
  // The first location left with its record, so only one is queued and the assembler waits again.
  EXPECT_EQ(asmAssemble(assembler), nullptr);

  assembler.add(moduleData<LiveSeedDataEvent>(500));  // late: older than the next location
  assembler.add(location(3000));
  record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->location(0).monotonic_time_usec(), 2000u);
  ASSERT_EQ(record->live_seed_size(), 3);
  // The late event was queued behind 1500 and 1600, so it comes third: records keep the order of
  // arrival and do not sort by time.
  EXPECT_EQ(record->live_seed(2).monotonic_time_usec(), 500u);
}

// Once seed data have been seen, a record waits for a seed entry until the queued locations span 5
// s. Then the wait ends, the record leaves without seeds and the seed flag is cleared.
TEST(FieldMapAssemblerTest, SeedStreamWaitsUntilTheLocationsSpanFiveSeconds) {
  Assembler assembler;
  assembler.add(seed(1'000'000, 1, 1));  // sets the flag, opens no entry
  assembler.add(location(1'000'000));
  assembler.add(location(2'000'000));
  AsmWaits waits = asmAssembleWithWaits(assembler);
  EXPECT_EQ(waits.record, nullptr);
  // The figure after the arrow counts the calls held back at that wait since the last print.
  EXPECT_EQ(waits.line, "FMDA: D: 472 => 1, I: \n");

  // The span is now 4,999,999 us, one short of the limit. The location at 6,000,000 brings it to
  // exactly 5,000,000, which is enough.
  assembler.add(location(5'999'999));
  EXPECT_EQ(asmAssemble(assembler), nullptr);
  assembler.add(location(6'000'000));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->seeds_size(), 0);
  EXPECT_FALSE(assembler.active(Assembler::kSeedEntries));
}

// With the third format argument set, rows are chosen by sequence number, not by time. Seeds 20
// and 21 belong to the record, so rows 20 and 21 are taken, 18 and 19 are dropped as older
// numbers, and 22 waits. The row window in the text comes from the times of the taken rows: 1200
// and 1250 in the first case.
TEST(FieldMapAssemblerTest, RowsBySequenceTakeTheSeedWindowAndDropStaleRows) {
  struct {
    std::vector<uint32_t> rows;  // sequence numbers, 50 us apart from 1100
    const char* text;
  } const cases[] = {
      {{18, 19, 20, 21, 22},
       "FieldMap asm 20 21 expect 1 proc seed (1100 - 1200) 20 21 expect 1 proc row (1200 - 1250) done ps0 done pr0\n"},
      // Stale rows among the taken ones are dropped where they lie.
      {{20, 18, 21, 22},
       "FieldMap asm 20 21 expect 1 proc seed (1100 - 1200) 20 21 expect 1 proc row (1100 - 1200) done ps0 done pr0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Assembler assembler;
    assembler.setFormat(0, 0, 1);
    assembler.add(location(1000));
    assembler.add(location(2000));
    assembler.add(seed(1100, 20));
    assembler.add(seed(1200, 21));
    assembler.add(seed(1900, 22));
    uint64_t time = 1050;
    // The time is raised before use, so the first row gets 1100.
    for (uint32_t sequence : c.rows) assembler.add(rowUnit(time += 50, sequence));

    FieldMapDataSet* record = nullptr;
    EXPECT_EQ(asmDebugText(assembler, &record), c.text);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->row_units_size(), 2);
    EXPECT_EQ(record->row_units(0).sequence_number(), 20u);
    EXPECT_EQ(record->row_units(1).sequence_number(), 21u);
    EXPECT_EQ(assembler.queued(Assembler::kRowUnit), 1u);  // 22, for the next record
  }
}

// A seed and a row that both carry the number 0 do not count as a match. The record goes out
// without rows, and the row stays queued instead of being dropped as stale.
TEST(FieldMapAssemblerTest, RowsBySequenceNeedNonZeroSequenceNumbers) {
  Assembler assembler;
  assembler.setFormat(0, 0, 1);
  assembler.add(location(1000));
  assembler.add(location(2000));
  assembler.add(seed(1100, 0));
  assembler.add(seed(1900, 1));
  assembler.add(rowUnit(1100, 0));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->row_units_size(), 0);
  EXPECT_EQ(assembler.queued(Assembler::kRowUnit), 1u);
}

// With the second format argument set, rows are placed like other events: 1200 and 1300 are nearer
// to 1000, and 1500 is halfway and waits. Row 6 is taken from the queue but left out of the
// record, so one row is recorded and one stays queued.
TEST(FieldMapAssemblerTest, RowsByTimeFollowThePlacementRule) {
  Assembler assembler;
  assembler.setFormat(0, 1, 0);
  assembler.add(location(1000));
  assembler.add(location(2000));
  assembler.add(rowUnit(1200, 5));
  assembler.add(rowUnit(1300, 6, -1));  // a negative planter row is dropped at build time
  assembler.add(rowUnit(1500, 7));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->row_units_size(), 1);
  EXPECT_EQ(record->row_units(0).sequence_number(), 5u);
  EXPECT_EQ(assembler.queued(Assembler::kRowUnit), 1u);
}

// Without a format the rows of a record lie between the seed entry after it, here at 1900, and the
// first done marker from then on, at 2000. Row 2 at 1950 is therefore filed under the location at
// 1000 although it is nearer to 2000. The marker at 1800 comes before the window and does not end
// it.
TEST(FieldMapAssemblerTest, DefaultRowsRunFromTheNextSeedEntryToTheDoneMarker) {
  Assembler assembler;
  assembler.add(location(1000));
  assembler.add(location(2000));
  assembler.add(seed(1100, 10));
  assembler.add(seed(1900, 11));
  assembler.add(rowUnit(1500, 1));  // older than the second entry: dropped
  assembler.add(rowUnitDone(1800));
  assembler.add(rowUnit(1950, 2));
  assembler.add(rowUnitDone(2000));
  assembler.add(rowUnit(2050, 3));

  FieldMapDataSet* record = nullptr;
  const std::string text = asmDebugText(assembler, &record);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->row_units_size(), 1);
  EXPECT_EQ(record->row_units(0).sequence_number(), 2u);
  EXPECT_EQ(assembler.queued(Assembler::kRowUnit), 1u);
  EXPECT_EQ(assembler.queued(Assembler::kRowUnitDone), 1u);
  EXPECT_NE(text.find(" expect 1 proc row (1900 - 2000)"), std::string::npos) << text;
}

// The batch of rows starts at the seed entry after the record, so that entry has to exist, and
// something later has to close the batch. A marker at 1,000,800 lies before the entry at 1,000,900
// and closes nothing, so the wait is the same as with no marker.
TEST(FieldMapAssemblerTest, DefaultRowsWaitForASecondSeedEntryOrAnEndOfTheirBatch) {
  struct {
    const char* name;
    std::vector<uint64_t> seeds;
    std::vector<uint64_t> markers;
    const char* waits;
  } const cases[] = {
      // One entry: the seed flag clears once the locations span 5 s.
      {"one entry", {1'000'100}, {}, "645 => 1, "},
      {"no marker and no entry after the next", {1'000'100, 1'000'900}, {}, "619 => 1, "},
      {"a marker before the next entry", {1'000'100, 1'000'900}, {1'000'800}, "619 => 1, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Assembler assembler;
    assembler.add(location(1'000'000));
    assembler.add(location(1'001'000));
    uint32_t sequence = 10;
    for (uint64_t t : c.seeds) assembler.add(seed(t, sequence++));
    for (uint64_t t : c.markers) assembler.add(rowUnitDone(t));
    // With one seed entry the third location stretches the span to exactly 5 s, so the seed wait
    // is over and the row wait shows instead. With two entries a span of 1 s will do.
    assembler.add(location(1'000'000 + (c.seeds.size() < 2 ? 5'000'000 : 1'000'000)));
    AsmWaits waits = asmAssembleWithWaits(assembler);
    EXPECT_EQ(waits.record, nullptr);
    EXPECT_EQ(waits.line, std::string("FMDA: D: ") + c.waits + "I: \n");
  }
}

// The record's seeds run from 1,100,000 to 1,200,000, and one processed message is expected in
// that window. The one at 1,050,000 is too old to count, so the record waits, but it is still
// filed once the record goes out. The one at 1,300,000 lies past the window and stays queued,
// which leaves two recorded.
TEST(FieldMapAssemblerTest, ProcessedSeedDataMatchTheSeedWindowOrWait) {
  Assembler assembler;
  assembler.setFormat(0, 1, 0);  // rows by time: no row waits
  assembler.add(location(1'000'000));
  assembler.add(location(2'000'000));
  assembler.add(seed(1'100'000, 10));
  assembler.add(seed(1'200'000, 11));
  assembler.add(seed(1'900'000, 12));
  assembler.add(timed<ProcessedSeedDataEvent>(1'050'000));
  AsmWaits waits = asmAssembleWithWaits(assembler);
  EXPECT_EQ(waits.record, nullptr);  // matched 0 of the 1 expected
  EXPECT_EQ(waits.line, "FMDA: D: 964 => 1, I: \n");

  assembler.add(timed<ProcessedSeedDataEvent>(1'100'000));
  assembler.add(timed<ProcessedSeedDataEvent>(1'300'000));
  FieldMapDataSet* record = nullptr;
  const std::string text = asmDebugText(assembler, &record);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->seed_data_size(), 2);
  EXPECT_EQ(assembler.queued(Assembler::kProcessedSeed), 1u);
  EXPECT_NE(text.find(" old ps1050000 inc ps1100000 done ps2"), std::string::npos) << text;
}

// The locations first span 1 s and the record is held back. The third one makes the span exactly
// 4,000,000 us, and the record goes out with what there is: the early message is filed and the one
// at 4,000,000 is left for later.
TEST(FieldMapAssemblerTest, ProcessedSeedDataStopHoldingBackOnceTheLocationsSpanFourSeconds) {
  Assembler assembler;
  assembler.setFormat(0, 1, 0);  // rows by time: no row waits
  assembler.add(location(1'000'000));
  assembler.add(location(2'000'000));
  assembler.add(seed(1'100'000, 10));
  assembler.add(seed(4'000'000, 12));
  assembler.add(timed<ProcessedSeedDataEvent>(900'000));
  assembler.add(timed<ProcessedSeedDataEvent>(4'000'000));
  EXPECT_EQ(asmAssemble(assembler), nullptr);
  assembler.add(location(5'000'000));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->seed_data_size(), 1);
}

// The window runs from the first to the last row of the record, 1,100,000 to 1,200,000, and
// includes its end. The message at 1,200,000 counts, the one a microsecond later does not, and the
// older one at 1,000,000 is filed along with it.
TEST(FieldMapAssemblerTest, ProcessedRowUnitDataMatchTheRowWindow) {
  Assembler assembler;
  assembler.setFormat(0, 1, 0);
  assembler.add(location(1'000'000));
  assembler.add(location(2'000'000));
  assembler.add(rowUnit(1'100'000, 20));
  assembler.add(rowUnit(1'200'000, 21));
  assembler.add(timed<ProcessedRowUnitDataEvent>(1'000'000));
  assembler.add(timed<ProcessedRowUnitDataEvent>(1'200'000));
  assembler.add(timed<ProcessedRowUnitDataEvent>(1'200'001));
  FieldMapDataSet* record = nullptr;
  const std::string text = asmDebugText(assembler, &record);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->row_unit_data_size(), 2);
  EXPECT_NE(text.find(" old pr1000000 inc pr1200000 done pr2"), std::string::npos) << text;
}

// A GPS time of 0 on the location means that it has none. The record still goes out, only without
// these three kinds of data.
TEST(FieldMapAssemblerTest, PlantingDiagnosticAndPerformanceDataNeedALocationWithAGpsTime) {
  for (int64_t gps_time : {int64_t{0}, int64_t{7'000'000}}) {
    SCOPED_TRACE(gps_time);
    Assembler assembler;
    assembler.add(location(1000, gps_time));
    assembler.add(location(2000, gps_time ? gps_time + 100'000 : 0));
    assembler.add(planting(1000, gps_time));
    assembler.add(timed<DiagnosticDataEvent>(1000));
    assembler.add(timed<PerformanceDataEvent>(1000));
    FieldMapDataSet* record = asmAssemble(assembler);
    ASSERT_NE(record, nullptr);
    const int expected = gps_time != 0 ? 1 : 0;
    EXPECT_EQ(record->planting_data_size(), expected);
    EXPECT_EQ(record->diagnostic_data_size(), expected);
    EXPECT_EQ(record->performance_data_size(), expected);
  }
}

// The third location argument sets the planting flag. A flagged location waits for planting data
// with exactly its own GPS time; one microsecond to either side holds the record back.
TEST(FieldMapAssemblerTest, PlantingDataWaitForTheLocationsGpsTime) {
  const int64_t gps = 7'000'000;
  struct {
    int64_t planting_gps;
    bool record;
  } const cases[] = {{gps, true}, {gps - 1, false}, {gps + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planting_gps);
    Assembler assembler;
    assembler.add(location(1000, gps, true));
    assembler.add(location(2000, gps + 100'000));
    assembler.add(planting(1000, c.planting_gps));
    AsmWaits waits = asmAssembleWithWaits(assembler);
    EXPECT_EQ(waits.record != nullptr, c.record);
    EXPECT_EQ(waits.line, c.record ? "FMDA: D: I: \n" : "FMDA: D: 917 => 1, I: \n");
  }
}

// The location carries no planting flag here, so planting data with another GPS time are filed
// without a wait.
TEST(FieldMapAssemblerTest, RecordFilesACopyOfThePlantingDataWithTheGpsTime) {
  Assembler assembler;
  assembler.add(location(1000, 7'000'000));
  assembler.add(location(2000, 7'100'000));
  auto published = planting(1000, 6'900'000);
  published->message().mutable_population()->set_average(34000);
  assembler.add(published);
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->planting_data_size(), 1);
  // Planting data are the exception to borrowing: the GPS time is written into the message, and
  // doing that in place would change the published event. The last check makes sure that the
  // original stays without it.
  EXPECT_NE(&record->planting_data(0), &published->message());
  EXPECT_EQ(record->planting_data(0).gps_time_usec(), 6'900'000);
  EXPECT_EQ(record->planting_data(0).population().average(), 34000u);
  EXPECT_FALSE(published->message().has_gps_time_usec());
}

// The events at 1000 and 1100 go to the first record. Those at 2600 are past 2500, the halfway
// point between the last two locations, so the second record gets none of them, yet it still
// carries one empty weight element.
TEST(FieldMapAssemblerTest, WeightElementStaysOnceWeightDataWereRecorded) {
  Assembler assembler;
  assembler.add(location(1000));
  assembler.add(location(2000));
  assembler.add(location(3000));
  assembler.add(timed<WheelForceDataEvent>(1000));
  assembler.add(timed<WeightMgmtAppliedForceDataEvent>(1100));
  assembler.add(timed<WheelForceDataEvent>(2600));
  assembler.add(timed<WeightMgmtAppliedForceDataEvent>(2600));
  FieldMapDataSet* record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->weight_management_size(), 1);
  EXPECT_EQ(record->weight_management(0).wheel_force_size(), 1);
  EXPECT_EQ(record->weight_management(0).applied_force_size(), 1);

  record = asmAssemble(assembler);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->weight_management_size(), 1);
  EXPECT_EQ(record->weight_management(0).wheel_force_size(), 0);
  EXPECT_EQ(record->weight_management(0).applied_force_size(), 0);
}

// A flush ignores the distance to the location: events at 90,000 join the record of 1000, and the
// planting data do so despite a different GPS time.
TEST(FieldMapAssemblerTest, FlushPutsEverythingIntoTheLastLocationsRecordThenEmptiesTheQueues) {
  Assembler assembler;
  assembler.add(location(1000, 5'000'000));
  assembler.add(seed(90'000, 3));
  assembler.add(rowUnit(90'000, 3));
  assembler.add(moduleData<NimbrelDataEvent>(90'000));
  assembler.add(moduleData<LiveSeedDataEvent>(90'000));
  assembler.add(planting(90'000, 9'000'000));
  FieldMapDataSet* record = asmAssemble(assembler, true);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->seeds_size(), 1);
  EXPECT_EQ(record->row_units_size(), 1);
  EXPECT_EQ(record->nimbrel_size(), 1);
  EXPECT_EQ(record->live_seed_size(), 1);
  EXPECT_EQ(record->planting_data_size(), 1);

  assembler.add(moduleData<LiveSeedDataEvent>(95'000));
  // No location is left, so this flush has no record to build. It still empties the queues, and
  // the event at 95,000 is dropped.
  EXPECT_EQ(asmAssemble(assembler, true), nullptr);
  EXPECT_EQ(assembler.queued(Assembler::kLiveSeed), 0u);
  EXPECT_EQ(assembler.queued(Assembler::kSeedEntries), 0u);
}

// The interval has to be exceeded, not just reached. Starting from 0, 15,000,000 prints nothing
// and 15,000,001 does; the next print is due after 30,000,001.
TEST(FieldMapAssemblerTest, StatisticsAreLoggedAtMostOncePerFifteenSeconds) {
  ScopedOption fmda(opt::d_fmda, 1);
  Assembler assembler;
  // A part with index 1 sets the seed flag without opening an entry, so each call below is held
  // back and counted.
  assembler.add(seed(1000, 1, 1));
  assembler.add(location(1000));
  assembler.add(location(2000));
  const auto statistics = [&](uint64_t now) {
    take_log_lines();
    asmAssemble(assembler, false, now);
    std::vector<std::string> lines = take_log_lines();
    return lines;
  };
  EXPECT_EQ(statistics(15'000'000), std::vector<std::string>{});
  // The count is 2 because the silent call before it was held back as well. The second line begins
  // with the 2 queued locations.
  EXPECT_EQ(statistics(15'000'001),
            (std::vector<std::string>{"FMDA: D: 472 => 2, I: \n",
                                      "FMDA S: 2 0 0 0  0 0 0 0 0 0 0 0 0 0  0 0 0 0  0 0 0 0 0  0 0 0 0 0 0\n"}));
  EXPECT_EQ(statistics(30'000'001), std::vector<std::string>{});
  // Again 2 and not 4: printing starts the count afresh.
  EXPECT_EQ(statistics(30'000'002).front(), "FMDA: D: 472 => 2, I: \n");
}

}  // namespace
}  // namespace veltrin::subscriber
