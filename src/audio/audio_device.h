// The sound hardware under the sound pipelines and the GUI's sound player:
// an output that plays sounds, an input that captures mono samples for the
// recorder, and the loudspeaker amplifier. Implementations take calls from
// any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/wave_sound.h"

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // False when no sound output is configured; then nothing is played.
  virtual bool has_output() const = 0;
  // Plays the sound once at volume percent (0 to 100); returns when its
  // samples have been handed to the output.
  virtual void play(const WaveSound& sound, int32_t volume) = 0;

  // Starts capturing signed 16-bit mono samples at sample_rate, with the
  // input gain at volume percent.
  virtual void start_capture(uint32_t sample_rate, int32_t volume) = 0;
  // Ends the capture and returns what it captured since its start.
  virtual std::vector<int16_t> stop_capture() = 0;

  // Switches the loudspeaker amplifier.
  virtual void set_speaker(bool on) = 0;
};

// The device of this process. This build configures no sound output: it
// plays nothing and captures nothing.
AudioDevice& system_audio_device();
