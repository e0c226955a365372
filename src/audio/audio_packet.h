// The packets of the audio inbox (AUDIO_IN_ types) and the senders' side:
// any thread asks for sound by posting one and never waits for it. A file
// name or path follows the fixed fields in the packet's own memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/audio_pipeline.h"

enum AudioInType : int32_t {
  AUDIO_IN_SET_KEYPRESS_SOUND = 1,  // file name
  AUDIO_IN_KEYPRESS_VOLUME = 2,     // volume
  AUDIO_IN_PLAY_KEYPRESS = 3,
  AUDIO_IN_SET_ALERT_SOUND = 4,  // file name, repeat interval
  AUDIO_IN_ALERT_VOLUME = 5,     // volume
  AUDIO_IN_PLAY_ALERT = 6,
  AUDIO_IN_ALERT_REPEAT_ON = 7,
  AUDIO_IN_ALERT_REPEAT_OFF = 8,
  AUDIO_IN_SET_ALARM_SOUND = 9,  // file name, repeat interval
  AUDIO_IN_ALARM_VOLUME = 10,    // volume
  AUDIO_IN_PLAY_ALARM = 11,
  AUDIO_IN_ALARM_REPEAT_ON = 12,
  AUDIO_IN_ALARM_REPEAT_OFF = 13,
  AUDIO_IN_RECORDING_VOLUME = 14,  // volume
  AUDIO_IN_PLAYBACK_VOLUME = 15,   // volume
  AUDIO_IN_START_RECORDING = 16,   // path, callback
  AUDIO_IN_STOP_RECORDING = 17,
  AUDIO_IN_PLAY_FILE = 18,  // path, callback
};

struct AudioPacket {
  int32_t type;
  int32_t volume;          // percent, as posted
  float interval_s;        // repeat interval of an alert or alarm sound; 0: none
  AudioDoneCallback done;  // may be null
  std::size_t text_size;   // the file name or path

  std::string_view text() const { return {reinterpret_cast<const char*>(this + 1), text_size}; }
};

// Posts a packet that carries nothing but its type (play, repeat on/off,
// stop recording).
void audio_post(int32_t type);
// Posts a volume in percent; the audio thread clamps it to 0..100.
void audio_post_volume(int32_t type, int32_t volume);
// Posts a sound file for a pipeline with its repeat interval in seconds.
void audio_post_sound(int32_t type, std::string_view file_name, float interval_s = 0);
// Posts a recording or a playback of path; done (may be null) is called on
// the audio thread when it has ended.
void audio_post_path(int32_t type, std::string_view path, AudioDoneCallback done);
