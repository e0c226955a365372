// The date and time texts of system log entries.
#include "syslog/event_times.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// The local time zone for the scope.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(SyslogTimeTextsTest, WallClockAndStartUpTimesOfEndedAndActiveEntries) {
  const ScopedTimeZone zone("UTC-2");  // two hours east of UTC
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    const char* name;
    int64_t time_us;
    bool absolute_valid;
    const char* date;
    const char* time;
  } cases[] = {
      {"wall clock", 1'700'000'000'400'000, true, "Nov 15 2023", "00:13:20"},
      {"since start-up", 3'725'999'999, false, "Startup +", "01:02:05"},
      {"over a day since start-up", 100 * 3'600'000'000LL, false, "Startup +", "100:00:00"},
      {"longest time since start-up", kMax, false, "Startup +", "2562047788:0"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SyslogEventRecord record;
    record.start_time_absolute = test.time_us;
    record.start_absolute_valid = test.absolute_valid;
    record.end_time_absolute = test.time_us;
    record.end_absolute_valid = test.absolute_valid;
    SyslogTimeTexts texts = syslog_format_times(record);
    EXPECT_EQ(texts.start_date, test.date);
    EXPECT_EQ(texts.start_time, test.time);
    EXPECT_EQ(texts.end_date, test.date);
    EXPECT_EQ(texts.end_time, test.time);

    record.active = true;
    texts = syslog_format_times(record);
    EXPECT_EQ(texts.start_time, test.time);
    EXPECT_EQ(texts.end_date, "");
    EXPECT_EQ(texts.end_time, "");
  }
}

TEST(SyslogTimeTextsTest, NoTextIsLongerThanTwelveCharacters) {
  for (const int64_t time_us : {std::numeric_limits<int64_t>::min(), int64_t{-1}, std::numeric_limits<int64_t>::max()}) {
    for (const bool valid : {false, true}) {
      SyslogEventRecord record;
      record.start_time_absolute = time_us;
      record.start_absolute_valid = valid;
      record.end_time_absolute = time_us;
      record.end_absolute_valid = valid;
      const SyslogTimeTexts texts = syslog_format_times(record);
      for (const std::string* text : {&texts.start_date, &texts.start_time, &texts.end_date, &texts.end_time}) {
        EXPECT_LE(text->size(), kSyslogTimeTextMax) << *text;
      }
    }
  }
}

}  // namespace
