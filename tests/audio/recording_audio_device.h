// The audio device of the tests. It notes in order what happened: device
// opens with their direction and format, mixer volumes, writes with their
// frame counts, closes, the capture's start and end, and the speaker
// switching. It keeps the bytes written, and the test sets what it
// reports: whether it opens, its frame bits and period, write results to
// give before the ordinary ones, whether it recovers, and what a capture
// returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_device.h"

class RecordingAudioDevice final : public AudioDevice {
 public:
  std::unique_ptr<PcmStream> open(int32_t direction, const PcmFormat& format) override {
    note("open " + direction_name(direction) + " format " + std::to_string(format.sample_format) + " channels " +
         std::to_string(format.channels) + " rate " + std::to_string(format.rate));
    std::lock_guard<std::mutex> lock(mutex_);
    if (!opens_) return nullptr;
    const int32_t width = sample_bits(format.sample_format);
    PcmGeometry geometry{frame_bits_.value_or(width * format.channels), period_frames_, width};
    return std::make_unique<Stream>(*this, geometry);
  }
  void set_mixer_volume(int32_t direction, int32_t volume) override {
    note("volume " + direction_name(direction) + " " + std::to_string(volume));
  }
  void start_capture(uint32_t sample_rate) override { note("capture " + std::to_string(sample_rate)); }
  std::vector<int16_t> stop_capture() override {
    note("capture end");
    std::lock_guard<std::mutex> lock(mutex_);
    return captured_;
  }
  void set_speaker(bool on) override { note(on ? "speaker on" : "speaker off"); }

  void set_opens(bool opens) {
    locked([&] { opens_ = opens; });
  }
  void set_frame_bits(int32_t bits) {
    locked([&] { frame_bits_ = bits; });
  }
  void set_period_frames(int32_t frames) {
    locked([&] { period_frames_ = frames; });
  }
  // Results of the next writes, before they write.
  void set_write_results(std::deque<int64_t> results) {
    locked([&] { write_results_ = std::move(results); });
  }
  void set_recovers(bool recovers) {
    locked([&] { recovers_ = recovers; });
  }
  void set_captured(std::vector<int16_t> samples) {
    locked([&] { captured_ = std::move(samples); });
  }

  // What happened since the last call.
  std::vector<std::string> take_events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(events_, {});
  }
  // The bytes of the frames written since the last call.
  std::vector<uint8_t> take_written() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(written_, {});
  }

 private:
  class Stream final : public PcmStream {
   public:
    Stream(RecordingAudioDevice& device, const PcmGeometry& geometry) : PcmStream(geometry), device_(device) {}
    ~Stream() override { device_.note("close"); }
    int64_t write(const uint8_t* frames, int32_t count) override { return device_.write(geometry(), frames, count); }
    bool recover(int64_t error) override {
      device_.note("recover " + std::to_string(error));
      std::lock_guard<std::mutex> lock(device_.mutex_);
      return device_.recovers_;
    }
    std::string state_name() const override { return "XRUN"; }
    std::string error_text(int64_t error) const override { return "error " + std::to_string(error); }

   private:
    RecordingAudioDevice& device_;
  };

  static std::string direction_name(int32_t direction) { return direction == kPlaybackDirection ? "play" : "capture"; }
  static int32_t sample_bits(int32_t sample_format) {
    switch (sample_format) {
      case kSampleFormatU8:
        return 8;
      case kSampleFormatS16:
        return 16;
      case kSampleFormatS24In3:
        return 24;
      default:
        return 32;
    }
  }

  int64_t write(const PcmGeometry& geometry, const uint8_t* frames, int32_t count) {
    note("write " + std::to_string(count));
    std::lock_guard<std::mutex> lock(mutex_);
    if (!write_results_.empty()) {
      const int64_t result = write_results_.front();
      write_results_.pop_front();
      if (result <= 0) return result;
      count = static_cast<int32_t>(std::min<int64_t>(result, count));
    }
    written_.insert(written_.end(), frames, frames + static_cast<std::size_t>(count) * (geometry.frame_bits / 8));
    return count;
  }
  template <typename F>
  void locked(F change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change();
  }
  void note(std::string event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }

  std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<uint8_t> written_;
  bool opens_ = true;
  std::optional<int32_t> frame_bits_;
  int32_t period_frames_ = 4;
  std::deque<int64_t> write_results_;
  bool recovers_ = true;
  std::vector<int16_t> captured_;
};
