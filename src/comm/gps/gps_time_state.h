// The NMEA parsers of GGA, RMC, VTG and ZDA sentences and the GPS time of
// one unit: the receivers' time of day becomes microseconds since
// 1970-01-01 UTC, dated by the RMC or ZDA date (years 2001 to 2037) or by
// the unit's day count, which grows at midnight. A sentence that follows
// the last accepted one of its kind too closely keeps its fields but not
// its time stamp. Every parser takes the sentence as framed (from '$',
// checksum and all).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comm/gps/gps_records.h"

namespace Comm {

// Where the date of the GPS time came from.
enum GpsDateSource : int {
  GPS_DATE_FROM_RMC = 4,
  GPS_DATE_FROM_ZDA = 8,
  GPS_DATE_NONE = 10,
};

inline constexpr double kMphPerKnot = 1.1507795;
inline constexpr double kMphPerKmh = 0.6213712;
// Sentences of one kind closer than this are refused, whatever the rate.
inline constexpr int64_t kMinSentenceSpacingUs = 199'000;

class GpsTimeState {
 public:
  // day_count: days since 1970-01-01 of the current UTC day.
  explicit GpsTimeState(int day_count) : day_count_(day_count) {}

  // 1 when the sentence repeats the last GGA or its fields were taken (its
  // time stamp accepted or not); 0 for a wrong structure or time. An
  // accepted time stamp makes the GGA new with sentence_time as its receive
  // time (the GPS time instead, which also replaces sentence_time, when
  // use_gps_time is set).
  int parse_gga(int64_t& sentence_time, std::string_view sentence, GgaData& gga, RmcData& rmc, ZdaData& zda,
                SatelliteWindow& window, bool use_gps_time);
  // As parse_gga; a month outside 01 to 12 is refused.
  int parse_rmc(int64_t& sentence_time, std::string_view sentence, RmcData& rmc, GgaData& gga, ZdaData& zda,
                bool use_gps_time);
  // 1 when the fields were taken; a month outside 01 to 12 is refused.
  int parse_zda(std::string_view sentence, ZdaData& zda, RmcData& rmc, GgaData& gga);

  // Forgets the last sentences and hours (a restarted or changed source).
  void forget_sentences();

  int day_count() const { return day_count_; }
  void set_day_count(int days) { day_count_ = days; }
  int date_source() const { return date_source_; }

 private:
  void check_midnight(const GgaData& gga, const RmcData& rmc, const ZdaData& zda);
  uint32_t epoch_seconds(int hour, int minute, int second, const RmcData& rmc, const ZdaData& zda);

  std::string last_gga_;
  std::string last_rmc_;
  int last_gga_hour_ = 0;
  int last_rmc_hour_ = 0;
  int day_count_;
  int date_source_ = GPS_DATE_NONE;
  uint32_t rmc_subsecond_us_ = 0;  // made-up fractions of whole-second RMCs
};

// 1 when the fields were taken (the VTG becomes new, received at
// sentence_time); 0 for a wrong structure.
int parse_vtg(int64_t sentence_time, std::string_view sentence, VtgData& vtg);

// Accepts (1) a time stamp at least the spacing floor and half the nominal
// period after last_time, or any at a rate of 0 or earlier than last_time,
// and makes it last_time; refuses (0) others. A position within 0.01 degree
// of 0, 0 becomes exactly 0, 0.
int check_spacing(int64_t& last_time, uint32_t epoch_seconds, uint32_t microseconds, double& latitude,
                  double& longitude, int rate);

}  // namespace Comm
