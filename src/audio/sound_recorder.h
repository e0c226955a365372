// The recording pipeline of the audio thread: captures the device's input
// into a WAV file of 8000 16-bit mono samples per second, and tells the
// requester through its callback when the recording has ended. Only the
// audio thread uses it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/audio_device.h"
#include "audio/speaker_table.h"
#include "audio/wave_sound.h"

// Called on the audio thread when a recording or a playback has ended:
// 1 when it ran to its end or was stopped, 0 when it could not start.
using AudioDoneCallback = void (*)(int result);

inline constexpr WaveFormat kRecordingFormat{1, 8000, 16};

class SoundRecorder {
 public:
  SoundRecorder(AudioDevice& device, SpeakerTable& speaker) : device_(device), speaker_(speaker) {}
  // Finishes a recording in progress (result 1).
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  void set_volume(int32_t volume);
  int32_t volume() const { return volume_; }

  // Ends a recording in progress (its callback gets 1), then starts one
  // into path. When the file cannot be created this is logged and done is
  // called with 0 at once.
  void start_recording(const std::string& path, AudioDoneCallback done);
  // Writes what was captured, completes the file's header and closes it,
  // then calls the callback with result. Nothing when no file is open.
  void stop_recording(int result);
  bool recording() const { return file_ != nullptr; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  AudioDevice& device_;
  SpeakerTable& speaker_;
  int32_t volume_ = 0;
  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  AudioDoneCallback done_ = nullptr;
};
