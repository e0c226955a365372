/*
 * Splits a microsecond time into a date text and a time text, once for the start and, when the
 * entry has ended, once for the end.
 */
#include "syslog/event_times.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "i18n/language.h"
#include "platform/local_time.h"

namespace {

void set_texts(int64_t time_us, bool absolute_valid, std::string& date, std::string& time) {
  const int64_t seconds = time_us / 1'000'000;
  char text[64] = "";
  if (absolute_valid) {
    const auto calendar_seconds = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    // A failed conversion leaves both texts as they came in, here empty.
    if (!local_time(calendar_seconds, &calendar)) return;
    // strftime returns 0 when the text does not fit and leaves the buffer's contents unspecified,
    // so the buffer is not read then.
    date = std::strftime(text, sizeof text, "%b %d %Y", &calendar) > 0 ? text : "";
    time = std::strftime(text, sizeof text, "%H:%M:%S", &calendar) > 0 ? text : "";
  } else {
    date = translate("Startup +");
    // Hours are not wrapped into days: 3725 s gives 01:02:05 and 360'000 s gives 100:00:00.
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    time = text;
  }
  if (date.size() > kSyslogTimeTextMax) date.resize(kSyslogTimeTextMax);
  if (time.size() > kSyslogTimeTextMax) time.resize(kSyslogTimeTextMax);
}

}  // namespace

SyslogTimeTexts syslog_format_times(const SyslogEventRecord& record) {
  SyslogTimeTexts texts;
  set_texts(record.start_time_absolute, record.start_absolute_valid, texts.start_date, texts.start_time);
  if (!record.active) set_texts(record.end_time_absolute, record.end_absolute_valid, texts.end_date, texts.end_time);
  return texts;
}
