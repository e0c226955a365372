// How often each NMEA sentence kind arrives: the arrival times of the last
// 5 s (at most 50 per kind) and the rate measured from them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "comm/gps/gps_records.h"

namespace Comm {

enum GpsSentenceKind : int {
  GPS_KIND_GGA = 0,
  GPS_KIND_GLL = 1,
  GPS_KIND_GSA = 2,
  GPS_KIND_GSV = 3,
  GPS_KIND_RMC = 4,
  GPS_KIND_VTG = 5,
  GPS_KIND_MSS = 6,
  GPS_KIND_ZDA = 8,
};
inline constexpr int kGpsSentenceKinds = 10;

inline constexpr int64_t kRateWindowUs = 5'000'000;
inline constexpr std::size_t kRateWindowMaxTimes = 50;

// The kind of a sentence starting "$GP" or "$GN" and the kind's letters;
// -1 for any other.
int gps_sentence_kind(std::string_view sentence);

class SentenceRates {
 public:
  // Notes the arrival of a sentence of a counted kind.
  void record_sentence(std::string_view sentence, int64_t now);
  // Ages every kind's times and measures its rate; simulated_line: no line
  // rate is known, so sentences stamped alike count as fast. Stores the
  // GGA, RMC, VTG and ZDA rates in their records.
  void update_rates(int64_t now, bool simulated_line, GgaData& gga, RmcData& rmc, VtgData& vtg, ZdaData& zda);
  uint8_t rate(int kind) const { return rates_[static_cast<std::size_t>(kind)]; }
  const std::array<uint8_t, kGpsSentenceKinds>& rates() const { return rates_; }
  void clear();

 private:
  std::array<std::deque<int64_t>, kGpsSentenceKinds> times_;
  std::array<uint8_t, kGpsSentenceKinds> rates_{};
};

}  // namespace Comm
