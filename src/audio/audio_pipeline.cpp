/*
 * Holds a pipeline's sound in memory: a load drops the old samples, reads the WAVE file and keeps
 * its format, length and bytes for play() to use. A name is remembered even when reading fails,
 * but the shortcut for a repeated name also asks loaded(), so a failed file is tried again.
 */
#include "audio/audio_pipeline.h"

#include <algorithm>
#include <utility>

#include "audio/wave_file.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

int32_t clamp_volume(int32_t volume) { return std::clamp(volume, 0, 100); }

AudioPipeline::AudioPipeline(int32_t pipeline_number, AudioPipelineContext& context)
    : pipeline_number_(pipeline_number),
      context_(context),
      direction_(pipeline_number == kRecordingPipeline ? kCaptureDirection : kPlaybackDirection) {}

AudioPipeline::~AudioPipeline() {
  // Without this the file would close with zero sizes in its header and the callback would not
  // run.
  if (recording()) stop_recording(1);
}

void AudioPipeline::release_data() {
  // clear() would keep the capacity; the swap gives the memory back.
  std::vector<uint8_t>().swap(data_);
  data_size_ = 0;
}

void AudioPipeline::load_wave_file(const std::string& name) {
  const int64_t start_us = context_.clock.monotonic_us();
  if (name == file_name_ && loaded()) return;
  release_data();
  file_name_ = name;
  direction_ = kPlaybackDirection;
  const bool traced = opt::d_sound || opt::d_detailed_log;
  if (name == translate("None")) {
    if (traced) {
      debug_printf(DLOG_TS "Configured %s for pipeline %d\n", get_current_time_us(), name.c_str(), pipeline_number_);
    }
    return;
  }
  // "beep.wav" becomes "./sounds/beep.wav"; "./data/f/note.wav" stays as it is.
  const std::string path = name.find('/') == std::string::npos ? kSoundFolder + name : name;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    debug_printf(DLOG_TS "Error opening wave file %s\n", get_current_time_us(), path.c_str());
    return;
  }
  WaveSound sound;
  const bool read = read_wave(file, name, &sound);
  std::fclose(file);
  if (!read) return;
  format_ = sound.format;
  data_size_ = sound.data_size;
  data_ = std::move(sound.data);
  if (traced) {
    debug_printf(DLOG_TS "Audio:  load_wave_file:  %" PRId64 "\n", get_current_time_us(),
                 context_.clock.monotonic_us() - start_us);
  }
}
