// What the row status sets share: their row count, the debug-log line
// that lists the rows of a report, and the post of its fixed-size packet.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comm/link/dc_post.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Comm {

// The planter's row count as the sets use it: num_rows, at most 54.
int configured_row_count(const veltrin::config::PlanterConfig& config);

// One debug-log line, built row by row, while d_srm or d_detailed_log is
// on; otherwise every call does nothing.
class StatusLine {
 public:
  explicit StatusLine(const char* title);

  bool active() const { return active_; }
  [[gnu::format(printf, 2, 3)]] void append(const char* format, ...);
  // Queues the line.
  void write() const;

 private:
  bool active_;
  std::string text_;
};

// Posts a packet struct as its body.
template <typename Packet>
bool post_packet(DcPoster& poster, const Packet& packet) {
  return poster.post(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&packet), sizeof packet));
}

}  // namespace Comm
