// The GPS filter record: construction, clearing the readings, reset, and
// the GPS status codes of the status step.
#include "dataproc/gps_filter/gps_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Exercises GpsFilter by writing its public fields directly and then calling clear_readings, reset
// or check_communication, so no fix has to be processed first. The helpers below prepare the
// state: one fills the queue and its pointers, one spoils the check fields, and one makes the time
// stamps fresh. The current time is passed in as an argument, which lets the age limits be tested
// to the microsecond. Reset runs the status step itself, so the reset tests expect a status as
// well. At 900 s, subtracting a few seconds never gives 0, the stamp value for "never received".
constexpr int64_t kGpsFilterNowUs = 900'000'000;

// Appends n readings and points newest, previous and third at the last three.
void gps_filter_add_readings(GpsFilter& filter, int n) {
  // A new filter and one whose queue was freed both hold a null queue, so the helper makes one
  // only then and otherwise appends.
  if (filter.readings == nullptr) filter.readings = std::make_unique<GpsReadingQueue>();
  // Oldest first, 100 ms apart and ending 100 ms before now: with n = 3 the readings are 300, 200
  // and 100 ms old.
  for (int i = 0; i < n; ++i) filter.readings->push_back().clock_us = kGpsFilterNowUs - 100'000 * (n - i);
  const std::size_t size = filter.readings->size();
  // Taken after all pushes, so the pointers name the final readings. The queue must hold at least
  // one, because size - 1 is unsigned and would wrap at 0.
  filter.newest = &(*filter.readings)[size - 1];
  filter.previous = size > 1 ? &(*filter.readings)[size - 2] : nullptr;
  filter.third = size > 2 ? &(*filter.readings)[size - 3] : nullptr;
}

// Every field that reset clears, set to something else.
void gps_filter_dirty_checks(GpsFilter& filter) {
  filter.record_flags = 0x55;
  // Three different values, so each counter has to be cleared on its own account.
  filter.correction_runs = {7, 8, 9};
  filter.correction_active = 1;
  filter.hdop = 0.9f;
  filter.fix_quality = 4;
  // Reset leaves this field alone; the reset test expects 1.8 afterwards.
  filter.error_estimate = 1.8f;
  filter.accuracy_ok = 1;
  filter.fix_steady = 1;
  filter.validity_state = {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 1, 1};
  filter.point_valid = 1;
  filter.speed_source_valid = 1;
  filter.unusable_run = 3;
  filter.usable_run = 11;
  // The start value is 1, so here the spoiled value is 0. During a reset it also makes the status
  // step report an unusable GPS.
  filter.gps_valid = 0;
  filter.filtered_speed = 5.5f;
  filter.filtered_speed_previous = 5.4f;
  filter.alt_speed = 4.0f;
  filter.over_range = 1;
}

// Records of every kind half a second ago; a positive speed at the same time.
void gps_filter_recent_records(GpsFilter& filter) {
  // Half a second is well inside the 5 s limit, so with gps_valid at its start value the status
  // step finds nothing wrong.
  filter.time_kind1 = kGpsFilterNowUs - 500'000;
  filter.time_kind2 = kGpsFilterNowUs - 500'000;
  filter.time_kind10 = kGpsFilterNowUs - 500'000;
  filter.speed_time = kGpsFilterNowUs - 500'000;
}

using GpsFilterTest = CleanOptionsTest;

}  // namespace

TEST_F(GpsFilterTest, ANewFilterHasNoQueueAndItsStartValues) {
  const GpsFilter filter;
  EXPECT_EQ(filter.readings, nullptr);
  EXPECT_EQ(filter.newest, nullptr);
  EXPECT_EQ(filter.previous, nullptr);
  EXPECT_EQ(filter.third, nullptr);
  // A filter counts as valid before its first fix, and reset returns to the same value.
  EXPECT_EQ(filter.gps_valid, 1);
  EXPECT_EQ(filter.hdop, -1.0f);
  EXPECT_EQ(filter.alt_speed, -1.0f);
  EXPECT_EQ(filter.status, 0);
  // Zero stands for "no record yet": the status step reports no communication for it, not lost
  // communication.
  EXPECT_EQ(filter.time_kind1, 0);
  EXPECT_EQ(filter.accepted_time, 0);
}

TEST_F(GpsFilterTest, ClearingAFreshFilterClearsOnlyThePointersAndTheCorrectionWords) {
  GpsFilter filter;
  gps_filter_dirty_checks(filter);
  // A reading outside any queue makes the pointers non-null while the queue is still null, so
  // clearing them cannot depend on a queue being there.
  GpsReading outside;
  filter.newest = &outside;
  filter.previous = &outside;
  filter.third = &outside;
  // The argument 0 asks to keep the queue, 1 to free it. With no queue at all the call must still
  // clear the pointers and the correction fields.
  filter.clear_readings(0);
  EXPECT_EQ(filter.readings, nullptr);
  EXPECT_EQ(filter.newest, nullptr);
  EXPECT_EQ(filter.previous, nullptr);
  EXPECT_EQ(filter.third, nullptr);
  EXPECT_EQ(filter.correction_runs, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(filter.correction_active, 0);
  // The rest is kept.
  EXPECT_EQ(filter.record_flags, 0x55);
  EXPECT_EQ(filter.hdop, 0.9f);
  EXPECT_EQ(filter.gps_valid, 0);
  EXPECT_EQ(filter.usable_run, 11);
}

TEST_F(GpsFilterTest, ClearingWithoutFreeingKeepsAnEmptyQueue) {
  GpsFilter filter;
  gps_filter_add_readings(filter, 5);
  filter.clear_readings(0);
  // ASSERT ends the test here on a null queue, because the next line dereferences it.
  ASSERT_NE(filter.readings, nullptr);
  EXPECT_TRUE(filter.readings->empty());
  EXPECT_EQ(filter.newest, nullptr);
}

// Freeing the queue forgets it, so a second free, a reset and the
// destructor find no queue (ASan reports a second delete).
TEST_F(GpsFilterTest, FreeingTheQueueTwiceAndResettingIsHarmless) {
  GpsFilter filter;
  gps_filter_add_readings(filter, 3);
  filter.clear_readings(1);
  EXPECT_EQ(filter.readings, nullptr);
  // This call meets a null queue with freeing requested, and the reset after it meets the same
  // null queue without making a new one.
  filter.clear_readings(1);
  filter.reset(kGpsFilterNowUs);
  EXPECT_EQ(filter.readings, nullptr);
  gps_filter_add_readings(filter, 2);  // the processing makes a new queue
  // Exactly two: none of the three earlier readings came back with the new queue.
  EXPECT_EQ(filter.readings->size(), 2u);
}

TEST_F(GpsFilterTest, ResetEmptiesTheQueueAndRestartsTheChecksButKeepsTheTimeStamps) {
  GpsFilter filter;
  gps_filter_add_readings(filter, 60);
  gps_filter_recent_records(filter);
  // Each of these four stamps gets its own age, 400, 300, 200 and 100 ms, so a stamp copied into
  // the wrong field would show.
  filter.accepted_time = kGpsFilterNowUs - 400'000;
  filter.last_check_time = kGpsFilterNowUs - 300'000;
  filter.alt_speed_time = kGpsFilterNowUs - 200'000;
  filter.long_frame_time = kGpsFilterNowUs - 100'000;
  gps_filter_dirty_checks(filter);
  // The address is kept to show that reset empties this same queue object and does not replace it.
  const GpsReadingQueue* queue = filter.readings.get();

  filter.reset(kGpsFilterNowUs);

  EXPECT_EQ(filter.readings.get(), queue);
  EXPECT_TRUE(filter.readings->empty());
  EXPECT_EQ(filter.newest, nullptr);
  EXPECT_EQ(filter.previous, nullptr);
  EXPECT_EQ(filter.third, nullptr);
  EXPECT_EQ(filter.time_kind1, kGpsFilterNowUs - 500'000);
  EXPECT_EQ(filter.time_kind2, kGpsFilterNowUs - 500'000);
  EXPECT_EQ(filter.time_kind10, kGpsFilterNowUs - 500'000);
  EXPECT_EQ(filter.speed_time, kGpsFilterNowUs - 500'000);
  EXPECT_EQ(filter.accepted_time, kGpsFilterNowUs - 400'000);
  EXPECT_EQ(filter.last_check_time, kGpsFilterNowUs - 300'000);
  EXPECT_EQ(filter.alt_speed_time, kGpsFilterNowUs - 200'000);
  EXPECT_EQ(filter.long_frame_time, kGpsFilterNowUs - 100'000);
  // The status step ran before gps_valid came back: GPS not valid is
  // status 5 and record_flags 1.
  EXPECT_EQ(filter.status, GPS_STATUS_UNUSABLE);
  // The word was 0x55 before, so the exact value 1 shows that the status step writes the whole
  // word and does not merely set a bit.
  EXPECT_EQ(filter.record_flags, 1);
  EXPECT_EQ(filter.correction_runs, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(filter.correction_active, 0);
  EXPECT_EQ(filter.hdop, -1.0f);
  EXPECT_EQ(filter.fix_quality, 0);
  EXPECT_EQ(filter.error_estimate, 1.8f);  // left as it was
  EXPECT_EQ(filter.accuracy_ok, 0);
  EXPECT_EQ(filter.fix_steady, 0);
  EXPECT_EQ(filter.validity_state.distance_high, 0.0f);
  EXPECT_EQ(filter.validity_state.heading_high, 0.0f);
  EXPECT_EQ(filter.validity_state.heading_ok, 0);
  EXPECT_EQ(filter.validity_state.distance_ok, 0);
  EXPECT_EQ(filter.point_valid, 0);
  EXPECT_EQ(filter.speed_source_valid, 0);
  EXPECT_EQ(filter.unusable_run, 0);
  EXPECT_EQ(filter.usable_run, 0);
  // Restored after the status step, so status 5 and a valid GPS stand side by side until the next
  // status step judges again.
  EXPECT_EQ(filter.gps_valid, 1);
  EXPECT_EQ(filter.filtered_speed, 0.0f);
  EXPECT_EQ(filter.filtered_speed_previous, 0.0f);
  EXPECT_EQ(filter.alt_speed, -1.0f);
  EXPECT_EQ(filter.over_range, 0);
}

// The check fields are not spoiled here, so gps_valid stays 1 and the result depends on the time
// stamps alone.
TEST_F(GpsFilterTest, ResetJudgesTheStatusFromTheKeptTimeStamps) {
  struct Case {
    const char* name;
    int64_t time_kind1;
    int32_t status;
  };
  const Case cases[] = {
      {"no record of kind 1 ever", 0, GPS_STATUS_NO_COMMUNICATION},
      {"kind 1 more than 5 s old", kGpsFilterNowUs - 5'000'001, GPS_STATUS_COMMUNICATION_LOST},
      {"kind 1 recent", kGpsFilterNowUs - 1'000'000, GPS_STATUS_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    gps_filter_add_readings(filter, 4);
    gps_filter_recent_records(filter);
    // Must follow the helper, which would otherwise overwrite the case's stamp with a recent one.
    filter.time_kind1 = c.time_kind1;
    filter.reset(kGpsFilterNowUs);
    EXPECT_EQ(filter.status, c.status);
    EXPECT_EQ(filter.record_flags, 0);
  }
}

TEST_F(GpsFilterTest, StatusCodes) {
  // One microsecond past the limit. An age of exactly 5,000,000 us still counts as in time, so
  // kLimit gives GPS_STATUS_OK.
  constexpr int64_t kOld = kGpsFilterNowUs - 5'000'001;
  constexpr int64_t kLimit = kGpsFilterNowUs - 5'000'000;
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures. They can still use kOld and
    // kLimit because those are constexpr.
    void (*set)(GpsFilter&);
    int32_t status;
    // Listed apart from the status because the two are judged separately: correcting with 4 runs
    // gives status OK but flag 1.
    int32_t record_flags;
  };
  const Case cases[] = {
      {"no kind 1", [](GpsFilter& f) { f.time_kind1 = 0; }, GPS_STATUS_NO_COMMUNICATION, 0},
      {"kind 1 old", [](GpsFilter& f) { f.time_kind1 = kOld; }, GPS_STATUS_COMMUNICATION_LOST, 0},
      {"kind 1 exactly 5 s", [](GpsFilter& f) { f.time_kind1 = kLimit; }, GPS_STATUS_OK, 0},
      {"kind 1 in the future", [](GpsFilter& f) { f.time_kind1 = kGpsFilterNowUs + 9'000'000; }, GPS_STATUS_OK, 0},
      {"no kind 2", [](GpsFilter& f) { f.time_kind2 = 0; }, GPS_STATUS_NO_READINGS, 0},
      {"kind 2 old", [](GpsFilter& f) { f.time_kind2 = kOld; }, GPS_STATUS_READINGS_LOST, 0},
      {"speed old", [](GpsFilter& f) { f.speed_time = kOld; }, GPS_STATUS_READINGS_LOST, 0},
      {"no positive speed yet", [](GpsFilter& f) { f.speed_time = 0; }, GPS_STATUS_READINGS_LOST, 0},
      {"no kind 10", [](GpsFilter& f) { f.time_kind10 = 0; }, GPS_STATUS_NO_POSITION, 0},
      {"kind 10 old", [](GpsFilter& f) { f.time_kind10 = kOld; }, GPS_STATUS_POSITION_LOST, 0},
      {"GPS not valid", [](GpsFilter& f) { f.gps_valid = 0; }, GPS_STATUS_UNUSABLE, 1},
      {"correcting, 20 runs",
       [](GpsFilter& f) {
         // The third counter decides while a correction is active: 20 runs make the GPS unusable,
         // 5 to 19 give the correcting status, and fewer than 5 leave it OK.
         f.correction_active = 1;
         f.correction_runs[2] = 20;
       },
       GPS_STATUS_UNUSABLE, 1},
      {"correcting, 19 runs",
       [](GpsFilter& f) {
         f.correction_active = 1;
         f.correction_runs[2] = 19;
       },
       GPS_STATUS_CORRECTING, 1},
      {"correcting, 5 runs",
       [](GpsFilter& f) {
         f.correction_active = 1;
         f.correction_runs[2] = 5;
       },
       GPS_STATUS_CORRECTING, 1},
      {"correcting, 4 runs",
       [](GpsFilter& f) {
         f.correction_active = 1;
         // One run below the correcting range. The flag is still 1 because an active correction
         // sets it whatever the count.
         f.correction_runs[2] = 4;
       },
       GPS_STATUS_OK, 1},
      {"first two counters do not count",
       [](GpsFilter& f) {
         f.correction_active = 1;
         // Either value would be past the limit of 20 if it were counted, but the third counter is
         // still 0.
         f.correction_runs[0] = 30;
         f.correction_runs[1] = 30;
       },
       GPS_STATUS_OK, 1},
      {"runs without correction", [](GpsFilter& f) { f.correction_runs[2] = 30; }, GPS_STATUS_OK, 0},
      {"lost communication still flags an invalid GPS",
       [](GpsFilter& f) {
         // Lost communication takes precedence over an unusable GPS in the status, while gps_valid
         // still sets the flag.
         f.time_kind1 = kOld;
         f.gps_valid = 0;
       },
       GPS_STATUS_COMMUNICATION_LOST, 1},
      {"in order", [](GpsFilter&) {}, GPS_STATUS_OK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    gps_filter_recent_records(filter);
    // Applied over the recent stamps, so each case departs from a healthy filter only in what its
    // function sets.
    c.set(filter);
    filter.check_communication(kGpsFilterNowUs);
    EXPECT_EQ(filter.status, c.status);
    EXPECT_EQ(filter.record_flags, c.record_flags);
  }
}

TEST_F(GpsFilterTest, LostCommunicationAndReadingsAreLoggedWithTheirOptions) {
  struct Case {
    int* option;
    // A pointer to member lets each case choose which stamp is made too old.
    int64_t GpsFilter::*stamp;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {&opt::d_gps_popups, &GpsFilter::time_kind1, {"GPS communication lost\n"}},
      {&opt::d_detailed_log, &GpsFilter::time_kind2, {"GPS readings lost\n"}},
      {nullptr, &GpsFilter::time_kind1, {}},
  };
  for (const Case& c : cases) {
    // ScopedOption needs an int to set. The case without an option gets this dummy, so no log
    // option is switched on and no line may appear.
    int unused = 0;
    ScopedOption log(c.option != nullptr ? *c.option : unused, 1);
    GpsFilter filter;
    gps_filter_recent_records(filter);
    // 6 s is past the 5 s limit for either stamp.
    filter.*c.stamp = kGpsFilterNowUs - 6'000'000;
    filter.check_communication(kGpsFilterNowUs);
    // The whole list is compared, so an additional line fails the case as well as a missing one.
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

// The queue goes with the filter (LSan reports a leak, ASan a second delete).
TEST_F(GpsFilterTest, TheDestructorFreesTheQueue) {
  auto filter = std::make_unique<GpsFilter>();
  gps_filter_add_readings(*filter, 60);
  // The filter is destroyed here, with 60 readings still in its queue.
  filter = nullptr;
  // No object is left to inspect, so a fault shows only as a crash or a sanitizer report.
  SUCCEED();
}
