// Tests of format_utc_time and format_iso8601_utc.
#include "util/utc_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(UtcTimeTest, Formats) {
  struct Case {
    const char* format;
    int64_t time_us;
    std::string text;
  };
  const Case cases[] = {
      {"%S.%f", 1500, "00.1"},
      {"%S.%f", 1000999000, "40.999"},
      {"%S.%f", 999, "00.0"},
      {"%Y-%m-%d %H:%M:%S", 1500000000123456, "2017-07-14 02:40:00"},
      {"%f ms", 1500000000123456, "123 ms"},
      {"100%% at %H", 3600000000, "100% at 01"},
      {"plain text", 0, "plain text"},
      {"", 42, ""},
      {"trailing %", 0, "trailing %"},
      {"%S.%f", -1500, "59.998"},  // before 1970: the remainder stays positive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(format_utc_time(c.format, c.time_us), c.text);
  }
}

TEST(UtcTimeTest, LongAndUnconvertibleInput) {
  // Each conversion is limited, the whole text is not.
  std::string format;
  for (int i = 0; i < 200; ++i) format += "%c|";
  EXPECT_GT(format_utc_time(format, 0).size(), 200u * 10);
  // The extremes of the input still convert.
  EXPECT_EQ(format_utc_time("%Y", INT64_MAX), "294247");
  EXPECT_EQ(format_utc_time("%f", INT64_MIN), "224");
}

TEST(UtcTimeTest, Iso8601) {
  struct Case {
    int64_t time_us;
    std::string text;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {1500000000000000, "2017-07-14T02:40:00Z"},  // whole seconds: no fraction
      {1500000000123456, "2017-07-14T02:40:00.123456Z"},
      {1500000000000001, "2017-07-14T02:40:00.000001Z"},  // leading zeros kept
      {-1, "1969-12-31T23:59:59.999999Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time_us);
    EXPECT_EQ(format_iso8601_utc(c.time_us), c.text);
  }
}
