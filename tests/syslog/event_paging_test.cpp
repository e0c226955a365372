// The system log screen's pages: the cursor moved by page requests and by
// entries coming and going, the head and tail flags, the filter, the entry
// found by its code, and the composed records of row failures.
#include "syslog/event_paging.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gui_pages.h"
#include "support/clean_bus.h"
#include "syslog/event_store.h"
#include "syslog/event_view.h"
#include "test_event_codes.h"

namespace {

constexpr int32_t kHealthCheckDone = 204;  // instantaneous
// Times are counted in microseconds, so this is one second.
constexpr int64_t kPagingSecond = 1'000'000;
// A fixed base time to which the tests add small offsets. The product is 1.6 * 10^15 and needs the
// 64-bit type.
constexpr int64_t kPagingClock = 1'600'000'000 * kPagingSecond;

// A filler event without a component. The tests count on every one of them becoming an entry of
// its own, so adding 30 gives entries 1 to 30.
SyslogEventRecord paging_grounded(int32_t system_id) {
  SyslogEventRecord record;
  record.event_code = kDaisyGrounded;
  record.system_id = system_id;
  record.component_index = -1;
  return record;
}

// The row counts from 0, so row 3 is shown as row 4. An active record carries only a start time
// and an inactive one only an end time, each with its valid flag; to end a failure, a test sends a
// second record for the same row with active false.
SyslogEventRecord paging_row_failure(int32_t row, bool active, int64_t at) {
  SyslogEventRecord record;
  record.event_code = kRowFailure;
  record.system_id = 4;
  record.component_index = row;
  record.active = active;
  (active ? record.start_time_absolute : record.end_time_absolute) = kPagingClock + at;
  (active ? record.start_absolute_valid : record.end_absolute_valid) = true;
  return record;
}

// A page as the numbers of its entries (counted from 1, oldest first) and
// its flags.
struct PageSeen {
  std::vector<uint32_t> entries;
  bool head = false;
  bool tail = false;
  // Compares the entries and both flags, so one EXPECT_EQ covers a whole page.
  bool operator==(const PageSeen&) const = default;
};

// Lets a failed comparison print a page as, for example, "<Head> 1 2 3 <Tail>" instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const PageSeen& page) {
  out << (page.head ? "<Head>" : "");
  for (uint32_t entry : page.entries) out << " " << entry;
  return out << (page.tail ? " <Tail>" : "");
}

// Both ends are included: 19 to 30 gives twelve numbers, a full page.
std::vector<uint32_t> entries_numbered(uint32_t first, uint32_t last) {
  std::vector<uint32_t> numbers;
  for (uint32_t n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

class EventPagingTest : public BusTest {
 protected:
  // Pages are drained before and after each test, because page() and page_records() demand exactly
  // one and would count a leftover.
  void SetUp() override { take_pages(); }
  void TearDown() override { take_pages(); }

  void add_grounded(int count, int32_t system_id = 0) {
    for (int i = 0; i < count; ++i) store_.syslog_process_event(paging_grounded(system_id));
  }

  // The one page sent since the last call.
  PageSeen page() {
    std::vector<GuiSyslogPagePacket> pages = take_pages();
    // ASSERT_EQ cannot be used in a function that returns a value, so the count is only expected
    // and the next line guards front() against an empty list.
    EXPECT_EQ(pages.size(), 1u);
    if (pages.empty()) return {};
    PageSeen seen{{}, pages.front().head != 0, pages.front().tail != 0};
    // internal_id counts from 0 and the tests count entries from 1, so the entry with internal_id
    // 18 is entry 19.
    for (const SyslogEventRecord& record : pages.front().records) seen.entries.push_back(record.internal_id + 1);
    return seen;
  }

  std::vector<SyslogEventRecord> page_records() {
    std::vector<GuiSyslogPagePacket> pages = take_pages();
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? std::vector<SyslogEventRecord>{} : pages.front().records;
  }

  // Each test gets a new fixture and with it a new store, which is why the numbering starts at 1
  // in each. The filter as constructed shows the entries of all systems used here.
  SyslogEventStore store_;
  SyslogFilter filter_;
};

TEST_F(EventPagingTest, PagesBackAndForthThroughThirtyEntries) {
  add_grounded(30);
  struct Step {
    int32_t offset;  // 0: a last-page request
    PageSeen expected;
  };
  // The steps build on one another, as each starts from the cursor the last one left. A page ends
  // at the cursor: back from 30 to 18 shows 7 to 18. Going back again leaves only six entries
  // before the cursor, so the page is filled up to 1 to 12 and the cursor goes to its end. That is
  // why +12 then shows 13 to 24 and not 7 to 18. The last +12 would reach 36 and stops at 30.
  const Step steps[] = {
      {0, {entries_numbered(19, 30), false, true}},   {-12, {entries_numbered(7, 18), false, false}},
      {-12, {entries_numbered(1, 12), true, false}},  {-12, {entries_numbered(1, 12), true, false}},
      {12, {entries_numbered(13, 24), false, false}}, {12, {entries_numbered(19, 30), false, true}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.offset);
    if (step.offset == 0) {
      syslog_send_last_page(store_, filter_);
    } else {
      syslog_send_page_at_offset(store_, filter_, step.offset, kSyslogLastPageEntries);
    }
    EXPECT_EQ(page(), step.expected);
  }
}

TEST_F(EventPagingTest, FewEntriesOrNoneFitOnePageWithBothFlags) {
  syslog_send_last_page(store_, filter_);
  // An empty store still sends a page, with no entries and both flags set.
  EXPECT_EQ(page(), (PageSeen{{}, true, true}));
  add_grounded(5);
  syslog_send_last_page(store_, filter_);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(1, 5), true, true}));
  syslog_send_page_at_offset(store_, filter_, -100, kSyslogLastPageEntries);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(1, 5), true, true}));
}

TEST_F(EventPagingTest, TheFilterSkipsOtherSystemsAndTheFlagsCountOnlyWhatItShows) {
  add_grounded(3, 2);
  add_grounded(2, 5);  // entries 4 and 5
  add_grounded(3, 2);
  add_grounded(1, 5);  // entry 9
  add_grounded(3, 2);
  filter_.system_id = 5;
  syslog_send_last_page(store_, filter_);
  EXPECT_EQ(page(), (PageSeen{{4, 5, 9}, true, true}));
  // Offset and page size count only visible entries. One step back from the end passes entry 9 and
  // the hidden ones around it, leaving 4 and 5; the tail flag is off because 9 still follows.
  syslog_send_page_at_offset(store_, filter_, -1, 2);
  EXPECT_EQ(page(), (PageSeen{{4, 5}, true, false}));
}

TEST_F(EventPagingTest, AnOpenPageKeepsItsPlaceWhileNewEntriesArriveUnlessItFollowsThem) {
  add_grounded(14);
  // A last-page request makes the cursor follow new entries. The offset request below ends that,
  // even with offset 0 and a page that reaches the tail, so the entries added after it are not
  // followed.
  syslog_send_last_page(store_, filter_);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(3, 14), false, true}));
  add_grounded(1);  // followed: falls before the cursor
  syslog_send_page_at_offset(store_, filter_, 0, kSyslogLastPageEntries);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(4, 15), false, true}));

  add_grounded(2);  // not followed: the cursor moves onto the first of them
  syslog_send_page_at_offset(store_, filter_, 0, kSyslogLastPageEntries);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(4, 15), false, false}));
  syslog_send_page_at_offset(store_, filter_, 12, kSyslogLastPageEntries);
  EXPECT_EQ(page(), (PageSeen{entries_numbered(6, 17), false, true}));
}

TEST_F(EventPagingTest, RemovingTheEntryUnderTheCursorMovesItToTheNextAndClearingToTheEnd) {
  // One entry over the limit, so that after the purge the first entry is the one with internal_id
  // 1. The cursor stood on the removed entry and must have moved, or it would refer to an entry
  // that no longer exists.
  add_grounded(static_cast<int>(kSyslogMaxEvents) + 1);
  store_.set_cursor({store_.events().begin(), false});
  store_.syslog_purge();
  ASSERT_FALSE(store_.cursor().before_first);
  EXPECT_EQ(store_.cursor().entry, store_.events().begin());
  EXPECT_EQ(store_.cursor().entry->internal_id, 1u);
  store_.syslog_clear();
  EXPECT_EQ(store_.cursor(), store_.end());
}

TEST_F(EventPagingTest, TheEventPageHoldsTheNewestVisibleEntryOfTheCode) {
  SyslogEventRecord check;
  check.event_code = kHealthCheckDone;
  check.system_id = 2;
  check.component_index = -1;
  store_.syslog_process_event(check);  // entry 1
  add_grounded(3, 2);
  store_.syslog_process_event(check);  // entry 5
  add_grounded(3, 2);
  syslog_send_last_page(store_, filter_);
  // Drops the last-page packet, as page() accepts only one. The request itself is needed: it turns
  // on following, which the event page must leave on.
  take_pages();

  syslog_send_event_page(store_, filter_, kHealthCheckDone);
  EXPECT_EQ(page(), (PageSeen{{5}, false, false}));
  EXPECT_TRUE(store_.follow_tail());
  // The cursor stands after the entry: the page before it ends there.
  syslog_send_page_at_offset(store_, filter_, 0, 3);
  EXPECT_EQ(page(), (PageSeen{{3, 4, 5}, false, false}));

  filter_.system_id = 3;
  syslog_send_event_page(store_, filter_, kHealthCheckDone);
  // With every entry hidden by the filter, the page looks like that of an empty store.
  EXPECT_EQ(page(), (PageSeen{{}, true, true}));
}

TEST_F(EventPagingTest, AnActiveRowFailureShowsInsideTheOlderOneStartedWithinASecond) {
  store_.syslog_process_event(paging_row_failure(3, true, 0));
  store_.syslog_process_event(paging_row_failure(4, true, kPagingSecond / 2));
  syslog_send_last_page(store_, filter_);
  const std::vector<SyslogEventRecord> records = page_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].component_index, 3);
  EXPECT_EQ(records[0].combined_component_indexes, (std::set<int32_t>{3, 4}));
  // Rows 3 and 4 counted from 0 become 4 and 5 in the text, which is composed anew for the
  // combined rows.
  EXPECT_EQ(records[0].text, "Rows 4-5 Failed");
  // The store keeps each row failure's own rows.
  EXPECT_EQ(store_.events().front().combined_component_indexes, (std::set<int32_t>{3}));
}

// The later-started one ends first, so both stay in the store; it is not
// shown itself, and its row must show in the earlier one.
TEST_F(EventPagingTest, TheLaterOfTwoRowFailuresThatStayApartShowsInsideTheEarlier) {
  store_.syslog_process_event(paging_row_failure(3, true, 0));
  store_.syslog_process_event(paging_row_failure(4, true, kPagingSecond / 2));
  store_.syslog_process_event(paging_row_failure(4, false, 2 * kPagingSecond));
  // The starts are 0.5 seconds apart and the ends, at 2.0 and 2.8 seconds, 0.8 apart. The
  // multiplication has to come before the division, since 8 / 10 alone is 0 in integers.
  store_.syslog_process_event(paging_row_failure(3, false, 2 * kPagingSecond + 8 * kPagingSecond / 10));
  ASSERT_EQ(store_.events().size(), 2u);
  syslog_send_last_page(store_, filter_);
  const std::vector<SyslogEventRecord> records = page_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].combined_component_indexes, (std::set<int32_t>{3, 4}));
  EXPECT_EQ(records[0].text, "Rows 4-5 Failed");
}

}  // namespace
