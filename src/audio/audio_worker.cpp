#include "audio/audio_worker.h"

#include <string>

#include "audio/audio_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr double kMicrosPerSecond = 1000000.0;

// A repetition is due once interval_s has passed since last_us, or when the
// clock reads earlier than last_us.
bool repetition_due(int64_t now_us, int64_t last_us, float interval_s) {
  const double elapsed_s = static_cast<double>(now_us - last_us) / kMicrosPerSecond;
  return elapsed_s < 0 || elapsed_s >= interval_s;
}

}  // namespace

AudioWorker::AudioWorker(AudioDevice& device, ClockSource& clock)
    : speaker_(device),
      keypress_(0, device, speaker_),
      alert_(1, device, speaker_),
      alarm_(2, device, speaker_),
      playback_(3, device, speaker_),
      recorder_(device, speaker_),
      clock_(&clock) {}

AudioWorker::~AudioWorker() {
  for (void* packet : queue_) release_packet(packet);
}

void AudioWorker::take_packets(void* packet) {
  for (; packet != nullptr; packet = ThreadComm::audio_in_pop()) {
    queue_.push_back(packet);
    switch (static_cast<const AudioPacket*>(packet)->type) {
      case AUDIO_IN_PLAY_KEYPRESS:
        ++pending_plays_[kKeypress];
        break;
      case AUDIO_IN_PLAY_ALERT:
        ++pending_plays_[kAlert];
        break;
      case AUDIO_IN_PLAY_ALARM:
        ++pending_plays_[kAlarm];
        break;
      default:
        break;
    }
  }
}

void AudioWorker::handle_next() {
  void* packet = queue_.front();
  queue_.pop_front();
  if (!opt::dis_audio) handle(*static_cast<const AudioPacket*>(packet));
  release_packet(packet);
}

void AudioWorker::handle(const AudioPacket& packet) {
  const std::string text(packet.text());
  switch (packet.type) {
    case AUDIO_IN_SET_KEYPRESS_SOUND:
      keypress_.load_wave_file(text);
      break;
    case AUDIO_IN_KEYPRESS_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Keypress sound volume:  %d\n", get_current_time_us(), packet.volume);
      keypress_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAY_KEYPRESS:
      play_thinned(kKeypress, keypress_);
      break;
    case AUDIO_IN_SET_ALERT_SOUND:
      alert_.load_wave_file(text);
      alert_interval_s_ = packet.interval_s;
      break;
    case AUDIO_IN_ALERT_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Alert sound volume:  %d\n", get_current_time_us(), packet.volume);
      alert_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAY_ALERT:
      play_thinned(kAlert, alert_);
      break;
    case AUDIO_IN_ALERT_REPEAT_ON:
      if (opt::d_sound) debug_printf(DLOG_TS "Enabling alert sound\n", get_current_time_us());
      alert_repeat_ = true;
      break;
    case AUDIO_IN_ALERT_REPEAT_OFF:
      if (opt::d_sound) debug_printf(DLOG_TS "Disabling alert sound\n", get_current_time_us());
      alert_repeat_ = false;
      break;
    case AUDIO_IN_SET_ALARM_SOUND:
      alarm_.load_wave_file(text);
      alarm_interval_s_ = packet.interval_s;
      break;
    case AUDIO_IN_ALARM_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Alarm sound volume:  %d\n", get_current_time_us(), packet.volume);
      alarm_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAY_ALARM:
      play_thinned(kAlarm, alarm_);
      break;
    case AUDIO_IN_ALARM_REPEAT_ON:
      if (opt::d_sound) debug_printf(DLOG_TS "Enabling alarm sound\n", get_current_time_us());
      alarm_repeat_ = true;
      break;
    case AUDIO_IN_ALARM_REPEAT_OFF:
      if (opt::d_sound) debug_printf(DLOG_TS "Disabling alarm sound\n", get_current_time_us());
      alarm_repeat_ = false;
      break;
    case AUDIO_IN_RECORDING_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Recording sound volume:  %d\n", get_current_time_us(), packet.volume);
      recorder_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAYBACK_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Playback sound volume:  %d\n", get_current_time_us(), packet.volume);
      playback_.set_volume(packet.volume);
      break;
    case AUDIO_IN_START_RECORDING:
      if (text.empty()) break;
      if (opt::d_sound || opt::d_detailed_log) {
        debug_printf(DLOG_TS "Starting recording to %s\n", get_current_time_us(), text.c_str());
      }
      recorder_.start_recording(text, packet.done);
      break;
    case AUDIO_IN_STOP_RECORDING:
      if (opt::d_sound || opt::d_detailed_log) debug_printf(DLOG_TS "Stopping recording\n", get_current_time_us());
      recorder_.stop_recording(1);
      break;
    case AUDIO_IN_PLAY_FILE:
      if (!text.empty()) play_file(text, packet.done);
      break;
    default:
      break;
  }
}

void AudioWorker::play_thinned(PlayKind kind, SoundPipeline& pipeline) {
  if (--pending_plays_[kind] < 2) pipeline.play();
}

void AudioWorker::play_file(const std::string& path, AudioDoneCallback done) {
  if (opt::d_sound) debug_printf(DLOG_TS "Playing %s\n", get_current_time_us(), path.c_str());
  playback_.load_wave_file(path);
  playback_.play();
  playback_.release_samples();
  if (done != nullptr) done(1);
}

void AudioWorker::repeat_due_sound() {
  if (opt::dis_audio) return;
  const int64_t now_us = clock_->monotonic_us();
  if (alarm_repeat_ && alarm_interval_s_ > 0 && repetition_due(now_us, last_alarm_us_, alarm_interval_s_)) {
    alarm_.play();
    last_alarm_us_ = last_alert_us_ = clock_->monotonic_us();
  } else if (alert_repeat_ && !alarm_repeat_ && alert_interval_s_ > 0 &&
             repetition_due(now_us, last_alert_us_, alert_interval_s_)) {
    alert_.play();
    last_alert_us_ = last_alarm_us_ = clock_->monotonic_us();
  }
}
