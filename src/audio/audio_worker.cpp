/*
 * Turns queued audio packets into calls on five pipelines that share one device, speaker table and
 * clock. take_packets moves the whole inbox into queue_ and counts the play requests of each kind;
 * handle_next then works through the queue, and play_thinned uses the counts to drop plays that
 * have piled up. Names and paths from packets are checked before a pipeline opens them.
 * repeat_due_sound runs between packets and plays the repeating sound that is due.
 */
#include "audio/audio_worker.h"

#include <string>

#include "audio/audio_packet.h"
#include "audio/sound_paths.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr double kMicrosPerSecond = 1000000.0;
constexpr int32_t kKeypressPipeline = 0;
constexpr int32_t kAlertPipeline = 1;
constexpr int32_t kAlarmPipeline = 2;
constexpr int32_t kPlaybackPipeline = 3;

// A repetition is due once interval_s has passed since last_us, or when the
// clock reads earlier than last_us.
bool repetition_due(int64_t now_us, int64_t last_us, float interval_s) {
  // With last_us 5000000 and now_us 7500000 the elapsed time is 2.5 s: due for an interval of 2,
  // not for 3. The stamps start at 0, so the first repetition is measured from the clock's zero.
  const double elapsed_s = static_cast<double>(now_us - last_us) / kMicrosPerSecond;
  return elapsed_s < 0 || elapsed_s >= interval_s;
}

}  // namespace

// The pipelines keep a reference to context_, and context_ refers to speaker_, so the members must
// stay declared in this order. Destruction runs backwards, and recording_ can still finish its
// file through both.
AudioWorker::AudioWorker(AudioDevice& device, ClockSource& clock)
    : speaker_(device),
      context_{device, speaker_, clock},
      keypress_(kKeypressPipeline, context_),
      alert_(kAlertPipeline, context_),
      alarm_(kAlarmPipeline, context_),
      playback_(kPlaybackPipeline, context_),
      recording_(kRecordingPipeline, context_) {}

AudioWorker::~AudioWorker() {
  for (void* packet : queue_) release_packet(packet);
}

void AudioWorker::take_packets(void* packet) {
  for (; packet != nullptr; packet = ThreadComm::audio_in_pop()) {
    queue_.push_back(packet);
    switch (static_cast<const AudioPacket*>(packet)->type) {
      case AUDIO_IN_PLAY_KEYPRESS:
        // play_thinned takes this back when the packet is handled, so until then the count
        // includes that packet and those of its kind behind it.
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
      configure_sound(keypress_, text);
      break;
    case AUDIO_IN_KEYPRESS_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Keypress sound volume:  %d\n", get_current_time_us(), packet.volume);
      keypress_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAY_KEYPRESS:
      play_thinned(kKeypress, keypress_);
      break;
    case AUDIO_IN_SET_ALERT_SOUND:
      configure_sound(alert_, text);
      // Stored even when the name was refused; a pipeline without sound plays nothing, so the
      // repetition stays silent.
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
      configure_sound(alarm_, text);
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
      recording_.set_volume(packet.volume);
      break;
    case AUDIO_IN_PLAYBACK_VOLUME:
      if (opt::d_sound) debug_printf(DLOG_TS "Playback sound volume:  %d\n", get_current_time_us(), packet.volume);
      playback_.set_volume(packet.volume);
      break;
    case AUDIO_IN_START_RECORDING:
      if (!text.empty()) start_recording(text, packet.done);
      break;
    case AUDIO_IN_STOP_RECORDING:
      if (opt::d_sound || opt::d_detailed_log) debug_printf(DLOG_TS "Stopping recording\n", get_current_time_us());
      if (recording_.recording()) recording_.stop_recording(1);
      break;
    case AUDIO_IN_PLAY_FILE:
      if (!text.empty()) play_file(text, packet.done);
      break;
    default:
      break;
  }
}

void AudioWorker::play_thinned(PlayKind kind, AudioPipeline& pipeline) {
  // For five waiting plays the count falls to 4, 3, 2, 1, 0: the first three are skipped and the
  // last two sound.
  if (--pending_plays_[kind] < 2) pipeline.play();
}

void AudioWorker::configure_sound(AudioPipeline& pipeline, const std::string& name) {
  // The translated "None" is let through to load_wave_file, which clears the sound, whether or not
  // it would pass as a file name.
  if (name == translate("None") || is_sound_file_name(name)) {
    pipeline.load_wave_file(name);
    return;
  }
  debug_printf(DLOG_TS "Refusing sound file name %s for pipeline %d\n", get_current_time_us(), name.c_str(),
               pipeline.pipeline_number());
  // The old sound must not go on playing after a refused setting. The pipeline keeps the old name,
  // yet without data that file is read again when it is configured anew.
  pipeline.release_data();
}

void AudioWorker::start_recording(const std::string& path, AudioDoneCallback done) {
  if (opt::d_sound || opt::d_detailed_log) {
    debug_printf(DLOG_TS "Starting recording to %s\n", get_current_time_us(), path.c_str());
  }
  if (is_note_path(path)) {
    recording_.start_recording(path, done);
    return;
  }
  debug_printf(DLOG_TS "Refusing recording path %s\n", get_current_time_us(), path.c_str());
  if (done != nullptr) done(0);
}

void AudioWorker::play_file(const std::string& path, AudioDoneCallback done) {
  if (opt::d_sound) debug_printf(DLOG_TS "Playing %s\n", get_current_time_us(), path.c_str());
  if (is_note_path(path)) {
    playback_.load_wave_file(path);
    playback_.play();
    // A note is played once per request, so its samples are not kept; the next request reads the
    // file afresh, even under the same name.
    playback_.release_data();
  } else {
    debug_printf(DLOG_TS "Refusing playback path %s\n", get_current_time_us(), path.c_str());
  }
  if (done != nullptr) done(1);
}

void AudioWorker::repeat_due_sound() {
  if (opt::dis_audio) return;
  const int64_t now_us = context_.clock.monotonic_us();
  // An interval of 0 turns repetition off; without the check the sound would be due in every turn.
  if (alarm_repeat_ && alarm_interval_s_ > 0 && repetition_due(now_us, last_alarm_us_, alarm_interval_s_)) {
    alarm_.play();
    // The clock is read again because play() takes time, so the interval counts from the return of
    // play(), not from its start. Setting both stamps makes the alert wait a full interval after
    // the last alarm.
    last_alarm_us_ = last_alert_us_ = context_.clock.monotonic_us();
  } else if (alert_repeat_ && !alarm_repeat_ && alert_interval_s_ > 0 &&
             repetition_due(now_us, last_alert_us_, alert_interval_s_)) {
    alert_.play();
    last_alert_us_ = last_alarm_us_ = context_.clock.monotonic_us();
  }
}
