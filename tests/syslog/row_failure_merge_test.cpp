// Row failures that start and end together on several rows: when they merge
// for good, which older one is the target, and the rows an entry shows,
// which must hold every row failure shown inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "syslog/event_store.h"

namespace {

// Feeds starts and ends of row failures with chosen times into an event store and checks how
// entries combine. When a failure ends, the store may merge it for good into an older one, which
// takes over its row while the newer entry is removed. What was not merged is still related
// through syslog_find_merge_target, and shown_rows gathers the rows of such entries without
// changing what is stored. The order in which the ends are posted therefore decides between a
// lasting merge and a shown one.
constexpr int32_t kRowFailed = 5;
constexpr int32_t kSeedsUnexpected = 779;
constexpr int64_t kOneSecond = 1'000'000;
// An arbitrary wall clock time in microseconds, added to the time since start-up, so that both
// clocks of a record give the same distances between events.
constexpr int64_t kMergeClock = 1'600'000'000 * kOneSecond;

SyslogEventRecord failure_start(int32_t row, int64_t at, int32_t code = kRowFailed) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = row;
  record.active = true;
  record.start_time_since_startup = at;
  record.start_time_absolute = kMergeClock + at;
  record.start_absolute_valid = true;
  return record;
}

// The end carries no start time and is not active. The store finds the entry to close by its code
// and row, so both must match those given to failure_start.
SyslogEventRecord failure_end(int32_t row, int64_t at, int32_t code = kRowFailed) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = row;
  record.end_time_since_startup = at;
  record.end_time_absolute = kMergeClock + at;
  record.end_absolute_valid = true;
  return record;
}

// The combined sets of the stored entries, oldest first.
std::vector<std::set<int32_t>> stored_rows(const SyslogEventStore& store) {
  std::vector<std::set<int32_t>> rows;
  for (const SyslogEventRecord& entry : store.events()) rows.push_back(entry.combined_component_indexes);
  return rows;
}

// The returned reference points into the store. After a failed search it falls back to the first
// entry so that the test can go on, which needs a store that is not empty.
const SyslogEventRecord& entry_of_row(const SyslogEventStore& store, int32_t row) {
  for (const SyslogEventRecord& entry : store.events()) {
    if (entry.component_index == row) return entry;
  }
  ADD_FAILURE() << "no entry of row " << row;
  return store.events().front();
}

// The starts lie 0.5 s apart and the ends 0.8 s apart, both within a second. Row 3 has already
// ended when row 4 does, so the end of row 4 carries out the merge.
TEST(RowFailureMergeTest, WhenTheLaterEndsLastItMergesIntoTheEarlier) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(3, 0));
  store.syslog_process_event(failure_start(4, kOneSecond / 2));
  store.syslog_process_event(failure_end(3, 2 * kOneSecond));
  store.syslog_process_event(failure_end(4, 2 * kOneSecond + 8 * kOneSecond / 10));
  EXPECT_EQ(stored_rows(store), (std::vector<std::set<int32_t>>{{3, 4}}));
  EXPECT_EQ(store.row_failure_count(), 1u);
}

TEST(RowFailureMergeTest, AMergeIsTracedWithTheSmallestRowsAndTheRemoval) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(3, 0));
  store.syslog_process_event(failure_start(4, kOneSecond / 2));
  store.syslog_process_event(failure_end(3, 2 * kOneSecond));
  take_log_lines();
  {
    // Tracing is switched on for the last end alone, the one that merges, to keep the starts out
    // of the lines.
    ScopedOption trace(opt::d_system_log, 1);
    store.syslog_process_event(failure_end(4, 2 * kOneSecond));
  }
  const std::vector<std::string> lines = take_log_lines();
  const std::vector<std::string> expected = {"SYSLOG: Merging row fail 4 into 3\n", "SYSLOG: Removing event 5[4]\n"};
  // std::search wants the two lines directly after one another and in this order, but allows other
  // trace lines around them.
  EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
}

TEST(RowFailureMergeTest, WindowsAndCodesDecideWhetherTwoCombine) {
  struct Case {
    const char* name;
    int32_t later_code;
    int64_t later_start;
    int64_t earlier_end;
    int64_t later_end;
    size_t entries;
  };
  // Starts and ends are held to a window of one second each, and a distance of exactly one second
  // still counts. 12 * kOneSecond / 10 is 1.2 s and falls outside. Failing either window, or
  // having another code, leaves two entries.
  const Case cases[] = {
      {"within both windows", kRowFailed, kOneSecond / 2, 3 * kOneSecond, 3 * kOneSecond, 1},
      {"start exactly one second later", kRowFailed, kOneSecond, 3 * kOneSecond, 3 * kOneSecond, 1},
      {"start 1.5 s later", kRowFailed, 3 * kOneSecond / 2, 3 * kOneSecond, 3 * kOneSecond, 2},
      {"end exactly one second later", kRowFailed, kOneSecond / 2, 3 * kOneSecond, 4 * kOneSecond, 1},
      {"end 1.2 s later", kRowFailed, kOneSecond / 2, 3 * kOneSecond, 3 * kOneSecond + 12 * kOneSecond / 10, 2},
      {"another code", kSeedsUnexpected, kOneSecond / 2, 3 * kOneSecond, 3 * kOneSecond, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyslogEventStore store;
    store.syslog_process_event(failure_start(3, 0));
    store.syslog_process_event(failure_start(4, c.later_start, c.later_code));
    // The earlier failure has to end first: with the ends the other way round, no lasting merge
    // takes place even inside the windows.
    store.syslog_process_event(failure_end(3, c.earlier_end));
    store.syslog_process_event(failure_end(4, c.later_end, c.later_code));
    EXPECT_EQ(store.events().size(), c.entries);
  }
}

// Row 3 starts 0.6 s after row 1 and 0.3 s after row 2, so both qualify and the older one wins.
// Row 1 has nothing older and so no target.
TEST(RowFailureMergeTest, TheOldestQualifyingRowFailureIsTheTarget) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(1, 0));
  store.syslog_process_event(failure_start(2, 3 * kOneSecond / 10));
  store.syslog_process_event(failure_start(3, 6 * kOneSecond / 10));
  const SyslogEventRecord* target = store.syslog_find_merge_target(entry_of_row(store, 3));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->component_index, 1);
  EXPECT_EQ(store.syslog_find_merge_target(entry_of_row(store, 1)), nullptr);

  // Row 1 ends first and stays as the entry that takes in rows 2 and 3 as their ends follow.
  for (int32_t row : {1, 2, 3}) store.syslog_process_event(failure_end(row, 5 * kOneSecond));
  EXPECT_EQ(stored_rows(store), (std::vector<std::set<int32_t>>{{1, 2, 3}}));
}

// Two failures still active are compared by their starts, 0.5 s apart here. The row of the later
// one is added just for showing, as either may yet end too far from the other to merge.
TEST(RowFailureMergeTest, ActiveRowFailuresShowInsideTheirActiveTarget) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(3, 0));
  store.syslog_process_event(failure_start(4, kOneSecond / 2));
  EXPECT_EQ(store.shown_rows(entry_of_row(store, 3)), (std::set<int32_t>{3, 4}));
  // The stored entry itself is not changed.
  EXPECT_EQ(entry_of_row(store, 3).combined_component_indexes, (std::set<int32_t>{3}));
}

// The later-started one ended first, while the earlier was active: no merge
// for good, but once both ended the earlier is its target, where its row
// must still show.
TEST(RowFailureMergeTest, AnUnmergedLaterRowFailureShowsInsideItsTarget) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(3, 0));
  store.syslog_process_event(failure_start(4, kOneSecond / 2));
  store.syslog_process_event(failure_end(4, 2 * kOneSecond));
  store.syslog_process_event(failure_end(3, 2 * kOneSecond + 8 * kOneSecond / 10));
  ASSERT_EQ(store.events().size(), 2u);
  // The ends are 0.8 s apart, so the target exists now although it did not qualify when row 4
  // ended. Targets are looked for among older entries, which is why the relation runs from 4 to 3
  // and row 4 shows itself alone.
  const SyslogEventRecord* target = store.syslog_find_merge_target(entry_of_row(store, 4));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->component_index, 3);
  EXPECT_EQ(store.shown_rows(entry_of_row(store, 3)), (std::set<int32_t>{3, 4}));
  EXPECT_EQ(store.shown_rows(entry_of_row(store, 4)), (std::set<int32_t>{4}));
}

// C's target is B and B's target is A: A shows all three.
TEST(RowFailureMergeTest, AChainOfTargetsShowsInItsOldestEntry) {
  SyslogEventStore store;
  store.syslog_process_event(failure_start(1, 0));
  store.syslog_process_event(failure_start(2, 8 * kOneSecond / 10));
  store.syslog_process_event(failure_start(3, 16 * kOneSecond / 10));
  store.syslog_process_event(failure_end(3, 3 * kOneSecond));
  store.syslog_process_event(failure_end(2, 35 * kOneSecond / 10));
  store.syslog_process_event(failure_end(1, 39 * kOneSecond / 10));
  ASSERT_EQ(store.events().size(), 3u);
  ASSERT_NE(store.syslog_find_merge_target(entry_of_row(store, 3)), nullptr);
  EXPECT_EQ(store.syslog_find_merge_target(entry_of_row(store, 3))->component_index, 2);
  EXPECT_EQ(store.shown_rows(entry_of_row(store, 1)), (std::set<int32_t>{1, 2, 3}));
}

// The record has component index 2, but its code is not the row failure code, so the store builds
// no row set for it and looks for no target.
TEST(RowFailureMergeTest, OtherEventsShowTheirOwnSet) {
  SyslogEventStore store;
  SyslogEventRecord other = failure_start(2, 0, 6);
  other.active = false;
  store.syslog_process_event(other);
  EXPECT_TRUE(store.shown_rows(store.events().front()).empty());
  EXPECT_EQ(store.syslog_find_merge_target(store.events().front()), nullptr);
}

}  // namespace
