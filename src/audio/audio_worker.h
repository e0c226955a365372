// The state of the audio thread and one turn's work, callable without the
// thread: the five sound pipelines, the packets taken from the inbox and
// not yet handled, and the repetition of the alert and alarm sounds.
//
// Sound names are bare file names of the sound folder, and the paths of
// recordings and played files lie inside the field folders of "./data";
// others are refused with a log line: a refused sound leaves its pipeline
// without sound, a refused recording reports 0 and a refused play 1.
//
// Play requests are thinned: the packets waiting in the inbox are taken all
// at once and the play requests of each kind counted, so that of a burst of
// one kind only the last two are played. The alarm repeats with priority:
// while its repetition is on the alert never repeats, and every alarm play
// restarts the alert's interval.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "audio/audio_device.h"
#include "audio/audio_packet.h"
#include "audio/audio_pipeline.h"
#include "audio/speaker_table.h"
#include "platform/clock_source.h"

class AudioWorker {
 public:
  // Repetition intervals and load times are measured on clock's program clock.
  AudioWorker(AudioDevice& device, ClockSource& clock);
  // Releases the packets never handled; a recording finishes its file.
  ~AudioWorker();
  AudioWorker(const AudioWorker&) = delete;
  AudioWorker& operator=(const AudioWorker&) = delete;

  // Queues packet, then every further packet the inbox holds.
  void take_packets(void* packet);
  bool has_queued() const { return !queue_.empty(); }
  // Handles the oldest queued packet, then releases it; with dis_audio set
  // only releases it.
  void handle_next();
  // Plays the alarm, or else the alert, when its repetition is due; never
  // with dis_audio set.
  void repeat_due_sound();

 private:
  enum PlayKind { kKeypress, kAlert, kAlarm, kPlayKinds };

  void handle(const AudioPacket& packet);
  void play_thinned(PlayKind kind, AudioPipeline& pipeline);
  void configure_sound(AudioPipeline& pipeline, const std::string& name);
  void start_recording(const std::string& path, AudioDoneCallback done);
  void play_file(const std::string& path, AudioDoneCallback done);

  SpeakerTable speaker_;
  AudioPipelineContext context_;
  AudioPipeline keypress_;
  AudioPipeline alert_;
  AudioPipeline alarm_;
  AudioPipeline playback_;
  AudioPipeline recording_;

  std::deque<void*> queue_;
  int32_t pending_plays_[kPlayKinds] = {};
  bool alert_repeat_ = false;
  bool alarm_repeat_ = false;
  float alert_interval_s_ = 0;
  float alarm_interval_s_ = 0;
  int64_t last_alert_us_ = 0;
  int64_t last_alarm_us_ = 0;
};
