// The GGA, RMC, VTG and ZDA parsers and the GPS time.
#include "comm/gps/gps_time_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "comm/gps/gps_log.h"
#include "comm/gps/nmea_fields.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {

namespace {

constexpr std::size_t kGgaCommas = 10;
constexpr std::size_t kRmcCommas = 10;
constexpr std::size_t kVtgCommas = 8;
constexpr std::size_t kZdaCommas = 6;
constexpr std::size_t kTimeFieldMinLength = 6;
constexpr std::size_t kZdaTimeFieldMinLength = 5;
constexpr std::size_t kDateFieldLength = 6;
constexpr int kFirstDatedYear = 2001;
constexpr int kLastDatedYear = 2037;
constexpr int64_t kSecondsPerDay = 86'400;

// An RMC without a date has year 0 and fails this test, as does a two-digit year of 00, which
// becomes 2000; the caller then turns to the ZDA or the day count.
bool dated_year(int year) { return year >= kFirstDatedYear && year <= kLastDatedYear; }

}  // namespace

void GpsTimeState::forget_sentences() {
  last_gga_.clear();
  last_rmc_.clear();
  last_gga_hour_ = 0;
  last_rmc_hour_ = 0;
}

// Counts a day when the hour of a GGA or RMC falls, but only for the first kind to do so. If the
// GGA goes from 23 to 0 while the RMC is still at 23, the day grows; when the RMC follows, the
// GGA's 0 is no longer above its hour and nothing is added. Kinds with a rate of 0 have no say.
void GpsTimeState::check_midnight(const GgaData& gga, const RmcData& rmc, const ZdaData& zda) {
  const bool gga_rolled = gga.rate > 0 && gga.hour < last_gga_hour_ && (rmc.rate <= 0 || gga.hour < rmc.hour) &&
                          (zda.rate <= 0 || gga.hour < zda.hour);
  const bool rmc_rolled = rmc.rate > 0 && rmc.hour < last_rmc_hour_ && (gga.rate <= 0 || rmc.hour < gga.hour) &&
                          (zda.rate <= 0 || rmc.hour < zda.hour);
  if (gga_rolled || rmc_rolled) ++day_count_;
}

uint32_t GpsTimeState::epoch_seconds(int hour, int minute, int second, const RmcData& rmc, const ZdaData& zda) {
  // 01:02:03 gives 3 + 120 + 3600 = 3723. The 64-bit terms keep the sums below from overflowing
  // before the final cast.
  const int64_t time_of_day = second + 60 * int64_t{minute} + 3600 * int64_t{hour};
  int year = 0;
  int month = 0;
  int day = 0;
  int date_hour = 0;
  int date_minute = 0;
  if (dated_year(rmc.year)) {
    date_source_ = GPS_DATE_FROM_RMC;
    year = rmc.year, month = rmc.month, day = rmc.day, date_hour = rmc.hour, date_minute = rmc.minute;
  } else if (dated_year(zda.year)) {
    date_source_ = GPS_DATE_FROM_ZDA;
    year = zda.year, month = zda.month, day = zda.day, date_hour = zda.hour, date_minute = zda.minute;
  } else {
    date_source_ = GPS_DATE_NONE;
    // Without a usable date the unit's own day count supplies the day, which is why check_midnight
    // has to run before this method.
    return static_cast<uint32_t>(time_of_day + kSecondsPerDay * day_count_);
  }
  // Records hold months from 0, hence the + 1. A GGA of 00:00:00 dated by an RMC still at 23:59
  // first comes out as the start of the old day, and the step below adds the missing 86,400 s.
  int64_t seconds = Nmea::days_from_civil(year, month + 1, day) * kSecondsPerDay + time_of_day;
  // The date still names the day before midnight.
  if (hour == 0 && minute == 0 && date_hour == 23 && date_minute == 59) seconds += kSecondsPerDay;
  return static_cast<uint32_t>(seconds);
}

int GpsTimeState::parse_gga(int64_t& sentence_time, std::string_view sentence, GgaData& gga, RmcData& rmc, ZdaData& zda,
                            SatelliteWindow& window, bool use_gps_time) {
  // A repeat leaves the record, is_new and the satellite window untouched, so a sentence sent
  // twice is not counted twice.
  if (!last_gga_.empty() && last_gga_ == sentence) return 1;
  last_gga_.assign(sentence);
  Nmea::Fields fields;
  if (!fields.split(sentence, kGgaCommas)) {
    if (gps_log_on())
      debug_printf(DLOG_TS "Invalid GGA packet structure: %s\n", get_current_time_us(), std::string(sentence).c_str());
    return 0;
  }
  gga.fix_quality = Nmea::read_int(fields[6]);
  // The range keeps the window's average between 0 and 255, so the cast to uint8_t below loses
  // nothing.
  gga.satellites = std::clamp(Nmea::read_int(fields[7]), 0, 255);
  gga.hdop = Nmea::to_float(Nmea::read_double(fields[8]));
  gga.altitude = Nmea::to_float(Nmea::read_double(fields[9]));
  // Pushed before the time is checked, so a GGA refused for its time still moves the average.
  window.push(gga.satellites);
  gga.average_satellites = static_cast<uint8_t>(window.average());
  if (gga.fix_quality < 0 || gga.fix_quality > 5) gga.fix_quality = 0;
  gga.latitude = Nmea::read_coordinate(fields[2], fields[3], 'S');
  gga.longitude = Nmea::read_coordinate(fields[4], fields[5], 'W');

  if (fields[1].size() < kTimeFieldMinLength) {
    if (gps_log_on())
      debug_printf(DLOG_TS "Invalid GGA GPS time: %s\n", get_current_time_us(), std::string(fields[1]).c_str());
    // The position was already overwritten above; a flag left set by an earlier GGA would offer it
    // with the old time stamp.
    gga.is_new = 0;
    return 0;
  }
  const Nmea::TimeOfDay time = Nmea::read_time_of_day(fields[1]);
  gga.hour = time.hour, gga.minute = time.minute, gga.second = time.second, gga.microseconds = time.microseconds;
  // Needs the new hour in gga and the previous one in last_gga_hour_, so it runs after the time is
  // stored and before last_gga_hour_ is updated.
  check_midnight(gga, rmc, zda);
  gga.epoch_seconds = epoch_seconds(gga.hour, gga.minute, gga.second, rmc, zda);
  last_gga_hour_ = gga.hour;
  if (opt::d_gps) {
    debug_printf(DLOG_TS "GGA Time Debug: Time Field: %s, Usec: %u\n", get_current_time_us(),
                 std::string(fields[1]).c_str(), gga.microseconds);
  }

  // On success this also moves gga.gps_time to the new stamp. A refusal still returns 1, since the
  // fields themselves were good.
  if (check_spacing(gga.gps_time, gga.epoch_seconds, gga.microseconds, gga.latitude, gga.longitude, gga.rate) == 0) {
    gga.is_new = 0;
    if (gps_log_on()) {
      debug_printf(DLOG_TS "Invalid GGA packet timestamp - packet spacing too close\n", get_current_time_us());
    }
    return 1;
  }
  gga.is_new = 1;
  if (use_gps_time) sentence_time = gga.gps_time;
  gga.receive_time = sentence_time;
  return 1;
}

int GpsTimeState::parse_rmc(int64_t& sentence_time, std::string_view sentence, RmcData& rmc, GgaData& gga, ZdaData& zda,
                            bool use_gps_time) {
  if (!last_rmc_.empty() && last_rmc_ == sentence) return 1;
  last_rmc_.assign(sentence);
  Nmea::Fields fields;
  if (!fields.split(sentence, kRmcCommas)) {
    if (gps_log_on())
      debug_printf(DLOG_TS "Invalid RMC packet structure: %s\n", get_current_time_us(), std::string(sentence).c_str());
    return 0;
  }
  rmc.latitude = Nmea::read_coordinate(fields[3], fields[4], 'S');
  rmc.longitude = Nmea::read_coordinate(fields[5], fields[6], 'W');
  rmc.course = Nmea::to_float(Nmea::read_double(fields[8]));
  // The sign is dropped; 10 knots become 11.507795 mph.
  rmc.speed = Nmea::to_float(std::fabs(Nmea::read_double(fields[7]) * kMphPerKnot));

  const std::string_view time_field = fields[1];
  const std::string_view date_field = fields[9];
  const bool dated = date_field.size() == kDateFieldLength;
  const int month = dated ? Nmea::read_int(date_field.substr(2, 2)) : 0;
  // month stays 0 for a date of the wrong length, so such a date fails. An empty date passes,
  // because the time of day is still usable.
  const bool date_ok = date_field.empty() || (dated && month >= 1 && month <= 12);
  if (time_field.size() < kTimeFieldMinLength || !date_ok) {
    if (gps_log_on()) {
      debug_printf(DLOG_TS "Invalid RMC GPS date/time: %s %s\n", get_current_time_us(), std::string(time_field).c_str(),
                   std::string(date_field).c_str());
    }
    rmc.is_new = 0;
    return 0;
  }
  if (date_field.empty()) {
    // Clearing the year keeps an old date from being applied to this sentence.
    rmc.year = 0, rmc.month = 0, rmc.day = 0;
  } else {
    // "150324" becomes year 2024, month 2 (March, counted from 0) and day 15.
    rmc.year = 2000 + Nmea::read_int(date_field.substr(4, 2));
    rmc.month = month - 1;
    rmc.day = Nmea::read_int(date_field.substr(0, 2));
  }

  const Nmea::TimeOfDay time = Nmea::read_time_of_day(time_field);
  rmc.hour = time.hour, rmc.minute = time.minute, rmc.second = time.second, rmc.microseconds = time.microseconds;
  // Saved before epoch_seconds is replaced; the comparison below detects a repeated whole second
  // with it.
  rmc.previous_epoch_seconds = rmc.epoch_seconds;
  check_midnight(gga, rmc, zda);
  rmc.epoch_seconds = epoch_seconds(rmc.hour, rmc.minute, rmc.second, rmc, zda);
  last_rmc_hour_ = rmc.hour;

  // Receivers that stamp whole seconds more often than once a second.
  if (rmc.epoch_seconds == rmc.previous_epoch_seconds && rmc.microseconds == 0 && rmc.rate > 1) {
    // At a rate of 5, stamps repeating the same second get 200,000, 400,000, 600,000 and 800,000
    // us. A sixth one would reach 1,000,000 and keeps 0, so the fraction does not spill into the
    // next second.
    rmc_subsecond_us_ += static_cast<uint32_t>(1'000'000 / rmc.rate);
    if (rmc_subsecond_us_ < 1'000'000) rmc.microseconds = rmc_subsecond_us_;
  } else {
    rmc_subsecond_us_ = 0;
  }

  if (check_spacing(rmc.gps_time, rmc.epoch_seconds, rmc.microseconds, rmc.latitude, rmc.longitude, rmc.rate) == 0) {
    rmc.is_new = 0;
    if (gps_log_on()) {
      debug_printf(DLOG_TS "Invalid RMC packet timestamp - packet spacing too close\n", get_current_time_us());
    }
    return 1;
  }
  rmc.is_new = 1;
  // Replaces the caller's time as well, so this has to come before receive_time is taken from it.
  if (use_gps_time) sentence_time = rmc.gps_time;
  rmc.receive_time = sentence_time;
  return 1;
}

int GpsTimeState::parse_zda(std::string_view sentence, ZdaData& zda, RmcData& rmc, GgaData& gga) {
  Nmea::Fields fields;
  // The length of fields[1] is looked at only after a successful split.
  const bool ok = fields.split(sentence, kZdaCommas) && fields[1].size() >= kZdaTimeFieldMinLength;
  const int month = ok ? Nmea::read_int(fields[3]) : 0;
  if (!ok || month < 1 || month > 12) {
    if (gps_log_on())
      debug_printf(DLOG_TS "Invalid ZDA packet structure: %s\n", get_current_time_us(), std::string(sentence).c_str());
    return 0;
  }
  zda.day = Nmea::read_int(fields[2]);
  zda.month = month - 1;
  zda.year = Nmea::read_int(fields[4]);
  const Nmea::TimeOfDay time = Nmea::read_time_of_day(fields[1]);
  // The hour and minute are kept with the date because epoch_seconds uses them to tell a date from
  // just before midnight.
  zda.hour = time.hour, zda.minute = time.minute, zda.second = time.second;
  zda.microseconds = static_cast<int>(time.microseconds);
  check_midnight(gga, rmc, zda);
  return 1;
}

int parse_vtg(int64_t sentence_time, std::string_view sentence, VtgData& vtg) {
  Nmea::Fields fields;
  if (!fields.split(sentence, kVtgCommas)) return 0;
  vtg.track_true = Nmea::to_float(Nmea::read_double(fields[1]));
  vtg.track_magnetic = Nmea::to_float(Nmea::read_double(fields[3]));
  const double knots = std::fabs(Nmea::read_double(fields[5]));
  const double kmh = std::fabs(Nmea::read_double(fields[7]));
  vtg.knots = Nmea::to_float(knots);
  vtg.kmh = Nmea::to_float(kmh);
  // Knots are preferred; with knots at 0 the km/h field is used, so 20 km/h gives 12.427424 mph.
  vtg.mph = Nmea::to_float(knots > 0.0 ? knots * kMphPerKnot : kmh * kMphPerKmh);
  vtg.is_new = 1;
  vtg.receive_time = sentence_time;
  return 1;
}

int check_spacing(int64_t& last_time, uint32_t epoch_seconds, uint32_t microseconds, double& latitude,
                  double& longitude, int rate) {
  if (latitude > -0.01 && latitude < 0.01 && longitude > -0.01 && longitude < 0.01) {
    latitude = 0.0;
    longitude = 0.0;
  }
  // Widened before the multiplication, since the product does not fit in 32 bits.
  const int64_t t = int64_t{epoch_seconds} * 1'000'000 + microseconds;
  if (rate > 0) {
    const int64_t nominal = 1'000'000 / rate;
    const int64_t d = t - last_time;
    // At rate 1 a gap of 400,000 us is below half the period and is refused. At rate 10 the floor
    // decides: 100,000 us after the last accepted stamp is refused, 200,000 us is taken. A
    // negative gap passes, so a clock that steps back does not block the sentences that follow.
    if (d >= 0 && (d < nominal / 2 || d < kMinSentenceSpacingUs)) {
      if (gps_log_on()) {
        debug_printf(DLOG_TS "GPS Parser Error: packets spacing = %" PRId64 ", nominal = %" PRId64 "\n",
                     get_current_time_us(), d, nominal);
      }
      return 0;
    }
  }
  // Not reached on a refusal, so the next gap is still measured from the last accepted stamp.
  last_time = t;
  return 1;
}

}  // namespace Comm
