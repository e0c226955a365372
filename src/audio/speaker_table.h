// Which sound pipelines need the loudspeaker: the amplifier is switched on
// while a pipeline plays and off once none does, and kept off while the
// recorder runs so that it does not pick up the speaker.
#pragma once

#include <mutex>

#include "audio/audio_device.h"

inline constexpr int kSoundPipelineCount = 5;
inline constexpr int kRecordingPipeline = 4;

class SpeakerTable {
 public:
  explicit SpeakerTable(AudioDevice& device) : device_(device) {}

  // A pipeline starts (on) or ends (off) playing or recording. Any thread.
  void speaker_request(int pipeline, bool on);

 private:
  void speaker_enable();
  void speaker_disable();

  AudioDevice& device_;
  std::mutex mutex_;
  bool needs_speaker_[kSoundPipelineCount] = {};
};
