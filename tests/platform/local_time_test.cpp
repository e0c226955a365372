// Local time in the zone set for the program.
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr std::time_t kJanuaryNoonUtc = 1800014400;  // 2027-01-15 12:00:00 UTC
constexpr std::time_t kJulyNoonUtc = 1815652800;     // 2027-07-15 12:00:00 UTC

class LocalTimeTest : public ::testing::Test {
 protected:
  // The zone holds for the whole program, so it is reset after each test, also when an ASSERT has
  // ended the test early.
  ~LocalTimeTest() override { set_local_time_zone(""); }
};

// Takes the calendar's year and month and converts them to tm's years since 1900 and months from
// 0. Values out of range pass unchecked, which the carrying test uses. An isdst of -1 leaves it to
// the zone whether daylight time applies.
std::tm wall(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return local;
}

TEST_F(LocalTimeTest, AnInstantReadsInTheZoneSet) {
  // The cases cover offsets on both sides of UTC, daylight time and a change of day: noon UTC on
  // Friday the 15th is 01:00 on Saturday the 16th in Auckland, 13 hours ahead. Weekdays count from
  // Sunday as 0.
  const struct {
    const char* zone;
    std::time_t instant;
    int day, hour, wday, isdst;
    long offset;
  } cases[] = {
      {"America/Chicago", kJanuaryNoonUtc, 15, 6, 5, 0, -6 * 3600},
      {"Europe/Berlin", kJanuaryNoonUtc, 15, 13, 5, 0, 3600},
      {"America/Chicago", kJulyNoonUtc, 15, 7, 4, 1, -5 * 3600},
      {"Pacific/Auckland", kJanuaryNoonUtc, 16, 1, 6, 1, 13 * 3600},
      {"UTC", kJanuaryNoonUtc, 15, 12, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    ASSERT_TRUE(set_local_time_zone(c.zone));
    std::tm local{};
    ASSERT_TRUE(local_time(c.instant, &local));
    EXPECT_EQ(local.tm_year, 127);
    EXPECT_EQ(local.tm_mday, c.day);
    EXPECT_EQ(local.tm_hour, c.hour);
    EXPECT_EQ(local.tm_min, 0);
    EXPECT_EQ(local.tm_wday, c.wday);
    EXPECT_EQ(local.tm_isdst, c.isdst);
    EXPECT_EQ(local.tm_gmtoff, c.offset);
    // The way back must give the same instant, so each case tests both directions.
    EXPECT_EQ(local_time_value(local), c.instant);
  }
}

TEST_F(LocalTimeTest, AWallTimeIsTheInstantOfTheZoneAndCarriesOverAsMktimeDoes) {
  ASSERT_TRUE(set_local_time_zone("America/Chicago"));
  EXPECT_EQ(local_time_value(wall(2027, 1, 15, 6, 0, 0)), kJanuaryNoonUtc);
  // Month 13 becomes tm_mon 12, one past December, and so January of 2027.
  EXPECT_EQ(local_time_value(wall(2026, 13, 15, 6, 0, 0)), kJanuaryNoonUtc);   // month 13
  EXPECT_EQ(local_time_value(wall(2027, 1, 14, 30, 0, 0)), kJanuaryNoonUtc);   // hour 30
  // Day 0 of February is January 31, so day -16 is 16 days earlier, January 15.
  EXPECT_EQ(local_time_value(wall(2027, 2, -16, 6, 0, 0)), kJanuaryNoonUtc);   // day before the 1st
  EXPECT_EQ(local_time_value(wall(2027, 1, 15, 5, 59, 60)), kJanuaryNoonUtc);  // second 60
  EXPECT_EQ(local_time_value(wall(2027, 7, 15, 7, 0, 0)), kJulyNoonUtc);       // daylight time
  ASSERT_TRUE(set_local_time_zone("Europe/Berlin"));
  EXPECT_EQ(local_time_value(wall(2027, 1, 15, 13, 0, 0)), kJanuaryNoonUtc);
}

TEST_F(LocalTimeTest, AnUnknownZoneLeavesTheSystemsZone) {
  // A known zone is set first, so that the failed call is seen to drop it instead of keeping it;
  // on a host that is itself on Berlin time the two cannot be told apart.
  ASSERT_TRUE(set_local_time_zone("Europe/Berlin"));
  EXPECT_FALSE(set_local_time_zone("Nowhere/Atlantis"));
  std::tm ours{};
  std::tm system{};
  ASSERT_TRUE(local_time(kJanuaryNoonUtc, &ours));
  ASSERT_NE(localtime_r(&kJanuaryNoonUtc, &system), nullptr);
  EXPECT_EQ(ours.tm_hour, system.tm_hour);
  EXPECT_EQ(ours.tm_gmtoff, system.tm_gmtoff);
}

TEST_F(LocalTimeTest, CtimeTextIsThatOfTheZone) {
  ASSERT_TRUE(set_local_time_zone("America/Chicago"));
  EXPECT_EQ(local_ctime_text(kJanuaryNoonUtc), "Fri Jan 15 06:00:00 2027\n");
  ASSERT_TRUE(set_local_time_zone("Europe/Berlin"));
  // 17 days after January 15 is February 1. The day is padded to two places with a blank, hence
  // the double space, and the line feed belongs to the text.
  EXPECT_EQ(local_ctime_text(kJanuaryNoonUtc + 86400 * 17), "Mon Feb  1 13:00:00 2027\n");
}

TEST_F(LocalTimeTest, ReadersOnOtherThreadsSeeOneZoneOrTheOtherWhileItChanges) {
  ASSERT_TRUE(set_local_time_zone("America/Chicago"));
  std::atomic<bool> done{false};
  // The reader only counts its misses, and the test checks the count after the join. Hour 6 is
  // Chicago and 13 is Berlin; any other hour would mean a zone read half changed.
  std::atomic<int> odd{0};
  std::thread reader([&] {
    while (!done) {
      std::tm local{};
      if (!local_time(kJanuaryNoonUtc, &local) || (local.tm_hour != 6 && local.tm_hour != 13)) ++odd;
    }
  });
  for (int i = 0; i < 2000; ++i) set_local_time_zone(i % 2 == 0 ? "America/Chicago" : "Europe/Berlin");
  done = true;
  reader.join();
  EXPECT_EQ(odd, 0);
}

}  // namespace
