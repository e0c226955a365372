// The recent history of one time-stamped measurement (the radar ground
// speed of the planter control thread) and its mean over a time interval.
// The window holds at most 100 samples and none older than 5 s before the
// newest push; its storage is made at the first push and freed by clear.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class TimedSampleWindow {
 public:
  static constexpr std::size_t kCapacity = 100;
  static constexpr int64_t kSpanUs = 5'000'000;

  // Appends the sample, then drops samples at the head while more than 100
  // are held or the head is more than 5 s older than time. A head newer
  // than time stays, and so does every sample behind it.
  void push(int64_t time_us, float value);
  // The mean of the samples later than from and not later than to, scanned
  // from the newest back to the first at or before from; 0.0 without any.
  double mean(int64_t from_us, int64_t to_us) const;
  // Drops every sample and frees the storage.
  void clear() { samples_.reset(); }

  bool has_queue() const { return samples_ != nullptr; }
  std::size_t size() const { return samples_ != nullptr ? samples_->count : 0; }

 private:
  struct Sample {
    int64_t time_us = 0;
    float value = 0.0f;
  };
  // Arrival order, oldest at head.
  struct Ring {
    std::array<Sample, kCapacity + 1> slots;
    std::size_t head = 0;
    std::size_t count = 0;
    const Sample& at(std::size_t index) const { return slots[(head + index) % slots.size()]; }
  };

  std::unique_ptr<Ring> samples_;
};
