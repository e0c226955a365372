// A scripted receiver port and a record of what a GPS unit posts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "comm/gps/gps_output.h"
#include "comm/sources/data_source.h"

// Fakes for both sides of a GPS unit: a port that plays queued bytes and collects what is written
// to it, and an output that keeps each post in order. Tests queue text or a failure, run the unit,
// then compare the public records. Nothing here blocks or runs on a thread of its own.
class ScriptedGpsPort final : public Comm::CloseableDataSource {
 public:
  explicit ScriptedGpsPort(int bits_per_second = 0) : bits_per_second_(bits_per_second) {}

  // A later read returns this text (cut to the buffer; the rest follows).
  void add(const std::string& text) { pending_.insert(pending_.end(), text.begin(), text.end()); }
  void fail_next_read() { fail_ = true; }

  // Writes accept at most this many bytes each.
  void accept_at_most(std::size_t count) { write_limit_ = count; }

  bool open() override {
    ++opens;
    return true;
  }
  void close() override { ++closes; }
  int read(std::span<uint8_t> buffer) override {
    // The failure is used up by one read and leaves the queued bytes in place, so the next read
    // delivers them.
    if (fail_) {
      fail_ = false;
      return -1;
    }
    // An empty queue gives 0, which means no data yet, while -1 is kept for a failed read.
    const std::size_t count = std::min(buffer.size(), pending_.size());
    std::copy_n(pending_.begin(), count, buffer.begin());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    // A count below bytes.size() is a short write, and written receives just the accepted part.
    const std::size_t count = std::min(bytes.size(), write_limit_);
    written.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
  }
  bool get_baud_rate(int& bits_per_second) override {
    bits_per_second = bits_per_second_;
    // A rate of 0, the default, reports the line rate as unknown.
    return bits_per_second_ > 0;
  }

 private:
  int bits_per_second_;
  std::deque<uint8_t> pending_;
  bool fail_ = false;
  std::size_t write_limit_ = SIZE_MAX;

 public:
  std::string written;
  int opens = 0;
  int closes = 0;
};

class RecordingGpsOutput final : public Comm::GpsOutput {
 public:
  struct Post {
    int unit;
    int64_t now;
    Comm::GpsFix fix;
  };
  void post_fix(int unit, int64_t now_us, const Comm::GpsFix& fix) override { posts.push_back({unit, now_us, fix}); }
  void request_new_field(const std::string& name) override { new_fields.push_back(name); }
  // The body is copied because a span owns nothing and its bytes may be gone after the call.
  void post_dc_packet(std::span<const uint8_t> body) override { dc_packets.emplace_back(body.begin(), body.end()); }

  std::vector<Post> posts;
  std::vector<std::string> new_fields;
  std::vector<std::vector<uint8_t>> dc_packets;
};
