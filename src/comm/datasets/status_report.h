// What the row status sets share: their row count, the debug-log line
// that lists the rows of a report, and the post of its fixed-size packet.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comm/datasets/data_set.h"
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

// Posts a table of every planter row as a Packet of the given type and
// time and writes its debug-log line under title: fill(packet, r) writes
// row r's entry, and list(line, r) appends each row below listed_rows.
template <typename Packet, typename Fill, typename List>
void post_row_table(DcPoster& poster, const char* title, int32_t type, int64_t now_usec, int listed_rows, Fill fill,
                    List list) {
  StatusLine text(title);
  Packet packet{};
  packet.header = {type, 0, now_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    fill(packet, r);
    if (r < listed_rows) list(text, r);
  }
  post_packet(poster, packet);
  text.write();
}

}  // namespace Comm
