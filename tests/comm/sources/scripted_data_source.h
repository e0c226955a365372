// A data source whose reads are scripted and whose writes are recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "comm/sources/data_source.h"

class ScriptedDataSource final : public Comm::DataSource {
 public:
  // A later read returns these bytes (cut to the buffer).
  void add_read(std::vector<uint8_t> bytes) { reads_.push_back({std::move(bytes), 0}); }
  // A later read returns result and copies nothing (0 or a failure).
  void add_result(int result) { reads_.push_back({{}, result}); }
  // Writes accept at most this many bytes.
  void accept_at_most(std::size_t count) { write_limit_ = count; }

  int read(std::span<uint8_t> buffer) override {
    if (reads_.empty()) return 0;
    const Read next = std::move(reads_.front());
    reads_.pop_front();
    if (next.bytes.empty()) return next.result;
    const std::size_t count = std::min(next.bytes.size(), buffer.size());
    std::copy_n(next.bytes.begin(), count, buffer.begin());
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    const std::size_t count = std::min(bytes.size(), write_limit_);
    written.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
  }
  bool get_handle(int& handle) override {
    handle = 7;
    return true;
  }
  bool get_baud_rate(int& bits_per_second) override {
    bits_per_second = 4800;
    return true;
  }

  std::vector<std::vector<uint8_t>> written;

 private:
  struct Read {
    std::vector<uint8_t> bytes;
    int result;
  };
  std::deque<Read> reads_;
  std::size_t write_limit_ = SIZE_MAX;
};
