// One sound pipeline of the audio thread: a loaded WAV sound and its
// volume, played on the audio device. Only the audio thread uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/audio_device.h"
#include "audio/speaker_table.h"
#include "audio/wave_sound.h"

// The folder of sound files named without a folder.
inline constexpr const char* kSoundFolder = "sounds/";

// Clamps a volume to 0..100 percent.
int32_t clamp_volume(int32_t volume);

class SoundPipeline {
 public:
  SoundPipeline(int id, AudioDevice& device, SpeakerTable& speaker) : id_(id), device_(device), speaker_(speaker) {}

  // Replaces the sound with the file's. The translated "None" leaves no
  // sound; a name without "/" is looked up in kSoundFolder. A file that
  // cannot be read is logged and leaves no sound.
  void load_wave_file(const std::string& name);
  // Frees the loaded samples.
  void release_samples() { sound_.reset(); }
  bool has_sound() const { return sound_.has_value(); }

  void set_volume(int32_t volume) { volume_ = clamp_volume(volume); }
  int32_t volume() const { return volume_; }

  // Plays the sound once, holding the speaker meanwhile; returns when the
  // device has taken it. Nothing without a sound or a sound output.
  void play();

 private:
  int id_;
  AudioDevice& device_;
  SpeakerTable& speaker_;
  int32_t volume_ = 0;
  std::optional<WaveSound> sound_;
};
