// How much of a GPS line's capacity the receiver uses: the chunks of the
// last 5 s (at most 50), their byte sum and the share of the line rate they
// fill; and the DC packets of the GPS screens: the statistics report and
// the sentences of a snapshot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "comm/gps/sentence_rates.h"

namespace Comm {

inline constexpr int64_t kLineStatsWindowUs = 5'000'000;
inline constexpr std::size_t kLineStatsMaxChunks = 50;

class GpsLineStats {
 public:
  // Notes a chunk of length bytes received at now on a line of line_rate
  // bits per second (0: unknown or simulated); every tenth measurement is
  // logged under d_gps.
  void count_chunk(std::size_t length, int64_t now, int line_rate);
  // Percent of the line's capacity (a tenth of its bit rate in bytes per
  // second) the chunks filled; 0 with fewer than two chunks or no rate.
  int utilisation() const { return utilisation_; }
  double byte_sum() const { return byte_sum_; }

 private:
  struct Chunk {
    int64_t time;
    std::size_t length;
  };
  std::deque<Chunk> chunks_;
  double byte_sum_ = 0.0;
  int utilisation_ = 0;
  int measurements_ = 0;
};

// DC_PACKET_TYPE_GPS_COMM_STATS: the header, the utilisation (int32) and
// the rate of each sentence kind (one byte each).
inline constexpr std::size_t kDcGpsCommStatsBodySize = 16 + 4 + kGpsSentenceKinds;
std::array<uint8_t, kDcGpsCommStatsBodySize> make_dc_gps_comm_stats_body(
    int64_t now_us, int utilisation, const std::array<uint8_t, kGpsSentenceKinds>& rates);

// DC_PACKET_TYPE_RAW_GPS_DATA: the header, the text's length (int32), the
// end flag (int32, 1 on the one packet that ends a snapshot, which has no
// text) and the text.
inline constexpr std::size_t kDcRawGpsHeaderSize = 16 + 4 + 4;
std::vector<uint8_t> make_dc_raw_gps_body(int64_t now_us, std::string_view text, bool end);

}  // namespace Comm
