// A data source for tests and fuzz targets: each read hands out the next
// queued step, a chunk of bytes (over several reads when the caller's
// buffer is smaller) or a bare result; writes are recorded and accepted up
// to a settable count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "comm/sources/data_source.h"

class ScriptedSource final : public Comm::DataSource {
 public:
  void queue(std::vector<uint8_t> chunk) { steps_.push_back({std::move(chunk), 0, false}); }
  // The read that reaches this step returns result and hands out nothing.
  void queue_result(int result) { steps_.push_back({{}, result, true}); }

  int read(std::span<uint8_t> buffer) override {
    ++reads_;
    if (steps_.empty()) return 0;
    Step& step = steps_.front();
    if (step.is_result) {
      const int result = step.result;
      steps_.pop_front();
      return result;
    }
    const std::size_t count = std::min(step.bytes.size(), buffer.size());
    std::copy_n(step.bytes.begin(), count, buffer.begin());
    step.bytes.erase(step.bytes.begin(), step.bytes.begin() + static_cast<std::ptrdiff_t>(count));
    if (step.bytes.empty()) steps_.pop_front();
    return static_cast<int>(count);
  }

  int write(std::span<const uint8_t> bytes) override {
    writes_.emplace_back(bytes.begin(), bytes.end());
    if (write_limit_ < 0) return static_cast<int>(bytes.size());
    return static_cast<int>(std::min(bytes.size(), static_cast<std::size_t>(write_limit_)));
  }

  std::string describe() const override { return description_; }

  // Writes accept at most limit bytes; negative for no limit.
  void set_write_limit(int limit) { write_limit_ = limit; }
  void set_description(std::string text) { description_ = std::move(text); }
  const std::vector<std::vector<uint8_t>>& writes() const { return writes_; }
  bool drained() const { return steps_.empty(); }
  int reads() const { return reads_; }

 private:
  struct Step {
    std::vector<uint8_t> bytes;
    int result;
    bool is_result;
  };
  std::deque<Step> steps_;
  std::vector<std::vector<uint8_t>> writes_;
  int write_limit_ = -1;
  int reads_ = 0;
  std::string description_;
};
