// The audio device of the tests: it has an output, and notes in order what
// was played (file and volume), the capture's start and end, and the
// speaker switching. A capture returns the samples the test gave it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_device.h"

class RecordingAudioDevice final : public AudioDevice {
 public:
  bool has_output() const override { return true; }
  void play(const WaveSound& sound, int32_t volume) override {
    note("play " + sound.source + " at " + std::to_string(volume));
  }
  void start_capture(uint32_t sample_rate, int32_t volume) override {
    note("capture " + std::to_string(sample_rate) + " at " + std::to_string(volume));
  }
  std::vector<int16_t> stop_capture() override {
    note("capture end");
    std::lock_guard<std::mutex> lock(mutex_);
    return captured_;
  }
  void set_speaker(bool on) override { note(on ? "speaker on" : "speaker off"); }

  void set_captured(std::vector<int16_t> samples) {
    std::lock_guard<std::mutex> lock(mutex_);
    captured_ = std::move(samples);
  }
  // What happened since the last call.
  std::vector<std::string> take_events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  void note(std::string event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }

  std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<int16_t> captured_;
};
