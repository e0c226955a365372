/*
 * Converts between Unix seconds and broken-down local time with GLib's time zones, leaving the C
 * library's zone alone. The only shared state is the zone pointer and its mutex. Each conversion
 * takes its own reference through current_zone(), so the zone can be replaced while another thread
 * is still converting with the old one. local_ctime_text() formats what local_time() yields;
 * local_time_value() goes the other way, doing the calendar sums itself and asking GLib only for
 * the zone's offset.
 */
#include "platform/local_time.h"

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace {

std::mutex zone_mutex;
GTimeZone* zone = nullptr;  // guarded by zone_mutex; the system's when null

// A reference to the zone in force, for the caller to release.
GTimeZone* current_zone() {
  {
    // The reference is taken under the lock; otherwise set_local_time_zone() could release the
    // last one between the test and the ref.
    std::lock_guard lock(zone_mutex);
    if (zone != nullptr) return g_time_zone_ref(zone);
  }
  return g_time_zone_new_local();
}

}  // namespace

bool set_local_time_zone(const std::string& name) {
  // GLib answers null for an unknown identifier, so "" and an unknown name both store null, which
  // current_zone() reads as the system's zone.
  GTimeZone* named = name.empty() ? nullptr : g_time_zone_new_identifier(name.c_str());
  GTimeZone* previous = nullptr;
  {
    std::lock_guard lock(zone_mutex);
    previous = zone;
    zone = named;
  }
  // Once swapped out, the old zone cannot be reached by new callers, and running conversions hold
  // references of their own, so this needs no lock.
  if (previous != nullptr) g_time_zone_unref(previous);
  return named != nullptr || name.empty();
}

bool local_time(std::time_t seconds, std::tm* local) {
  GTimeZone* in_force = current_zone();
  GDateTime* utc = g_date_time_new_from_unix_utc(static_cast<gint64>(seconds));
  // Either step yields null for a moment GDateTime cannot hold; *local is written only after both
  // have succeeded.
  GDateTime* moment = utc != nullptr ? g_date_time_to_timezone(utc, in_force) : nullptr;
  if (utc != nullptr) g_date_time_unref(utc);
  g_time_zone_unref(in_force);
  if (moment == nullptr) return false;
  std::tm out{};
  // struct tm counts years from 1900 and both months and days of the year from 0, where GLib
  // starts at 1.
  out.tm_year = g_date_time_get_year(moment) - 1900;
  out.tm_mon = g_date_time_get_month(moment) - 1;
  out.tm_mday = g_date_time_get_day_of_month(moment);
  out.tm_hour = g_date_time_get_hour(moment);
  out.tm_min = g_date_time_get_minute(moment);
  out.tm_sec = g_date_time_get_second(moment);
  out.tm_wday = g_date_time_get_day_of_week(moment) % 7;  // 7 is Sunday
  out.tm_yday = g_date_time_get_day_of_year(moment) - 1;
  out.tm_isdst = g_date_time_is_daylight_savings(moment) ? 1 : 0;
  out.tm_gmtoff = static_cast<long>(g_date_time_get_utc_offset(moment) / G_TIME_SPAN_SECOND);
  g_date_time_unref(moment);
  *local = out;
  return true;
}

std::time_t local_time_value(const std::tm& local) {
  // The wall time as seconds since 1970 on a zone-free calendar, the
  // fields carried over as mktime does; then the zone's offset there.
  const int64_t months = (static_cast<int64_t>(local.tm_year) + 1900) * 12 + local.tm_mon;
  // Rounds down for negative totals too, so the month stays in 1 to 12. With tm_year 70 and tm_mon
  // -1, months is 23639, giving year 1969 and month 12.
  const int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  const auto month = static_cast<unsigned>(months - year * 12 + 1);
  const std::chrono::year_month_day first{std::chrono::year{static_cast<int>(year)}, std::chrono::month{month},
                                          std::chrono::day{1}};
  if (!first.ok()) return -1;
  // The day is added as a plain count, so January 32 of 1970 becomes day 31, which is February 1.
  const int64_t days = std::chrono::sys_days{first}.time_since_epoch().count() + local.tm_mday - 1;
  gint64 instant = days * 86400 + static_cast<int64_t>(local.tm_hour) * 3600 + static_cast<int64_t>(local.tm_min) * 60 +
                   local.tm_sec;
  GTimeZone* in_force = current_zone();
  // The isdst flag picks between the two readings of an hour that occurs twice. GLib may also move
  // instant when the wall time falls in a gap, so the offset is looked up afterwards.
  const gint interval =
      g_time_zone_adjust_time(in_force, local.tm_isdst > 0 ? G_TIME_TYPE_DAYLIGHT : G_TIME_TYPE_STANDARD, &instant);
  // Offsets are positive east of UTC: 01:00 on 1 January 1970 at UTC+1 is 3600 - 3600 = 0.
  instant -= g_time_zone_get_offset(in_force, interval);
  g_time_zone_unref(in_force);
  return static_cast<std::time_t>(instant);
}

std::string local_ctime_text(std::time_t seconds) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  if (!local_time(seconds, &local)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", kDays[local.tm_wday], kMonths[local.tm_mon],
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
  return text;
}
