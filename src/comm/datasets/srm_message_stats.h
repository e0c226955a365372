// The row modules' message rates: per module index the receive times of the
// bootloader identify message and the first down-force monitor message over
// the last 30 seconds, posted once a second as messages per second x 100.
// Data communication thread only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

namespace Comm {

class DcPoster;

class SrmMessageStats {
 public:
  static constexpr int kModules = 55;
  static constexpr int kFirstAddress = 32;
  // PGN_BL_DU_Identify and PGN_SRM_KvMonitor.
  static constexpr uint32_t kIdentifyPgn = 224;
  static constexpr uint32_t kKvMonitorPgn = 62112;
  static constexpr int64_t kWindowUs = 30'000'000;

  explicit SrmMessageStats(DcPoster& poster) : poster_(poster) {}

  // Counts a received message of a module at address 32 to 86 whose PGN is
  // one of the two; any other message is ignored.
  void record(int64_t time_usec, int source_address, uint32_t pgn);
  // Drops the times older than the window and posts the rates.
  void report(int64_t now_usec);

 private:
  static constexpr int kKinds = 2;

  DcPoster& poster_;
  std::array<std::array<std::deque<int64_t>, kKinds>, kModules> times_;
  // The receive time of the first message counted; 0 until then.
  int64_t start_time_us_ = 0;
};

// Messages per second x 100 of count messages over window_s seconds, rounded
// and capped at 65535; 0 when either is not positive.
uint16_t message_rate_x100(int64_t count, int64_t window_s);

}  // namespace Comm
