// One sound pipeline of the audio thread. Pipelines 0 to 3 each hold one
// WAVE sound in memory and play it, period by period, on the audio
// device; pipeline 4 records the device's input into a WAVE file. Only
// the audio thread uses them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "audio/speaker_table.h"
#include "platform/clock_source.h"

// Called on the audio thread when a recording or a playback has ended:
// 1 when it ran to its end or was stopped, 0 when it could not start.
using AudioDoneCallback = void (*)(int result);

// The folder of the sound files named without a folder.
inline constexpr const char* kSoundFolder = "./sounds/";

// Clamps a volume to 0..100 percent.
int32_t clamp_volume(int32_t volume);

// What the five pipelines share: the device and its speaker table, the
// clock that times a load, and the volume last applied to the mixer of
// each direction (-1: none yet), which is not applied again unchanged.
struct AudioPipelineContext {
  AudioDevice& device;
  SpeakerTable& speaker;
  ClockSource& clock;
  int32_t applied_volume[2] = {-1, -1};
};

class AudioPipeline {
 public:
  // Pipeline kRecordingPipeline captures; the others play.
  AudioPipeline(int32_t pipeline_number, AudioPipelineContext& context);
  // Finishes a recording in progress (result 1).
  ~AudioPipeline();
  AudioPipeline(const AudioPipeline&) = delete;
  AudioPipeline& operator=(const AudioPipeline&) = delete;

  int32_t pipeline_number() const { return pipeline_number_; }

  // Loads the sound of the WAVE file name; a name without "/" is looked
  // up in kSoundFolder. The name loaded last is not read again while its
  // sound is kept. The translated "None" configures no sound. Errors are
  // logged and leave no sound, or the part read of a file that ended early.
  void load_wave_file(const std::string& name);
  void release_data();

  void set_volume(int32_t volume) { volume_ = clamp_volume(volume); }

  // Plays the loaded sound once and returns when the device has taken it,
  // the speaker requested meanwhile. Nothing without a sound or a device.
  void play();

  // Ends a recording in progress (its callback gets 1), then records the
  // device's input, 8000 16-bit mono samples per second, into path. When
  // the file cannot be created this is logged and done gets 0.
  void start_recording(const std::string& path, AudioDoneCallback done);
  // Writes what was captured, completes the file's header and closes it,
  // then calls the callback with result.
  void stop_recording(int result);
  bool recording() const { return record_file_ != nullptr; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool loaded() const { return data_size_ > 0 && !data_.empty(); }
  // Opens the device for this pipeline's direction and format; false when
  // it does not open or reports no whole bytes per period.
  bool open_device();
  void apply_volume();
  void write_periods();
  void write_wave_header();
  // Appends the captured samples; false when not all were written.
  bool append_captured();
  // False when the header could not be completed.
  bool finish_wave_header();

  int32_t pipeline_number_;
  AudioPipelineContext& context_;
  std::unique_ptr<PcmStream> device_handle_;
  std::string file_name_;
  int32_t direction_;
  PcmFormat format_;
  PcmGeometry geometry_;
  std::vector<uint8_t> data_;  // its size is the data length read
  uint32_t data_size_ = 0;
  int32_t volume_ = 0;
  AudioDoneCallback done_callback_ = nullptr;
  std::unique_ptr<std::FILE, FileCloser> record_file_;
  uint32_t recorded_bytes_ = 0;
};
